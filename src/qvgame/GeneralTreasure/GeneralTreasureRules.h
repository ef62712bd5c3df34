// The treasure lottery's rules on plain numbers: which lottery runs on a
// day, the state of a stage, the stages claimed in a row and the four
// stages the window shows.
#pragma once

#include <cstdint>
#include <optional>
#include <utility>

#include "core/base/Value.h"

namespace game::GeneralTreasureRules {

// The running type from the rows of XmtlTreasureData, for open day D, merge
// count M and merge day MD (the largest index of the qualifying rows wins;
// an index of 0 or less never does).
std::optional<int64_t> openType(const core::Value& rows, int64_t day, int64_t merges, int64_t mergeDay);
// The row of the running type (nil when none runs).
core::Value openRow(const core::Value& rows, int64_t day, int64_t merges, int64_t mergeDay);

// The end of a running row's window: the start of the day its days count
// from (the opening date for a row of a server never merged, merge_num 0;
// the last merge date otherwise) plus end_day days. None for a row whose
// window never closes (end_day at the table's open end, kOpenEndDay).
inline constexpr int64_t kOpenEndDay = 99999;
std::optional<int64_t> windowEnd(const core::Value& row, int64_t openStamp, int64_t mergeStamp);

// Whether stage g's flag is set in the claimed bits (only the low 32 bits count).
bool stageTaken(int64_t claimed, int64_t g);
// 2 taken, 1 claimable, 0 pending.
int stageState(const core::Value& stages, int64_t g, int64_t count, int64_t claimed);
// The stages taken in a row from stage 1 (N when all are).
int64_t claimedInRow(int64_t stages, int64_t claimed);
// The first and last of the four stages shown.
std::pair<int64_t, int64_t> shownStages(int64_t inRow, int64_t stages);
// Whether some stage is claimable.
bool anyClaimable(const core::Value& stages, int64_t count, int64_t claimed);

}  // namespace game::GeneralTreasureRules
