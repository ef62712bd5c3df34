// The wings, as far as the inventory asks them so far.
#pragma once

#include <cstdint>
#include <tuple>

namespace game {

struct WingController {
  // (stage, star, overall level) of the player's wings; all 0 while no wings are known.
  static std::tuple<int64_t, int64_t, int64_t> get_wing_level() { return {0, 0, 0}; }
  // Whether the player's wings are activated: not while no wings are known.
  static bool hasWingAct() { return false; }
};

}  // namespace game
