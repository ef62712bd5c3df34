#include "qvgame/fuben/view/FubenRewards.h"

#include <algorithm>

#include "core/utils/Arith.h"

namespace game::FubenRewards {

std::vector<int64_t> splitStacks(int64_t n, size_t maxStacks) {
  std::vector<int64_t> out;
  if (n <= 0 || maxStacks == 0) return out;
  const int64_t per = std::max<int64_t>(1, n / 11);
  // Rounded up without wrapping: the server may win the player a count at the top of the range.
  const int64_t wanted = core::divUp(n, per);
  const size_t count = std::min(maxStacks, static_cast<size_t>(wanted));
  out.assign(count, per);
  out.back() = n - per * static_cast<int64_t>(count - 1);
  return out;
}

}  // namespace game::FubenRewards
