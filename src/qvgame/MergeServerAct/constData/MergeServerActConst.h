// The first server-merge event's constants.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "qvgame/global/model/constData/GameConsts.h"

namespace game::MergeServerActConst {

// Module-data changes -> the tabs whose badges are recomputed. Today's
// recharge and today's liveness also recompute the liveness gifts (tab 7),
// whose values they are.
inline const std::map<int64_t, std::vector<int>>& MOUDLE_TYPE_TO_INDEX() {
  namespace MT = GameConsts::MODULE_TYPE;
  static const std::map<int64_t, std::vector<int>> t = {
      {MT::MODULE_TYPE_MERGE_SRV_ALL, {1, 3, 4, 5, 6, 7, 9}},
      {MT::MODULE_TYPE_MERGE_SRV_PER_DAY, {1, 3, 4, 5, 6, 7, 9}},
      {MT::MODULE_TYPE_DEPOSIT, {5, 7}},
      {MT::MODULE_TYPE_LIVENESS, {7}},
  };
  return t;
}

// Merge day -> the monster id of that day's merge boss (days 1 to 7).
inline int64_t MERGE_SERVER_BOSS_ID(int64_t day) { return day >= 1 && day <= 7 ? 5090000 + day : 0; }

// The boss states: can be attacked, killed, not appeared, over for today.
inline constexpr int BOSS_CAN_KILL = 1, BOSS_KILLED = 2, BOSS_NOT_YET = 3, BOSS_OVER = 4;
// The boss's time of day (HHMMSS).
inline constexpr int64_t BOSS_START = 213000, BOSS_END = 220000;

// The event's tabs; tab 10 (the merge boss) shows slot 12.
inline constexpr int TAB_LOGIN = 1, TAB_RINGS = 2, TAB_MERGE_GIFT = 3, TAB_CONTINUOUS = 4, TAB_CUMULATIVE = 5,
                     TAB_SACRIFICE = 6, TAB_LIVENESS = 7, TAB_RANK = 8, TAB_VALUE_PACKS = 9, TAB_BOSS = 10;
inline constexpr int SLOT_BOSS = 12;
// The gift packs' tab (after the boss tab) and their slot.
inline constexpr int TAB_GIFT_PACKS = 11, SLOT_GIFT_PACKS = 10;

}  // namespace game::MergeServerActConst
