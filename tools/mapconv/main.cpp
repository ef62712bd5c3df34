// mapconv: converts a grid map of the public benchmark text format into the
// client's ".m" path grid.
//   mapconv <in.map> <out.m> [tile width] [tile height]
// and compiles the ASCII sources of the shipped maps into their layout
// records and path grids:
//   mapconv --ascii <res folder> <source.txt>...
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

#include "tools/mapconv/MapFiles.h"

int main(int argc, char** argv) {
  if (argc >= 3 && std::string(argv[1]) == "--ascii") {
    try {
      for (int i = 3; i < argc; ++i) mapconv::compileAsciiFile(argv[i], argv[2]);
      return 0;
    } catch (const std::exception& e) {
      std::fprintf(stderr, "mapconv: %s\n", e.what());
      return 1;
    }
  }
  if (argc != 3 && argc != 5) {
    std::fprintf(stderr, "usage: %s <in.map> <out.m> [tile width] [tile height]\n", argv[0]);
    return 2;
  }
  try {
    int tw = argc == 5 ? std::atoi(argv[3]) : 48, th = argc == 5 ? std::atoi(argv[4]) : 32;
    auto map = mapconv::readBenchmarkMap(argv[1], tw, th);
    map->saveFile(argv[2]);
    std::printf("%s: %d x %d cells, tiles %d x %d\n", argv[2], map->width(), map->height(), tw, th);
    return 0;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "mapconv: %s\n", e.what());
    return 1;
  }
}
