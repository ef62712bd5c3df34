// The badge poller: one tick over 450 registered predicates of realistic cost
// (each reads a few module records and scans a short item list), against the
// tick's budget of 1 ms of processor time (the reference spins exactly that).
#include <benchmark/benchmark.h>

#include "bench_steady.h"

#include <ctime>
#include <unordered_map>
#include <vector>

#include "core/RedDot/RedDotManager.h"
#include "core/base/Runtime.h"

namespace {

double processSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

struct World {
  std::unordered_map<int64_t, std::vector<int64_t>> moduleData;
  std::vector<int64_t> items;
  World() {
    for (int64_t m = 0; m < 200; ++m) moduleData[m] = std::vector<int64_t>(12, m);
    for (int64_t i = 0; i < 40; ++i) items.push_back(1000 + i * 7);
  }
};

std::vector<core::RedDotRow> rows(World& w, int count) {
  std::vector<core::RedDotRow> out;
  for (int id = 1; id <= count; ++id) {
    core::RedDotRow r;
    r.id = id;
    if (id > 10) r.parent_id = id % 10 + 1;
    r.checkfunc = "bench";
    r.check = [&w, id]() -> std::optional<bool> {
      const auto& rec = w.moduleData[id % 200];
      int64_t claimed = rec[id % 12];
      int found = 0;
      for (int64_t item : w.items) found += (item % (id % 13 + 2)) == 0;
      return (claimed + found) % 3 == 0;
    };
    out.push_back(std::move(r));
  }
  return out;
}

void BM_RedDotPoll(benchmark::State& state) {
  core::Runtime::rebuild();
  World world;
  core::RedDotManager manager;
  manager.init(rows(world, 450));
  double polls = 0;
  const size_t n = manager.checkCount();
  for (auto _ : state) {
    const size_t before = manager.cursor();
    manager.update();
    const size_t moved = (manager.cursor() + n - before) % n;
    polls += static_cast<double>(moved == 0 ? n : moved);
    // Answers move between ticks, as the player's state does.
    world.moduleData[state.iterations() % 200][0] += 1;
  }
  state.counters["polls_per_tick"] = polls / static_cast<double>(state.iterations());
}

void BM_RedDotBudget(benchmark::State& state) {
  for (auto _ : state) {
    const double begin = processSeconds();
    while (processSeconds() - begin < core::RedDotManager::kPollBudget) {
    }
  }
}
[[maybe_unused]] const bool kRedDotPoll = steadyPair("RedDotPoll:ours", BM_RedDotPoll, "RedDotPoll:budget", BM_RedDotBudget);

}  // namespace
