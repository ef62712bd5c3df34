// The official rank, as far as the scene's players ask it so far.
#pragma once

#include <cstdint>
#include <utility>

namespace game {

struct GuanZhiController {
  // Grade ceil(level / 5) and step within it (level mod 5, or 5 for a full grade).
  static std::pair<int64_t, int64_t> changeTheGZLvToJieAndJi(int64_t level) {
    const int64_t jie = level > 0 ? (level + 4) / 5 : 0;
    int64_t ji = level % 5;
    if (ji == 0 && jie > 0) ji = 5;
    return {jie, ji};
  }
};

}  // namespace game
