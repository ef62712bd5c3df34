// The privileges' readings of the server's records: a card is held while
// its end lies ahead of the server clock, the month card counts whole days
// and today's claim, and what the VIP level gives comes from the table.
#include <gtest/gtest.h>

#include "core/managers/TableFixture.h"
#include "core/utils/Calendar.h"
#include "core/utils/ServerClock.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/mvc/Globals.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/tequan/tequanController.h"
#include "qvgame/tequan/view/tequanViews.h"

namespace {

using core::Value;
using game::tequanController;
namespace MT = GameConsts::MODULE_TYPE;
namespace TC = game::tequanConst;
constexpr int64_t kNow = 1'767'960'000;  // 2026-01-09
constexpr int64_t kDay = 86400;

class tequanRulesTest : public TableFixture {
 protected:
  void SetUp() override {
    TableFixture::SetUp();
    writeTable("VipData",
               "-- keys: id level\n{\n  [0] = { level = 0, need_recharge = 0, dig_count = 0, recycle_plus = 0 },\n"
               "  [1] = { level = 1, need_recharge = 6, dig_count = 2, recycle_plus = 500 },\n"
               "  [2] = { level = 2, need_recharge = 98, dig_count = 4, recycle_plus = 1000 },\n}\n");
    writeTable("RechargeConfig",
               "-- keys: record\n{\n  RechargeBack = {\n    [1] = { id = 1, money = 6, back = 0 },\n"
               "    [71] = { id = 71, money = 68, back = 0 },\n    [80] = { id = 80, money = 30, back = 0 },\n  },\n"
               "  MonthCard = { package = 80, days = 30, daily = 100 },\n}\n");
    core::ServerClock::instance().setSource([] { return static_cast<double>(kNow); });
    core::ServerClock::instance().clearDayCache();
    game::MainPlayData::instance().setModuleInfoToNil(MT::MODULE_TYPE_PRIVILEGE);
  }
  void TearDown() override {
    game::MainPlayData::instance().setModuleInfoToNil(MT::MODULE_TYPE_PRIVILEGE);
    game::MainPlayData::instance().setAttr("vipLevel", Value(int64_t{0}));
    core::ServerClock::instance().setSource(nullptr);
    core::ServerClock::instance().clearDayCache();
    TableFixture::TearDown();
  }
  void set(int64_t key, int64_t value) {
    game::MainPlayData::instance().setLocalModuleInfo(MT::MODULE_TYPE_PRIVILEGE, key, Value(value));
  }
};

TEST_F(tequanRulesTest, ACardIsHeldWhileItsEndLiesAhead) {
  set(1, kNow + 3 * kDay);
  set(2, kNow - 1);
  set(3, kNow);
  set(TC::KEY_MONTH_CARD_END, kNow + 5 * kDay);  // the month card is no privilege id
  const struct {
    int64_t id;
    bool held;
  } cases[] = {{1, true}, {2, false}, {3, false}, {4, false}, {0, false}, {TC::KEY_MONTH_CARD_END, false}};
  for (const auto& c : cases) EXPECT_EQ(tequanController::isHasTequan(c.id), c.held) << c.id;
  EXPECT_EQ(tequanController::privilegeLeft(1), 3 * kDay);
  EXPECT_EQ(game::privilegeStateText(3 * kDay), "剩余3天");
  EXPECT_EQ(game::privilegeStateText(3 * kDay - 60), "剩余3天") << "a part day counts whole";
  EXPECT_EQ(game::privilegeStateText(0), "未开通");
  EXPECT_EQ(game::privilegeStateText(30 * kDay + 1), "剩余30天") << "the clock's lag is not a day more";
  EXPECT_EQ(game::privilegeStateText(20), "剩余1天") << "the last seconds still show the card";
}

TEST_F(tequanRulesTest, TheMonthCardCountsWholeDaysAndTodaysClaim) {
  EXPECT_EQ(tequanController::monthCardDaysLeft(), 0);
  EXPECT_FALSE(tequanController::canTakeMonthCard()) << "no card, no claim";
  set(TC::KEY_MONTH_CARD_END, kNow + 29 * kDay + 600);
  EXPECT_EQ(tequanController::monthCardDaysLeft(), 30) << "a part day counts whole";
  set(TC::KEY_MONTH_CARD_END, kNow + 30 * kDay + 2);
  EXPECT_EQ(tequanController::monthCardDaysLeft(), 30) << "a card bought just now, read by a clock a moment behind";
  EXPECT_TRUE(tequanController::canTakeMonthCard());
  const core::calendar::Fields f = core::calendar::localFields(static_cast<double>(kNow));
  const int64_t today = f.year * 10000LL + f.month * 100 + f.day;
  set(TC::KEY_MONTH_CARD_TAKEN, today - 1);
  EXPECT_TRUE(tequanController::canTakeMonthCard()) << "yesterday's claim";
  set(TC::KEY_MONTH_CARD_TAKEN, today);
  EXPECT_FALSE(tequanController::canTakeMonthCard());
  EXPECT_EQ(game::monthCardStateText(30, true), "月卡剩余30天，今日钻石已领取");
  EXPECT_EQ(game::monthCardStateText(0, false), "尚未开通月卡");
  // An end the server puts at the top of the range counts its days without wrapping.
  EXPECT_EQ(tequanController::wholeDaysLeft(INT64_MAX), 106751991167301);
}

TEST_F(tequanRulesTest, WhatTheVipLevelGivesComesFromTheTable) {
  auto& me = game::MainPlayData::instance();
  const struct {
    int64_t vip, digs;
    double recycle;
    int64_t next;
  } cases[] = {{0, 0, 0.0, 6}, {1, 2, 0.05, 98}, {2, 4, 0.10, 0}, {9, 0, 0.0, 0}};
  for (const auto& c : cases) {
    me.setAttr("vipLevel", Value(c.vip));
    EXPECT_EQ(tequanController::getWajueCount(), c.digs) << c.vip;
    EXPECT_DOUBLE_EQ(tequanController::recycleEquipExpPlus(), c.recycle) << c.vip;
    EXPECT_EQ(tequanController::nextVipRecharge(), c.next) << c.vip;
  }
  // The recharge page lists neither the events' packages nor the month card's own.
  const auto packs = tequanController::packages();
  ASSERT_EQ(packs.size(), 1u);
  EXPECT_EQ(packs[0].id, 1);
}

TEST_F(tequanRulesTest, APaySwitchThatBarsTheAccountHidesPaymentAndStartsNone) {
  auto ctrl = core::create<tequanController>(63);
  game::Globals::instance().publish("tequanController", ctrl);
  const struct {
    bool mayPay;
    int64_t black;
    bool hidden;
  } cases[] = {{true, 0, false}, {false, 0, true}, {true, 7, true}, {false, 7, true}};
  for (const auto& c : cases) {
    tequanController::setIsPlayPlayer(c.mayPay);
    tequanController::setblack(c.black);
    EXPECT_EQ(tequanController::isHidePay(), c.hidden) << c.mayPay << " " << c.black;
    if (c.hidden) {
      EXPECT_FALSE(tequanController::reqReCharge(1)) << "a barred account ordered";
    }
  }
  game::Globals::instance().remove("tequanController");
  EXPECT_FALSE(tequanController::isHidePay()) << "no controller, no switch";
}

}  // namespace
