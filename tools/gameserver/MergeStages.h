// The stage records of the merged-server events, as the stand-in's event
// features read them: the stage of an event type that runs at the server's
// merge count, a module's slot in it, the slot's prize rows, and whether the
// slot runs at a time (its begin and length count from the merge's midnight).
#pragma once

#include <cstdint>

#include "core/base/Value.h"
#include "tools/gameserver/ServerCalendar.h"

namespace gameserver::mergestages {

// The stage record of `type` whose merge counts take in `mergeCount`; nil when none does.
inline core::Value stage(const core::Value& types, int64_t type, int64_t mergeCount) {
  const core::Value s = types.get(type);
  if (!s.isTable()) return core::Value();
  return s.get("mix_merge_time").asInt() <= mergeCount && mergeCount <= s.get("max_merge_time").asInt() ? s
                                                                                                          : core::Value();
}

// The 1-based slot of a module in a stage; 0 when the stage holds no such module.
inline int slotOf(const core::Value& stage, int64_t moduleId) {
  const core::Value ids = stage.get("module_id");
  const int64_t n = ids.isTable() ? static_cast<int64_t>(ids.size()) : 0;
  for (int64_t i = 1; moduleId != 0 && i <= n; ++i)
    if (ids.get(i).asInt() == moduleId) return static_cast<int>(i);
  return 0;
}

// The prize rows of a slot.
inline core::Value rows(const core::Value& prizes, const core::Value& stage, int slot) {
  return prizes.get(stage.get("module_type").get(int64_t{slot}).asInt());
}

// Whether a slot of a stage runs at `nowMs`, the merge made on `mergeDate`.
inline bool running(const core::Value& stage, int slot, int64_t mergeDate, int64_t nowMs) {
  const int64_t base = ServerCalendar::midnightOf(mergeDate);
  if (!stage.isTable() || base == 0) return false;
  const int64_t start = base + stage.get("begin_time").get(int64_t{slot}).asInt(0) * 1000;
  return nowMs >= start && nowMs < start + stage.get("activity_time").get(int64_t{slot}).asInt(0) * 1000;
}

}  // namespace gameserver::mergestages
