/*
 * Picks activity rows out of the configuration tables by the server's open day, merge day, merge
 * count and the weekday. The ActivityShowData getters write today's stamps and the scheduled
 * prizes into the shared rows and return those same rows. A prize list put in by one call
 * therefore stays until a later call replaces it or brings the row's own list back from OwnPrizes.
 * The server figures are read anew at each call, so results change as days pass or servers merge.
 */
#include "config/ActivityHallData.h"

#include <algorithm>
#include <map>
#include <memory>

#include "config/GameFacts.h"
#include "core/base/Logging.h"
#include "core/managers/RuntimeSlot.h"
#include "core/utils/Time.h"

namespace ConfigManager {

namespace {

using core::Value;

// The cross-server activity whose running state picks prize schedule rows.
constexpr int64_t kCrossActivity = 101;
// Entries with their own opening rules.
constexpr int64_t kCastleSiege = 8;

int64_t num(const Value& row, const char* field) { return row.get(field).asInt(); }

// A missing category is logged and becomes an empty array, so callers can loop over the result
// without a nil check.
Value categoryList(int64_t category) {
  Value list = getConfig("ActivityShowData", category);
  if (!list.isTable()) {
    core::clog("ActivityShowData has no category", category);
    return Value::array();
  }
  return list;
}

// A 0 in time_day stands for every day. The -1 default keeps an entry without a number from being
// taken as that 0.
bool runsOnWeekday(const Value& row, int weekday) {
  Value days = row.get("time_day");
  for (size_t i = 1; i <= days.size(); ++i) {
    int64_t d = days.get(static_cast<int64_t>(i)).asInt(-1);
    if (d == 0 || d == weekday) return true;
  }
  return false;
}

struct Age {
  int64_t open, mergeDay, mergeCount;
};

// A zero merge count on either bound makes its day an open day; a positive one makes it a merge
// day that matters only when the counts are equal. With mergeCnt 2 and mergeDay 5, a server merged
// twice must be on merge day 5 or later, while one merged three times passes at once. The upper
// bound mirrors this, and zeros in both fields leave a side open.
bool withinBounds(const Value& row, const Age& a) {
  const int64_t cnt = num(row, "mergeCnt"), day = num(row, "mergeDay");
  const int64_t cntMax = num(row, "mergeCntMax"), dayMax = num(row, "mergeDayMax");
  const bool lower = (cnt == 0 && (day == 0 || day <= a.open)) ||
                     (cnt > 0 && (cnt < a.mergeCount || (cnt == a.mergeCount && day <= a.mergeDay)));
  const bool upper = (cntMax == 0 && (dayMax == 0 || dayMax >= a.open)) ||
                     (cntMax > 0 && (cntMax > a.mergeCount || (cntMax == a.mergeCount && dayMax >= a.mergeDay)));
  return lower && upper;
}

// The castle siege is forced on for open day 4 and merge day 6 whatever the weekday, ahead of the
// refusals. On open day 20, merge day 3 refuses it, merge day 6 takes it and merge day 7 falls
// back to time_day.
bool takenToday(const Value& row, int64_t category, const Age& a, int weekday) {
  const int64_t id = num(row, "id");
  if (category == kActivityTypeLimit && id == kCastleSiege) {
    if (a.open == 4 || a.mergeDay == 6) return true;
    if (a.open < 4) return false;
    if (a.open > 4 && a.mergeDay >= 1 && a.mergeDay <= 5) return false;
    return runsOnWeekday(row, weekday);
  }
  if ((id == 6 || id == 7) && a.open == 1) return false;
  if (id == 11 && (a.open == 1 || a.open == 2)) return false;
  return runsOnWeekday(row, weekday);
}

// The stamps are overwritten at each call, because the same time of day has another stamp
// tomorrow.
void stamp(const Value& row) {
  row.set("startTamp", core::Time::getTimeStampByStr(row.get("time_start")));
  row.set("endTamp", core::Time::getTimeStampByStr(row.get("time_end")));
}

// The prize lists a schedule replaced, by row, so that a row whose schedule
// no longer fits (after the day change, a merge) shows its own prizes again
// rather than those of the last fitting schedule row.
struct OwnPrizes : core::RuntimeSlot<OwnPrizes> {
  std::map<const core::Table*, std::pair<core::TableRef, Value>> rows;
};

void applyPrizeSchedule(const Value& row) {
  Value settle = getConfig("ActivitySettleData", row.get("id"));
  if (!settle.isTable()) return;
  auto& own = OwnPrizes::instance().rows;
  auto kept = own.find(row.asTable().get());
  Value scheduled = getTheActConfigByTime(num(settle, "matter_id"));
  if (scheduled.isTable() && row.get("prize_item").truthy() && scheduled.get("prize_item").truthy()) {
    // Only the first swap saves the list. If schedule A later gives way to B, prize_item already
    // holds A, and saving it then would lose the row's own prizes.
    if (kept == own.end()) own.emplace(row.asTable().get(), std::make_pair(row.asTable(), row.get("prize_item")));
    row.set("prize_item", scheduled.get("prize_item"));
  } else if (kept != own.end()) {
    row.set("prize_item", kept->second.second);
  }
}

Value listOf(const std::vector<Value>& rows) {
  Value out = Value::array();
  for (const Value& r : rows) out.push(r);
  return out;
}

Age presentAge() { return {serverOpenDay(), serverMergeDay(), serverMergeCount()}; }

}  // namespace

Value getTheActConfigByTime(int64_t scheduleId) {
  const Age a = presentAge();
  const int64_t cross = crossActivityOpen(kCrossActivity) ? 1 : 0;
  // startDay and endDay count merge days once the server has merged, and open days before that.
  const int64_t day = a.mergeCount <= 0 ? a.open : a.mergeDay;
  Value list = getConfig("ActivityMatterData", scheduleId);
  if (!list.isTable()) {
    core::clog("ActivityMatterData has no schedule", scheduleId);
    return Value();
  }
  for (size_t i = 1; i <= list.size(); ++i) {
    Value row = list.get(static_cast<int64_t>(i));
    if (day < num(row, "startDay") || day > num(row, "endDay") || num(row, "kuafu") != cross) continue;
    const int64_t need = num(row, "merge_num");
    // For a merged server merge_num is a minimum, and the first fitting row wins: at merge count 2
    // a row asking for 1 fits, one asking for 3 does not. An unmerged server takes only rows with
    // 0.
    if ((a.mergeCount > 0 && a.mergeCount >= need) || (a.mergeCount <= 0 && need == 0)) return row;
  }
  return Value();
}

Value getActivityShowData(int64_t category) {
  const Age a = presentAge();
  const int weekday = core::Time::getweekday();
  Value list = categoryList(category);
  std::vector<Value> taken;
  for (size_t i = 1; i <= list.size(); ++i) {
    Value row = list.get(static_cast<int64_t>(i));
    if (row.isTable() && withinBounds(row, a) && takenToday(row, category, a, weekday)) taken.push_back(row);
  }
  if (category == kActivityTypeLimit) {
    // The sort reads startTamp, so the stamps must be written first; entries that start together
    // keep table order.
    for (const Value& r : taken) stamp(r);
    std::stable_sort(taken.begin(), taken.end(),
                     [](const Value& x, const Value& y) { return num(x, "startTamp") < num(y, "startTamp"); });
  }
  for (const Value& r : taken) applyPrizeSchedule(r);
  return listOf(taken);
}

Value getAllActivityShowData(int64_t category) {
  Value list = categoryList(category);
  for (size_t i = 1; i <= list.size(); ++i) {
    Value row = list.get(static_cast<int64_t>(i));
    if (!row.isTable()) continue;
    if (category == kActivityTypeLimit) stamp(row);
    applyPrizeSchedule(row);
  }
  return list;
}

// No day or weekday test is made here, so an entry that does not run today is found too.
Value getActivityShowDataById(int64_t id, int64_t category) {
  if (category != kActivityTypeLimit) return Value();
  Value list = categoryList(category);
  for (size_t i = 1; i <= list.size(); ++i) {
    Value row = list.get(static_cast<int64_t>(i));
    if (num(row, "id") != id) continue;
    stamp(row);
    applyPrizeSchedule(row);
    return row;
  }
  return Value();
}

Value getActDataByLivenId(int64_t category, int64_t id) {
  Value list = getAllActivityShowData(category);
  for (size_t i = 1; i <= list.size(); ++i) {
    Value row = list.get(static_cast<int64_t>(i));
    if (row.isTable() && num(row, "id") == id) return row;
  }
  return Value();
}

Value getLimmitDataByLiveId(int64_t category, const std::vector<int64_t>& ids) {
  Value today = getActivityShowData(category);
  std::vector<Value> picked;
  for (int64_t id : ids) {
    for (size_t i = 1; i <= today.size(); ++i) {
      Value row = today.get(static_cast<int64_t>(i));
      if (num(row, "id") == id) {
        picked.push_back(row);
        break;
      }
    }
  }
  std::stable_sort(picked.begin(), picked.end(),
                   [](const Value& x, const Value& y) { return num(x, "time_start") < num(y, "time_start"); });
  return listOf(picked);
}

std::pair<Value, int64_t> getActTypeConfig(int64_t activityType) {
  Value entry = getConfig("ActivityTypeData", activityType);
  if (!entry.isTable()) return {Value::table(), 0};
  // A table in slot 1 marks a stage list; anything else is a single record.
  if (!entry.get(1).isTable()) return {entry, 0};
  const int64_t merges = serverMergeCount();
  // Where merge ranges overlap, the later stage wins: with stages for 0 to 3 and 2 to 9 merges,
  // merge count 2 gives the second stage and position 2.
  for (int64_t i = static_cast<int64_t>(entry.size()); i >= 1; --i) {
    Value stage = entry.get(i);
    if (num(stage, "mix_merge_time") <= merges && merges <= num(stage, "max_merge_time")) return {stage, i};
  }
  return {Value(), 0};
}

Value getActConfig(int64_t moduleId) {
  Value rows = getConfig("SystemPrizeData", moduleId);
  if (rows.isNil()) rows = getConfig("SystemPrize2Data", moduleId);
  return rows.isNil() ? Value::array() : rows;
}

Value getDailyRechargeData() {
  const Age a = presentAge();
  const int64_t day = a.mergeDay > 0 ? a.mergeDay : a.open;
  Value periods = getConfig("ActivityDailyChargeData");
  int64_t rows = 0;
  Value group;
  periods.asTable()->forEach([&](const core::Key&, const Value& row) {
    // Counted before the early return, so that rows ends as the number of all periods, which is
    // the group used when none fits: 12 periods fall back to DailyChargePrizeData[12].
    ++rows;
    if (!group.isNil() || !row.isTable()) return;
    Value days = row.get("condition_value");
    if (num(row, "min_merge_times") <= a.mergeCount && a.mergeCount <= num(row, "max_merge_times") &&
        days.get(1).asInt() <= day && day <= days.get(2).asInt())
      group = row.get("module_type");
  });
  return getConfig("DailyChargePrizeData", group.isNil() ? Value(rows) : group);
}

Value getLivenessData(const Value& id) { return getConfig("LivenessData", id); }
Value getLivenessPrizeData(const Value& tier) { return getConfig("LivenessPrizeData", tier); }
Value getAchieveConfig() { return getConfig("AchievementData"); }
Value getMedalConfig(const Value&) { return getConfig("MedalData"); }
Value getGuanZhiConfig() { return getConfig("OfficialData"); }

Value getGuanZhiName(int64_t level) {
  Value first = getConfig("OfficialData", level).get(1);
  return first.isTable() ? first : Value::table();
}

Value getGuanZhiTitleConfig(const Value& level) { return getConfig("OfficialTitleData", level); }
Value getGuanYinConfig() { return getConfig("OfficialSealData"); }
Value getFestivalData(const Value& festivalId) { return getConfig("Festival", festivalId); }

}  // namespace ConfigManager
