// Writes the client's generated art under the folder given, or, with
// --check, lists every image name the skins and the code refer to that the
// generated art does not hold (and fails when there is one).
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "tools/artgen/ArtGen.h"

int main(int argc, char** argv) {
  if (argc == 5 && std::strcmp(argv[1], "--check") == 0) {
    // artgen --check <art folder> <res folder> <src folder>
    std::vector<std::string> generated;
    const std::filesystem::path art = argv[2];
    for (const auto& e : std::filesystem::recursive_directory_iterator(art))
      if (e.is_regular_file()) generated.push_back(std::filesystem::relative(e.path(), art).generic_string());
    const auto missing = artgen::uncoveredNames(argv[3], argv[4], generated);
    for (const auto& name : missing) std::printf("artgen: no picture is drawn for %s\n", name.c_str());
    std::printf("artgen: %zu pictures, %zu names not covered\n", generated.size(), missing.size());
    return missing.empty() ? 0 : 1;
  }
  if (argc < 2) {
    std::fprintf(stderr, "usage: artgen <output folder> | artgen --check <art folder> <res folder> <src folder>\n");
    return 2;
  }
  const auto files = artgen::generateAll(argv[1]);
  std::printf("artgen: %zu files under %s\n", files.size(), argv[1]);
  return 0;
}
