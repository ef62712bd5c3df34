// The stand-in's VIP levels, privilege cards and month card: the level
// follows the server's own recharge total, cards are sold at the server's
// prices whatever the client holds, and the month card pays once a day only
// while it runs.
#include <gtest/gtest.h>

#include "config/AttributeConsts.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "support/Probe.h"
#include "tools/gameserver/Bag.h"
#include "tools/gameserver/ItemShop.h"
#include "tools/gameserver/Privileges.h"
#include "tools/gameserver/Recharge.h"
#include "tools/gameserver/Refusal.h"

namespace {

using core::Value;
using gameserver::Privileges;
using gameserver::Purse;
namespace MT = GameConsts::MODULE_TYPE;
Value L(int64_t v) { return Value(static_cast<long long>(v)); }
constexpr int64_t kDay = 24LL * 3600 * 1000;
constexpr int64_t kT0 = 1'767'240'000'000;  // 2026-01-01 04:00 UTC
constexpr int64_t kMonthCardPackage = 80;

class PrivilegesServerTest : public ::testing::Test {
 protected:
  // The server thread stops before the features it calls are destroyed.
  void TearDown() override { server.stop(); }
  void SetUp() override {
    server.setClockMillis(kT0);
    server.start();
    server.addRole("alice", {0, "alice", 11, 60, 1});
    alice = server.roles("alice").at(0).id;
  }
  void enter() {
    ASSERT_NO_FATAL_FAILURE(p.enter(server, "alice", alice));
    ASSERT_TRUE(p.pumpUntil([&] { return modules(MT::MODULE_TYPE_PRIVILEGE) > 0; }));
  }
  size_t count(const std::string& name) const {
    size_t n = 0;
    for (const auto& g : p.got) n += g.name() == name;
    return n;
  }
  size_t modules(int64_t type) const {
    size_t n = 0;
    for (const auto& g : p.got) n += g.name() == "module_info" && g.get("type").asInt() == type;
    return n;
  }
  // The last VIP level the server told this client, -1 for none.
  int64_t toldVip() const {
    int64_t v = -1;
    for (const auto& g : p.got)
      if (g.name() == "role_attribute" && g.values.at(1).asInt() == AttributeConsts::_ROLEATTRIB_VIP_LEVEL)
        v = g.values.at(2).asInt();
    return v;
  }
  int64_t key(int64_t k) {
    auto rec = server.module(alice, MT::MODULE_TYPE_PRIVILEGE);
    return rec && rec->ints.count(k) ? rec->ints.at(k) : 0;
  }
  // Sends a message and waits for the server's word: a system message's id,
  // a refusal's error number (negated), or 0 once the privilege record came.
  int64_t answer(const std::string& name, std::vector<Value> args) {
    const size_t msgs = count("system_msg"), fails = count("system_failed"), mods = modules(MT::MODULE_TYPE_PRIVILEGE);
    p.send(name, std::move(args));
    int64_t said = -1;
    p.pumpUntil([&] {
      if (modules(MT::MODULE_TYPE_PRIVILEGE) > mods) return said = 0, true;
      size_t k = 0, f = 0;
      for (const auto& g : p.got) {
        if (g.name() == "system_msg" && ++k > msgs) said = g.values.at(0).asInt();
        if (g.name() == "system_failed" && ++f > fails) said = -g.values.at(1).asInt();
      }
      return said >= 0 || said < -1;
    });
    return said;
  }
  void hold(int64_t bound, int64_t ingots) {
    server.withWorld([&](gameserver::World& w) {
      purse.setBoundIngots(w, alice, bound);
      purse.setIngots(w, alice, ingots);
    });
  }
  gameserver::GameServer server;
  gameserver::Bag bag{server};
  gameserver::ItemShop shop{bag};
  Purse purse{shop};
  gameserver::Recharge recharge{server, bag, shop};
  Privileges privileges{server, recharge, shop};
  nettest::Probe p;
  int64_t alice = 0;
};

TEST_F(PrivilegesServerTest, TheVipLevelFollowsTheServersRechargeTotal) {
  ASSERT_NO_FATAL_FAILURE(enter());
  EXPECT_EQ(toldVip(), 0) << "the level is told at entry";
  // Yuan in all after each order, and the level by the table (6, 98, 328, 648 ...).
  const struct {
    int64_t package, yuan, vip;
  } steps[] = {{1, 6, 1}, {2, 30, 1}, {2, 30, 1}, {2, 30, 1}, {1, 6, 2}, {6, 648, 4}};
  int order = 0;
  for (const auto& s : steps) {
    ASSERT_TRUE(recharge.credit(alice, "o" + std::to_string(++order), s.package, s.yuan));
    EXPECT_TRUE(p.pumpUntil([&] { return toldVip() == s.vip; })) << "after order " << order << " told " << toldVip();
  }
  EXPECT_EQ(privileges.lockedVip(alice), 4);
  // A price the table does not ask credits nothing and leaves the level.
  EXPECT_FALSE(recharge.credit(alice, "o99", 6, 5000));
  EXPECT_EQ(privileges.lockedVip(alice), 4);
  const struct {
    int64_t yuan, vip;
  } table[] = {{0, 0}, {5, 0}, {6, 1}, {97, 1}, {98, 2}, {4999, 5}, {5000, 6}, {999999, 6}};
  for (const auto& t : table) EXPECT_EQ(privileges.vipOfYuan(t.yuan), t.vip) << t.yuan;
}

TEST_F(PrivilegesServerTest, CardsAreSoldAtTheServersPriceWithBoundDiamondsFirst) {
  ASSERT_NO_FATAL_FAILURE(enter());
  const int64_t now = kT0 / 1000, month = 30 * 24 * 3600;
  EXPECT_EQ(answer("buy_privilege", {L(9)}), -gameserver::errorNo(gameserver::Refusal::NoSuchPrivilege));
  EXPECT_EQ(answer("buy_privilege", {L(0)}), -gameserver::errorNo(gameserver::Refusal::NoSuchPrivilege));
  const struct {
    const char* what;
    const char* msg;
    std::vector<Value> args;
    int64_t bound, ingots;  // held before
    int64_t said;           // 0: bought
    int64_t boundAfter, ingotsAfter;
  } cases[] = {
      {"one short of card 1", "buy_privilege", {L(1)}, 3000, 887, Privileges::kMsgTooFewDiamonds, 3000, 887},
      {"card 1, bound first", "buy_privilege", {L(1)}, 3000, 1000, 0, 0, 112},
      {"all, one short", "quick_buy_privilege", {}, 8888, 9999, Privileges::kMsgTooFewDiamonds, 8888, 9999},
      {"all", "quick_buy_privilege", {}, 0, 20000, 0, 0, 1112},
  };
  for (const auto& c : cases) {
    hold(c.bound, c.ingots);
    EXPECT_EQ(answer(c.msg, c.args), c.said) << c.what;
    EXPECT_EQ(purse.boundIngots(alice), c.boundAfter) << c.what;
    EXPECT_EQ(purse.ingots(alice), c.ingotsAfter) << c.what;
  }
  // Card 1 was bought twice: the second month runs on from the first one's end.
  EXPECT_EQ(key(1), now + 2 * month);
  EXPECT_EQ(key(2), now + month);
  EXPECT_EQ(key(3), now + month);
  // Bought a month on, after the cards ran out, a card runs from then.
  server.setClockMillis(kT0 + 61 * kDay);
  hold(0, 3888);
  EXPECT_EQ(answer("buy_privilege", {L(1)}), 0);
  EXPECT_EQ(key(1), now + 61 * 24 * 3600 + month);
}

TEST_F(PrivilegesServerTest, TheMonthCardComesWithItsRechargeAndPaysOnceADayWhileItRuns) {
  ASSERT_NO_FATAL_FAILURE(enter());
  EXPECT_EQ(answer("take_month_card", {}), Privileges::kMsgNoMonthCard);
  const size_t told = modules(MT::MODULE_TYPE_PRIVILEGE);
  ASSERT_TRUE(recharge.credit(alice, "card", kMonthCardPackage, 30));
  ASSERT_TRUE(p.pumpUntil([&] { return modules(MT::MODULE_TYPE_PRIVILEGE) > told; })) << "the card is told";
  EXPECT_EQ(key(Privileges::kMonthCardEnd), kT0 / 1000 + 30 * 24 * 3600);
  const int64_t credited = purse.ingots(alice);
  EXPECT_EQ(credited, 3000) << "the recharge's own diamonds";
  EXPECT_EQ(answer("take_month_card", {}), 0);
  EXPECT_EQ(purse.ingots(alice), credited + 100);
  EXPECT_EQ(answer("take_month_card", {}), Privileges::kMsgMonthCardTaken);
  EXPECT_EQ(purse.ingots(alice), credited + 100);
  // Each day the card runs pays again; the day after its end pays nothing.
  server.setClockMillis(kT0 + kDay);
  EXPECT_EQ(answer("take_month_card", {}), 0);
  server.setClockMillis(kT0 + 30 * kDay);
  EXPECT_EQ(answer("take_month_card", {}), Privileges::kMsgNoMonthCard);
  EXPECT_EQ(purse.ingots(alice), credited + 200);
  // Another package is no month card.
  ASSERT_TRUE(recharge.credit(alice, "plain", 1, 6));
  EXPECT_EQ(answer("take_month_card", {}), Privileges::kMsgNoMonthCard);
}

TEST_F(PrivilegesServerTest, VipGiftsArePaidOncePerLevelAndOnceADayByTheServersLevel) {
  ASSERT_NO_FATAL_FAILURE(enter());
  // VIP 0: no gift of any kind; a level the player does not hold is refused.
  EXPECT_EQ(answer("take_vip_gift", {L(1)}), Privileges::kMsgVipTooLow);
  EXPECT_EQ(answer("take_vip_daily", {}), Privileges::kMsgVipTooLow);
  ASSERT_TRUE(recharge.credit(alice, "o1", 1, 6));
  ASSERT_TRUE(recharge.credit(alice, "o2", 3, 98));  // 104 yuan: VIP 2 by the table
  ASSERT_EQ(privileges.lockedVip(alice), 2);
  hold(0, 0);
  const struct {
    Value level;
    int64_t said, bound;
  } steps[] = {
      {L(3), Privileges::kMsgVipTooLow, 0},      // above the level held
      {L(0), Privileges::kMsgVipTooLow, 0},      // no such level
      {L(2), 0, 200},
      {L(2), Privileges::kMsgVipGiftTaken, 200},  // once
      {L(1), 0, 260},
      {L(64), Privileges::kMsgVipTooLow, 260},
  };
  for (const auto& s : steps) {
    EXPECT_EQ(answer("take_vip_gift", {s.level}), s.said) << s.level.toText();
    EXPECT_EQ(purse.boundIngots(alice), s.bound) << s.level.toText();
  }
  EXPECT_EQ(key(Privileges::kVipGiftsTaken), 0b110);
  // The daily gift of the level held, once a day.
  EXPECT_EQ(answer("take_vip_daily", {}), 0);
  EXPECT_EQ(purse.boundIngots(alice), 280);
  EXPECT_EQ(answer("take_vip_daily", {}), Privileges::kMsgVipDailyTaken);
  server.setClockMillis(kT0 + kDay);
  EXPECT_EQ(answer("take_vip_daily", {}), 0);
  EXPECT_EQ(purse.boundIngots(alice), 300);
}

}  // namespace
