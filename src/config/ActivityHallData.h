// Getters of the activity hall and the timed activities: which entries of
// ActivityShowData run today on this server (open day, merges, weekday),
// their scheduled prizes, the stage of a tabbed event for the merge count, the
// prize rows of an activity module, the daily-recharge group of the current
// period, liveness, achievements, official ranks and holiday layouts.
// Nothing is cached: every call reads the present server days and clock.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "core/base/Value.h"
#include "core/managers/ConfigManager.h"

namespace ConfigManager {

// The limited-time category of ActivityShowData (entries at a time of day);
// 2 is the daily liveness category.
inline constexpr int64_t kActivityTypeLimit = 1;

// Today's entries of a category. Limited-time entries carry startTamp and
// endTamp (today's stamps of time_start and time_end) and come sorted by
// them; other categories keep table order. Scheduled prizes replace
// prize_item; once no schedule row fits, the row's own list is back. The
// entries are the table's own rows.
core::Value getActivityShowData(int64_t category);
// Every entry of a category: stamps (no sort) and scheduled prizes applied.
core::Value getAllActivityShowData(int64_t category);
// One limited-time entry with its stamps and scheduled prizes; nil for any
// other category or an id not in the list.
core::Value getActivityShowDataById(int64_t id, int64_t category);
// The first entry of the category with that id, or nil.
core::Value getActDataByLivenId(int64_t category, int64_t id);
// For each id the first of today's entries with it, sorted by time_start.
core::Value getLimmitDataByLiveId(int64_t category, const std::vector<int64_t>& ids);
// The row of a prize schedule that applies now, or nil.
core::Value getTheActConfigByTime(int64_t scheduleId);
// The stage of an activity type that fits the merge count and its position:
// a stage list is searched from the last stage; a single record (or the
// empty record of an absent type) comes with 0; no fitting stage gives nil, 0.
std::pair<core::Value, int64_t> getActTypeConfig(int64_t activityType);
// SystemPrizeData[id], else SystemPrize2Data[id], else an empty list.
core::Value getActConfig(int64_t moduleId);
// The prize tiers of the daily-recharge group of the present period.
core::Value getDailyRechargeData();

core::Value getLivenessData(const core::Value& id = {});
core::Value getLivenessPrizeData(const core::Value& tier = {});
core::Value getAchieveConfig();
core::Value getMedalConfig(const core::Value& ignored = {});
core::Value getGuanZhiConfig();
// The first record of OfficialData[level] (the rank's name), or an empty record.
core::Value getGuanZhiName(int64_t level);
core::Value getGuanZhiTitleConfig(const core::Value& level);
core::Value getGuanYinConfig();
core::Value getFestivalData(const core::Value& festivalId);

}  // namespace ConfigManager
