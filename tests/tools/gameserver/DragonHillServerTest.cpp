// The stand-in's dragon hill: its guardians stand on their lands and are
// reported like every boss; the way in asks the hill's level, leads onto the
// home or the cross-server hill by whether cross-server play runs, and the
// same request on a land leads back where the role came from.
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

TEST_F(DragonHillServerTest, TheWayInAsksTheHillsLevelAndTheSameRequestLeadsBack) {
  nettest::Probe low;
  ASSERT_NO_FATAL_FAILURE(low.enter(server, "page", page));
  low.send("enterDragonHill", {});
  const auto refused = low.await("system_failed");
  EXPECT_EQ(refused.values.at(0).asInt(), DragonHill::kEnter);
  EXPECT_EQ(refused.values.at(1).asInt(), gameserver::errorNo(gameserver::Refusal::LevelTooLow));
  EXPECT_EQ(mapOf(page), 101);

  nettest::Probe h;
  ASSERT_NO_FATAL_FAILURE(h.enter(server, "hero", hero));
  ASSERT_TRUE(server.placeRole(hero, 20, 7));
  h.send("enterDragonHill", {});
  ASSERT_TRUE(h.pumpUntil([&] { return mapOf(hero) == DragonHill::kFirstLand; }, 3)) << "onto the home hill";
  h.send("enterDragonHill", {});
  ASSERT_TRUE(h.pumpUntil([&] { return mapOf(hero) == 101; }, 3)) << "back to the town";
  EXPECT_EQ(server.placeOf(hero)->x, 20);

  cross = true;
  h.send("enterDragonHill", {});
  ASSERT_TRUE(h.pumpUntil([&] { return mapOf(hero) == DragonHill::kFirstCrossLand; }, 3)) << "onto the cross-server hill";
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
