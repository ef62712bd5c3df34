// The third-week family's constants: its tab list (page, title, the merge
// days and merge counts in which a tab shows), the module-data types whose
// changes recompute which tabs' badges, and the claim id of each tab.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "qvgame/ActManager/constData/ActManagerConsts.h"
#include "qvgame/global/model/constData/GameConsts.h"

namespace game::ThirdWeekActConst {

inline constexpr int THIRD_WEEK_ACT_TYPE = ActManagerConsts::THIRD_WEEK_ACT_TYPE;
inline constexpr int TABS = 30;

// One row of THIRD_SECOND_WEEK_TYPE.
struct TabRow {
  const char* tilte;
  const char* uiName;
  int64_t mergeStart = 1, mergeEnd = 99999, mergeCnt = 1, cntEnd = 99999;
  int red_dot = 0;
};
const std::vector<TabRow>& THIRD_SECOND_WEEK_TYPE();

// Module type -> the tabs whose stored badges follow it.
const std::map<int64_t, std::vector<int>>& MOUDLE_TYPE_TO_INDEX();

// The claim id a tab's requests carry (0: the family's own event id).
int64_t claimIdOf(int tab);

// The badge rows of the tabs, 52000 + tab.
inline constexpr int RED_BASE = 52000;

}  // namespace game::ThirdWeekActConst
