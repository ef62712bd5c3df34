// The stand-in's experience bosses judge a challenge and a sweep as a real
// server does: the reincarnations of the level, the day's three challenges,
// the wait after the last one, the tokens of the map, a level cleared before
// for a sweep; the sweep gives the boss's sure drops and counts the day.
#include <gtest/gtest.h>

#include "support/Probe.h"
#include "tools/gameserver/Bag.h"
#include "tools/gameserver/BossMaps.h"
#include "tools/gameserver/DailyTasks.h"
#include "tools/gameserver/DungeonRefusals.h"
#include "tools/gameserver/Dungeons.h"
#include "tools/gameserver/ExpBosses.h"
#include "tools/gameserver/Refusal.h"

namespace {

using core::Value;
using gameserver::ExpBosses;
using gameserver::Refusal;
Value L(int64_t v) { return Value(static_cast<long long>(v)); }

// Each feature is built on references to the members above it, so the declaration order matters:
// server first, then bag, then the boss maps that the experience bosses use. Moving one up would
// hand a constructor an object not built yet.
class ExpBossesTest : public ::testing::Test {
 protected:
  // The server thread stops before the features it calls are destroyed.
  void TearDown() override { server.stop(); }
  void SetUp() override {
    server.setClockMillis(kNow);
    server.start();
    server.addRole("hero", {0, "hero", 11, 85, 1});
    hero = server.roles("hero").at(0).id;
    // The callback reads the fixture's field at call time, so a test changes the hero's
    // reincarnations just by assigning to it.
    maps.rebirthsOf = [this](int64_t) { return rebirths; };
  }
  // The n-th refusal's text, as the player reads it (0 when none came).
  static int64_t refusal(nettest::Probe& p, size_t n) {
    // Counts from the probe's first message, not from the last request, so a caller passes a
    // running number. The division keeps only texts 28000 to 28999; other system messages don't
    // shift the count.
    auto nth = [&]() -> int64_t {
      size_t k = 0;
      for (const auto& m : p.got)
        if (m.name() == "system_msg" && m.values.at(0).asInt() / 1000 == 28 && ++k == n) return m.values.at(0).asInt();
      return 0;
    };
    p.pumpUntil([&] { return nth() != 0; }, 10);
    return nth();
  }
  static int64_t textOf(Refusal why) { return gameserver::dungeonRefusals::textOf(why, true); }
  int64_t mapOfHero() { return server.placeOf(hero) ? server.placeOf(hero)->mapId : 0; }
  // Key 0 holds the day the counts belong to. Stamping it with the day of kNow makes the server
  // take the used count as today's; an older day would void it.
  gameserver::ModuleRecord day(int64_t used, int64_t cleared, int64_t waitUntil) {
    return {{{0, gameserver::DailyTasks::dayOf(kNow)}, {ExpBosses::kUsed, used}, {ExpBosses::kCleared, cleared},
             {ExpBosses::kWaitUntil, waitUntil}},
            {}};
  }
  // Reads a copy, so a missing record or key gives 0 and the lookup adds nothing to the server's
  // record.
  int64_t key(int64_t k) { return server.module(hero, ExpBosses::kRecord).value_or(gameserver::ModuleRecord{}).ints[k]; }
  static constexpr int64_t kNow = 1'767'225'600'000;
  gameserver::GameServer server;
  gameserver::Bag bag{server};
  gameserver::Dungeons dungeons{server, bag};
  gameserver::BossMaps maps{server, bag};
  ExpBosses exp{server, bag, maps};
  int64_t hero = 0, rebirths = 0;
};

TEST_F(ExpBossesTest, ChallengeAndSweepAreRefusedUntilTheirTermsAreMet) {
  nettest::Probe h;
  ASSERT_NO_FATAL_FAILURE(h.enter(server, "hero", hero));
  struct Case {
    const char* what;
    const char* msg;
    int64_t level, used, cleared, waitUntil, rebirths, tokens;
    Refusal why;
  };
  // The clock runs in milliseconds but the wait's end is stored in seconds.
  const int64_t now = kNow / 1000;
  // Each row breaks one term and meets the others, so the expected refusal can have only one
  // cause. In the first, level 1 is cleared, so the challenge aims at level 2, which takes one
  // reincarnation, and the hero has none. The last row has level 2 cleared for the same reason:
  // only the reincarnations are left to refuse it.
  const Case cases[] = {
      {"the next level asks a reincarnation", "enter_personal_exp_boss_map", 0, 0, 1, 0, 0, 100, Refusal::LevelTooLow},
      {"three challenges used", "enter_personal_exp_boss_map", 0, 3, 0, 0, 0, 100, Refusal::NoAttemptsLeft},
      {"the wait not over", "enter_personal_exp_boss_map", 0, 1, 0, now + 30, 0, 100, Refusal::StillWaiting},
      {"no tokens", "enter_personal_exp_boss_map", 0, 0, 0, 0, 0, 0, Refusal::TooFewTokens},
      {"a sweep of a level not cleared", "saodang_personalExpBoss", 2, 0, 1, 0, 1, 100, Refusal::NotReached},
      {"a sweep of level 0", "saodang_personalExpBoss", 0, 0, 1, 0, 1, 100, Refusal::NotReached},
      {"a sweep with the day used up", "saodang_personalExpBoss", 1, 3, 1, 0, 1, 100, Refusal::NoAttemptsLeft},
      {"a sweep of a level above the reincarnations", "saodang_personalExpBoss", 2, 0, 2, 0, 0, 100,
       Refusal::LevelTooLow},
  };
  // Refusals pile up in the probe across the rows, so row n must read the n-th one.
  size_t n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    rebirths = c.rebirths;
    maps.setTokens(hero, c.tokens);
    server.setModule(hero, ExpBosses::kRecord, day(c.used, c.cleared, c.waitUntil));
    // A sweep names its level; a challenge sends nothing, since the server works out the next
    // level itself.
    if (std::string(c.msg) == "saodang_personalExpBoss")
      h.send(c.msg, {L(c.level)});
    else
      h.send(c.msg, {});
    EXPECT_EQ(refusal(h, ++n), textOf(c.why));
    // A refusal that never came also reads as 0, so a reason without a text would match silence
    // above.
    EXPECT_NE(textOf(c.why), 0) << "every refusal here has words";
    EXPECT_EQ(mapOfHero(), 101);
    EXPECT_EQ(key(ExpBosses::kUsed), c.used) << "a refusal counts nothing";
  }
  EXPECT_EQ(maps.tokens(hero), 100) << "a refusal takes no tokens";
}

TEST_F(ExpBossesTest, TheChallengeTakesTheNextLevelAndASweepGivesItsDrops) {
  nettest::Probe h;
  ASSERT_NO_FATAL_FAILURE(h.enter(server, "hero", hero));
  // A record of another day starts the day again but keeps the levels cleared.
  server.setModule(hero, ExpBosses::kRecord, {{{0, 1}, {ExpBosses::kUsed, 3}, {ExpBosses::kCleared, 1}}, {}});
  // Level 1 is cleared, so the challenge goes for level 2, which asks for this one reincarnation.
  rebirths = 1;
  h.send("enter_personal_exp_boss_map", {});
  ASSERT_TRUE(h.pumpUntil([&] { return mapOfHero() == ExpBosses::kMap; }, 10));
  // The stored 3 belonged to another day: it is dropped first, then this challenge counts as 1.
  EXPECT_EQ(key(ExpBosses::kUsed), 1);
  EXPECT_EQ(key(ExpBosses::kCleared), 1);
  EXPECT_EQ(maps.tokens(hero), 99);
  bool level2 = false;
  server.withWorld([&](gameserver::World& w) {
    for (const auto& mo : w.map(ExpBosses::kMap)->monsters) level2 |= mo.monsterType == exp.bossOf(2);
  });
  EXPECT_TRUE(level2) << "the level above the highest cleared";
  // A sweep while the fight goes on is refused; leaving takes the boss away.
  h.send("saodang_personalExpBoss", {L(1)});
  EXPECT_EQ(refusal(h, 1), textOf(Refusal::TaskRunning));
  h.send("leave_map", {});
  ASSERT_TRUE(h.pumpUntil([&] { return mapOfHero() == 101; }, 10));
  server.withWorld([&](gameserver::World& w) { EXPECT_TRUE(w.map(ExpBosses::kMap)->monsters.empty()); });

  // Taken before the sweep as the expected amounts. The list must not be empty, or the loop below
  // would check nothing.
  const auto gains = exp.sweepGains(1);
  ASSERT_FALSE(gains.empty()) << "the boss's sure drops";
  h.send("saodang_personalExpBoss", {L(1)});
  // One challenge and one sweep share the same daily count.
  ASSERT_TRUE(h.pumpUntil([&] { return key(ExpBosses::kUsed) == 2; }, 10));
  for (const auto& [item, count] : gains) EXPECT_EQ(bag.countOf(hero, item), count) << item;
  // The test never moves the clock, so the wait's end can be compared exactly.
  EXPECT_EQ(key(ExpBosses::kWaitUntil), kNow / 1000 + ExpBosses::kWaitSecs);
  EXPECT_EQ(maps.tokens(hero), 98);
  EXPECT_EQ(mapOfHero(), 101);
}

}  // namespace
