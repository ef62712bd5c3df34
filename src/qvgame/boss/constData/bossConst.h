// The boss maps' entry costs: the item and the coins a boss map's row asks,
// read against what the player holds. Both costs are checked: the entry is
// affordable only when every cost is met, and the text names each of them.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "core/base/Value.h"

namespace game::bossConst {

struct Need {
  std::string text;   // "<item>(held/needed)" and "<n>金币", joined by a space
  bool enough = true;
};
// `held` gives the count of an item type the player holds, `coins` the coins.
// While `waivedUntil` (the map's waiver stamp) is after `now` nothing is asked.
Need getNeedItem(const core::Value& bossRow, const std::function<int64_t(int64_t)>& held, double coins,
                 int64_t waivedUntil = 0, int64_t now = 0);

}  // namespace game::bossConst
