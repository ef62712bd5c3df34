// The rules of the activity pages that do not need a running client: which
// compass slot a record newly took, the selector's lap, the gift packs'
// column layout, which pack of a ladder is on offer, and the daily race's days.
#include <gtest/gtest.h>

#include <vector>

#include "qvgame/ActPages/constData/ActPagesConst.h"
#include "qvgame/ActPages/view/ActPages.h"
#include "qvgame/SecondWeekAct/model/WeekPagesData.h"

namespace {

using game::ActTypeMJLP;

std::vector<int> flags(std::initializer_list<int> taken) {
  std::vector<int> f(14, 0);
  for (int t : taken) f[static_cast<size_t>(t - 1)] = 1;
  return f;
}

TEST(ActPagesRules, TheCompassFindsTheSlotARecordNewlyTook) {
  const struct {
    std::vector<int> before, now;
    int taken;
  } cases[] = {
      {flags({1, 2, 3}), flags({1, 2, 3, 7}), 7},
      {flags({}), flags({}), 0},
      {flags({2}), flags({2, 5, 9}), 5},  // a draw of several shows its lowest slot
      // The last free slot (9) was taken and the board started over.
      {flags({1, 2, 3, 4, 5, 6, 7, 8, 10, 11, 12, 13, 14}), flags({}), 9},
      // A reset (several free again) is no draw.
      {flags({1, 2, 3}), flags({}), 0},
  };
  for (const auto& c : cases) EXPECT_EQ(ActTypeMJLP::newlyTaken(c.before, c.now), c.taken);
}

TEST(ActPagesRules, TheSelectorRunsAtLeastOneLap) {
  EXPECT_EQ(ActTypeMJLP::stepsBetween(5, 5), 28);
  EXPECT_EQ(ActTypeMJLP::stepsBetween(1, 7), 20);
  EXPECT_EQ(ActTypeMJLP::stepsBetween(9, 3), 22);
  EXPECT_EQ(ActTypeMJLP::stepsBetween(14, 1), 15);
}

TEST(ActPagesRules, TheGiftPacksListIsCentredAndAtMostFourWide) {
  EXPECT_EQ(game::ActTypeMRLB::listLayout(2), std::make_pair(380.0, 214.0));
  EXPECT_EQ(game::ActTypeMRLB::listLayout(4), std::make_pair(770.0, 19.0));
  EXPECT_EQ(game::ActTypeMRLB::listLayout(6), std::make_pair(770.0, 19.0));
}

TEST(ActPagesRules, ALadderOffersItsNextPackOfTheDayAndTheLastOnceSoldOut) {
  const struct {
    int64_t day, ladder, bought, row;
  } cases[] = {
      {15, 1, 0, 1}, {15, 1, 5, 6}, {15, 1, 6, 6}, {15, 2, 0, 7}, {15, 2, 9, 12},
      {15, 1, 2, 3}, {15, 2, 7, 12},  // day 15 with 2 and 7 bought: rows 3 and 12
      {16, 1, 0, 13}, {21, 2, 6, 84},  // each day sells its own twelve
      {8, 1, 0, 1}, {30, 2, 0, 79},    // outside the week: its first or last day's rows
  };
  for (const auto& c : cases)
    EXPECT_EQ(game::WeekPagesData::offerRow(c.day, c.ladder, c.bought), c.row) << c.day << "/" << c.ladder << "/" << c.bought;
}

TEST(ActPagesRules, TheDailyRaceRunsFromDayEightToSixteen) {
  namespace PC = game::ActPagesConst;
  EXPECT_EQ(PC::raceRankType(7), 0);
  EXPECT_EQ(PC::raceEndDay(8), 9);
  EXPECT_EQ(PC::raceEndDay(13), 13);
  EXPECT_EQ(PC::raceEndDay(14), 16);
  EXPECT_EQ(PC::raceLink(10), "@use,3,8100,1");
  EXPECT_EQ(PC::raceLink(17), "");
}

}  // namespace

namespace {

TEST(ActPagesRules, CentsShowAsYuanAndTheSevenDaysSelectTheFirstUnclaimed) {
  EXPECT_EQ(game::ActTypeLJCZ::yuan(9800), "98");
  EXPECT_EQ(game::ActTypeLJCZ::yuan(50), "0.5");
  EXPECT_EQ(game::ActTypeLJCZ::yuan(0), "0");
  auto days = [](std::initializer_list<int64_t> v) {
    core::Value t = core::Value::array();
    for (int64_t x : v) t.push(core::Value(x));
    return t;
  };
  EXPECT_EQ(game::ActTypeLCFB::firstUnclaimed(days({1, 1, 0, 0, 0, 0, 0})), 3);
  EXPECT_EQ(game::ActTypeLCFB::firstUnclaimed(days({1, 1, 1, 1, 1, 1, 1})), 7);
  EXPECT_EQ(game::ActTypeLCFB::firstUnclaimed(core::Value()), 1);
}

}  // namespace

namespace {

TEST(ActPagesRules, TheLuckyRechargeTrackScrollsToTheFirstRewardsNotClaimedInARun) {
  using game::ActTypeXYLC;
  EXPECT_EQ(ActTypeXYLC::scrollTile(3, 12), 4) << "three claimed: tile 4";
  EXPECT_EQ(ActTypeXYLC::scrollTile(6, 12), 5) << "six claimed: the last seven shown (12 - 7)";
  EXPECT_EQ(ActTypeXYLC::scrollTile(0, 12), 0) << "none claimed: no scroll";
  EXPECT_EQ(ActTypeXYLC::scrollTile(5, 7), 0) << "seven or fewer rewards never scroll";
}

TEST(ActPagesRules, TheMultiplierCountsTodayWhileItsRechargeIsAwaited) {
  EXPECT_EQ(game::ActTypeCZDB::multiplier(3, 1), 4);
  EXPECT_EQ(game::ActTypeCZDB::multiplier(3, 2), 3);
  EXPECT_EQ(game::ActTypeCZDB::multiplier(3, 3), 3);
}

}  // namespace
