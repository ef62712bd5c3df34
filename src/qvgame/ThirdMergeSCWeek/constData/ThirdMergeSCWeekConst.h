// The third merge's second-week constants: the tab list with the merge days
// of tabs 4 to 11, and the records whose changes recompute which tabs' badges.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "qvgame/ActManager/constData/ActManagerConsts.h"
#include "qvgame/global/model/constData/GameConsts.h"

namespace game::ThirdMergeSCWeekConst {

inline constexpr int THIRD_MERGE_SECOND_TYPE = ActManagerConsts::THIRD_MERGE_SECOND_TYPE;

struct TabRow {
  const char* tilte;
  const char* uiName;
  int64_t mergeStart = 1, mergeEnd = 99999;
  int red_dot = 0;
};
// THIRD_MERGE_SCEOND_TYPE: the eleven tabs.
const std::vector<TabRow>& THIRD_MERGE_SCEOND_TYPE();
const std::map<int64_t, std::vector<int>>& MOUDLE_TYPE_TO_INDEX();
inline constexpr int64_t WELFARE_BOSS = 5090040;
inline constexpr int TAB_LCHL = 1, TAB_HHLC = 2, TAB_XYLC = 3, TAB_GIFTS = 4, TAB_TOTAL = 5, TAB_BAGS = 6, TAB_TOMB = 7,
                     TAB_BOSS = 8, TAB_GROUPS = 9, TAB_CARDS = 10, TAB_TREASURY = 11;
inline constexpr int RED_BASE = 52080;

}  // namespace game::ThirdMergeSCWeekConst
