// The stand-in's experience dungeon judges as a real server does: the NPC's
// reach and dialogue, the difficulty's level, the day's attempts, a clear
// before a sweep, only the highest difficulty swept; a refusal is told in
// words and counts nothing. A clear by killing the wave raises the record and
// leaves its experience waiting, which the NPC's claim gives at the
// multiplier's price from the claim table.
#include <gtest/gtest.h>

#include "support/Probe.h"
#include "tools/gameserver/Bag.h"
#include "tools/gameserver/DailyTasks.h"
#include "tools/gameserver/Dungeons.h"
#include "tools/gameserver/DungeonRefusals.h"
#include "tools/gameserver/ExpDungeon.h"
#include "tools/gameserver/ItemShop.h"
#include "tools/gameserver/Purse.h"
#include "tools/gameserver/Refusal.h"

namespace {

using core::Value;
using gameserver::ExpDungeon;
using gameserver::Refusal;
Value L(int64_t v) { return Value(static_cast<long long>(v)); }

// Drives the dungeon through a probe's messages and compares what the player is told with the
// feature's own state and the stored module record. The features hold references to the server, so
// it is declared before them.
class ExpDungeonTest : public ::testing::Test {
 protected:
  // The server thread stops before the features it calls are destroyed.
  void TearDown() override { server.stop(); }
  void SetUp() override {
    server.setClockMillis(kNow);
    server.start();
    // Level 60 matters to the tests: it is too low for difficulty 3, and the claim test takes a
    // level above 60 as proof of growth.
    server.addRole("hero", {0, "hero", 11, 60, 1});
    hero = server.roles("hero").at(0).id;
  }
  // The texts of the refusals told so far.
  static std::vector<int64_t> texts(const nettest::Probe& p) {
    // Keeps only texts 28000 to 28999, in order of arrival. The tests compare the list's length
    // before and after a request, so unrelated system messages must not enter it.
    std::vector<int64_t> out;
    for (const auto& m : p.got)
      if (m.name() == "system_msg" && m.values.at(0).asInt() / 1000 == 28) out.push_back(m.values.at(0).asInt());
    return out;
  }
  static int64_t textOf(Refusal why) { return gameserver::dungeonRefusals::textOf(why); }
  int64_t mapOfHero() { return server.placeOf(hero) ? server.placeOf(hero)->mapId : 0; }
  int64_t key(int64_t k) { return server.module(hero, ExpDungeon::kRecord).value_or(gameserver::ModuleRecord{}).ints[k]; }
  // The hero must already stand within the NPC's reach, or a refusal comes instead of the dialogue
  // and the wait fails. Only messages after the mark count, so an earlier dialogue's end is not
  // taken for this one's. A failed assertion leaves just this helper, which is why callers wrap it
  // in ASSERT_NO_FATAL_FAILURE.
  void talk(nettest::Probe& h) {
    h.send("trigger_npc", {L(ExpDungeon::kNpc)});
    const size_t before = h.got.size();
    ASSERT_TRUE(h.pumpUntil([&] {
      for (size_t i = before; i < h.got.size(); ++i)
        if (h.got[i].name() == "task_talk_end") return true;
      return false;
    }, 10));
  }
  static constexpr int64_t kNow = 1'767'225'600'000;
  gameserver::GameServer server;
  gameserver::Bag bag{server};
  gameserver::Dungeons dungeons{server, bag};
  ExpDungeon exp{server};
  int64_t hero = 0;
};

TEST_F(ExpDungeonTest, RefusalsAreToldAndCountNothing) {
  nettest::Probe h;
  ASSERT_NO_FATAL_FAILURE(h.enter(server, "hero", hero));
  // Out of reach: no dialogue.
  h.send("trigger_npc", {L(ExpDungeon::kNpc)});
  ASSERT_TRUE(h.pumpUntil([&] { return texts(h).size() == 1; }, 10));
  EXPECT_EQ(texts(h).back(), textOf(Refusal::TooFar));
  // From here the hero is within reach, so the refusals below come from the dungeon's own terms
  // and not from the distance.
  ASSERT_TRUE(server.placeRole(hero, 15, 8));
  // The sweep's index is not a difficulty. With three cleared, index 2 is refused, while index 0
  // is accepted elsewhere and pays for the highest difficulty cleared. The challenge goes for the
  // one after the cleared count, so 2 cleared means difficulty 3.
  struct Case {
    const char* what;
    int64_t cleared, sweepIndex;  // sweepIndex < 0: the challenge
    int64_t level;
    Refusal why;
  } cases[] = {
      {"a sweep before any clear", 0, 0, 60, Refusal::NotReached},
      {"a sweep of another index", 3, 2, 60, Refusal::BadCount},
      {"a challenge above the level", 2, -1, 60, Refusal::LevelTooLow},  // difficulty 3 asks a reincarnation
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    exp.setCleared(hero, c.cleared);
    const size_t told = texts(h).size();
    if (c.sweepIndex >= 0) {
      h.send("user_sao_dang_exp_fb", {L(c.sweepIndex)});
    } else {
      // The challenge is an event of the NPC's dialogue, so the dialogue is opened first.
      ASSERT_NO_FATAL_FAILURE(talk(h));
      h.send("task_event", {L(ExpDungeon::kEvent)});
    }
    ASSERT_TRUE(h.pumpUntil([&] { return texts(h).size() == told + 1; }, 10));
    EXPECT_EQ(texts(h).back(), textOf(c.why));
    EXPECT_EQ(exp.used(hero), 0) << "a refusal counts nothing";
    EXPECT_EQ(mapOfHero(), 101);
  }
  // The day's attempts: two sweeps, then no more.
  exp.setCleared(hero, 1);
  h.send("user_sao_dang_exp_fb", {L(0)});
  h.send("user_sao_dang_exp_fb", {L(0)});
  // Successful sweeps add no refusal text, so exactly one more is expected, from the third
  // request. Had an earlier sweep been refused, the used count checked below would fall short.
  const size_t told = texts(h).size();
  h.send("user_sao_dang_exp_fb", {L(0)});
  ASSERT_TRUE(h.pumpUntil([&] { return texts(h).size() == told + 1; }, 10));
  EXPECT_EQ(texts(h).back(), textOf(Refusal::NoAttemptsLeft));
  // The feature's own count and the stored record are read separately and must agree.
  EXPECT_EQ(exp.used(hero), ExpDungeon::kDailyMax);
  EXPECT_EQ(key(ExpDungeon::kUsedKey), ExpDungeon::kDailyMax);
  EXPECT_EQ(key(ExpDungeon::kClearedKey), 1);
}

TEST_F(ExpDungeonTest, TheWaveClearsTheNextDifficultyAndTheSweepGivesItsExperience) {
  nettest::Probe h;
  ASSERT_NO_FATAL_FAILURE(h.enter(server, "hero", hero));
  ASSERT_TRUE(server.placeRole(hero, 15, 8));
  // With difficulty 1 cleared, the run that follows is played at difficulty 2.
  exp.setCleared(hero, 1);
  ASSERT_NO_FATAL_FAILURE(talk(h));
  h.send("task_event", {L(ExpDungeon::kEvent)});
  ASSERT_TRUE(h.pumpUntil([&] { return mapOfHero() == ExpDungeon::kMap; }, 10));
  // The attempt is counted on entry, before a single monster has fallen.
  EXPECT_EQ(key(ExpDungeon::kUsedKey), 1);
  // A sweep while the run goes on is refused.
  const size_t told = texts(h).size();
  h.send("user_sao_dang_exp_fb", {L(0)});
  ASSERT_TRUE(h.pumpUntil([&] { return texts(h).size() == told + 1; }, 10));
  EXPECT_EQ(texts(h).back(), textOf(Refusal::TaskRunning));
  // The wave falls: difficulty 2 is cleared.
  std::vector<int64_t> wave;
  server.withWorld([&](gameserver::World& w) {
    for (const auto& mo : w.map(ExpDungeon::kMap)->monsters) wave.push_back(mo.actorId);
  });
  ASSERT_EQ(wave.size(), static_cast<size_t>(ExpDungeon::kWaveSize));
  // Plays the kills by hand: each monster is marked dead before the kill watchers hear of it, with
  // the hero as the killer. An ASSERT inside the lambda leaves only the lambda, not the test.
  server.withWorld([&](gameserver::World& w) {
    gameserver::World::Player* p = nullptr;
    for (auto& [c, pl] : w.players())
      if (pl.roleId == hero) p = &pl;
    ASSERT_NE(p, nullptr);
    for (int64_t id : wave) {
      auto [map, mo] = w.findMonster(id);
      ASSERT_NE(mo, nullptr);
      mo->alive = false;
      for (const auto& watch : w.killWatchers) watch(*p, *mo, kNow);
    }
  });
  // The watchers have run by now, so the feature's own state is read at once; the stored record is
  // waited for.
  EXPECT_EQ(exp.cleared(hero), 2);
  ASSERT_TRUE(h.pumpUntil([&] { return key(ExpDungeon::kClearedKey) == 2; }, 10));
  EXPECT_EQ(exp.waiting(hero), exp.clearExp(2)) << "the run's experience waits for the claim";
  EXPECT_EQ(key(ExpDungeon::kWaitingKey), exp.clearExp(2));
  h.send("leave_map", {});
  ASSERT_TRUE(h.pumpUntil([&] { return mapOfHero() == 101; }, 10));
  server.withWorld([&](gameserver::World& w) { EXPECT_TRUE(w.map(ExpDungeon::kMap)->monsters.empty()); });

  // The baseline is taken after the run, whose experience is still waiting unclaimed, so the
  // growth measured below comes from the sweep alone.
  int64_t level = 0, xp = 0;
  server.withWorld([&](gameserver::World& w) {
    level = w.playerByRole(hero)->level;
    xp = w.playerByRole(hero)->exp;
  });
  h.send("user_sao_dang_exp_fb", {L(0)});
  // The run used one attempt and the sweep the second.
  ASSERT_TRUE(h.pumpUntil([&] { return exp.used(hero) == 2; }, 10));
  server.withWorld([&](gameserver::World& w) {
    const auto* p = w.playerByRole(hero);
    // A level gained changes the remaining experience, so the exact sum is only expected when the
    // level stayed the same.
    EXPECT_TRUE(p->level > level || p->exp == xp + exp.clearExp(2)) << "the perfect clear's experience of difficulty 2";
  });
}

// The claim: the client's multiplier picks a row of the claim table (1 free,
// 2 for 5000 diamonds from VIP 1, 3 for 10000 from VIP 4); everything else
// is the server's own. A refusal takes nothing and leaves the experience waiting.
TEST_F(ExpDungeonTest, TheClaimIsPricedByTheServerAndClearsTheWaitingExperience) {
  gameserver::ItemShop shop{bag};
  exp.useShop(shop);
  nettest::Probe h;
  ASSERT_NO_FATAL_FAILURE(h.enter(server, "hero", hero));
  int64_t vip = 0;
  exp.vipOf = [&vip](int64_t) { return vip; };
  // Reads the newest system message of whatever range. The helper for dungeon texts would miss the
  // VIP refusal: 5400000 / 1000 is 5400, not 28.
  const auto lastText = [&]() -> int64_t {
    for (auto it = h.got.rbegin(); it != h.got.rend(); ++it)
      if (it->name() == "system_msg") return it->values.at(0).asInt();
    return 0;
  };
  const auto systemMsgs = [&] {
    size_t n = 0;
    for (const auto& m : h.got) n += m.name() == "system_msg";
    return n;
  };
  // Level and experience are taken together in one visit to the world, so the pair belongs to one
  // moment.
  const auto growth = [&] {
    std::pair<int64_t, int64_t> g;
    server.withWorld([&](gameserver::World& w) { g = {w.playerByRole(hero)->level, w.playerByRole(hero)->exp}; });
    return g;
  };
  const auto ingots = [&] {
    int64_t n = 0;
    server.withWorld([&](gameserver::World&) { n = gameserver::Purse(shop).ingots(hero); });
    return n;
  };
  // Sets the balance rather than adding to it: rows that repeat 99999 still expect exactly 99999
  // afterwards.
  const auto setIngots = [&](int64_t n) {
    server.withWorld([&](gameserver::World& w) { gameserver::Purse(shop).handIngots(w, hero, n); });
  };
  constexpr int64_t kWaiting = 1000;
  // Each row spoils one term and leaves the rest generous or just enough. The limits are tested
  // one step below: VIP 3 where 4 is asked, VIP 0 where 1 is, 4999 diamonds against 5000 and 9999
  // against 10000.
  struct Case {
    const char* what;
    int64_t multi, vip, ingots, waiting;
    bool near;
    int64_t text;
  } cases[] = {
      {"no multiplier 0", 0, 9, 99999, kWaiting, true, gameserver::dungeonRefusals::kBadRequest},
      {"no multiplier 4", 4, 9, 99999, kWaiting, true, gameserver::dungeonRefusals::kBadRequest},
      {"nothing waiting", 1, 9, 99999, 0, true, gameserver::dungeonRefusals::kNothingToClaim},
      {"away from the NPC", 1, 9, 99999, kWaiting, false, gameserver::dungeonRefusals::kTooFar},
      {"three times below VIP 4", 3, 3, 99999, kWaiting, true, 5400000 + gameserver::errorNo(Refusal::VipTooLow)},
      {"twice below VIP 1", 2, 0, 99999, kWaiting, true, 5400000 + gameserver::errorNo(Refusal::VipTooLow)},
      {"twice a diamond short", 2, 1, 4999, kWaiting, true, gameserver::dungeonRefusals::kDiamondsShort},
      {"three times short", 3, 4, 9999, kWaiting, true, gameserver::dungeonRefusals::kDiamondsShort},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(c.near ? server.placeRole(hero, 15, 8) : server.placeRole(hero, 30, 4));
    vip = c.vip;
    setIngots(c.ingots);
    exp.setWaiting(hero, c.waiting);
    const auto before = growth();
    const size_t told = systemMsgs();
    h.send("take_copy_exp", {L(c.multi)});
    ASSERT_TRUE(h.pumpUntil([&] { return systemMsgs() == told + 1; }, 10));
    EXPECT_EQ(lastText(), c.text);
    EXPECT_EQ(ingots(), c.ingots) << "a refusal takes no diamond";
    EXPECT_EQ(exp.waiting(hero), c.waiting);
    EXPECT_EQ(growth(), before);
  }

  // What is left is the balance less the row's price: 6000 - 5000 = 1000 for twice, 10000 - 10000
  // = 0 for three times. The free claim passes with no VIP level and no diamonds.
  struct Claim {
    const char* what;
    int64_t multi, vip, ingots, left;
  } claims[] = {
      {"once, free", 1, 0, 0, 0},
      {"twice, 5000", 2, 1, 6000, 1000},
      {"three times, 10000", 3, 4, 10000, 0},
  };
  ASSERT_TRUE(server.placeRole(hero, 15, 8));
  for (const Claim& c : claims) {
    SCOPED_TRACE(c.what);
    vip = c.vip;
    setIngots(c.ingots);
    exp.setWaiting(hero, kWaiting);
    // Starting from zero, the experience afterwards is the payout itself: 1000, 2000 or 3000 for
    // the three multipliers, unless the hero rises above level 60.
    server.withWorld([&](gameserver::World& w) { w.mutablePlayerByRole(hero)->exp = 0; });
    h.send("take_copy_exp", {L(c.multi)});
    ASSERT_TRUE(h.pumpUntil([&] { return exp.waiting(hero) == 0; }, 10));
    EXPECT_EQ(ingots(), c.left);
    const auto after = growth();
    EXPECT_TRUE(after.first > 60 || after.second == kWaiting * c.multi) << after.second;
    ASSERT_TRUE(h.pumpUntil([&] { return key(ExpDungeon::kWaitingKey) == 0; }, 10)) << "the record is cleared";
  }
  // Claimed once, it is gone.
  const size_t told = systemMsgs();
  // The free multiplier has no VIP level or price to fail, so only the emptied waiting experience
  // can refuse this claim.
  h.send("take_copy_exp", {L(1)});
  ASSERT_TRUE(h.pumpUntil([&] { return systemMsgs() == told + 1; }, 10));
  EXPECT_EQ(lastText(), gameserver::dungeonRefusals::kNothingToClaim);
}

TEST_F(ExpDungeonTest, AVipsPrivilegesAddAttempts) {
  nettest::Probe h;
  ASSERT_NO_FATAL_FAILURE(h.enter(server, "hero", hero));
  int64_t vip = 5;
  // The limit is worked out from the VIP level at each call, so changing the variable takes effect
  // at once: 4 attempts at VIP 5, the plain daily maximum at VIP 0.
  exp.vipOf = [&vip](int64_t) { return vip; };
  EXPECT_EQ(exp.dailyMax(hero), 4);
  vip = 0;
  EXPECT_EQ(exp.dailyMax(hero), ExpDungeon::kDailyMax);
  vip = 5;
  exp.setCleared(hero, 1);
  for (int i = 0; i < 4; ++i) h.send("user_sao_dang_exp_fb", {L(0)});
  ASSERT_TRUE(h.pumpUntil([&] { return exp.used(hero) == 4; }, 10));
  h.send("user_sao_dang_exp_fb", {L(0)});
  // The four sweeps left no refusal, so the first text to arrive answers the fifth request.
  ASSERT_TRUE(h.pumpUntil([&] { return !texts(h).empty(); }, 10));
  EXPECT_EQ(texts(h).back(), textOf(Refusal::NoAttemptsLeft));
  EXPECT_EQ(exp.used(hero), 4);
}

}  // namespace
