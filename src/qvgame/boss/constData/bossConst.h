// The boss maps' entry conditions and costs: the level (and the VIP level of
// a VIP map) and the item and the coins a boss map's row asks, read against
// what the player holds. Both costs are checked: the entry is affordable
// only when every cost is met, and the text names each of them.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "core/base/Value.h"

namespace game::bossConst {

// Map kinds of the boss table.
inline constexpr int64_t TYPE_VIP = 4;
// Boss lists by the way their challenge goes.
inline constexpr int64_t LIST_PERSONAL = 100;
inline constexpr int64_t LIST_FIELD = 800;
inline constexpr int64_t LIST_CURSED_LAND = 1700;
// The experience bosses' map and the day's challenges there.
inline constexpr int64_t MAP_EXP_BOSS = 411;
inline constexpr int64_t EXP_BOSS_DAILY = 3;
// The cursed land's curse at which no boss map of it is entered.
inline constexpr int64_t CURSE_FULL = 100;

struct Need {
  std::string text;   // "<item>(held/needed)" and "<n>金币", joined by a space
  bool enough = true;
  int64_t item = 0, count = 0;  // the entry item asked, if any
};
// `held` gives the count of an item type the player holds, `coins` the coins.
// While `waivedUntil` (the map's waiver stamp) is after `now` nothing is asked.
Need getNeedItem(const core::Value& bossRow, const std::function<int64_t(int64_t)>& held, double coins,
                 int64_t waivedUntil = 0, int64_t now = 0);

struct Level {
  std::string plain;     // "3转", "80级", "VIP2"
  std::string coloured;  // the plain text in green when met, red when not
  bool met = true;
};
// The level a boss map's row asks (a requirement of 1000 and above is a
// reincarnation level, compared with the combined level) and, for a VIP map,
// the VIP level.
Level getNeedLevel(const core::Value& bossRow, int64_t allLevel, int64_t vipLevel);

// The text of a level requirement: "%d转" from 1000 on, "%d级" below.
std::string levelText(int64_t level);
// Rich text in green or red.
std::string coloured(const std::string& text, bool green);

}  // namespace game::bossConst
