// The stand-in's dragon hill: its guardians stand on their lands and are
// reported like every boss; the way in asks the hill's level and leads onto
// the hill's map, whose guides lead onto the home or the cross-server lands by
// whether cross-server play runs; the way in on a land leads back to the
// hill's map, and the hill's way home back where the role came from.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "support/Probe.h"
#include "tools/gameserver/Bag.h"
#include "tools/gameserver/DragonHill.h"
#include "tools/gameserver/Dungeons.h"
#include "tools/gameserver/Refusal.h"

namespace {

using gameserver::DragonHill;

class DragonHillServerTest : public ::testing::Test {
 protected:
  // The server thread stops before the features it calls are destroyed.
  void TearDown() override { server.stop(); }
  void SetUp() override {
    server.start();
    server.addRole("hero", {0, "hero", 11, 85, 1});
    server.addRole("page", {0, "page", 11, 20, 1});
    hero = server.roles("hero").at(0).id;
    page = server.roles("page").at(0).id;
    hill.crossOpen = [this] { return cross; };
  }
  int64_t mapOf(int64_t role) { return server.placeOf(role) ? server.placeOf(role)->mapId : 0; }
  gameserver::GameServer server;
  gameserver::Bag bag{server};
  gameserver::Dungeons dungeons{server, bag};
  DragonHill hill{server};
  int64_t hero = 0, page = 0;
  bool cross = false;
};

TEST_F(DragonHillServerTest, TheWayInAsksTheHillsLevelAndTheGuidesLeadOntoTheLandsOfTheFormInForce) {
  using gameserver::Refusal;
  nettest::Probe low;
  ASSERT_NO_FATAL_FAILURE(low.enter(server, "page", page));
  low.send("enterDragonHill", {});
  const auto refused = low.await("system_failed");
  EXPECT_EQ(refused.values.at(0).asInt(), DragonHill::kEnter);
  EXPECT_EQ(refused.values.at(1).asInt(), gameserver::errorNo(Refusal::LevelTooLow));
  EXPECT_EQ(mapOf(page), 101);

  nettest::Probe h;
  ASSERT_NO_FATAL_FAILURE(h.enter(server, "hero", hero));
  ASSERT_TRUE(server.placeRole(hero, 20, 7));
  size_t fails = 0, offers = 0;  // the answers seen so far: each check waits for the next one
  // The way home off the hill is not the hill's.
  h.send("leave_cross_server", {});
  EXPECT_EQ(h.await("system_failed", ++fails).values.at(1).asInt(), gameserver::errorNo(Refusal::NoDestination));
  h.send("enterDragonHill", {});
  ASSERT_TRUE(h.pumpUntil([&] { return mapOf(hero) == DragonHill::kHill; }, 3)) << "onto the hill";
  h.send("enterDragonHill", {});
  EXPECT_EQ(h.await("system_failed", ++fails).values.at(1).asInt(), gameserver::errorNo(Refusal::TaskRunning));

  struct Case {
    const char* what;
    bool cross;
    int64_t guide;
    int land;
  };
  for (const Case& c : {Case{"home form, first land", false, DragonHill::kFirstGuide, DragonHill::kFirstLand},
                        Case{"cross form, third land", true, DragonHill::kFirstGuide + 2, DragonHill::kFirstCrossLand + 2}}) {
    SCOPED_TRACE(c.what);
    cross = c.cross;
    ASSERT_TRUE(server.placeRole(hero, 30, 4));
    // A guide out of talking reach offers nothing.
    h.send("trigger_npc", {core::Value(static_cast<long long>(DragonHill::kFirstGuide + 3))});
    EXPECT_EQ(h.await("system_failed", ++fails).values.at(1).asInt(), gameserver::errorNo(Refusal::TooFar));
    // The guides stand in a row on the hill's top line (NpcData).
    ASSERT_TRUE(server.placeRole(hero, 34 + 4 * static_cast<int>(c.guide - DragonHill::kFirstGuide), 4));
    h.send("trigger_npc", {core::Value(static_cast<long long>(c.guide))});
    const auto offer = h.await("task_event", ++offers);
    EXPECT_EQ(offer.values.at(0).asInt(), c.guide);
    h.send("task_event", {core::Value(static_cast<long long>(DragonHill::kLandEvent))});
    ASSERT_TRUE(h.pumpUntil([&] { return mapOf(hero) == c.land; }, 3)) << "onto the land";
    h.send("enterDragonHill", {});
    ASSERT_TRUE(h.pumpUntil([&] { return mapOf(hero) == DragonHill::kHill; }, 3)) << "back on the hill";
  }

  h.send("leave_cross_server", {});
  ASSERT_TRUE(h.pumpUntil([&] { return mapOf(hero) == 101; }, 3)) << "back to the town";
  EXPECT_EQ(server.placeOf(hero)->x, 20);
}

TEST_F(DragonHillServerTest, TheGuardiansAreReportedStandingWithTheOtherBosses) {
  nettest::Probe h;
  ASSERT_NO_FATAL_FAILURE(h.enter(server, "hero", hero));
  h.send("query_battle_boss", {});
  const auto flush = h.await("battle_boss_flush");
  std::vector<int64_t> ids, times;
  for (const auto& v : flush.values.at(0).asTable()->items()) ids.push_back(v.asInt());
  for (const auto& v : flush.values.at(1).asTable()->items()) times.push_back(v.asInt());
  ASSERT_EQ(ids.size(), times.size());
  for (int64_t guardian : {9142501, 9142504, 9142505, 9142511, 9142515}) {
    auto it = std::find(ids.begin(), ids.end(), guardian);
    ASSERT_NE(it, ids.end()) << guardian;
    EXPECT_EQ(times[static_cast<size_t>(it - ids.begin())], 0) << guardian << " stands";
  }
}

}  // namespace
