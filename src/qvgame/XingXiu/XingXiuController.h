// The constellations, as far as the inventory asks them so far.
#pragma once

#include <cstdint>
#include <string>
#include <utility>

namespace game {

struct XingXiuController {
  // Whether a slot is unlocked for a constellation kind (1 god, 2 normal),
  // and the refusal text when not: while the feature's unlocks are not kept,
  // every slot reads as locked.
  static std::pair<bool, std::string> checkLockState(int64_t /*slot*/, int64_t /*kind*/) {
    return {false, "星宿位置未解锁"};
  }
  // A player's level of a constellation kind (1 to 4) as the server last
  // reported it; 0 when none is known.
  static int64_t getXingXiuPlayerData(int64_t playerId, int64_t kind);
};

}  // namespace game
