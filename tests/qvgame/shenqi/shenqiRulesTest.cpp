// The artifact draw's records and milestones: one record update per draw,
// results only inside an awaited draw, the timeout, the milestone states.
#include <gtest/gtest.h>

#include "qvgame/shenqi/shenqiRules.h"

namespace {

using game::shenqiRules::DrawCollector;
using game::shenqiRules::Milestone;

TEST(ArtifactDrawRecords, TenUpdatesMakeOneTenDrawResultInArrivalOrder) {
  DrawCollector c;
  c.lock(10);
  for (int64_t slot = 1; slot <= 9; ++slot) EXPECT_FALSE(c.collect(slot).has_value()) << "slot " << slot;
  const auto done = c.collect(20);
  ASSERT_TRUE(done.has_value());
  EXPECT_EQ(*done, (std::vector<int64_t>{1, 2, 3, 4, 5, 6, 7, 8, 9, 20}));
  EXPECT_FALSE(c.awaiting());
  EXPECT_FALSE(c.collect(3).has_value()) << "a result after the draw ended is dropped";
}

TEST(ArtifactDrawRecords, UpdatesWithoutASlotOrOutsideADrawAreDropped) {
  DrawCollector c;
  EXPECT_FALSE(c.collect(5).has_value()) << "no draw awaited";
  c.lock(1);
  EXPECT_FALSE(c.collect(0).has_value()) << "a record update without a slot (a claim) is no result";
  const auto done = c.collect(7);
  ASSERT_TRUE(done.has_value());
  EXPECT_EQ(*done, std::vector<int64_t>{7});
}

TEST(ArtifactDrawRecords, AfterTheTimeoutTheFirstLateResultEndsTheDraw) {
  DrawCollector c;
  c.lock(10);
  EXPECT_FALSE(c.collect(4).has_value());
  c.unlock();
  EXPECT_FALSE(c.locked());
  const auto done = c.collect(6);
  ASSERT_TRUE(done.has_value());
  EXPECT_EQ(*done, std::vector<int64_t>{6}) << "the late result plays alone";
  EXPECT_FALSE(c.collect(8).has_value()) << "later ones are dropped";
}

TEST(ArtifactDrawMilestones, StatesAndTheDrawBadge) {
  struct Case {
    int64_t count, claimed;
    bool badge;
  };
  const Case cases[] = {{19, 0, false}, {20, 0, true}, {50, 1, true}, {50, 3, false}, {200, 31, false}, {250, 31, false}};
  for (const Case& c : cases)
    EXPECT_EQ(game::shenqiRules::milestoneUnclaimed(c.count, c.claimed), c.badge) << c.count << " / " << c.claimed;
  EXPECT_EQ(game::shenqiRules::milestoneState(1, 60, 1), Milestone::Claimed);
  EXPECT_EQ(game::shenqiRules::milestoneState(2, 60, 1), Milestone::Claimable);
  EXPECT_EQ(game::shenqiRules::milestoneState(3, 60, 1), Milestone::Ahead);
}

TEST(ArtifactDrawMilestones, BarsStepsAndTheWalk) {
  EXPECT_EQ(game::shenqiRules::barFill(1, 35), 20);
  EXPECT_EQ(game::shenqiRules::barFill(2, 35), 15);
  EXPECT_EQ(game::shenqiRules::barFill(3, 35), 0);
  EXPECT_EQ(game::shenqiRules::stepIcons(5), (std::pair<int64_t, int64_t>{0, 5}));
  EXPECT_EQ(game::shenqiRules::stepIcons(7), (std::pair<int64_t, int64_t>{2, 3}));
  EXPECT_EQ(game::shenqiRules::stepIcons(10), (std::pair<int64_t, int64_t>{5, 0}));
  const auto lap = game::shenqiRules::walkPauses(6, 6);
  ASSERT_EQ(lap.size(), 20u) << "a target on the highlight makes one full lap";
  EXPECT_NEAR(lap.back(), 0.42, 1e-9);
  EXPECT_NEAR(lap.front(), 0.021, 1e-9);
  EXPECT_EQ(game::shenqiRules::walkPauses(1, 5).size(), 24u);
  EXPECT_DOUBLE_EQ(game::shenqiRules::bonusFraction(1001000), 0.1);
}

}  // namespace

// The attribute table's rows: floors, the steps' share with the own bonus and
// the bonus fraction, the fifth row as a percentage, a range row and colours.
TEST(ArtifactAttributeTable, RowsShowValuesAndTheStepsShare) {
  using game::shenqiRules::AttrDefRow;
  const std::vector<AttrDefRow> def = {
      {"生命", "max_hp"}, {"攻击", "atk_min", "atk_max"}, {"b", "b"}, {"c", "c"}, {"会心", "heart_beat_prob"}, {"金攻", "metal_atk"}};
  const game::shenqiRules::AttrSums base = {{"max_hp", 1000.7}, {"atk_min", 10}, {"atk_max", 20}, {"heart_beat_prob", 250}, {"metal_atk", 40}};
  const game::shenqiRules::AttrSums step = {{"max_hp", 50}, {"heart_beat_prob", 25}};
  const game::shenqiRules::AttrSums own = {{"max_hp", 10.9}};
  const auto t = game::shenqiRules::attrRowTexts(def, base, step, own, 0.5);
  // 生命: floor(1000.7) = 1000; share floor(50 + 10.9 + 0.5 * 1000) = 560.
  EXPECT_NE(t.rows.find("<br/><font color='#b9ad9f'>生命</font> <font color='#d9d5cd'>1000</font>"), std::string::npos) << t.rows;
  EXPECT_NE(t.steps.find("<br/><font color='#00e500'>进阶+(560)</font>"), std::string::npos) << t.steps;
  // A range row pairs both ends, and so does its share (5-10).
  EXPECT_NE(t.rows.find(">10-20<"), std::string::npos);
  EXPECT_NE(t.steps.find("进阶+(5-10)"), std::string::npos);
  // The fifth row in hundredths of a percent; the share floor(25 + 0.5 * 250) = 150 likewise.
  EXPECT_NE(t.rows.find("<font color='#ff00ff'>会心</font> <font color='#00e500'>2.50%</font>"), std::string::npos);
  EXPECT_NE(t.steps.find("进阶+(1.50%)"), std::string::npos);
  // Rows past the fifth are special in colour but plain numbers; missing keys count 0.
  EXPECT_NE(t.rows.find("<font color='#ff00ff'>金攻</font> <font color='#00e500'>40</font>"), std::string::npos);
  EXPECT_NE(t.rows.find(">b</font> <font color='#d9d5cd'>0<"), std::string::npos);
  // One line each: six rows, six breaks in each text.
  size_t breaks = 0;
  for (size_t at = 0; (at = t.steps.find("<br/>", at)) != std::string::npos; at += 5) ++breaks;
  EXPECT_EQ(breaks, 6u);
}
