// The second-week family's numbers.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "qvgame/ActManager/constData/ActManagerConsts.h"

namespace game::SecondWeekActConst {

inline constexpr int SECOND_WEEK_ACT_TYPE = ActManagerConsts::SECOND_WEEK_ACT_TYPE;
// The event id of the second week's claims, and of the surprise feedback's
// ordinary and merge offers.
inline constexpr int64_t MOUDLE_TYPE_ID = ActManagerConsts::SECOND_WEEK_EVENT;
inline constexpr int64_t JXFK_ACT_TYPE_MODULE_TYPE = 900000113;
inline constexpr int64_t JXFK_ACT_TYPE_MODULE_TYPE_2 = 900000114;
// Growth category (1 to 7) -> the server day from which it counts, and its title.
inline constexpr std::array<int64_t, 8> CZHK_OPEN_LOCK = {0, 8, 8, 9, 10, 11, 12, 13};
inline constexpr std::array<const char*, 8> RANK_ITEM_NAME = {"", "练功房", "通天塔", "转职", "兽魂", "勋章", "守护", "杀神"};
// The window's thirteen tabs: title and page.
const std::vector<std::pair<std::string, std::string>>& ACT_SECOND_WEEK_TYPE();
// The tabs' badge rows: tab n is RED_BASE + n; tab 10 (the daily packs) and the
// boards after tab 13 keep no rule of the family.
inline constexpr int RED_BASE = 52100;
inline constexpr bool tabHasBadge(int tab) { return tab >= 1 && tab <= 13 && tab != 10; }
// Module type -> the tabs whose red flag follows it.
const std::map<int, std::vector<int>>& MOUDLE_TYPE_TO_INDEX();

}  // namespace game::SecondWeekActConst
