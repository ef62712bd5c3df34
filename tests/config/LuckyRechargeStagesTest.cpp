#include "config/LuckyRechargeStages.h"

#include <gtest/gtest.h>

#include "core/managers/ConfigManager.h"

using core::Value;

namespace {

Value stage(int64_t merges, int64_t begin, int64_t end) {
  return Value::table({{"merge_times", Value(merges)}, {"begin_day", Value(begin)}, {"end_day", Value(end)}});
}

// The stage follows the merge count and the day that counts for it (the server
// day before any merge, the merge day after); no fitting stage gives the last.
TEST(LuckyRechargeStages, TheStageOfTheMergeCountAndItsDay) {
  const Value stages = Value::array({stage(0, 8, 21), stage(1, 1, 99999), stage(2, 1, 7), stage(2, 8, 99999)});
  struct Case {
    int64_t merges, openDay, mergeDay, want;
  } cases[] = {
      {0, 8, 0, 1},     // the second week's first day
      {0, 21, 0, 1},    // the third week's last
      {1, 40, 3, 2},    // merged once: the merge day counts, not the server day
      {2, 90, 7, 3},    {2, 90, 8, 4},
      {0, 30, 0, 4},    // past the weeks, never merged: the last stage
      {3, 200, 1, 4},   // a merge count with no stage
  };
  for (const Case& c : cases)
    EXPECT_EQ(ConfigManager::luckyRechargeStage(stages, c.merges, c.openDay, c.mergeDay), c.want)
        << c.merges << " merges, server day " << c.openDay << ", merge day " << c.mergeDay;
  // Missing bounds are days 1 to 99999; a table without stages has the one stage.
  EXPECT_EQ(ConfigManager::luckyRechargeStage(Value::array({Value::table({{"merge_times", Value(int64_t{1})}})}), 1, 5, 500), 1);
  EXPECT_EQ(ConfigManager::luckyRechargeStage(Value(), 0, 9, 0), 1);
}

// The shipped table gives each stage its score track and charge tiers; a stage beyond them is empty.
TEST(LuckyRechargeStages, TheShippedTableHasATrackAndTiersPerStage) {
  const Value t = ConfigManager::getConfig("XYLCData");
  const Value stages = t.get("stateInfo");
  ASSERT_TRUE(stages.isTable());
  ASSERT_EQ(stages.size(), 3u);
  EXPECT_EQ(ConfigManager::luckyRechargeStage(stages, 0, 8, 0), 1);
  EXPECT_EQ(ConfigManager::luckyRechargeStage(stages, 1, 40, 1), 2);
  EXPECT_EQ(ConfigManager::luckyRechargeStage(stages, 2, 60, 1), 3);
  for (int64_t s = 1; s <= 3; ++s) {
    EXPECT_GT(ConfigManager::luckyRechargeOfStage(t, "scoreInfo", s).size(), 0u) << s;
    EXPECT_GT(ConfigManager::luckyRechargeOfStage(t, "chargeCfg", s).size(), 0u) << s;
  }
  EXPECT_EQ(ConfigManager::luckyRechargeOfStage(t, "scoreInfo", 4).size(), 0u);
}

}  // namespace
