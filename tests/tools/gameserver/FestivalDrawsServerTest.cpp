// The stand-in's holiday draws and returning players: the dice's number goes
// out before the move's module data; the rolls, refreshes and draws are the
// server's own to count and refuse; a recall code is made once per role,
// refused for its owner, for a player who is not returning, for a code that
// does not exist and for a second use, and counted for its owner; a day whose
// lucky numbers fell short draws 0; every refusal of a draw, board, deal or
// returning row grants nothing and takes nothing.
#include <gtest/gtest.h>

#include "qvgame/global/model/constData/GameConsts.h"
#include "support/Probe.h"
#include "tools/gameserver/Bag.h"
#include "tools/gameserver/Festival.h"
#include "tools/gameserver/FestivalDraws.h"
#include "tools/gameserver/ItemShop.h"
#include "tools/gameserver/Records.h"
#include "tools/gameserver/Recharge.h"

namespace {

using core::Value;
using gameserver::Festival;
using gameserver::FestivalDraws;
namespace MT = GameConsts::MODULE_TYPE;
// The cast names one integer type for Value, since int64_t is plain long on some platforms and
// long long on others.
Value L(int64_t v) { return Value(static_cast<long long>(v)); }
// Noon leaves twelve hours before the UTC+8 day turns, so a test stays on day 1 until it moves the
// clock itself.
constexpr int64_t kNoon = 1'767'240'000'000;  // 2026-01-01 12:00 UTC+8
constexpr int64_t kDay = 86400LL * 1000;
// Event ids: SetUp schedules both, and claim() sends one as its first argument.
constexpr int64_t kDraws = 3, kReturning = 4;

// Runs the festival features against a live server and reads results in two ways: from what a
// probe received, and from the server's own records.
class FestivalDrawsServerTest : public ::testing::Test {
 protected:
  // Stops the server while the features it calls still exist; the members are destroyed after
  // TearDown returns.
  void TearDown() override { server.stop(); }
  void SetUp() override {
    festival.useRecharge(recharge);
    draws.useRecharge(recharge);
    server.setClockMillis(kNoon);
    server.start();
    server.addRole("alice", {0, "alice", 11, 60, 1});
    server.addRole("bob", {0, "bob", 21, 60, 1});
    alice = server.roles("alice").at(0).id;
    bob = server.roles("bob").at(0).id;
    // Both events open a second before the clock's start and last a day past it, so they are
    // running when a role enters.
    ASSERT_TRUE(festival.schedule(kDraws, kNoon - 1000, kNoon + kDay));
    ASSERT_TRUE(festival.schedule(kReturning, kNoon - 1000, kNoon + kDay));
  }
  // Waits for festival_info too, so a test starts once the festival state has reached the client.
  // An ASSERT here leaves just this helper, which is why callers wrap it in
  // ASSERT_NO_FATAL_FAILURE.
  void enter(nettest::Probe& p, const std::string& account, int64_t role) {
    ASSERT_NO_FATAL_FAILURE(p.enter(server, account, role));
    ASSERT_TRUE(p.pumpUntil([&] { return count(p, "festival_info") > 0; }));
  }
  // Counts over everything received since the probe was made, so callers compare with an earlier
  // count rather than with zero.
  static size_t count(const nettest::Probe& p, const std::string& name) {
    size_t n = 0;
    for (const auto& g : p.got) n += g.name() == name;
    return n;
  }
  // Uses the heart beat as a marker: once its answer is in, the answers to earlier messages are in
  // as well.
  void settle(nettest::Probe& p) {
    const size_t beats = count(p, "heart_beat");
    p.send("heart_beat", {L(0)});
    ASSERT_TRUE(p.pumpUntil([&] { return count(p, "heart_beat") > beats; }));
  }
  // The server's word on a message: a system message's id, or 0 once a module record came.
  int64_t ask(nettest::Probe& p, const std::string& name, const std::vector<Value>& args) {
    // Without this, a late record from an earlier request could be taken for the answer to this
    // one.
    settle(p);
    size_t msgs = count(p, "system_msg"), mods = count(p, "module_info");
    p.send(name, args);
    // Stays -1 if neither answer comes in time, so silence is not mistaken for success.
    int64_t said = -1;
    p.pumpUntil([&] {
      // A module record of any type counts as success, and it wins over a system message seen in
      // the same check.
      if (count(p, "module_info") > mods) return said = 0, true;
      // Skips the msgs system messages that were there before the request; of the newer ones the
      // last is kept.
      size_t k = 0;
      for (const auto& g : p.got)
        if (g.name() == "system_msg" && ++k > msgs) said = g.values.at(0).asInt();
      return said >= 0;
    });
    return said;
  }
  int64_t claim(nettest::Probe& p, int64_t act, int64_t module, int64_t index) {
    return ask(p, "executeHoliydayEvent", {L(act), L(module), L(index)});
  }
  // Reads the server's record, not the client's copy. A missing record and a missing key both give
  // 0, so a check against 0 does not tell them apart.
  int64_t key(int64_t role, int64_t type, int64_t k) {
    auto rec = server.module(role, type);
    return rec && rec->ints.count(k) ? rec->ints.at(k) : 0;
  }
  // Declaration order matters: each feature takes references to members above it, and destruction
  // runs in reverse, so the server goes last.
  gameserver::GameServer server;
  gameserver::Bag bag{server};
  gameserver::ItemShop shop{bag};
  gameserver::Recharge recharge{server, bag, shop};
  gameserver::Records records{server};
  Festival festival{server, bag, shop};
  FestivalDraws draws{server, bag, shop, festival, records};
  nettest::Probe pa, pb;
  int64_t alice = 0, bob = 0;
};

TEST_F(FestivalDrawsServerTest, TheDiceNumberComesBeforeTheMoveAndRollsAreTheServersToCount) {
  ASSERT_NO_FATAL_FAILURE(enter(pa, "alice", alice));
  EXPECT_EQ(claim(pa, kDraws, 14, 1), FestivalDraws::kMsgNoStamina) << "no recharge, no stamina";
  gameserver::ModuleRecord dice;
  dice.ints = {{4, 6}};  // one portion of six yuan: three points
  server.setModule(alice, MT::MODULE_TYPE_FESTIVAL_14, dice);
  // The chance is counted from zero: 1 gives the face 2, which the number message and the position
  // in key 2 both show below.
  draws.setChance([](int64_t) { return 1; });  // a two
  ASSERT_EQ(claim(pa, kDraws, 14, 1), 0);
  size_t number = 0, move = 0;
  // Positions are stored as i + 1 so that 0 means not found. A record of this module that came
  // before the number is passed over; move stays 0, and the check fails, if none follows it.
  for (size_t i = 0; i < pa.got.size(); ++i) {
    if (pa.got[i].name() == "shaizi_treasure_number" && !number) number = i + 1;
    if (number && pa.got[i].name() == "module_info" && pa.got[i].get("type").asInt() == MT::MODULE_TYPE_FESTIVAL_14 && !move) move = i + 1;
  }
  // Must be fatal: with number at 0, the index number - 1 below would wrap around.
  ASSERT_GT(number, 0u);
  EXPECT_GT(move, number) << "the move's record came before the number";
  EXPECT_EQ(pa.got[number - 1].get("number").asInt(), 2);
  EXPECT_EQ(key(alice, MT::MODULE_TYPE_FESTIVAL_14, 2), 2);
  // One bit per cell, cell 1 in the lowest: a move of two from the start passes cells 1 and 2,
  // giving binary 11.
  EXPECT_EQ(key(alice, MT::MODULE_TYPE_FESTIVAL_14, 3), 0b11) << "cells 1 and 2 collected";
  EXPECT_EQ(key(alice, MT::MODULE_TYPE_FESTIVAL_14, 5), 1);
  EXPECT_EQ(claim(pa, kDraws, 14, 1), 0);
  EXPECT_EQ(claim(pa, kDraws, 14, 1), 0);
  EXPECT_EQ(claim(pa, kDraws, 14, 1), FestivalDraws::kMsgNoStamina) << "three points roll three times";
}

TEST_F(FestivalDrawsServerTest, TheSpreeRefusesARefreshWithNoneLeftAndChargesItsOwnPrice) {
  ASSERT_NO_FATAL_FAILURE(enter(pa, "alice", alice));
  shop.setMoney(alice, gameserver::Purse::kIngots, 1000);
  // The deal is dealt after entry, not by a request, so the test polls the server's record until
  // key 11 is filled.
  ASSERT_TRUE(pa.pumpUntil([&] { return key(alice, MT::MODULE_TYPE_FESTIVAL_26, 11) > 0; })) << "no deal was dealt";
  for (int i = 1; i <= 5; ++i) ASSERT_EQ(claim(pa, kDraws, 26, 2), 0) << "refresh " << i;
  // Five refreshes at 20 ingots take 100 from 1000; the refused sixth must leave the 900
  // untouched.
  EXPECT_EQ(shop.money(alice, gameserver::Purse::kIngots), 1000 - 5 * 20);
  EXPECT_EQ(claim(pa, kDraws, 26, 2), FestivalDraws::kMsgNoRefresh);
  EXPECT_EQ(shop.money(alice, gameserver::Purse::kIngots), 900);
  ASSERT_EQ(claim(pa, kDraws, 26, 1), 0);
  // Checks that the deal cost something without fixing its price.
  EXPECT_LT(shop.money(alice, gameserver::Purse::kIngots), 900);
  EXPECT_EQ(claim(pa, kDraws, 26, 1), Festival::kMsgClaimed) << "a deal is bought once";
}

TEST_F(FestivalDrawsServerTest, ARecallCodeIsMadeOnceCheckedAndCountedForItsOwner) {
  ASSERT_NO_FATAL_FAILURE(enter(pa, "alice", alice));
  ASSERT_NO_FATAL_FAILURE(enter(pb, "bob", bob));
  ASSERT_EQ(claim(pa, kReturning, 18, 1), 0);
  const std::string code = server.module(alice, MT::MODULE_TYPE_FESTIVAL_18)->strs.at(1);
  ASSERT_FALSE(code.empty());
  ASSERT_EQ(claim(pa, kReturning, 18, 1), 0);
  EXPECT_EQ(server.module(alice, MT::MODULE_TYPE_FESTIVAL_18)->strs.at(1), code) << "one code per role";
  EXPECT_EQ(ask(pb, "take_back_gift", {Value(code)}), FestivalDraws::kMsgNotReturning);
  // The mark is set inside withWorld, as the method's locked prefix asks.
  server.withWorld([&](gameserver::World&) { draws.lockedMarkReturning(bob, kNoon); });
  EXPECT_EQ(claim(pb, kReturning, 18, 1), FestivalDraws::kMsgGiftFirst) << "a returning player claims the gift first";
  EXPECT_EQ(ask(pb, "take_back_gift", {Value("NOSUCHCODE")}), FestivalDraws::kMsgBadCode);
  // An overlong code gets the same refusal as an unknown one.
  EXPECT_EQ(ask(pb, "take_back_gift", {Value(std::string(300, 'Z'))}), FestivalDraws::kMsgBadCode);
  // Alice is marked as returning first; otherwise she could be refused for not returning, as bob
  // was, and the own-code rule would go untested.
  server.withWorld([&](gameserver::World&) { draws.lockedMarkReturning(alice, kNoon); });
  EXPECT_EQ(ask(pa, "take_back_gift", {Value(code)}), FestivalDraws::kMsgOwnCode);
  ASSERT_EQ(ask(pb, "take_back_gift", {Value(code)}), 0);
  EXPECT_EQ(key(bob, MT::MODULE_TYPE_FESTIVAL_18, 3), 1);
  EXPECT_EQ(bag.countOf(bob, 3190002), 1);
  EXPECT_EQ(ask(pb, "take_back_gift", {Value(code)}), Festival::kMsgClaimed) << "the gift is claimed once";
  settle(pa);
  const size_t infos = count(pa, "old_boys_call_info");
  pa.send("query_call_info", {});
  ASSERT_TRUE(pa.pumpUntil([&] { return count(pa, "old_boys_call_info") > infos; }));
  // Points into pa.got and takes the latest answer. It is read before the next claim, because
  // pumping more messages may move the vector's elements.
  const core::NetMessage* info = nullptr;
  for (const auto& g : pa.got)
    if (g.name() == "old_boys_call_info") info = &g;
  EXPECT_EQ(info->get("count").asInt(), 1);
  EXPECT_EQ(info->get("name_list").asString(), "bob");
  EXPECT_EQ(claim(pa, kReturning, 24, 1), 0) << "one recall pays the first tier";
  // The same request moves on to the next unpaid tier, so the second call is judged against three
  // recalls while alice has one.
  EXPECT_EQ(claim(pa, kReturning, 24, 1), Festival::kMsgNotReached) << "the second tier needs three";
}

TEST_F(FestivalDrawsServerTest, ADayWithTooFewLuckyNumbersDrawsZero) {
  ASSERT_NO_FATAL_FAILURE(enter(pa, "alice", alice));
  EXPECT_EQ(claim(pa, kDraws, 29, 1), Festival::kMsgNotReached) << "no recharge today";
  gameserver::ModuleRecord dep;
  // The deposit record carries its day: 30 yuan stamped today is enough for the first number but
  // not for index 3, which needs 98.
  dep.ints = {{gameserver::Recharge::kDate, gameserver::dayStamp(kNoon)}, {gameserver::Recharge::kTodayYuan, 30}};
  server.setModule(alice, MT::MODULE_TYPE_DEPOSIT, dep);
  ASSERT_EQ(claim(pa, kDraws, 29, 1), 0);
  EXPECT_EQ(claim(pa, kDraws, 29, 1), Festival::kMsgClaimed);
  EXPECT_EQ(claim(pa, kDraws, 29, 3), Festival::kMsgNotReached) << "98 yuan not reached";
  ASSERT_EQ(claim(pa, kDraws, 29, 5), 0) << "the number's prize";
  EXPECT_EQ(claim(pa, kDraws, 29, 5), FestivalDraws::kMsgTaken);
  // The world's ticks see day 1, then the next day: day 1 is drawn.
  server.step(100);
  // This is 11:59:59 on 2 January in UTC+8: day 1 is over, yet the event still has a second to
  // run.
  server.setClockMillis(kNoon + kDay - 1000);
  server.step(2000);
  // Starts at -1 because 0 is the expected result, a failed draw, and must differ from no draw at
  // all.
  int64_t day1 = -1;
  ASSERT_TRUE(pa.pumpUntil([&] {
    for (const auto& g : pa.got)
      if (g.name() == "systemdata_info" && g.get("type").asInt() == GameConsts::SYSTEM_TYPE::SYSTEMDATA_TYPE_LUCKY_DOUBLE_ELEVEN_11) {
        // Keys and values come as two parallel arrays read from index 1; the value for day 1 sits
        // at the same position as key 1.
        const Value keys = g.get("data_keys"), vals = g.get("datas");
        for (size_t i = 1; i <= keys.size(); ++i)
          if (keys.get(static_cast<int64_t>(i)).asInt() == 1) day1 = vals.get(static_cast<int64_t>(i)).asInt();
      }
    return day1 >= 0;
  })) << "day 1 was never drawn";
  EXPECT_EQ(day1, 0) << "one number of the three needed: a failed draw";
}

// A new role with no recharge, no hammers, no points, no candies and no
// ingots: each request is refused with its own text, and the bag, the purse
// and the module records stay as they were.
TEST_F(FestivalDrawsServerTest, EveryRefusalOfADrawOrDealGrantsAndTakesNothing) {
  ASSERT_NO_FATAL_FAILURE(enter(pa, "alice", alice));
  shop.setMoney(alice, gameserver::Purse::kIngots, 0);
  struct Case {
    const char* what;
    int64_t act, module, index, refusal;
  };
  // Index means something different per module: a row, a piece, an egg, or for module 30 also a
  // candy's item id. The last row sends a module of the draws event under the returning event's
  // id.
  const Case cases[] = {
      {"the prize wheel without a draw", kDraws, 3, 1, FestivalDraws::kMsgNoWheelDraws},
      {"the treasure wheel without a recharge", kDraws, 11, 1, FestivalDraws::kMsgNoDraws},
      {"a wish without points", kDraws, 13, 1, FestivalDraws::kMsgNoPoints},
      {"a wish of no kind", kDraws, 13, 3, Festival::kMsgNoSuchPrize},
      {"a roll without stamina", kDraws, 14, 1, FestivalDraws::kMsgNoStamina},
      {"a piece without chances", kDraws, 17, 1, FestivalDraws::kMsgNoChances},
      {"a piece the puzzle does not have", kDraws, 17, 99, Festival::kMsgNoSuchPrize},
      {"an egg of a floor that does not exist", kDraws, 25, 41, Festival::kMsgNoSuchPrize},
      {"a refresh of the spree of no kind", kDraws, 26, 3, Festival::kMsgNoSuchPrize},
      {"the ranking's participation without hunts", kDraws, 28, 1, Festival::kMsgNotReached},
      {"a lucky number without a recharge", kDraws, 29, 1, Festival::kMsgNotReached},
      {"a number's prize without the number", kDraws, 29, 5, Festival::kMsgNotReached},
      {"the score box below its score", kDraws, 30, 1, Festival::kMsgNotReached},
      {"a candy not held", kDraws, 30, 5022101, FestivalDraws::kMsgNoCandy},
      {"a candy the event does not take", kDraws, 30, 999, Festival::kMsgNoSuchPrize},
      {"the return welfare of a player who is not returning", kReturning, 19, 1, FestivalDraws::kMsgNotReturning},
      {"a returning row of a player who is not returning", kReturning, 20, 1, FestivalDraws::kMsgNotReturning},
      {"a recall tier without recalls", kReturning, 24, 1, Festival::kMsgNotReached},
      {"a module of another event", kReturning, 11, 1, Festival::kMsgNotOpen},
  };
  // The items and module records that held() watches. A new case whose prize or record is not
  // listed has just its refusal text, the listed items and the ingots checked.
  const int64_t prizes[] = {3190001, 3190002, 3190005, 4190001, 4190002, 4190003, 4190004, 5022005, 5022101};
  const int64_t modules[] = {MT::MODULE_TYPE_FESTIVAL_11, MT::MODULE_TYPE_FESTIVAL_13, MT::MODULE_TYPE_FESTIVAL_14,
                             MT::MODULE_TYPE_FESTIVAL_17, MT::MODULE_TYPE_FESTIVAL_25, MT::MODULE_TYPE_FESTIVAL_29,
                             MT::MODULE_TYPE_FESTIVAL_30, MT::MODULE_TYPE_FESTIVAL_19, MT::MODULE_TYPE_FESTIVAL_24};
  // Flattens bag, purse and records into one vector, so a single comparison covers them all. Key
  // and value are folded into one number: key 2 with value 3 becomes 2000009.
  auto held = [&] {
    std::vector<int64_t> out;
    for (int64_t t : prizes) out.push_back(bag.countOf(alice, t));
    out.push_back(shop.money(alice, gameserver::Purse::kIngots));
    for (int64_t m : modules) {
      auto rec = server.module(alice, m);
      if (rec)
        for (const auto& [k, v] : rec->ints)
          if (v != 0) out.push_back(k * 1000003 + v);  // a key read as 0 is no change
    }
    return out;
  };
  for (const Case& c : cases) {
    // Taken anew for each case, so a change made by one case is not blamed on the next.
    const std::vector<int64_t> before = held();
    EXPECT_EQ(claim(pa, c.act, c.module, c.index), c.refusal) << c.what;
    EXPECT_EQ(held(), before) << c.what << ": something was granted or taken";
  }
}

}  // namespace
