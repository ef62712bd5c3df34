// The benchmarks that take nanoseconds: on a shared machine one run of them
// can swing by half, so their ratios are those of the medians of more runs
// than the rest take, and ours and its reference take those runs in turn
// (ours, reference, ours, ...), one run apiece. A machine that drifts faster
// or slower over the minutes of the runs then weighs on both sides alike,
// where runs of ours all made before the reference's would carry the drift
// into the ratio.
#pragma once

#include <benchmark/benchmark.h>

#include <initializer_list>
#include <utility>

namespace {

constexpr int kSteady = 7;

using BenchFunction = void (*)(benchmark::State&);
using BenchShape = void (*)(benchmark::internal::Benchmark*);

inline void plainShape(benchmark::internal::Benchmark*) {}

// Registers each of `variants` (ours first, then its references) kSteady
// times, a round at a time: each round runs them all once, in the order given.
inline bool steadyGroup(std::initializer_list<std::pair<const char*, BenchFunction>> variants,
                        BenchShape shape = plainShape) {
  for (int i = 0; i < kSteady; ++i)
    for (const auto& [name, function] : variants) shape(benchmark::RegisterBenchmark(name, function)->Repetitions(1));
  return true;
}

// Registers `ours` and `reference` kSteady times each, alternating. `shape`
// gives both the same arguments (a range, a unit). Call it as the
// initializer of a namespace-scope constant, where BENCHMARK would stand.
inline bool steadyPair(const char* oursName, BenchFunction ours, const char* referenceName, BenchFunction reference,
                       BenchShape shape = plainShape) {
  return steadyGroup({{oursName, ours}, {referenceName, reference}}, shape);
}

}  // namespace
