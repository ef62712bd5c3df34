// Area-of-interest queries per second while 5,000 objects move about a
// 1024 x 1024-cell map (cells of 48 x 32 pixels): each round moves every
// object a little and then runs circle, rectangle and nearest queries.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "platform/native/AoiGridManager.h"

namespace {

struct Mover {
  cc::AoiId id;
  double x, y, vx, vy;
};

void BM_AoiQueriesWithMovingObjects(benchmark::State& state) {
  const int columns = 1024, rows = 1024;
  const double cw = 48, ch = 32, w = columns * cw, h = rows * ch;
  cc::AoiGridManager grid;
  // Objects gather in a 200 x 300-cell region, as a busy city does.
  grid.initiailze(columns, rows, cw, ch);
  uint64_t s = 12345;
  auto rnd = [&] {
    s = s * 6364136223846793005ULL + 1442695040888963407ULL;
    return double(s >> 11) / double(1ULL << 53);
  };
  std::vector<Mover> movers;
  for (int i = 0; i < 5000; ++i) {
    Mover m{0, rnd() * 200 * cw, rnd() * 300 * ch, (rnd() - 0.5) * 8, (rnd() - 0.5) * 8};
    m.id = grid.addObj(m.x, m.y, 1u << (i % 4));
    grid.setObjVolume(m.id, 16 * (i % 3));
    movers.push_back(m);
  }
  int watcherHits = 0;
  grid.addWatcher(100 * cw, 150 * ch, 700, 450, 0xffffffffu, [&](const cc::AoiIdList& l) { watcherHits += int(l.size()); },
                  [&](const cc::AoiIdList& l) { watcherHits += int(l.size()); });
  const int queriesPerRound = 300;
  size_t found = 0;
  for (auto _ : state) {
    for (Mover& m : movers) {
      m.x += m.vx;
      m.y += m.vy;
      if (m.x < 0 || m.x > 200 * cw) m.vx = -m.vx;
      if (m.y < 0 || m.y > 300 * ch) m.vy = -m.vy;
      grid.updateObj(m.id, m.x, m.y);
    }
    for (int q = 0; q < queriesPerRound / 3; ++q) {
      const Mover& c = movers[size_t(q * 17) % movers.size()];
      found += grid.querObjByCircle(c.x, c.y, 300, 0x5, 48).size();
      found += grid.querObjByRect(c.x - 200, c.y - 150, 400, 300, 0xf, 48).size();
      found += grid.queryNearestObject(c.x, c.y, 480, 0x2) != 0;
    }
  }
  benchmark::DoNotOptimize(found);
  benchmark::DoNotOptimize(watcherHits);
  state.SetItemsProcessed(int64_t(state.iterations()) * queriesPerRound);
  state.counters["objects"] = double(movers.size());
  (void)w;
  (void)h;
}

BENCHMARK(BM_AoiQueriesWithMovingObjects)->Name("AoiQueries5000Moving")->Unit(benchmark::kMillisecond)->MinTime(0.5);

}  // namespace
