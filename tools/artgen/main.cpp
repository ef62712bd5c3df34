// Writes the client's generated art under the folder given.
#include <cstdio>

#include "tools/artgen/ArtGen.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: artgen <output folder>\n");
    return 2;
  }
  const auto files = artgen::generateAll(argv[1]);
  std::printf("artgen: %zu files under %s\n", files.size(), argv[1]);
  return 0;
}
