// The wings, as far as the inventory asks them: the player's wing tier and
// star (none until the wing feature reports them).
#pragma once

#include <cstdint>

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
};

}  // namespace game
