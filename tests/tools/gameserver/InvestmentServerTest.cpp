// The stand-in's investment plan: sold once, at the server's price, in the
// server's first four days; each plan day's rebate is paid on that day only,
// the day being the server's own.
#include <gtest/gtest.h>

#include "qvgame/global/model/constData/GameConsts.h"
#include "support/Probe.h"
#include "tools/gameserver/Bag.h"
#include "tools/gameserver/Investment.h"
#include "tools/gameserver/ItemShop.h"
#include "tools/gameserver/Refusal.h"

namespace {

using core::Value;
using gameserver::Investment;
namespace MT = GameConsts::MODULE_TYPE;
// The cast settles the argument's type at long long, whichever type int64_t names on the platform.
Value L(int64_t v) { return Value(static_cast<long long>(v)); }
constexpr int64_t kDay = 24LL * 3600 * 1000;
// This instant is 04:00 UTC, noon at UTC+8. Starting from midday keeps every whole multiple of
// kDay added to it at midday too, well away from a date change.
constexpr int64_t kOpenNoon = 1'767'240'000'000;  // 2026-01-01, the server's opening day

// The members are built in the order declared and destroyed in reverse, so server must stay first:
// the bag, shop and investment are handed references to it and have to go before it does.
class InvestmentServerTest : public ::testing::Test {
 protected:
  // The server thread stops before the features it calls are destroyed.
  void TearDown() override { server.stop(); }
  // Two days after opening is 2026-01-03, server day 3, which is where the purchase date 20260103
  // in the tests comes from.
  void SetUp() override {
    server.setClockMillis(kOpenNoon + 2 * kDay);  // server day 3
    server.start();
    server.addRole("alice", {0, "alice", 11, 60, 1});
    alice = server.roles("alice").at(0).id;
  }
  // Waiting for the plan's record at login matters to answer(): a record arriving later would be
  // counted as the reply to the first request.
  void enter() {
    ASSERT_NO_FATAL_FAILURE(p.enter(server, "alice", alice));
    ASSERT_TRUE(p.pumpUntil([&] { return modules() > 0; }));
  }
  size_t count(const std::string& name) const {
    size_t n = 0;
    for (const auto& g : p.got) n += g.name() == name;
    return n;
  }
  size_t modules() const {
    size_t n = 0;
    for (const auto& g : p.got) n += g.name() == "module_info" && g.get("type").asInt() == MT::MODULE_TYPE_RING_INVESTMENT;
    return n;
  }
  // A missing record and a missing key both read as 0, so an expected 0 means "nothing noted
  // here".
  int64_t key(int64_t k) {
    auto rec = server.module(alice, MT::MODULE_TYPE_RING_INVESTMENT);
    return rec && rec->ints.count(k) ? rec->ints.at(k) : 0;
  }
  // The server's word on a message: a system message's id, a refusal's
  // error number (negated), or 0 once the plan's record came.
  int64_t answer(const std::string& name, std::vector<Value> args) {
    // The counts are taken before sending, so that messages already received are not mistaken for
    // the reply.
    const size_t msgs = count("system_msg"), fails = count("system_failed"), mods = modules();
    p.send(name, std::move(args));
    int64_t said = -1;
    p.pumpUntil([&] {
      // A new plan record settles the answer as 0, even when a system message arrived along with
      // it.
      if (modules() > mods) return said = 0, true;
      size_t k = 0, f = 0;
      // The whole log is recounted on each pass, and only entries past the earlier counts are
      // read. With msgs at 1, the first system_msg is skipped and the second, k = 2, is taken.
      for (const auto& g : p.got) {
        if (g.name() == "system_msg" && ++k > msgs) said = g.values.at(0).asInt();
        if (g.name() == "system_failed" && ++f > fails) said = -g.values.at(1).asInt();
      }
      return said >= 0 || said < -1;
    });
    return said;
  }
  gameserver::GameServer server;
  gameserver::Bag bag{server};
  gameserver::ItemShop shop{bag};
  Investment investment{server, bag, shop};
  nettest::Probe p;
  int64_t alice = 0;
};

TEST_F(InvestmentServerTest, ThePlanIsSoldOnceAtTheServersPriceInTheFirstFourDays) {
  ASSERT_NO_FATAL_FAILURE(enter());
  EXPECT_EQ(answer("buy_investment", {L(1)}), -gameserver::errorNo(gameserver::Refusal::NoSuchPlan)) << "not offered";
  // One short of the price of 688, so the refusal shows the exact limit.
  shop.setMoney(alice, gameserver::Purse::kIngots, 687);
  EXPECT_EQ(answer("buy_investment", {L(2)}), 32000);
  EXPECT_EQ(key(0), 0);
  shop.setMoney(alice, gameserver::Purse::kBoundIngots, 100);
  EXPECT_EQ(answer("buy_investment", {L(2)}), 0);
  EXPECT_EQ(key(0), 20260103);
  EXPECT_EQ(shop.money(alice, gameserver::Purse::kBoundIngots), 0) << "bound diamonds first";
  // The 100 bound ones leave 588 of the 688 to pay, and 687 - 588 = 99.
  EXPECT_EQ(shop.money(alice, gameserver::Purse::kIngots), 99);
  // With money enough for another plan, the refusal can only come from the first purchase.
  shop.setMoney(alice, gameserver::Purse::kIngots, 5000);
  EXPECT_EQ(answer("buy_investment", {L(2)}), Investment::kMsgBought);
  EXPECT_EQ(shop.money(alice, gameserver::Purse::kIngots), 5000);
}

TEST_F(InvestmentServerTest, APlanDaysRebateIsPaidOnThatDayOnly) {
  ASSERT_NO_FATAL_FAILURE(enter());
  EXPECT_EQ(answer("take_investment_rebate", {L(2), L(1)}), Investment::kMsgNotBought);
  shop.setMoney(alice, gameserver::Purse::kIngots, 688);
  ASSERT_EQ(answer("buy_investment", {L(2)}), 0);
  const struct {
    int64_t dayOffset, asked, said;
  } steps[] = {
      {0, 2, Investment::kMsgNotToday},  // tomorrow's rebate today
      {0, 1, 0},
      {0, 1, Investment::kMsgTaken},
      {2, 2, Investment::kMsgNotToday},  // day 2 was missed: it is day 3 now
      {2, 3, 0},
      {6, 7, 0},
      {7, 8, Investment::kMsgOver},  // the plan has ended
  };
  for (const auto& s : steps) {
    // Offsets count from the purchase on server day 3. Offset 2 is 2026-01-05, which is plan day 3
    // because the purchase day itself is day 1.
    server.setClockMillis(kOpenNoon + (2 + s.dayOffset) * kDay);
    EXPECT_EQ(answer("take_investment_rebate", {L(2), L(s.asked)}), s.said) << "day +" << s.dayOffset << " asked " << s.asked;
  }
  for (int64_t d : {1, 3, 7}) EXPECT_EQ(key(d), 1) << d;
  // Day 2 was asked for too early and then too late, day 4 was not asked for, and day 8 lies past
  // the end, so none leaves a mark.
  for (int64_t d : {2, 4, 8}) EXPECT_EQ(key(d), 0) << d;
  EXPECT_EQ(bag.countOf(alice, 4190004), 5) << "day 1's row";
}

TEST_F(InvestmentServerTest, TheSaleEndsWithTheServersFourthDay) {
  // This replaces the clock from SetUp before the role enters. The opening day counts as day 1, so
  // four days later is day 5.
  server.setClockMillis(kOpenNoon + 4 * kDay);  // server day 5
  ASSERT_NO_FATAL_FAILURE(enter());
  shop.setMoney(alice, gameserver::Purse::kIngots, 5000);
  EXPECT_EQ(answer("buy_investment", {L(2)}), Investment::kMsgOver);
  EXPECT_EQ(shop.money(alice, gameserver::Purse::kIngots), 5000);
  // Both ends count: the 3rd is day 1 and the 9th is day 7.
  EXPECT_EQ(Investment::planDay(20260103, 20260109), 7);
  // Subtracting the two numbers as they stand would give 8870, so they must be compared as
  // calendar dates.
  EXPECT_EQ(Investment::planDay(20261231, 20270101), 2) << "across a year";
}

}  // namespace
