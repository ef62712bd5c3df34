// A timed row's hours in the client's activity table put around the present
// moment (from a minute ago to half an hour on), as a server whose table
// holds these hours has them; and a moment outside every daily activity's
// hours of the shipped table.
#pragma once

#include <algorithm>
#include <cstdint>

#include "core/base/Value.h"
#include "core/managers/ConfigManager.h"
#include "core/utils/Calendar.h"
#include "qvgame/global/model/GameData.h"

namespace apptest {

// 08:00 of the day of `nowMs`, server time (UTC+8): no daily activity of the
// shipped table runs then, so a stand-in whose clock stands there opens none
// by its table until a test opens one.
inline int64_t eightOClockOf(int64_t nowMs) {
  constexpr int64_t dayMs = 86400 * 1000, zoneMs = 8 * 3600 * 1000;
  return nowMs - (nowMs + zoneMs) % dayMs + 8 * 3600 * 1000;
}

inline void activityHoursAroundNow(int64_t rowId) {
  const auto f = core::calendar::fieldsAtOffset(game::GameData::instance().getCurServerTime(), 8 * 3600);
  const int64_t secs = f.hour * 3600 + f.min * 60 + f.sec;
  const int64_t from = std::max<int64_t>(0, secs - 60), to = std::min<int64_t>(86399, secs + 1800);
  auto hhmmss = [](int64_t s) { return s / 3600 * 10000 + s / 60 % 60 * 100 + s % 60; };
  const core::Value rows = ConfigManager::getConfig("ActivityShowData", core::Value(int64_t{1}));
  for (size_t i = 1; i <= rows.size(); ++i) {
    const core::Value r = rows.get(static_cast<int64_t>(i));
    if (r.get("id").asInt() != rowId) continue;
    r.set("time_start", core::Value(hhmmss(from)));
    r.set("time_end", core::Value(hhmmss(to)));
  }
}

}  // namespace apptest
