// The wings, as far as the inventory asks them so far: the player's wing
// tier and star (none until the wing feature reports them).
#pragma once

#include <cstdint>
#include <tuple>

namespace game {

struct WingData {
  int64_t jieLevel = 0;  // tier
  int64_t curLevel = 0;  // star within the tier
};

struct WingController {
  using WingData = game::WingData;
  // Set by the wing feature's information.
  static inline WingData data;
  static WingData getWingData() { return data; }
  // (stage, star, overall level) of the player's wings; all 0 while no wings are known.
  static std::tuple<int64_t, int64_t, int64_t> get_wing_level() { return {0, 0, 0}; }
  // Whether the player's wings are activated: not while no wings are known.
  static bool hasWingAct() { return false; }
};

}  // namespace game
