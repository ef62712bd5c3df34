// The star-fate tower, as far as the inventory asks it: whether the slot of
// a star-fate item is open (the tower floor the player has cleared reaches
// the slot's opening floor) and that floor. Slots without a known opening
// floor are open.
#pragma once

#include <cstdint>
#include <map>
#include <utility>

namespace game {

struct LegendTotemController {
  // Set by the tower feature's information: the floor cleared, and per
  // star-fate slot the floor that opens it.
  static inline int64_t towerLevel = 0;
  static inline std::map<int64_t, int64_t> slotOpenFloor;

  // (open, opening floor) of the slot floor(item type % 1000000 / 10000).
  static std::pair<bool, int64_t> getThePosIsLocked(int64_t itemType) {
    const int64_t slot = itemType % 1000000 / 10000;
    auto it = slotOpenFloor.find(slot);
    if (it == slotOpenFloor.end()) return {true, 0};
    return {towerLevel >= it->second, it->second};
  }
};

}  // namespace game
