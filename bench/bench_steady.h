// The repetitions of the benchmarks that take nanoseconds: on a shared
// machine one run of them can swing by half, so their ratios are those of
// the medians of more runs than the rest take.
#pragma once

namespace {
constexpr int kSteady = 7;
}  // namespace
