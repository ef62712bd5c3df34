// The treasure lottery's rules: the running type, stage states, the stages
// taken in a row and the four shown.
#include <gtest/gtest.h>

#include "qvgame/GeneralTreasure/GeneralTreasureRules.h"

namespace {

using core::Value;
namespace GR = game::GeneralTreasureRules;

// Builds lottery table rows by hand and runs the treasure lottery's rules on them: which type runs
// on a given day, when its window ends, and how stage counts and the claimed bit mask become
// states and a range of four. The rules are plain functions of their arguments, so no fixture is
// needed.
Value row(int64_t index, int64_t type, int64_t merges, int64_t begin, int64_t end) {
  return Value::table({{"index", Value(index)}, {"type", Value(type)}, {"merge_num", Value(merges)}, {"begin_day", Value(begin)},
                       {"end_day", Value(end)}, {"replace_item", Value(5021100 + type)}});
}

TEST(TreasureLotteryRules, TheLargestIndexOfTheQualifyingRowsRuns) {
  Value rows = Value::table();
  rows.set(1, row(1, 1, 0, 1, 30));
  rows.set(2, row(5, 2, 0, 10, 20));
  rows.set(3, row(9, 3, 1, 1, 99));
  rows.set(4, row(0, 4, 0, 1, 99));
  // On day 15 the rows with index 1 and 5 both qualify and 5 wins; by day 25 its window is over
  // and index 1 runs.
  EXPECT_EQ(GR::openType(rows, 15, 0, 0), 2);
  EXPECT_EQ(GR::openType(rows, 25, 0, 0), 1);
  EXPECT_EQ(GR::openType(rows, 15, 1, 3), 3) << "a merged server reads its merge rows only";
  EXPECT_FALSE(GR::openType(rows, 50, 0, 0).has_value()) << "an index of 0 never runs";
}

TEST(TreasureLotteryRules, TheWindowEndsCountFromTheOpeningOrTheMergeAsTheRowsDaysDo) {
  constexpr int64_t open = 1700000000, merge = 1750000000;
  struct Case {
    Value row;
    std::optional<int64_t> end;
    const char* what;
  } cases[] = {
      {row(1, 1, 0, 1, 30), open + 30 * 86400, "open-server days"},
      {row(2, 2, 1, 0, 30), merge + 30 * 86400, "merge days"},
      {row(3, 3, 0, 31, 60), open + 60 * 86400, "a later type of a server never merged counts from the opening"},
      {row(3, 3, 0, 31, GR::kOpenEndDay), std::nullopt, "a window that never closes has no end"},
      {Value(), std::nullopt, "no running row"},
  };
  for (const Case& c : cases) EXPECT_EQ(GR::windowEnd(c.row, open, merge), c.end) << c.what;
}

TEST(TreasureLotteryRules, StagesAndTheShownFour) {
  Value stages = Value::array();
  for (int64_t r : {10, 30, 60, 100, 150, 200, 250, 300, 350, 400}) stages.push(Value::table({{"req_times", Value(r)}}));
  EXPECT_EQ(GR::stageState(stages, 1, 10, 0), 1) << "exactly the count needed is claimable";
  EXPECT_EQ(GR::stageState(stages, 1, 10, 1), 2);
  EXPECT_EQ(GR::stageState(stages, 2, 20, 2), 0) << "taken but not reached shows as pending";
  // Stages 1 and 3 are taken, but the gap at 2 ends the row at 1.
  EXPECT_EQ(GR::claimedInRow(10, 0b101), 1);
  // The range starts one before the count in a row, held between 1 and 7: 5 gives 4 to 7, and 10
  // stays at 7 to 10.
  const std::pair<int64_t, std::pair<int64_t, int64_t>> shown[] = {{0, {1, 4}}, {2, {1, 4}}, {3, {2, 5}}, {5, {4, 7}}, {8, {7, 10}}, {10, {7, 10}}};
  for (const auto& [inRow, want] : shown) EXPECT_EQ(GR::shownStages(inRow, 10), want) << inRow;
  // 60 draws reach stages 1 to 3, so only the untaken third is claimable.
  EXPECT_TRUE(GR::anyClaimable(stages, 60, 0b011));
  EXPECT_FALSE(GR::anyClaimable(stages, 60, 0b111));
  EXPECT_FALSE(GR::stageTaken(-1, 40)) << "stages above 32 read as not taken";
}

}  // namespace
