// The activity hall's fixed numbers: the states of a limited-time activity,
// the categories of the activity table, the liveness record keys, how early
// an activity is announced and how many liveness chests a day has.
#pragma once

#include <cstdint>
#include <string>
#include <utility>

namespace game::activehallConst {

inline constexpr int Activity_Status_Begin = 1;
inline constexpr int Activity_Status_NotBegin = 2;
inline constexpr int Activity_Status_End = 3;
inline constexpr int Activity_Status_NotToday = 4;
inline constexpr int64_t Activity_Type_Limit = 1;
inline constexpr int64_t Activity_Type_Daily = 2;
// Liveness record: key 100 today's points, 100 + i chest i claimed.
inline constexpr int64_t Module_Key_CurHuoYue = 100;
inline constexpr int kChestCount = 7;
// An activity is announced this long before its start; it counts as open
// for entry this long before it.
inline constexpr int64_t kShowLead = 300;
inline constexpr int64_t kOpenLead = 180;
// The hall's feature id and window.
inline constexpr int kSystemId = 2100;
inline constexpr const char* kWindow = "activehallBaseView";
// The looping effect on a liveness box that can be claimed.
inline constexpr int64_t BoxEffectId_New = 99911;
// The activities that end when their boss is killed: liveness id and the map
// the boss stands on (the world boss).
inline constexpr std::pair<int64_t, int64_t> SpecialActId[] = {{8, 241}};
// The row of the castle siege.
inline constexpr int64_t kSiegeRow = 8;

// The resource secret realms 1..4: the open-server day each opens on and its dungeon map.
inline constexpr int64_t kMiJinOpenDays[] = {1, 2, 3, 5};
inline constexpr int64_t miJinOpenDay(int i) { return i >= 1 && i <= 4 ? kMiJinOpenDays[i - 1] : 0; }
inline constexpr int64_t miJinMapId(int i) { return i >= 1 && i <= 4 ? 429 + i : 0; }

// The state text of a limited-time row by its sort id (1 running .. 4 not today).
std::string ActivityStr(int sortId);
// "周%s20:00" and the weekday names, 1 Monday .. 7 Sunday.
std::string DayStr(int weekday);

}  // namespace game::activehallConst
