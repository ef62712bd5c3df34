// The stages of the lucky continuous recharge (XYLCData): each stage names the
// merge count it runs on and its day range (merge days, or server days before
// any merge); the score track and the charge tiers are kept per stage. Both
// the client's pages and the stand-in pick the stage the same way.
#pragma once

#include <cstdint>

#include "core/base/Value.h"

namespace ConfigManager {

// The first stage of `stateInfo` whose merge count is `merges` and whose days
// (begin_day 1 and end_day 99999 when absent) hold the merge day, or the
// server day for a stage of merge count 0; else the last stage; 1 when the
// table lists none.
inline int64_t luckyRechargeStage(const core::Value& stateInfo, int64_t merges, int64_t openDay, int64_t mergeDay) {
  if (!stateInfo.isTable() || stateInfo.size() == 0) return 1;
  const int64_t n = static_cast<int64_t>(stateInfo.size());
  for (int64_t i = 1; i <= n; ++i) {
    const core::Value r = stateInfo.get(i);
    if (!r.isTable()) continue;
    const int64_t times = r.get("merge_times").asInt(0);
    const int64_t day = times == 0 ? openDay : mergeDay;
    if (times == merges && r.get("begin_day").asInt(1) <= day && day <= r.get("end_day").asInt(99999)) return i;
  }
  return n;
}

// The stage's part of a per-stage list of the table (scoreInfo, chargeCfg); an empty list when absent.
inline core::Value luckyRechargeOfStage(const core::Value& table, const char* field, int64_t stage) {
  const core::Value all = table.isTable() ? table.get(field) : core::Value();
  const core::Value v = all.isTable() ? all.get(stage) : core::Value();
  return v.isTable() ? v : core::Value::array();
}

}  // namespace ConfigManager
