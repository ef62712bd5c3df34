// Our grid path search against a plain textbook A* (octile distance, binary
// heap) on the city street maps of the public benchmark set and on generated
// maps, each with a fixed query list. Both must give identical path lengths.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "platform/native/GridPathSearch.h"
#include "platform/native/ResourceThreadPool.h"
#include "tools/mapconv/MapFiles.h"
#include "run_folder.h"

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
    // Searched as a loaded map is once its landmark set-up is done.
    c.map->prepareLandmarks();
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

// What the landmark set-up of a map costs (the resource pool pays it while
// the map loads).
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
    map->prepareLandmarks();
    benchmark::DoNotOptimize(map->landmarks());
  }
}
BENCHMARK(BM_PathPrepare)->Name("PathPrepare_Berlin")->Arg(256)->Arg(512)->Arg(1024)->Unit(benchmark::kMillisecond);

// A map loaded as the game loads it (a ".m" file through the map manager)
// and, at once, the longest of the map's queries, on the calling thread:
// the landmark set-up is still under way on the resource pool, so the
// search goes by distance alone. Against the textbook search of the same
// query; the "ours" time must stay within a frame (16 ms).
struct FreshLoad {
  std::filesystem::path dir;
  mapconv::Query query;
  std::string error;
  explicit FreshLoad(int size) {
    dir = bench::runSubfolder("maps_" + std::to_string(size));
    try {
      auto map = mapconv::readBenchmarkMap(std::string(CLIENT_MAPS_DIR) + "/Berlin_0_" + std::to_string(size) + ".map");
      std::filesystem::create_directories(dir / "map");
      map->saveFile(dir / "map" / "fresh.m");
      double longest = -1;
      for (const auto& q : mapconv::makeQueries(*map, 20, 7)) {
        const double d = mapconv::referenceAStar(*map, q.start, q.goal);
        if (d > longest) {
          longest = d;
          query = q;
        }
      }
    } catch (const std::exception& e) {
      error = e.what();
    }
  }
  ~FreshLoad() { std::filesystem::remove_all(dir); }
};

void BM_PathFirstQueryOurs(benchmark::State& state) {
  FreshLoad fresh(int(state.range(0)));
  if (!fresh.error.empty()) return state.SkipWithError(fresh.error.c_str());
  auto& maps = cc::MapDataManager::getInstance();
  const std::filesystem::path oldRoot = maps.resourceRoot();
  maps.setResourceRoot(fresh.dir);
  auto* pool = ResourceThreadPool::getInstance();
  std::vector<cc::GridCell> path;
  double withLandmarks = 0, loadSeconds = 0;
  for (auto _ : state) {
    state.PauseTiming();
    pool->waitIdle(10);  // the set-up of the last round is not in the way
    const auto loadStart = std::chrono::steady_clock::now();
    if (!maps.loadMapData("fresh", "map/fresh.m")) {
      state.SkipWithError("the map did not load");
      break;
    }
    loadSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - loadStart).count();
    const cc::MapData* map = maps.getMapData("fresh");
    state.ResumeTiming();
    cc::GridPathSearch::shared().find(*map, fresh.query.start, fresh.query.goal, 0, true, path);
    benchmark::DoNotOptimize(path.data());
    state.PauseTiming();
    withLandmarks += map->landmarksReady() ? 1 : 0;
    maps.removeMapData("fresh");
    state.ResumeTiming();
  }
  pool->waitIdle(10);
  maps.setResourceRoot(oldRoot);
  state.counters["landmarks_ready"] = withLandmarks / double(std::max<int64_t>(1, state.iterations()));
  state.counters["load_ms"] = 1000 * loadSeconds / double(std::max<int64_t>(1, state.iterations()));
}

void BM_PathFirstQueryReference(benchmark::State& state) {
  FreshLoad fresh(int(state.range(0)));
  if (!fresh.error.empty()) return state.SkipWithError(fresh.error.c_str());
  auto map = cc::MapData::loadFile(fresh.dir / "map" / "fresh.m");
  std::vector<cc::GridCell> path;
  for (auto _ : state) benchmark::DoNotOptimize(mapconv::referenceAStar(*map, fresh.query.start, fresh.query.goal, &path));
}

BENCHMARK(BM_PathFirstQueryOurs)->Name("PathFirstQuery_Berlin:ours")->Arg(512)->Arg(1024)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PathFirstQueryReference)
    ->Name("PathFirstQuery_Berlin:textbook_astar")
    ->Arg(512)
    ->Arg(1024)
    ->Unit(benchmark::kMillisecond);

}  // namespace
