// The special rings' row arithmetic over their tables: a ring's level cap
// and profession block, its current and next level rows, the magic in
// effect at a level and whether the bag pays the next level.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <utility>

#include "core/base/Value.h"

namespace game::TeJieRules {

// Rings 1-6 rise to 100, ring 7 to 10; the cap is also each block's length.
int64_t cap(int64_t ring);
// The profession block: min(job, 3), professions below 1 reading block 1.
int64_t profession(int64_t job);
// The row index where a ring's block of a profession starts (before its first row).
int64_t blockStart(int64_t ring, int64_t job);
// The current row (the level-1 row for an inactive ring) and the next row
// (the top row again at the cap) of a ring's rows.
std::pair<core::Value, core::Value> curRows(const core::Value& rows, int64_t ring, int64_t job, int64_t level);
// The magic row in effect at a level: the row before the first whose
// activate_level is above the level (row 1 when that is the first), else
// the last row scanned. A table of more than 100 rows holds one block of
// 100 per profession; a shorter one is shared. Nil without a table.
core::Value magicRow(const core::Value& magicRows, int64_t ring, int64_t job, int64_t level);
// Whether the bag pays the next level; a ring without a level counts as at the cap.
bool canRaise(const core::Value& rows, int64_t ring, int64_t job, std::optional<int64_t> level,
              const std::function<int64_t(int64_t itemType)>& count);

}  // namespace game::TeJieRules
