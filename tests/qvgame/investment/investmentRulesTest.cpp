// The investment plan's day counting, taken days and badge: a plan day past
// the seventh is never taken, and the badge stops when the plan ends.
#include <gtest/gtest.h>

#include "core/managers/TableFixture.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/investment/investmentController.h"
#include "qvgame/investment/view/investmentView.h"

namespace {

using core::Value;
using game::investmentController;
namespace MT = GameConsts::MODULE_TYPE;
constexpr int64_t kDay = 86400;
constexpr int64_t kOpen = 1'767'196'800;  // some local midnight

TEST(investmentRulesTest, ThePurchaseDayAndThePlanDayCountServerDays) {
  // The purchase day is the number of whole days since the opening plus 1, so 6 * 86400 seconds
  // after it gives day 7. A purchase dated before the opening counts as day 1, not 0.
  const struct {
    int64_t purchase, buyDay;
  } buys[] = {{kOpen, 1}, {kOpen - kDay, 1}, {kOpen + kDay, 2}, {kOpen + 2 * kDay, 3}, {kOpen + 6 * kDay, 7}};
  for (const auto& b : buys) EXPECT_EQ(investmentController::buyDayOf(kOpen, b.purchase), b.buyDay) << b.purchase;
  // Bought on server day 3: plan day 1 that day, 7 on day 9, 8 on day 10.
  const struct {
    int64_t serverDay, planDay;
  } days[] = {{3, 1}, {4, 2}, {9, 7}, {10, 8}};
  // The plan day is serverDay - buyDay + 1: 10 - 3 + 1 = 8. It is not capped at 7, which is how
  // callers can tell that the plan has ended.
  for (const auto& d : days) EXPECT_EQ(investmentController::planDayOf(d.serverDay, 3), d.planDay) << d.serverDay;
}

TEST(investmentRulesTest, ThePlansBadgeWaitsOnlyForARunningDayNotYetTaken) {
  // Before the purchase the badge needs both the sale and the main screen's attention. Afterwards
  // neither is needed: it is lit while the plan day is at most 7 and that day's rebate has not
  // been taken.
  const struct {
    const char* what;
    bool bought;
    int64_t planDay;
    bool taken, onSale, attention, lit;
  } cases[] = {
      {"not bought, the main screen's attention", false, 1, false, true, true, true},
      {"not bought, no attention", false, 1, false, true, false, false},
      {"not bought, off sale", false, 1, false, false, true, false},
      {"bought, today's rebate waits", true, 3, false, true, false, true},
      {"bought, today's rebate taken", true, 3, true, true, false, false},
      {"bought, the seventh day waits", true, 7, false, true, false, true},
      {"bought, the plan ended (day 8)", true, 8, false, true, false, false},
      {"bought, long after", true, 30, false, false, false, false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(investmentController::planBadge(c.bought, c.planDay, c.taken, c.onSale, c.attention), c.lit) << c.what;
}

// The module record lives in the shared MainPlayData, so it is cleared on both sides of a test:
// left behind, it would make the plan look bought to the next one.
class investmentRecordTest : public TableFixture {
 protected:
  void SetUp() override {
    TableFixture::SetUp();
    game::MainPlayData::instance().setModuleInfoToNil(MT::MODULE_TYPE_RING_INVESTMENT);
  }
  void TearDown() override {
    game::MainPlayData::instance().setModuleInfoToNil(MT::MODULE_TYPE_RING_INVESTMENT);
    TableFixture::TearDown();
  }
};

TEST_F(investmentRecordTest, OnlyDaysOneToSevenMarkedOneAreTaken) {
  auto& me = game::MainPlayData::instance();
  EXPECT_FALSE(investmentController::isInvestment(MT::MODULE_TYPE_RING_INVESTMENT));
  // Entry 0 belongs to the purchase and the entries from 1 on to the days, so day 0 must read as
  // not taken although its entry is filled.
  me.setLocalModuleInfo(MT::MODULE_TYPE_RING_INVESTMENT, 0, Value(int64_t{20260103}));
  // Day 8 is marked like a taken day on purpose: the range check has to reject it despite the
  // mark.
  for (int64_t d : {1, 3, 8}) me.setLocalModuleInfo(MT::MODULE_TYPE_RING_INVESTMENT, d, Value(int64_t{1}));
  // Only the value 1 means taken; a 2 must not pass as merely nonzero.
  me.setLocalModuleInfo(MT::MODULE_TYPE_RING_INVESTMENT, 4, Value(int64_t{2}));
  EXPECT_TRUE(investmentController::isInvestment(MT::MODULE_TYPE_RING_INVESTMENT));
  const struct {
    int64_t day;
    bool taken;
  } days[] = {{0, false}, {1, true}, {2, false}, {3, true}, {4, false}, {7, false}, {8, false}};
  for (const auto& d : days)
    EXPECT_EQ(investmentController::hasTakeAward(MT::MODULE_TYPE_RING_INVESTMENT, d.day), d.taken) << d.day;
  // The tiles: taken, missed before today, today's, days to come.
  EXPECT_EQ(game::investmentDayState(1, 3, true, true), "已领取");
  // The arguments are the tile's day, the plan day, bought and taken. Day 2 lies before plan day 3
  // and was not taken, so it is missed.
  EXPECT_EQ(game::investmentDayState(2, 3, true, false), "已错过");
  EXPECT_EQ(game::investmentDayState(3, 3, true, false), "可领取");
  EXPECT_EQ(game::investmentDayState(4, 3, true, false), "");
  // Without a purchase even today's tile stays blank.
  EXPECT_EQ(game::investmentDayState(1, 1, false, false), "");
}

}  // namespace
