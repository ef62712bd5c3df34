// The stand-in's achievement counts of what only the server sees: an accepted
// dungeon entry counts towards the dungeon rows (a refused one does not), and
// the third entry finishes the "enter three dungeons" row and tells it.
#include <gtest/gtest.h>

#include <atomic>

#include "support/Probe.h"
#include "tools/gameserver/Achievements.h"
#include "tools/gameserver/Bag.h"
#include "tools/gameserver/DailyTasks.h"
#include "tools/gameserver/Dungeons.h"
#include "tools/gameserver/ItemShop.h"

namespace {

using core::Value;
using gameserver::Achievements;
Value L(int64_t v) { return Value(static_cast<long long>(v)); }

class AchievementCountsTest : public ::testing::Test {
 protected:
  void TearDown() override { server.stop(); }
  void SetUp() override {
    dungeons.entered = [this](gameserver::World& w, int64_t roleId) { achievements.countDungeonEntry(w, roleId); };
    achievements.friendsOf = [this](int64_t) { return friends.load(); };
    achievements.inGuild = [this](int64_t) { return guild.load(); };
    achievements.stoveLevel = [this](int64_t, int64_t stove) { return stove == 1 ? stove1.load() : 0; };
    server.setClockMillis(kNow);
    server.start();
    server.addRole("hero", {0, "hero", 11, 60, 1});
    server.addRole("novice", {0, "novice", 11, 20, 1});
    hero = server.roles("hero").at(0).id;
    novice = server.roles("novice").at(0).id;
  }
  void enterDungeon(nettest::Probe& p, int64_t role) {
    ASSERT_TRUE(server.placeRole(role, 20, 7));
    p.send("trigger_npc", {L(gameserver::Dungeons::kNpc)});
    p.send("task_event", {L(gameserver::Dungeons::kFirstEvent)});
  }
  static constexpr int64_t kNow = 1'767'225'600'000;
  static constexpr int64_t kThreeDungeons = 19001;
  gameserver::GameServer server;
  gameserver::Bag bag{server};
  gameserver::DailyTasks daily{server};
  gameserver::Dungeons dungeons{server, bag};
  gameserver::ItemShop shop{bag};
  gameserver::Achievements achievements{server, shop};
  int64_t hero = 0, novice = 0;
  std::atomic<int64_t> friends{0}, guild{0}, stove1{0};
};

TEST_F(AchievementCountsTest, AcceptedDungeonEntriesCountAndTheThirdFinishesItsRow) {
  nettest::Probe h, n;
  ASSERT_NO_FATAL_FAILURE(h.enter(server, "hero", hero));
  ASSERT_NO_FATAL_FAILURE(n.enter(server, "novice", novice));
  // Refused (too low): not counted.
  ASSERT_NO_FATAL_FAILURE(enterDungeon(n, novice));
  EXPECT_NE(n.refusal(1), 0);
  EXPECT_EQ(achievements.counted(novice, Achievements::kDungeonEntries), 0);

  ASSERT_NO_FATAL_FAILURE(enterDungeon(h, hero));
  h.await("map_param");
  ASSERT_TRUE(h.pumpUntil([&] { return achievements.counted(hero, Achievements::kDungeonEntries) == 1; }));
  EXPECT_FALSE(achievements.finished(hero, kThreeDungeons));
  server.withWorld([&](gameserver::World& w) {
    achievements.countDungeonEntry(w, hero);
    EXPECT_FALSE(achievements.finished(hero, kThreeDungeons)) << "two entries";
    achievements.countDungeonEntry(w, hero);
  });
  EXPECT_TRUE(achievements.finished(hero, kThreeDungeons));
  ASSERT_TRUE(h.pumpUntil([&] {
    for (size_t i = 1; i <= h.seen("achieve_take_info"); ++i)
      if (h.await("achieve_take_info", i).get("achieve_id").asInt() == kThreeDungeons) return true;
    return false;
  }));
  // Activity entries keep their own count.
  server.withWorld([&](gameserver::World& w) { achievements.countActivityEntry(w, hero); });
  EXPECT_EQ(achievements.counted(hero, Achievements::kActivityEntries), 1);
  EXPECT_EQ(achievements.counted(hero, Achievements::kDungeonEntries), 3);
}

// Each count that moves reaches the role at once as its type's progress, so
// the achievement page follows it without asking again.
TEST_F(AchievementCountsTest, EveryMovedCountIsToldAsItsTypesProgress) {
  nettest::Probe h;
  ASSERT_NO_FATAL_FAILURE(h.enter(server, "hero", hero));
  const size_t before = h.seen("achieve_plan");
  server.withWorld([&](gameserver::World& w) {
    achievements.countDungeonEntry(w, hero);
    achievements.countDungeonEntry(w, hero);
    achievements.countActivityEntry(w, hero);
  });
  struct Case {
    int64_t type, count;
  };
  const Case told[] = {{Achievements::kDungeonEntries, 1}, {Achievements::kDungeonEntries, 2}, {Achievements::kActivityEntries, 1}};
  for (size_t i = 0; i < std::size(told); ++i) {
    const core::NetMessage plan = h.await("achieve_plan", before + i + 1);
    EXPECT_EQ(plan.get("type_id").asInt(), told[i].type) << i;
    EXPECT_EQ(plan.intList("value"), (std::vector<int64_t>{0, told[i].count})) << "the count of sub-type 0, entry " << i;
  }
}

// The friend, guild and stove rows are judged on what those features keep:
// a row is finished once its count is reached, not before.
TEST_F(AchievementCountsTest, FriendGuildAndStoveRowsFollowTheirFeatures) {
  constexpr int64_t kOneFriend = 1001, kJoinGuild = 2001, kStoveTen = 13001;
  stove1 = 9;
  nettest::Probe h;
  ASSERT_NO_FATAL_FAILURE(h.enter(server, "hero", hero));
  ASSERT_TRUE(h.pumpUntil([&] { return h.seen("medal_info") > 0; })) << "the entry's judgement was not sent";
  for (int64_t id : {kOneFriend, kJoinGuild, kStoveTen}) EXPECT_FALSE(achievements.finished(hero, id)) << id;
  friends = 1;
  guild = 1;
  stove1 = 10;
  h.send("query_achieve_info", {});
  for (int64_t id : {kOneFriend, kJoinGuild, kStoveTen})
    EXPECT_TRUE(h.pumpUntil([&] { return achievements.finished(hero, id); })) << id;
}

}  // namespace
