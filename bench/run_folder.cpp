#include "run_folder.h"

#include <cstdio>
#include <cstdlib>

namespace bench {

namespace {
std::filesystem::path& folder() {
  static std::filesystem::path path;
  return path;
}
}  // namespace

const std::filesystem::path& runFolder() {
  if (folder().empty()) {
    // A benchmark asked for a folder before main() made one: writing anywhere
    // else would collide with other runs, so the run stops.
    std::fprintf(stderr, "client_bench: no temporary folder of its own for this run\n");
    std::abort();
  }
  return folder();
}

void setRunFolder(const std::filesystem::path& path) { folder() = path; }

std::filesystem::path runSubfolder(std::string_view name) {
  const std::filesystem::path dir = runFolder() / std::filesystem::path(name);
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
  std::filesystem::create_directories(dir);
  return dir;
}

}  // namespace bench
