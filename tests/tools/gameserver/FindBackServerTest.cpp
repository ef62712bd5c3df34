// The stand-in's resource find-back: the runs are the server's, counted for
// the activities the role is offered; a find-back is paid at the table's
// price of its way, pays the way's rewards and spends the runs, and anything
// else is refused with the server's message.
#include <gtest/gtest.h>

#include "qvgame/global/model/constData/GameConsts.h"
#include "support/Probe.h"
#include "tools/gameserver/Bag.h"
#include "tools/gameserver/FindBack.h"
#include "tools/gameserver/ItemShop.h"
#include "tools/gameserver/Purse.h"

namespace {

using core::Value;
using gameserver::FindBack;
namespace MT = GameConsts::MODULE_TYPE;
Value L(int64_t v) { return Value(static_cast<long long>(v)); }
constexpr int64_t kT0 = 1'767'240'000'000;  // 2026-01-01 04:00 UTC, the server's first day

class FindBackServerTest : public ::testing::Test {
 protected:
  // The server thread stops before the features it calls are destroyed.
  void TearDown() override { server.stop(); }
  void SetUp() override {
    server.setClockMillis(kT0);
    server.start();
    server.addRole("alice", {0, "alice", 11, 60, 1});
    alice = server.roles("alice").at(0).id;
    ASSERT_NO_FATAL_FAILURE(p.enter(server, "alice", alice));
    ASSERT_TRUE(p.pumpUntil([&] {
      for (const auto& g : p.got)
        if (g.name() == "module_info" && g.get("type").asInt() == MT::MODULE_TYPE_FIND_RESOURCE_CTL) return true;
      return false;
    }));
  }
  int64_t left(int64_t type) {
    auto rec = server.module(alice, MT::MODULE_TYPE_FIND_RESOURCE_CTL);
    return rec && rec->ints.count(type) ? rec->ints.at(type) : 0;
  }
  void setPurse(int64_t coins, int64_t ingots) {
    server.withWorld([&](gameserver::World& w) {
      if (auto* pl = w.mutablePlayerByRole(alice)) pl->money = coins;
    });
    shop.setMoney(alice, gameserver::Purse::kIngots, ingots);
  }
  int64_t coins() {
    int64_t c = 0;
    server.withWorld([&](gameserver::World& w) { c = gameserver::Purse::coins(w, alice); });
    return c;
  }
  int64_t exp() {
    int64_t e = 0;
    server.withWorld([&](gameserver::World& w) {
      if (const auto* pl = w.playerByRole(alice)) e = pl->exp + pl->level * 1'000'000'000LL;
    });
    return e;
  }
  // The server's word on a find-back: the refusal's message id, or 0 once
  // the find-back record was sent again.
  int64_t ask(int64_t type, int64_t times, int64_t way) {
    size_t msgs = 0, mods = 0;
    for (const auto& g : p.got) {
      msgs += g.name() == "system_msg";
      mods += g.name() == "module_info" && g.get("type").asInt() == MT::MODULE_TYPE_FIND_RESOURCE_CTL;
    }
    p.send("find_resource", {L(type), L(times), L(way)});
    int64_t said = -1;
    p.pumpUntil([&] {
      size_t k = 0, m = 0;
      for (const auto& g : p.got) {
        if (g.name() == "system_msg" && ++k > msgs) said = g.values.at(0).asInt();
        if (g.name() == "module_info" && g.get("type").asInt() == MT::MODULE_TYPE_FIND_RESOURCE_CTL && ++m > mods) said = 0;
      }
      return said >= 0;
    });
    return said;
  }
  gameserver::GameServer server;
  gameserver::Bag bag{server};
  gameserver::ItemShop shop{bag};
  FindBack findBack{server, bag, shop};
  nettest::Probe p;
  int64_t alice = 0;
};

TEST_F(FindBackServerTest, TheDaysRunsAreCountedForTheOfferedActivitiesOnly) {
  EXPECT_EQ(left(1), 10);
  EXPECT_EQ(left(2), 2);
  EXPECT_EQ(left(25), 0) << "offered from the server's ninth day";
  EXPECT_EQ(left(17), 0) << "offered from a higher level";
}

TEST_F(FindBackServerTest, AFindBackIsRefusedUnlessOfferedWithinTheRunsAndPaid) {
  setPurse(60'000, 30);
  const struct {
    int64_t type, times, way, said;
  } cases[] = {
      {25, 1, 1, FindBack::kMsgNoSuchRow},  // not offered yet
      {77, 1, 1, FindBack::kMsgNoSuchRow},  // no such activity
      {2, 1, 3, FindBack::kMsgNoSuchRow},  // no such way
      {2, 0, 1, FindBack::kMsgNoRuns},
      {2, 3, 2, FindBack::kMsgNoRuns},  // two runs left
      {2, 1, 1, FindBack::kMsgCoins},  // 2600000 coins
      {2, 1, 2, FindBack::kMsgDiamonds},  // 1300 diamonds
  };
  for (const auto& c : cases) EXPECT_EQ(ask(c.type, c.times, c.way), c.said) << c.type << "x" << c.times << "/" << c.way;
  EXPECT_EQ(left(2), 2) << "a refusal spends no run";
  EXPECT_EQ(coins(), 60'000) << "a refusal takes no coins";
}

TEST_F(FindBackServerTest, AFindBackTakesTheWaysPricePaysTheRewardsAndSpendsTheRuns) {
  setPurse(6'000'000, 2000);
  const int64_t exp0 = exp();
  ASSERT_EQ(ask(2, 1, 1), 0);
  EXPECT_EQ(coins(), 3'400'000) << "one run at 2600000 coins";
  EXPECT_EQ(left(2), 1);
  EXPECT_GT(exp(), exp0) << "the experience prize was not paid";
  ASSERT_EQ(ask(2, 1, 2), 0);
  EXPECT_EQ(shop.money(alice, gameserver::Purse::kIngots), 700) << "one run at 1300 diamonds";
  EXPECT_EQ(left(2), 0);
  EXPECT_EQ(ask(2, 1, 2), FindBack::kMsgNoRuns) << "the runs are spent";
}

}  // namespace
