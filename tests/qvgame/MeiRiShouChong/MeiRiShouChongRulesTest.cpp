// The daily first charge's rules: which day of the run a reward belongs to,
// the fixed second reward, and when its guide pop-up may show.
#include <gtest/gtest.h>

#include "core/base/Value.h"
#include "qvgame/MeiRiShouChong/MeiRiShouChongController.h"

namespace {

using core::Value;
using game::MeiRiShouChongController;
namespace MC = game::MeiRiShouChongConst;

TEST(MeiRiShouChongRules, TheRewardDayCountsTodaysRechargeOnceItIsInAndTheSecondSlotGrowsOnDaySeven) {
  struct Case {
    int64_t days, today, day, secondItem, secondNum;
  } cases[] = {
      {0, 0, 1, 5022010, 1},    // no record: the first day
      {1, 0, 1, 5022010, 1},    // one day of the run, not yet today
      {1, 600, 1, 5022010, 1},  // today's first recharge leaves the day as it was
      {7, 600, 6, 5022010, 1},
      {8, 600, 7, 4070101, 50},
      {7, 0, 7, 4070101, 50},
  };
  for (const Case& c : cases) {
    const int64_t day = MeiRiShouChongController::rewardDay(c.days, c.today);
    EXPECT_EQ(day, c.day) << c.days << " days, today " << c.today;
    EXPECT_EQ(MC::secondAward(day).item_type, c.secondItem) << "day " << day;
    EXPECT_EQ(MC::secondAward(day).num, c.secondNum) << "day " << day;
  }
}

TEST(MeiRiShouChongRules, TheGuidePopUpIsForARunOfOneToSixteenDaysWithoutTodaysRecharge) {
  EXPECT_FALSE(MeiRiShouChongController::canShowTip(0, 0));
  EXPECT_TRUE(MeiRiShouChongController::canShowTip(1, 0));
  EXPECT_TRUE(MeiRiShouChongController::canShowTip(16, 0));
  EXPECT_FALSE(MeiRiShouChongController::canShowTip(17, 0));
  EXPECT_FALSE(MeiRiShouChongController::canShowTip(5, 600));
}

TEST(MeiRiShouChongRules, TheShowingsCountOnlyOnTheirOwnDay) {
  const int64_t today = 20260109;
  Value counter = Value::table();
  EXPECT_EQ(MeiRiShouChongController::showCntOf(Value(), today), 0) << "no record";
  counter.set(int64_t{0}, Value(int64_t{20260108}));
  counter.set(int64_t{1}, Value(int64_t{3}));
  EXPECT_EQ(MeiRiShouChongController::showCntOf(counter, today), 0) << "yesterday's three showings";
  counter.set(int64_t{0}, Value(today));
  EXPECT_EQ(MeiRiShouChongController::showCntOf(counter, today), 3);
}

TEST(MeiRiShouChongRules, ARowsRewardIsItsFirstItemAndARowlessDayHasNone) {
  Value row = Value::table();
  row.set("prize_item", Value::array({Value(int64_t{3190001}), Value(int64_t{4190003})}));
  row.set("prize_num", Value::array({Value(int64_t{4}), Value(int64_t{4})}));
  EXPECT_EQ(MeiRiShouChongController::rewardOf(row).item_type, 3190001);
  EXPECT_EQ(MeiRiShouChongController::rewardOf(row).num, 4);
  EXPECT_EQ(MeiRiShouChongController::rewardOf(Value()).item_type, 0);
}

}  // namespace
