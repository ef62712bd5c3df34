/*
 * Works out from plain numbers and config rows which lottery runs and how its stages stand,
 * without touching any shared state. openRow picks the running row, and openType and windowEnd
 * read that row's type and end. stageTaken reads one claimed bit; stageState, claimedInRow,
 * shownStages and anyClaimable build on it to tell the window what to draw.
 */
#include "qvgame/GeneralTreasure/GeneralTreasureRules.h"
#include "core/utils/Arith.h"

#include <algorithm>

namespace game::GeneralTreasureRules {

using core::Value;

Value openRow(const Value& rows, int64_t day, int64_t merges, int64_t mergeDay) {
  Value best;
  int64_t bestIndex = 0;
  if (!rows.isTable()) return best;
  // Both ends of the day range count as open. The comparison is strict, so of two rows with the
  // same index the one visited first stays.
  rows.asTable()->forEach([&](const core::Key&, const Value& row) {
    if (!row.isTable() || row.get("merge_num").asInt() != merges) return;
    const int64_t d = merges == 0 ? day : mergeDay;
    if (d < row.get("begin_day").asInt() || d > row.get("end_day").asInt()) return;
    const int64_t index = row.get("index").asInt();
    if (index > bestIndex) bestIndex = index, best = row;
  });
  return best;
}

std::optional<int64_t> openType(const Value& rows, int64_t day, int64_t merges, int64_t mergeDay) {
  const Value row = openRow(rows, day, merges, mergeDay);
  if (!row.isTable()) return std::nullopt;
  return row.get("type").asInt();
}

bool stageTaken(int64_t claimed, int64_t g) {
  if (g < 1 || g > 32) return false;
  // Bit g - 1 belongs to stage g: claimed = 5 (binary 101) means stages 1 and 3 are taken and 2 is
  // not.
  return ((static_cast<uint64_t>(claimed) & 0xffffffffu) >> (g - 1)) & 1u;
}

int stageState(const Value& stages, int64_t g, int64_t count, int64_t claimed) {
  const int64_t req = stages.get(g).get("req_times").asInt();
  // The count is tested before the bit, so a stage not reached yet is pending even if its bit is
  // set.
  if (count < req) return 0;
  return stageTaken(claimed, g) ? 2 : 1;
}

int64_t claimedInRow(int64_t stages, int64_t claimed) {
  for (int64_t g = 1; g <= stages; ++g)
    if (!stageTaken(claimed, g)) return g - 1;
  return stages;
}

std::pair<int64_t, int64_t> shownStages(int64_t inRow, int64_t stages) {
  // With 10 stages, inRow 0 gives 1 to 4 and inRow 5 gives 4 to 7; inRow 9 would end at 11, so the
  // last four, 7 to 10, are shown. With 2 stages the range is 1 to 2.
  int64_t start = std::max<int64_t>(1, inRow - 1), end = std::max<int64_t>(4, inRow + 2);
  if (end >= stages) start = std::max<int64_t>(1, stages - 3), end = stages;
  return {start, end};
}

bool anyClaimable(const Value& stages, int64_t count, int64_t claimed) {
  for (int64_t g = 1; g <= static_cast<int64_t>(stages.size()); ++g)
    if (stageState(stages, g, count, claimed) == 1) return true;
  return false;
}

std::optional<int64_t> windowEnd(const core::Value& row, int64_t openStamp, int64_t mergeStamp) {
  if (!row.isTable()) return std::nullopt;
  const int64_t endDay = row.get("end_day").asInt();
  if (endDay >= kOpenEndDay) return std::nullopt;
  // The row's days are open-server days or days since the merge, as its
  // merge count says (its type is only which lottery it is).
  const int64_t from = row.get("merge_num").asInt() > 0 ? mergeStamp : openStamp;
  return core::plusTimes(from, endDay, core::kSecondsPerDay);
}

}  // namespace game::GeneralTreasureRules
