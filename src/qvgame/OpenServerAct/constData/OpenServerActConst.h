// The open-server family's numbers: its activity types, the claim event ids
// the pages send, which red slots follow which module records, and the race
// window's tables.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "qvgame/ActManager/constData/ActManagerConsts.h"
#include "qvgame/global/model/constData/GameConsts.h"

namespace game::OpenServerActConst {

// The open-server event (server days 1 to 7): ten tabs.
inline constexpr int OPENSERVER_ACT_TYPE = ActManagerConsts::OPENSERVER_ACT_TYPE;
// The first-recharge feedback window's activity (module 1 the rewards, 2 the VIP page).
inline constexpr int OPENSERVER_ACT_FANKUI = 10013;
// The limited-time privilege offer.
inline constexpr int XSTQ_ACT_TYPE = 10014;
// The race window's activity: ten pages.
inline constexpr int OPENSERVER_ACT_RANCE = 10012;
// The event ids sent as the first argument of executeSpecialEvent.
inline constexpr int64_t MOUDLE_TYPE_ID = ActManagerConsts::OPENSERVER_EVENT;
inline constexpr int64_t MOUDLE_TYPE_ID_RACE = 900000112;
// The text of the feedback window's second page: total, twice the total, VIP level.
inline constexpr const char* OPENSERVER_ACT_FANKUI_LAB =
    "累计充值<font color='#00ff00'>%s</font>元，按双倍<font color='#00ff00'>%s</font>元计入VIP，可达到<font color='#00ff00'>VIP%s</font>";
// The server days the sky blessing offers a gift on.
inline constexpr int64_t SKY_BLESSING_SECONDS = 3600;
// The limited privilege: price and the delay of its refund.
inline constexpr int64_t XSTQ_PRICE = 18888;
inline constexpr int64_t XSTQ_REFUND_SECONDS = 259200;
// The privilege record's key of the purchase time.
inline constexpr int64_t XSTQ_BOUGHT_KEY = 1001;

// Red slot -> tab (slot 4 is the growth race on tab 6 ...).
inline constexpr std::array<int, 11> indexMap = {0, 1, 2, 3, 6, 7, 8, 9, 10, 4, 5};
// Growth-race category (1 to 7) -> the server day from which it counts.
inline constexpr std::array<int64_t, 8> KFJJ_OPEN_LOCK = {0, 1, 1, 2, 3, 4, 5, 6};
// Growth-race category -> the engine's player statistic.
inline constexpr std::array<int64_t, 8> dataToType = {0, 9, 10, 3, 14, 12, 34, 5};
// The two skills the discount page shows.
inline constexpr std::array<int64_t, 2> KFTH_SKILL_ID = {1000108, 1000600};
// The event's tabs in order: title and page.
const std::vector<std::pair<std::string, std::string>>& ACT_OPEN_SERVER_TYPE();
// Module type -> the red slots to re-evaluate when its record changes.
const std::map<int, std::vector<int>>& MOUDLE_TYPE_TO_INDEX();

// The race window. Page -> spirit-stove type for the pages raced on a stove
// level (4, 5, 6, 7, 9); page -> the server-wide record counting its packs.
inline constexpr std::array<int64_t, 11> RACE_SHENLU_TYPE = {0, 0, 0, 0, 1, 4, 5, 2, 0, 3, 0};
inline constexpr std::array<int64_t, 11> RELEASE_TYPE_TAB = {0, 5031, 5032, 5033, 5034, 5035, 5036, 5037, 5038, 5039, 0};
// Stage number (1 to 10) -> its name; page -> the raced value's name.
inline constexpr std::array<const char*, 11> STAGE_TO_NAME = {"", "一阶", "二阶", "三阶", "四阶", "五阶",
                                                            "六阶", "七阶", "八阶", "九阶", "十阶"};
inline constexpr std::array<const char*, 11> SHENLU_GUANZHI_NAME = {"", "", "", "", "血玉", "法宝",
                                                                  "玉佩", "护盾", "官职", "龙珠", ""};

}  // namespace game::OpenServerActConst
