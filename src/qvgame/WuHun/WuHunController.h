// The martial souls, as far as the inventory asks them so far: while the
// souls' slots are not kept here, no kind has a free unlocked slot, so a
// soul is never offered for wearing, and a request to wear one is refused
// as a full kind is.
#pragma once

#include <cstdint>
#include <map>
#include <utility>

#include "core/base/Value.h"

namespace game {

namespace WuHunConst {
// The magic-weapon level that unlocks war-soul cell 1 to 8.
inline constexpr int64_t UnLockGrid(int64_t cell) {
  constexpr int64_t levels[9] = {0, 0, 0, 10, 20, 30, 40, 50, 60};
  return cell >= 1 && cell <= 8 ? levels[cell] : 0;
}
}  // namespace WuHunConst

struct WuHunController {
  // Stage ceil(level / 10) and star (level mod 10, 10 for a full stage) of a
  // magic-weapon level.
  static std::pair<int64_t, int64_t> getWuHunJieAndStar(int64_t level) {
    const int64_t jie = level > 0 ? (level + 9) / 10 : 0;
    int64_t star = level % 10;
    if (star == 0 && level > 0) star = 10;
    return {jie, star};
  }
  // Another player's artifact levels by artifact type; empty when none is known.
  static std::map<int64_t, int64_t> getOtherSQInfo(int64_t playerId);

  // Whether some unlocked slot of the soul kind (floor(item type / 10000) % 10) holds no soul.
  static bool hasEmptypePos(int64_t kind) {
    (void)kind;
    return false;
  }
  // Wears a soul in the first free unlocked slot of its kind, or tells the
  // player the kind is full.
  static void puOnWuhun(const core::Value& record);
  // Whether a soul is worth wearing: its kind has a free unlocked slot, or
  // its quality beats the lowest worn in that kind (no soul is kept as worn
  // yet); false without a record.
  static bool isBetterWuHun(const core::Value& record) {
    if (!record.isTable()) return false;
    return hasEmptypePos(record.get("item_type").asInt() / 10000 % 10);
  }
};

}  // namespace game
