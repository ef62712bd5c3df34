// The stand-in's side of the activity pages: the national boss's rewards
// after the player's kill and the server's first kill, the ladder of days
// with a recharge, the gift packs at their price until sold out, the daily
// gift once, the compass's crystals and draws, the dice board's throws and
// laps. Every answer is the server's; every result is in the record it sends.
#include <gtest/gtest.h>

#include "qvgame/global/model/constData/GameConsts.h"
#include "support/Probe.h"
#include "tools/gameserver/ActivityPages.h"
#include "tools/gameserver/Bag.h"
#include "tools/gameserver/FreshServerEvents.h"
#include "tools/gameserver/ItemShop.h"
#include "tools/gameserver/Ranks.h"
#include "tools/gameserver/Recharge.h"
#include "tools/gameserver/ServerCalendar.h"
#include "tools/gameserver/TreasureLottery.h"
#include "tools/gameserver/World.h"

namespace {

using core::Value;
using gameserver::ActivityModules;
using gameserver::ActivityPages;
using gameserver::FreshServerEvents;
namespace MT = GameConsts::MODULE_TYPE;
namespace ST = GameConsts::SYSTEM_TYPE;
Value L(int64_t v) { return Value(static_cast<long long>(v)); }
constexpr int64_t kDay = 24LL * 3600 * 1000;
constexpr int64_t kT0 = 1'767'240'000'000;  // 2026-01-01 04:00 UTC, the opening day

class ActivityPagesServerTest : public ::testing::Test {
 protected:
  void TearDown() override { server.stop(); }
  void SetUp() override {
    server.setClockMillis(kT0);
    gameserver::ServerCalendar::Settings opening;
    opening.openDate = "20260101";
    std::string error;
    ASSERT_TRUE(calendar.apply(opening, error)) << error;
    server.start();
    server.addRole("alice", {0, "alice", 11, 60, 1});
    alice = server.roles("alice").at(0).id;
  }
  void onDay(int64_t day) { server.setClockMillis(kT0 + (day - 1) * kDay); }
  void enter() {
    ASSERT_NO_FATAL_FAILURE(p.enter(server, "alice", alice));
    ASSERT_TRUE(p.pumpUntil([&] { return modules(MT::MODULE_TYPE_PRIVILEGE) > 0; }));
  }
  size_t modules(int64_t type) const {
    size_t n = 0;
    for (const auto& g : p.got) n += g.name() == "module_info" && g.get("type").asInt() == type;
    return n;
  }
  size_t count(const std::string& name) const {
    size_t n = 0;
    for (const auto& g : p.got) n += g.name() == name;
    return n;
  }
  int64_t key(int64_t type, int64_t k) {
    auto rec = server.module(alice, type);
    return rec && rec->ints.count(k) ? rec->ints.at(k) : 0;
  }
  // Waits until what the server sent before now has arrived: its answer to a
  // heartbeat comes after every earlier push (a kill's record, the tail of an
  // earlier answer), so none of them is read as the next request's.
  void settle() {
    const size_t beats = count("heart_beat");
    p.send("heart_beat", {L(0)});
    ASSERT_TRUE(p.pumpUntil([&] { return count("heart_beat") > beats; }));
  }
  // A request's answer: the refusal's id, or 0 once the record of `type` came.
  int64_t special(int64_t type, int64_t event, int64_t module, int64_t index) {
    settle();
    const size_t msgs = count("system_msg"), mods = modules(type);
    p.send("executeSpecialEvent", {L(event), L(module), L(index), Value("")});
    int64_t said = -1;
    p.pumpUntil([&] {
      if (modules(type) > mods) return said = 0, true;
      size_t k = 0;
      for (const auto& g : p.got)
        if (g.name() == "system_msg" && ++k > msgs) said = g.values.at(0).asInt();
      return said >= 0;
    });
    return said;
  }
  void credit(const std::string& order, int64_t package, int64_t yuan) {
    const size_t before = modules(MT::MODULE_TYPE_DEPOSIT);
    ASSERT_TRUE(recharge.credit(alice, order, package, yuan));
    ASSERT_TRUE(p.pumpUntil([&] { return modules(MT::MODULE_TYPE_DEPOSIT) > before; }));
  }
  gameserver::GameServer server;
  gameserver::Bag bag{server};
  gameserver::ItemShop shop{bag};
  gameserver::Purse purse{shop};
  gameserver::Recharge recharge{server, bag, shop};
  gameserver::ServerCalendar calendar{server};
  ActivityModules activities{server, calendar};
  FreshServerEvents events{server, activities, bag, shop};
  ActivityPages pages{server, activities, events, recharge, bag, shop};
  gameserver::TreasureLottery lottery{server, bag, shop};
  nettest::Probe p;
  int64_t alice = 0;
};

constexpr int64_t kOpen = FreshServerEvents::kOpenServerEvent;

// Ingots spent in the opening week, whichever feature takes them, rank the
// spender in the spending ranking; ingots handed to another player and
// spending after the week do not count.
// The dice board's record reaches a role only while a board runs, and then
// with its plans set: a record without them has the client ask for a set-up,
// which a server whose board does not run refuses ("活动未开启" over the
// first entry of a new server).
TEST_F(ActivityPagesServerTest, TheDiceBoardsRecordComesOnlyWhileABoardRunsAndWithItsPlans) {
  struct Case {
    int64_t day;
    bool sent;
  };
  for (const Case c : {Case{1, false}, Case{9, true}}) {
    SCOPED_TRACE(c.day);
    onDay(c.day);
    nettest::Probe q;
    ASSERT_NO_FATAL_FAILURE(q.enter(server, "alice", alice));
    // The heartbeat's answer comes after every record of the entry.
    q.send("heart_beat", {L(0)});
    ASSERT_TRUE(q.pumpUntil([&] { return q.seen("heart_beat") > 0; }));
    size_t boards = 0;
    for (const auto& g : q.got)
      boards += g.name() == "module_info" && g.get("type").asInt() == MT::MODULE_TYPE_MERGE_THIRD_WEEK_RICH_MAN;
    EXPECT_EQ(boards > 0, c.sent);
    if (c.sent) EXPECT_NE(key(MT::MODULE_TYPE_MERGE_THIRD_WEEK_RICH_MAN, 2), 0) << "the board went out without plans";
  }
}

TEST_F(ActivityPagesServerTest, OpeningWeekSpendingRanksTheSpender) {
  onDay(3);
  const gameserver::Ranks::Sources sources{{ActivityPages::kSpendingRank, [this](int64_t id) { return pages.lockedSpent(id); }}};
  ASSERT_NO_FATAL_FAILURE(enter());
  const int64_t order = MT::MODULE_TYPE_START_SERVER_ORDER;
  server.withWorld([&](gameserver::World& w) { purse.setIngots(w, alice, 500); });
  settle();
  EXPECT_EQ(modules(order), 0u) << "a balance raised is no spending";
  // Ingots a feature takes count, each time.
  server.withWorld([&](gameserver::World& w) { purse.setIngots(w, alice, purse.ingots(alice) - 50); });
  ASSERT_TRUE(p.pumpUntil([&] { return modules(order) == 1; }));
  EXPECT_EQ(key(order, 0), 50);
  server.withWorld([&](gameserver::World& w) { purse.setIngots(w, alice, purse.ingots(alice) - 120); });
  ASSERT_TRUE(p.pumpUntil([&] { return modules(order) == 2; }));
  EXPECT_EQ(key(order, 0), 170);
  // Ingots handed over in a trade are not spent.
  server.withWorld([&](gameserver::World& w) { purse.handIngots(w, alice, purse.ingots(alice) - 100); });
  std::vector<gameserver::Ranks::Row> rows;
  server.withWorld([&](gameserver::World& w) {
    ASSERT_TRUE(gameserver::Ranks::ranking(server, w, ActivityPages::kSpendingRank, rows, sources));
  });
  ASSERT_EQ(rows.size(), 1u) << "only the spender is ranked";
  EXPECT_EQ(rows[0].id, alice);
  EXPECT_EQ(rows[0].value, 170);
  EXPECT_EQ(rows[0].order, 1);
  // After the opening week spending no longer counts.
  onDay(8);
  server.withWorld([&](gameserver::World& w) { purse.setIngots(w, alice, purse.ingots(alice) - 10); });
  settle();
  EXPECT_EQ(key(order, 0), 170);
}

// A treasure hunt in the second week raises the hunt gifts' count by its
// openings, so their tiers become claimable; a hunt after the week does not.
TEST_F(ActivityPagesServerTest, ATreasureHuntInTheSecondWeekCountsForTheHuntGifts) {
  lottery.watchHunts([this](gameserver::FeatureContext& ctx, int64_t n) { pages.countHunts(ctx, n); });
  lottery.nextPosition = [](int64_t) { return int64_t{1}; };
  onDay(8);
  ASSERT_NO_FATAL_FAILURE(enter());
  server.withWorld([&](gameserver::World& w) { purse.setIngots(w, alice, 10'000'000); });
  const int64_t week = MT::MODULE_TYPE_NEXT_WEEK_EVENT, sw = FreshServerEvents::kSecondWeekEvent;
  auto hunt = [&](int64_t openings) {
    settle();
    const size_t before = count("xmtl_treasure_result");
    p.send("artifact_gambing", {L(openings), Value(true)});
    return p.pumpUntil([&] { return count("xmtl_treasure_result") > before; });
  };
  ASSERT_TRUE(hunt(1));
  settle();
  EXPECT_EQ(key(week, 1), 1);
  EXPECT_EQ(special(week, sw, 2, 1), ActivityModules::kMsgShort) << "one hunt does not reach five";
  ASSERT_TRUE(hunt(10));
  settle();
  EXPECT_EQ(key(week, 1), 11);
  EXPECT_EQ(special(week, sw, 2, 1), 0);
  EXPECT_EQ(special(week, sw, 2, 2), 0);
  EXPECT_EQ(special(week, sw, 2, 3), ActivityModules::kMsgShort) << "eleven hunts do not reach fifteen";
  onDay(15);
  ASSERT_TRUE(hunt(10));
  settle();
  EXPECT_EQ(key(week, 1), 11) << "the third week's hunts are not the second week's";
}

TEST_F(ActivityPagesServerTest, TheBossRewardsFollowTheKillAndTheServersFirstKill) {
  ASSERT_NO_FATAL_FAILURE(enter());
  const int64_t boss = MT::MODULE_TYPE_BOSS_TARGET;
  EXPECT_EQ(special(boss, kOpen, 7, 1), ActivityPages::kMsgNotKilled);
  EXPECT_EQ(special(boss, kOpen, 8, 1), ActivityPages::kMsgNoFirstKill);
  EXPECT_EQ(special(boss, kOpen, 7, 21), ActivityModules::kMsgBadReward) << "no goal 21";
  // The boss's monster falls to alice: her goal and the server's first kill.
  server.withWorld([&](gameserver::World& w) {
    gameserver::World::Player* me = w.mutablePlayerByRole(alice);
    ASSERT_NE(me, nullptr);
    gameserver::World::Monster m;
    m.monsterType = 1020301;
    for (auto& watch : w.killWatchers) watch(*me, m, server.lockedClockMillis());
  });
  ASSERT_TRUE(p.pumpUntil([&] { return key(boss, 1) == 1; }));
  EXPECT_EQ(server.lockedSystemInt(ST::SYSTEMDATA_TYPE_STARTSERVER_BOSS_FIRST_KILL, 1), 1);
  const int64_t boxes = bag.countOf(alice, 3190001), firsts = bag.countOf(alice, 4190003);
  EXPECT_EQ(special(boss, kOpen, 7, 1), 0);
  EXPECT_EQ(special(boss, kOpen, 7, 1), ActivityModules::kMsgTaken);
  EXPECT_EQ(special(boss, kOpen, 8, 1), 0);
  EXPECT_EQ(special(boss, kOpen, 8, 1), ActivityModules::kMsgTaken);
  EXPECT_EQ(key(boss, 100), 1);
  EXPECT_EQ(key(boss, 101), 1);
  EXPECT_EQ(bag.countOf(alice, 3190001), boxes + 1);
  EXPECT_EQ(bag.countOf(alice, 4190003), firsts + 1);
  // After the week the event is over.
  onDay(8);
  EXPECT_EQ(special(boss, kOpen, 7, 2), FreshServerEvents::kMsgEnded);
}

TEST_F(ActivityPagesServerTest, TheLadderFollowsTheRechargeDaysTheClientReads) {
  ASSERT_NO_FATAL_FAILURE(enter());
  const int64_t ss = MT::MODULE_TYPE_START_SERVER;
  EXPECT_EQ(special(ss, kOpen, 5, 1), ActivityModules::kMsgShort);
  ASSERT_NO_FATAL_FAILURE(credit("o1", 2, 30));
  // A day without a recharge starts the recharge days (key 98) again.
  onDay(3);
  ASSERT_NO_FATAL_FAILURE(credit("o2", 2, 30));
  EXPECT_EQ(key(MT::MODULE_TYPE_DEPOSIT, gameserver::Recharge::kDays), 1);
  EXPECT_EQ(special(ss, kOpen, 5, 2), ActivityModules::kMsgShort);
  onDay(4);
  ASSERT_NO_FATAL_FAILURE(credit("o3", 2, 30));
  EXPECT_EQ(key(MT::MODULE_TYPE_DEPOSIT, gameserver::Recharge::kDays), 2);
  EXPECT_EQ(special(ss, kOpen, 5, 2), 0);
  EXPECT_EQ(special(ss, kOpen, 5, 2), ActivityModules::kMsgTaken);
  EXPECT_EQ(special(ss, kOpen, 5, 3), ActivityModules::kMsgShort);
  EXPECT_EQ(key(ss, 6), 2) << "bit 1 for row 2";
}

TEST_F(ActivityPagesServerTest, PacksSellAtTheirPriceUntilSoldOutAndTheGiftOnceADay) {
  onDay(15);
  ASSERT_NO_FATAL_FAILURE(enter());
  const int64_t third = MT::MODULE_TYPE_THIRD_WEEK_EVENT;
  server.withWorld([&](gameserver::World& w) { purse.setIngots(w, alice, 20); });
  EXPECT_EQ(special(third, ActivityPages::kTwhdEvent, 10, 1), 0) << "6 ingots";
  EXPECT_EQ(special(third, ActivityPages::kTwhdEvent, 10, 1), FreshServerEvents::kMsgNoIngots) << "18 > 14";
  server.withWorld([&](gameserver::World& w) { purse.setIngots(w, alice, 1000); });
  for (int n = 2; n <= 6; ++n) EXPECT_EQ(special(third, ActivityPages::kTwhdEvent, 10, 1), 0) << n;
  EXPECT_EQ(special(third, ActivityPages::kTwhdEvent, 10, 1), ActivityPages::kMsgSoldOut);
  EXPECT_EQ(special(third, ActivityPages::kTwhdEvent, 10, 3), ActivityModules::kMsgBadReward);
  int64_t left = 0;
  server.withWorld([&](gameserver::World&) { left = purse.ingots(alice); });
  EXPECT_EQ(left, 1000 - (18 + 30 + 68 + 98 + 128));
  EXPECT_EQ(special(third, ActivityPages::kTwhdEvent, 7, 1), 0);
  EXPECT_EQ(special(third, ActivityPages::kTwhdEvent, 7, 1), ActivityModules::kMsgTaken);
  // The next day both start again.
  onDay(16);
  EXPECT_EQ(special(third, ActivityPages::kTwhdEvent, 7, 1), 0);
  // Day 16 sells its own packs: its first is row 13 of the module, a festive box.
  const int64_t boxes = bag.countOf(alice, 3190002);
  EXPECT_EQ(special(third, ActivityPages::kTwhdEvent, 10, 1), 0);
  EXPECT_EQ(key(third, 101), 1);
  EXPECT_EQ(bag.countOf(alice, 3190002), boxes + 1);
}

TEST_F(ActivityPagesServerTest, TheCompassChargesCrystalsAndTakesTheSlotTheServerPicks) {
  onDay(8);
  ASSERT_NO_FATAL_FAILURE(enter());
  const int64_t board = ActivityPages::kBoardType, crystal = ActivityPages::kCrystalType;
  const int64_t ev = ActivityPages::kCompassEvent;
  EXPECT_EQ(special(board, ev, 6, 1), ActivityPages::kMsgNoCrystals);
  ASSERT_NO_FATAL_FAILURE(credit("o1", 2, 30));  // tiers of 6 and 30 yuan: 10 + 20 crystals
  EXPECT_EQ(key(crystal, 100), 30);
  ASSERT_NO_FATAL_FAILURE(credit("o2", 2, 30));  // no new tier reached today
  EXPECT_EQ(key(crystal, 100), 30);
  server.withWorld([](gameserver::World& w) { w.setRoll([](int bound) { return std::min(4, bound - 1); }); });
  EXPECT_EQ(special(board, ev, 6, 1), 0);
  EXPECT_EQ(key(board, 100), 1 << 4) << "the fifth slot";
  EXPECT_EQ(key(crystal, 100), 20);
  EXPECT_EQ(special(board, ev, 6, 2), ActivityPages::kMsgNoCrystals) << "all left costs 100";
  EXPECT_EQ(special(board, ev, 7, 1), 0) << "a reset for 20";
  EXPECT_EQ(key(board, 100), 0);
  EXPECT_EQ(key(crystal, 101), 1);
  EXPECT_EQ(special(board, ev, 7, 1), ActivityPages::kMsgNoCrystals);
  EXPECT_EQ(special(board, ev, 9, 1), ActivityModules::kMsgBadReward);
}

TEST_F(ActivityPagesServerTest, TheDiceEarnThrowsByRechargeAndALapEndsOnTheStart) {
  onDay(8);
  ASSERT_NO_FATAL_FAILURE(enter());
  const int64_t rich = MT::MODULE_TYPE_MERGE_THIRD_WEEK_RICH_MAN, ev = ActivityPages::kDiceEvent;
  EXPECT_EQ(special(rich, ev, 6, 0), 0) << "the plans set up";
  EXPECT_EQ(key(rich, 2), 1);
  EXPECT_EQ(special(rich, ev, ActivityPages::kDiceThrow, 1), ActivityPages::kMsgNoTimes);
  ASSERT_NO_FATAL_FAILURE(credit("o1", 6, 648));  // 108 throws
  ASSERT_GE(key(rich, 4), 648);
  server.withWorld([](gameserver::World& w) { w.setRoll([](int bound) { return bound - 1; }); });  // sixes
  for (int n = 1; n <= 5; ++n) EXPECT_EQ(special(rich, ev, ActivityPages::kDiceThrow, 1), 0);
  EXPECT_EQ(key(rich, 1), 30);
  const int64_t finals = bag.countOf(alice, 4190004);
  EXPECT_EQ(special(rich, ev, ActivityPages::kDiceThrow, 1), 0) << "six more reach the final cell";
  EXPECT_EQ(key(rich, 1), 0) << "back on the start";
  EXPECT_EQ(key(rich, 2), 2) << "the other plan";
  EXPECT_EQ(bag.countOf(alice, 4190004) - finals >= 5, true) << "the final prize";
  EXPECT_EQ(key(rich, 5), 6);
}

}  // namespace
