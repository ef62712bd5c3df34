// The frame scheduler's tick and the event bus's dispatch against the plain
// loops they stand in for.
#include <benchmark/benchmark.h>

#include "bench_steady.h"

#include <functional>
#include <utility>
#include <vector>

#include "core/base/EventBus.h"
#include "core/base/Runtime.h"
#include "core/managers/TimerManager.h"

namespace {

constexpr int kTimers = 10000;
constexpr int kListeners = 100;

// 10,000 live timers, all due on every tick.
void BM_SchedulerTickOurs(benchmark::State& state) {
  core::Runtime::rebuild();
  core::TimerManager& tm = core::TimerManager::instance();
  int64_t sum = 0;
  for (int i = 0; i < kTimers; ++i) tm.addTimer([&sum, i](double) { sum += i; }, 0.0);
  for (auto _ : state) tm.update(0.016);
  benchmark::DoNotOptimize(sum);
  core::Runtime::rebuild();
}

void BM_SchedulerTickBareLoop(benchmark::State& state) {
  int64_t sum = 0;
  std::vector<std::function<void(double)>> calls;
  for (int i = 0; i < kTimers; ++i) calls.emplace_back([&sum, i](double) { sum += i; });
  for (auto _ : state)
    for (auto& f : calls) f(0.016);
  benchmark::DoNotOptimize(sum);
}
[[maybe_unused]] const bool kSchedulerTick =
    steadyPair("SchedulerTick:ours", BM_SchedulerTickOurs, "SchedulerTick:bare_loop", BM_SchedulerTickBareLoop);

struct Hearer {
  int64_t sum = 0;
  int id = 0;
  __attribute__((noinline)) void hear(const core::Value& e) { sum += e.asInt() + id; }
};

// 100 listeners of one event on the bus (profiling off, as in release builds).
void BM_BusDispatchOurs(benchmark::State& state) {
  core::Runtime::rebuild();
  core::EventBus& bus = core::EventBus::instance();
  std::vector<Hearer> hearers(kListeners);
  for (int i = 0; i < kListeners; ++i) {
    Hearer* h = &hearers[i];
    h->id = i;
    bus.addEventListener(core::Event::ItemCountChange, core::HandlerKey::of(&Hearer::hear, h),
                         [h](const core::Value& e) { h->hear(e); });
  }
  core::Value payload(7);
  for (auto _ : state) bus.dispatchEvent(core::Event::ItemCountChange, payload);
  int64_t sum = 0;
  for (auto& h : hearers) sum += h.sum;
  benchmark::DoNotOptimize(sum);
  core::Runtime::rebuild();
}

void BM_BusDispatchDirect(benchmark::State& state) {
  std::vector<Hearer> hearers(kListeners);
  for (int i = 0; i < kListeners; ++i) hearers[i].id = i;
  core::Value payload(7);
  for (auto _ : state)
    for (auto& h : hearers) h.hear(payload);
  int64_t sum = 0;
  for (auto& h : hearers) sum += h.sum;
  benchmark::DoNotOptimize(sum);
}
// The least any dispatch of 100 handlers pays: one call site per hearer in
// straight code, no list to walk and no exit branch to mispredict. Beside
// the plain loop it shows how much of ours is the calls themselves.
template <std::size_t... I>
[[gnu::always_inline]] inline void hearAll(Hearer* hearers, const core::Value& payload, std::index_sequence<I...>) {
  // The hearers' address is taken afresh each time, so that each call site
  // works out its own hearer as a walk would, not from 100 kept addresses.
  asm volatile("" : "+r"(hearers));
  (hearers[I].hear(payload), ...);
}

void BM_BusDispatchStraightCalls(benchmark::State& state) {
  std::vector<Hearer> hearers(kListeners);
  for (int i = 0; i < kListeners; ++i) hearers[i].id = i;
  core::Value payload(7);
  for (auto _ : state) hearAll(hearers.data(), payload, std::make_index_sequence<kListeners>{});
  int64_t sum = 0;
  for (auto& h : hearers) sum += h.sum;
  benchmark::DoNotOptimize(sum);
}
[[maybe_unused]] const bool kBusDispatch =
    steadyGroup({{"BusDispatch:ours", BM_BusDispatchOurs},
                 {"BusDispatch:direct", BM_BusDispatchDirect},
                 {"BusDispatch:straight_calls", BM_BusDispatchStraightCalls}});

}  // namespace
