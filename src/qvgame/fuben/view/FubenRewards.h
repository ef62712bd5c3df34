// The reward stacks of the instance result windows: a count shown in at most
// a given number of stacks that add up to it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace game::FubenRewards {

// Stacks of max(1, n / 11) with the remainder in the last one, at most
// `maxStacks`; their sum is always n (nothing for n <= 0).
std::vector<int64_t> splitStacks(int64_t n, size_t maxStacks);

}  // namespace game::FubenRewards
