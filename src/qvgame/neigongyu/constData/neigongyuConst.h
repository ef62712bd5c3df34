// Item types of the inner-power jades and their main-screen bubbles.
#pragma once

#include <cstdint>
#include <set>
#include <vector>

#include "qvgame/hud/model/constData/HudDefine.h"

namespace game::neigongyuConst {

inline const std::set<int64_t> NGY_Items{5044001, 5044002, 5044003, 5044004, 5044005};
// The order in which the bubble looks for a full jade: the highest grade first.
inline const std::vector<int64_t> NGY_Show_Order{5044005, 5044004, 5044003, 5044002, 5044001};
// The bubble of a type: tapping it opens the jade window.
inline HudDefine::TipIcon bubbleOf(int64_t type) {
  return {static_cast<int>(30 + type % 10), "neigongyuView", "tip_jade.png", 0, ""};
}

}  // namespace game::neigongyuConst
