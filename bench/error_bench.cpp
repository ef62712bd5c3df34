// What an error costs when it is made: the raw frames it keeps now, against
// naming the frames at once (as every error did when made). A refusal of bad
// input makes one error; naming happens only when a failure is reported.
#include <benchmark/benchmark.h>

#include "platform/base/Error.h"

namespace {

void BM_CaptureRaw(benchmark::State& state) {
  for (auto _ : state) {
    auto b = platform::RawBacktrace::capture();
    benchmark::DoNotOptimize(b);
  }
}

void BM_CaptureNamed(benchmark::State& state) {
  for (auto _ : state) {
    auto text = platform::captureBacktrace();
    benchmark::DoNotOptimize(text.data());
  }
}

BENCHMARK(BM_CaptureRaw)->Name("ErrorBacktrace:ours");
BENCHMARK(BM_CaptureNamed)->Name("ErrorBacktrace:namedAtOnce");

}  // namespace
