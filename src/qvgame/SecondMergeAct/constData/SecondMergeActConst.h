// The second-merge event's constants: the tab list, the records whose
// changes recompute which tabs' badges, the day's merge boss and the
// recharge that earns one lucky-dial draw.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "qvgame/ActManager/constData/ActManagerConsts.h"
#include "qvgame/global/model/constData/GameConsts.h"

namespace game::SecondMergeActConst {

inline constexpr int SECOND_MERGE_ACT_TYPE = ActManagerConsts::SECOND_MERGE_ACT_TYPE;

struct TabRow {
  const char* tilte;
  const char* uiName;
  int red_dot = 0;
};
// ACT_SECOND_HFHD_TYPE: the fourteen tabs.
const std::vector<TabRow>& ACT_SECOND_HFHD_TYPE();

// Record type -> the tabs re-evaluated when it changes. Today's recharge and
// today's liveness are the liveness gifts' values too.
inline const std::map<int64_t, std::vector<int>>& MOUDLE_TYPE_TO_INDEX() {
  namespace MT = GameConsts::MODULE_TYPE;
  static const std::map<int64_t, std::vector<int>> t = {
      {MT::MODULE_TYPE_MERGE_SRV_ALL, {1, 3, 4, 5, 6, 7, 9}},
      {MT::MODULE_TYPE_MERGE_SRV_PER_DAY, {1, 3, 4, 5, 6, 7, 9, 10}},
      {MT::MODULE_TYPE_DEPOSIT, {5, 7}},
      {MT::MODULE_TYPE_LIVENESS, {7}},
  };
  return t;
}

// Merge day 1-7 -> the monster id of the day's merge boss.
inline int64_t MERGE_SERVER_BOSS_ID(int64_t day) { return day >= 1 && day <= 7 ? 5090010 + day : 0; }
inline constexpr int64_t LOTTERY_RECHARGE_ADD = 50;

inline constexpr int TAB_LOGIN = 1, TAB_RINGS = 2, TAB_MERGE_GIFT = 3, TAB_LADDER = 4, TAB_DIAL = 5, TAB_OFFERING = 6,
                     TAB_LIVENESS = 7, TAB_RANK = 8, TAB_VALUE = 9, TAB_HUNT_GIFT = 10, TAB_SHOWCASE = 11, TAB_BOSS = 12;
inline constexpr int RED_BASE = 52040;

}  // namespace game::SecondMergeActConst
