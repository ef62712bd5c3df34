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
