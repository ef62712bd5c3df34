// mapconv: converts a grid map of the public benchmark text format into the
// client's ".m" path grid.
//   mapconv <in.map> <out.m> [tile width] [tile height]
#include <cstdio>
#include <cstdlib>
#include <exception>

#include "tools/mapconv/MapFiles.h"

int main(int argc, char** argv) {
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
