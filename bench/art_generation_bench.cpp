// Drawing all the client's art (figures, tiles, effects and every interface
// picture) against compiling one typical translation unit of the client: the
// generator runs on every build whose inputs change, so it must stay a small
// part of a build of some eight hundred units.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "tools/artgen/ArtGen.h"
#include "run_folder.h"

namespace {

namespace fs = std::filesystem;

void ArtBuild_ours(benchmark::State& state) {
  const fs::path dir = bench::runFolder() / "art";
  size_t files = 0;
  for (auto _ : state) {
    fs::remove_all(dir);
    files = artgen::generateAll(dir.string()).size();
  }
  fs::remove_all(dir);
  state.counters["files"] = static_cast<double>(files);
}
BENCHMARK(ArtBuild_ours)->Name("ArtBuild:ours")->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();

// The compiler as the build runs it, without the compiler cache.
void ArtBuild_compileOneUnit(benchmark::State& state) {
  const std::string root = CLIENT_SOURCE_ROOT;
  const std::string cmd = std::string(CLIENT_CXX_COMPILER) + " -std=c++20 -O2 -g -I" + root + " -I" + root +
                          "/src -c " + root + "/src/qvgame/bag/view/bagViews.cpp -o /dev/null";
  for (auto _ : state)
    if (std::system(cmd.c_str()) != 0) state.SkipWithError("the unit did not compile");
}
BENCHMARK(ArtBuild_compileOneUnit)
    ->Name("ArtBuild:compile_one_unit")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2)
    ->UseRealTime();

}  // namespace
