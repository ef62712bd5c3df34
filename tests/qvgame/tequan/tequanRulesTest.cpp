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
// Server time in Unix seconds, noon UTC. Every end time in these tests is an offset from it.
constexpr int64_t kNow = 1'767'960'000;  // 2026-01-09
constexpr int64_t kDay = 86400;

// Gives the tests small tables of their own and a server clock that stands still, so day counts
// and rewards can be written as exact numbers. The records live in shared singletons and are
// therefore cleared both before and after each test.
class tequanRulesTest : public TableFixture {
 protected:
  void SetUp() override {
    TableFixture::SetUp();
    // Level 0 has no gift or daily entry, which the tests use for an account with nothing to
    // claim. recycle_plus is in ten-thousandths: 500 reads back as 0.05.
    writeTable("VipData",
               "-- keys: id level\n{\n  [0] = { level = 0, need_recharge = 0, dig_count = 0, recycle_plus = 0 },\n"
               "  [1] = { level = 1, need_recharge = 6, dig_count = 2, recycle_plus = 500, gift = 60, daily = 10 },\n"
               "  [2] = { level = 2, need_recharge = 98, dig_count = 4, recycle_plus = 1000, gift = 200, daily = 20 },\n}\n");
    writeTable("PrivilegeData",
               "-- keys: record\n{\n  Cards = {\n    [1] = { id = 1, name = \"a\", price = 1, days = 30 },\n"
               "    [2] = { id = 2, name = \"b\", price = 1, days = 30 },\n"
               "    [3] = { id = 3, name = \"c\", price = 1, days = 30 },\n  },\n}\n");
    // Of the three packages, 80 is the one MonthCard names as its own and 71 is left off the
    // recharge page, so a listing should return only package 1.
    writeTable("RechargeConfig",
               "-- keys: record\n{\n  RechargeBack = {\n    [1] = { id = 1, money = 6, back = 0 },\n"
               "    [71] = { id = 71, money = 68, back = 0 },\n    [80] = { id = 80, money = 30, back = 0 },\n  },\n"
               "  MonthCard = { package = 80, days = 30, daily = 100 },\n}\n");
    core::ServerClock::instance().setSource([] { return static_cast<double>(kNow); });
    // Any day worked out under an earlier clock has to go once the source changes; TearDown does
    // the same after taking the fixed clock away.
    core::ServerClock::instance().clearDayCache();
    game::MainPlayData::instance().setModuleInfoToNil(MT::MODULE_TYPE_PRIVILEGE);
  }
  // Undoes the privilege record, the VIP level and the clock, all of which would otherwise reach
  // the next test through the singletons.
  void TearDown() override {
    game::MainPlayData::instance().setModuleInfoToNil(MT::MODULE_TYPE_PRIVILEGE);
    game::MainPlayData::instance().setAttr("vipLevel", Value(int64_t{0}));
    core::ServerClock::instance().setSource(nullptr);
    core::ServerClock::instance().clearDayCache();
    TableFixture::TearDown();
  }
  // Writes one entry of the privilege module's record as if the server had sent it. Card ends sit
  // under the card's id, and the month card and VIP gift entries share the same record under the
  // KEY constants.
  void set(int64_t key, int64_t value) {
    game::MainPlayData::instance().setLocalModuleInfo(MT::MODULE_TYPE_PRIVILEGE, key, Value(value));
  }
};

// The end must lie strictly ahead: card 3 ends exactly at kNow and is no longer held.
TEST_F(tequanRulesTest, ACardIsHeldWhileItsEndLiesAhead) {
  set(1, kNow + 3 * kDay);
  set(2, kNow - 1);
  set(3, kNow);
  set(TC::KEY_MONTH_CARD_END, kNow + 5 * kDay);  // the month card is no privilege id
  // Beside the three cards it asks for ids with no record, 4 and 0, and for the month card's key,
  // whose end lies in the future but which must not pass for a card.
  const struct {
    int64_t id;
    bool held;
  } cases[] = {{1, true}, {2, false}, {3, false}, {4, false}, {0, false}, {TC::KEY_MONTH_CARD_END, false}};
  for (const auto& c : cases) EXPECT_EQ(tequanController::isHasTequan(c.id), c.held) << c.id;
  EXPECT_EQ(tequanController::privilegeLeft(1), 3 * kDay);
  EXPECT_EQ(game::privilegeStateText(3 * kDay), "剩余3天");
  EXPECT_EQ(game::privilegeStateText(3 * kDay - 60), "剩余3天") << "a part day counts whole";
  EXPECT_EQ(game::privilegeStateText(0), "未开通");
  // Plain rounding up would turn 30 days and one second into 31. The server's clock can be
  // slightly ahead when a card is bought, so such a small excess must not add a day.
  EXPECT_EQ(game::privilegeStateText(30 * kDay + 1), "剩余30天") << "the clock's lag is not a day more";
  EXPECT_EQ(game::privilegeStateText(20), "剩余1天") << "the last seconds still show the card";
}

TEST_F(tequanRulesTest, TheMonthCardCountsWholeDaysAndTodaysClaim) {
  EXPECT_EQ(tequanController::monthCardDaysLeft(), 0);
  EXPECT_FALSE(tequanController::canTakeMonthCard()) << "no card, no claim";
  set(TC::KEY_MONTH_CARD_END, kNow + 29 * kDay + 600);
  // 29 days and 600 seconds count as 30, because any real part of a day is a whole one.
  EXPECT_EQ(tequanController::monthCardDaysLeft(), 30) << "a part day counts whole";
  set(TC::KEY_MONTH_CARD_END, kNow + 30 * kDay + 2);
  EXPECT_EQ(tequanController::monthCardDaysLeft(), 30) << "a card bought just now, read by a clock a moment behind";
  EXPECT_TRUE(tequanController::canTakeMonthCard());
  const core::calendar::Fields f = core::calendar::localFields(static_cast<double>(kNow));
  // The claim day is one decimal number: the year, then two digits each for month and day. It is
  // built from local calendar fields, so the expected value follows the time zone the test runs
  // in.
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
  // next is the need_recharge of the following level: 6 at level 0, 98 at level 1, and 0 at level
  // 2, where the table ends. Level 9 has no row at all and reads as zero everywhere.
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
  // The static functions find their controller through Globals, so it has to be published under
  // this name before the switches are set.
  game::Globals::instance().publish("tequanController", ctrl);
  const struct {
    bool mayPay;
    int64_t black;
    bool hidden;
  } cases[] = {{true, 0, false}, {false, 0, true}, {true, 7, true}, {false, 7, true}};
  // Either switch alone hides payment: not being allowed to pay, or any black value other than 0.
  // Only the first case passes both.
  for (const auto& c : cases) {
    tequanController::setIsPlayPlayer(c.mayPay);
    tequanController::setblack(c.black);
    EXPECT_EQ(tequanController::isHidePay(), c.hidden) << c.mayPay << " " << c.black;
    if (c.hidden) {
      EXPECT_FALSE(tequanController::reqReCharge(1)) << "a barred account ordered";
    }
  }
  // Taken out again so that later tests find no controller, and to check that payment is not
  // hidden in its absence.
  game::Globals::instance().remove("tequanController");
  EXPECT_FALSE(tequanController::isHidePay()) << "no controller, no switch";
}

TEST_F(tequanRulesTest, TheVipGiftsAndTheRenewalLightTheirBadgesFromThePrivilegeRecord) {
  auto& me = game::MainPlayData::instance();
  const core::calendar::Fields f = core::calendar::localFields(static_cast<double>(kNow));
  const int64_t today = f.year * 10000LL + f.month * 100 + f.day;
  // VIP level, level gifts taken (bits), the daily gift's day, card 1 and 2's ends;
  // then the next level gift, the level-gift badge, the daily badge, the card to renew.
  const struct {
    // taken has one bit per VIP level at the position of the level: 0b010 is level 1, 0b110 is
    // levels 1 and 2. daily is a day number like today, and end1 and end2 are times in seconds, 0
    // for no card.
    int64_t vip, taken, daily, end1, end2;
    int64_t next;
    bool level, day;
    int64_t renew;
  } cases[] = {
      {0, 0, 0, 0, 0, 0, false, false, 0},                            // nothing at VIP 0
      {2, 0, 0, 0, 0, 1, true, true, 0},                              // both levels' gifts wait, lowest first
      {2, 0b010, today, 0, 0, 2, true, false, 0},                     // level 1 taken, today's taken
      {2, 0b110, today - 1, 0, 0, 0, false, true, 0},                 // all taken; yesterday's daily
      {1, 0b100, 0, 0, 0, 1, true, true, 0},                          // a higher level's bit does not cover level 1
      {0, 0, 0, kNow + 3600, kNow + 2 * kDay, 0, false, false, 1},    // card 1 under a day
      {0, 0, 0, kNow + 7200, kNow + 3600, 0, false, false, 2},        // the nearer end of two
      {0, 0, 0, kNow - 10, kNow + kDay, 0, false, false, 0},          // ended, and a full day left
  };
  // Every case writes all five values, zeros included, because the record keeps what the previous
  // case stored.
  for (const auto& c : cases) {
    me.setAttr("vipLevel", Value(c.vip));
    set(TC::KEY_VIP_GIFTS_TAKEN, c.taken);
    set(TC::KEY_VIP_DAILY_TAKEN, c.daily);
    set(1, c.end1);
    set(2, c.end2);
    EXPECT_EQ(tequanController::nextVipGift(), c.next) << c.vip << " " << c.taken;
    EXPECT_EQ(tequanController::checkVipLibao1(), c.level) << c.vip << " " << c.taken;
    EXPECT_EQ(tequanController::checkVipLibao2(), c.day) << c.vip << " " << c.daily;
    EXPECT_EQ(tequanController::checkVipLibao(), c.level || c.day);
    // A card asks for renewal when it is still held and has less than a full day left; with two
    // such cards the nearer end wins. Card 2 at 3600 seconds beats card 1 at 7200, and an end
    // exactly kDay away does not count yet.
    EXPECT_EQ(tequanController::cardToRenew(), c.renew) << c.end1 << " " << c.end2;
    EXPECT_EQ(tequanController::checkTQRed(), c.renew > 0);
    // The overall badge is lit by any one of the three causes, so it must agree with the parts
    // checked above.
    EXPECT_EQ(tequanController::checkVipRed(), c.level || c.day || c.renew > 0);
  }
  EXPECT_EQ(tequanController::vipGiftOf(2), 200);
  EXPECT_EQ(tequanController::vipDailyOf(1), 10);
  // The arguments are the VIP level, the next level gift's level, its amount and the daily amount.
  // A gift level of 0 means all are taken, unless the VIP level is 0 too, which gives the line
  // about starting at VIP1.
  EXPECT_EQ(game::vipGiftText(2, 1, 60, 20), "VIP1礼包：绑定钻石×60　每日礼包：绑定钻石×20");
  EXPECT_EQ(game::vipGiftText(2, 0, 0, 20), "等级礼包已全部领取　每日礼包：绑定钻石×20");
  EXPECT_EQ(game::vipGiftText(0, 0, 0, 0), "VIP1起可领等级礼包");
}

}  // namespace
