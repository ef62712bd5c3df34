// The third server-merge event's constants: its tab list, the records whose
// changes recompute which tabs' badges, and the day's merge boss.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "qvgame/ActManager/constData/ActManagerConsts.h"
#include "qvgame/global/model/constData/GameConsts.h"

namespace game::ThirdMergeActConst {

inline constexpr int THIRD_MERGE_ACT_TYPE = ActManagerConsts::THIRD_MERGE_ACT_TYPE;

struct TabRow {
  const char* tilte;
  const char* uiName;
  int red_dot = 0;
};
// ACT_THIRD_HFHD_TYPE: the fifteen tabs.
const std::vector<TabRow>& ACT_THIRD_HFHD_TYPE();
const std::map<int64_t, std::vector<int>>& MOUDLE_TYPE_TO_INDEX();
// Merge day 1-7 -> the monster id of the day's merge boss.
inline int64_t MERGE_SERVER_BOSS_ID(int64_t day) { return day >= 1 && day <= 7 ? 5090020 + day : 0; }
inline constexpr int64_t WELFARE_BOSS = 5090030;
// The most draw records kept of each lucky-pool list.
inline constexpr size_t POOL_RECORDS = 20;

inline constexpr int TAB_LOGIN = 1, TAB_MERGE_GIFT = 2, TAB_WHEEL = 3, TAB_GROUPS = 4, TAB_POOL = 5, TAB_REBATE = 6,
                     TAB_EGGS = 7, TAB_BOSS = 8, TAB_PACKS = 9, TAB_CONSUME = 10, TAB_HUNT_GIFT = 11, TAB_HUNT = 12,
                     TAB_MERGE_BOSS = 13;
inline constexpr int RED_BASE = 52060;

}  // namespace game::ThirdMergeActConst
