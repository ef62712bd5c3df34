// The stand-in's achievements and medals: entry tells every requirement
// type's flags and the medal, a role's level finishes the level rows, kills
// finish the kill rows as they happen; a claim pays only a finished,
// unclaimed achievement once, a medal level wants its points and its
// chapter. The guide's flags are written only as done flags.
#include <gtest/gtest.h>

#include "qvgame/global/model/constData/GameConsts.h"
#include "support/Probe.h"
#include "tools/gameserver/Achievements.h"
#include "tools/gameserver/Bag.h"
#include "tools/gameserver/ItemShop.h"

namespace {

using core::Value;
namespace MT = GameConsts::MODULE_TYPE;
Value L(int64_t v) { return Value(static_cast<long long>(v)); }
Value list(std::vector<int64_t> v) {
  Value out = Value::array();
  for (int64_t x : v) out.push(L(x));
  return out;
}

class AchievementsServerTest : public ::testing::Test {
 protected:
  void TearDown() override { server.stop(); }
  void SetUp() override {
    server.start();
    server.addRole("alice", {0, "alice", 11, 25, 1});
    alice = server.roles("alice").at(0).id;
  }
  gameserver::GameServer server;
  gameserver::Bag bag{server};
  gameserver::ItemShop shop{bag};
  gameserver::Achievements achievements{server, shop};
  nettest::Probe probe;
  int64_t alice = 0;
};

TEST_F(AchievementsServerTest, ClaimsPayFinishedAchievementsOnceAndMedalsWantPointsAndChapters) {
  ASSERT_NO_FATAL_FAILURE(probe.enter(server, "alice", alice));
  // Level 25 finished the level rows 10 and 20 (ids 10001, 10002: bits 1 and 2).
  const core::NetMessage levels = probe.await("achievement_info");
  (void)levels;
  ASSERT_TRUE(probe.pumpUntil([&] {
    for (size_t n = 1; n <= probe.seen("achievement_info"); ++n) {
      const core::NetMessage m = probe.await("achievement_info", n);
      if (m.get("type_id").asInt() == 10) return m.intList("finish_datas") == std::vector<int64_t>{0b110};
    }
    return false;
  }));
  EXPECT_TRUE(achievements.finished(alice, 10002));
  EXPECT_FALSE(achievements.finished(alice, 10003));
  const core::NetMessage medal = probe.await("medal_info");
  EXPECT_EQ(medal.get("score").asInt(), 0);

  // Refused: an unfinished achievement, an empty claim; paid: a finished one, once.
  EXPECT_EQ(probe.ask("take_achieve_award", {list({17001})}, [] { return false; }), 0) << "an unfinished claim";
  EXPECT_EQ(probe.ask("take_achieve_award", {list({})}, [] { return false; }), 0);
  probe.send("take_achieve_award", {list({10001})});
  EXPECT_EQ(probe.await("achievement_awared").get("achieve_id").asInt(), 10001);
  EXPECT_EQ(achievements.score(alice), 10);
  EXPECT_EQ(probe.ask("take_achieve_award", {list({10001})}, [] { return false; }), 1) << "a second claim";
  EXPECT_EQ(achievements.score(alice), 10);

  // Medal 1 costs 10 and no chapter; medal 2 costs 20 and chapter 1 (not finished).
  probe.send("up_medal_level", {});
  ASSERT_TRUE(probe.pumpUntil([&] { return achievements.medalLevel(alice) == 1; }));
  EXPECT_EQ(achievements.score(alice), 0);
  EXPECT_EQ(probe.ask("up_medal_level", {}, [] { return false; }), 2) << "points short";
  achievements.setScore(alice, 100);
  EXPECT_EQ(probe.ask("up_medal_level", {}, [] { return false; }), 4) << "the chapter is not finished";
  EXPECT_EQ(achievements.medalLevel(alice), 1);
  EXPECT_EQ(achievements.score(alice), 100) << "a refusal took points";
}

TEST_F(AchievementsServerTest, TheGuidesFlagsAreStoredOnlyAsDoneFlags) {
  ASSERT_NO_FATAL_FAILURE(probe.enter(server, "alice", alice));
  auto write = [&](int64_t type, std::vector<int64_t> keys, std::vector<int64_t> values) {
    return probe.ask("set_module_data", {L(type), list(keys), list(values), Value::array(), Value::array()},
                     [&] { return false; });
  };
  probe.send("set_module_data", {L(MT::MODULE_TYPE_GUIDE_TAG), list({202}), list({1}), Value::array(), Value::array()});
  ASSERT_TRUE(probe.pumpUntil([&] {
    const auto rec = server.module(alice, MT::MODULE_TYPE_GUIDE_TAG);
    return rec && rec->ints.count(202) && rec->ints.at(202) == 1;
  }));
  EXPECT_EQ(write(MT::MODULE_TYPE_GUIDE_TAG, {202}, {0}), 4) << "a done flag cleared";
  EXPECT_EQ(write(MT::MODULE_TYPE_SYSPUSHTAG, {0}, {1}), 4) << "a row id below 1";
  EXPECT_EQ(write(MT::MODULE_TYPE_GUIDE_TAG, std::vector<int64_t>(17, 5), std::vector<int64_t>(17, 1)), 4) << "too many at once";
  EXPECT_EQ(server.module(alice, MT::MODULE_TYPE_GUIDE_TAG)->ints.at(202), 1);
  // A role kept from before has passed the openings below its level.
  server.addRole("bob", {0, "bob", 11, 50, 1});
  const auto bob = server.module(server.roles("bob").at(0).id, MT::MODULE_TYPE_GUIDE_TAG);
  ASSERT_TRUE(bob.has_value());
  EXPECT_EQ(bob->ints.count(202), 1u) << "the stove opens at 10";
  EXPECT_EQ(bob->ints.count(701), 1u) << "the achievements' bubble of level 40";
  EXPECT_EQ(bob->ints.count(2400), 0u) << "the growth guide is announced only";
  const auto alices = server.module(alice, MT::MODULE_TYPE_GUIDE_TAG);
  EXPECT_EQ(alices->ints.count(701), 0u) << "alice at 25 is below the achievements";
}

}  // namespace
