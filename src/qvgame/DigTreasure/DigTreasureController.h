// Treasure digging, as far as the inventory asks it: the digs done today
// (none is known until the feature reports them) and the show flag of the
// digging window, set when a treasure map is used.
#pragma once

#include <cstdint>
#include <string>
#include <utility>

namespace game {

struct DigTreasureController {
  static inline int64_t digsToday = 0;
  static inline bool digTag = false;
  static int64_t getDigTimeToday() { return digsToday; }
  static void setDigTag(bool flag) { digTag = flag; }
  // Set while the digging window is open (that window is not built yet).
  static inline bool digging = false;
  // Treasure maps stay where they are while the player digs.
  static std::pair<bool, std::string> canHandleItem(int64_t itemType) {
    if (digging && itemType >= 5025101 && itemType <= 5025105) return {false, "挖宝中不能操作藏宝图"};
    return {true, ""};
  }
};

}  // namespace game
