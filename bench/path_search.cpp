// Our grid path search against a plain textbook A* (octile distance, binary
// heap) on the city street maps of the public benchmark set and on generated
// maps, each with a fixed query list. Both must give identical path lengths.
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "platform/native/GridPathSearch.h"
#include "tools/mapconv/MapFiles.h"

namespace {

struct Case {
  std::shared_ptr<cc::MapData> map;
  std::vector<mapconv::Query> queries;
  std::string error;
};

using Loader = std::shared_ptr<cc::MapData> (*)(const std::string&);

Case& caseFor(const std::string& key, const std::function<std::shared_ptr<cc::MapData>()>& load) {
  static std::map<std::string, Case> cache;
  auto it = cache.find(key);
  if (it != cache.end()) return it->second;
  Case c;
  try {
    // Through the client's own file format, as the game loads maps.
    c.map = cc::MapData::fromBytes(load()->toBytes());
    int count = c.map->width() >= 1024 ? 12 : (c.map->width() >= 512 ? 20 : 40);
    c.queries = mapconv::makeQueries(*c.map, count, 7);
    std::vector<cc::GridCell> path;
    for (const auto& q : c.queries) {
      double ref = mapconv::referenceAStar(*c.map, q.start, q.goal);
      bool ok = cc::GridPathSearch::shared().find(*c.map, q.start, q.goal, 0, true, path);
      if (!ok || std::abs(cc::GridPathSearch::pathLength(path) - ref) > 1e-6) {
        c.error = "path lengths differ";
        break;
      }
    }
  } catch (const std::exception& e) {
    c.error = e.what();
  }
  return cache.emplace(key, std::move(c)).first->second;
}

void runOurs(benchmark::State& state, Case& c) {
  if (!c.error.empty()) return state.SkipWithError(c.error.c_str());
  std::vector<cc::GridCell> path;
  double expanded = 0;
  for (auto _ : state)
    for (const auto& q : c.queries) {
      cc::GridPathSearch::shared().find(*c.map, q.start, q.goal, 0, true, path);
      benchmark::DoNotOptimize(path.data());
      expanded += cc::GridPathSearch::shared().expanded();
    }
  state.SetItemsProcessed(int64_t(state.iterations() * c.queries.size()));
  state.counters["expanded"] = expanded / double(state.iterations() * c.queries.size());
}

void runReference(benchmark::State& state, Case& c) {
  if (!c.error.empty()) return state.SkipWithError(c.error.c_str());
  std::vector<cc::GridCell> path;
  for (auto _ : state)
    for (const auto& q : c.queries) benchmark::DoNotOptimize(mapconv::referenceAStar(*c.map, q.start, q.goal, &path));
  state.SetItemsProcessed(int64_t(state.iterations() * c.queries.size()));
}

void registerPair(const std::string& name, std::function<std::shared_ptr<cc::MapData>()> load) {
  benchmark::RegisterBenchmark(("Path_" + name + ":ours").c_str(),
                               [name, load](benchmark::State& s) { runOurs(s, caseFor(name, load)); })
      ->Unit(benchmark::kMillisecond)
      ->MinTime(0.2);
  benchmark::RegisterBenchmark(("Path_" + name + ":textbook_astar").c_str(),
                               [name, load](benchmark::State& s) { runReference(s, caseFor(name, load)); })
      ->Unit(benchmark::kMillisecond)
      ->MinTime(0.2);
}

const bool registered = [] {
  const std::string dir = std::string(CLIENT_MAPS_DIR) + "/";
  for (const char* city : {"Berlin_0", "London_0", "Moscow_1", "NewYork_0", "Paris_0"})
    for (int size : {256, 512, 1024}) {
      std::string file = dir + city + "_" + std::to_string(size) + ".map";
      registerPair(std::string(city) + "_" + std::to_string(size), [file] { return mapconv::readBenchmarkMap(file); });
    }
  using mapconv::Generated;
  for (Generated kind : {Generated::OpenField, Generated::RandomObstacles, Generated::RoomsAndCorridors, Generated::Maze})
    for (int size : {256, 512, 1024})
      registerPair(std::string(mapconv::generatedName(kind)) + "_" + std::to_string(size),
                   [kind, size] { return mapconv::generateMap(kind, size, 1); });
  return true;
}();

}  // namespace

namespace {

// What loading a map costs beyond reading it: its areas and landmark distances.
void BM_PathPrepare(benchmark::State& state) {
  const std::string file = std::string(CLIENT_MAPS_DIR) + "/Berlin_0_" + std::to_string(state.range(0)) + ".map";
  std::shared_ptr<cc::MapData> source;
  try {
    source = mapconv::readBenchmarkMap(file);
  } catch (const std::exception& e) {
    return state.SkipWithError(e.what());
  }
  const std::string bytes = source->toBytes();
  for (auto _ : state) {
    auto map = cc::MapData::fromBytes(bytes);
    benchmark::DoNotOptimize(map->landmarks());
  }
}
BENCHMARK(BM_PathPrepare)->Name("PathPrepare_Berlin")->Arg(256)->Arg(512)->Arg(1024)->Unit(benchmark::kMillisecond);

}  // namespace
