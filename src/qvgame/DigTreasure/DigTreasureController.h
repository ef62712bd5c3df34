// Treasure digging, as far as the inventory asks it: the digs done today
// (none is known until the feature reports them) and the show flag of the
// digging window, set when a treasure map is used.
#pragma once

#include <cstdint>

namespace game {

struct DigTreasureController {
  static inline int64_t digsToday = 0;
  static inline bool digTag = false;
  static int64_t getDigTimeToday() { return digsToday; }
  static void setDigTag(bool flag) { digTag = flag; }
};

}  // namespace game
