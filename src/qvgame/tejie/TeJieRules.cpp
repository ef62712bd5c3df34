/*
 * Computes row numbers in tables whose professions follow one another in blocks. Nothing is stored
 * here: the table, the level and the bag's count come from the caller, and curRows and canRaise
 * share blockStart, so they agree on where a block begins.
 */
#include "qvgame/tejie/TeJieRules.h"

#include <algorithm>

namespace game::TeJieRules {

using core::Value;

int64_t cap(int64_t ring) { return ring == 7 ? 10 : 100; }

int64_t profession(int64_t job) { return std::clamp<int64_t>(job, 1, 3); }

int64_t blockStart(int64_t ring, int64_t job) { return (profession(job) - 1) * cap(ring); }

std::pair<Value, Value> curRows(const Value& rows, int64_t ring, int64_t job, int64_t level) {
  // For ring 7 and job 2 the block starts at 10: level 4 gives rows 14 and 15, level 0 gives row
  // 11 twice, level 10 gives row 20 twice.
  const int64_t start = blockStart(ring, job), top = cap(ring);
  return {rows.get(start + std::max<int64_t>(level, 1)), rows.get(start + std::min(level + 1, top))};
}

Value magicRow(const Value& magicRows, int64_t ring, int64_t job, int64_t level) {
  if (!magicRows.isTable() || magicRows.size() == 0) return Value();
  const int64_t start = magicRows.size() > 100 ? (profession(job) - 1) * 100 : 0;
  const int64_t scan = ring == 7 ? 10 : 100;
  Value last;
  for (int64_t i = 1; i <= scan; ++i) {
    const Value row = magicRows.get(start + i);
    if (!row.isTable()) break;  // a short block ends the scan at its last row
    // Relies on activate_level rising through the block, since the first row above the level ends
    // the scan.
    if (row.get("activate_level").asInt() > level) return i == 1 ? row : last;
    last = row;
  }
  return last;
}

bool canRaise(const Value& rows, int64_t ring, int64_t job, std::optional<int64_t> level,
              const std::function<int64_t(int64_t)>& count) {
  const int64_t top = cap(ring), l = level.value_or(top);
  if (l >= top) return false;
  const Value next = rows.get(blockStart(ring, job) + l + 1);
  if (!next.isTable()) return false;
  return count(next.get("req_item_type").asInt()) >= next.get("req_num").asInt();
}

}  // namespace game::TeJieRules
