// The stand-in's demon realm: closed, it refuses the way in; open, the first
// floor of the day sends its bosses alive under their monster ids, and its
// guide refuses the way up while the bag holds fewer fireworks than the floor
// asks, whatever the client counts.
#include <gtest/gtest.h>

#include <map>

#include "support/Probe.h"
#include "tools/gameserver/Bag.h"
#include "tools/gameserver/DemonRealm.h"
#include "tools/gameserver/Refusal.h"

namespace {

using core::Value;
using gameserver::DemonRealm;
using gameserver::Refusal;
Value L(int64_t v) { return Value(static_cast<long long>(v)); }

class DemonRealmServerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    server.setClockMillis(kNow);
    server.start();
    server.addRole("hero", {0, "hero", 11, 60, 1});
    hero = server.roles("hero").at(0).id;
  }
  void TearDown() override { server.stop(); }
  // The latest values of a map sent to the hero.
  std::map<int64_t, int64_t> lastValues(const nettest::Probe& p, int64_t map) {
    std::map<int64_t, int64_t> out;
    for (const auto& m : p.got)
      if (m.name() == "map_param" && m.values.at(0).asInt() == map)
        for (size_t k = 1; k <= m.values.at(1).size(); ++k)
          out[m.values.at(1).get(static_cast<int64_t>(k)).asInt()] = m.values.at(2).get(static_cast<int64_t>(k)).asInt();
    return out;
  }
  int64_t mapOfHero() { return server.placeOf(hero) ? server.placeOf(hero)->mapId : 0; }
  // The hero put beside the floor's guide (as if he had walked there).
  void besideTheGuide(int64_t map, int64_t npc) {
    server.withWorld([&](gameserver::World& w) {
      if (const auto* m = w.map(static_cast<int>(map)))
        for (const auto& n : m->npcs)
          if (n.npcType == npc)
            if (auto* p = w.mutablePlayerByRole(hero)) p->cell = n.cell;
    });
  }
  static constexpr int64_t kNow = 1'767'225'600'000;  // 08:00 at the server: outside the realm's hours
  gameserver::GameServer server;
  gameserver::Bag bag{server};
  DemonRealm realm{server, bag};
  int64_t hero = 0;
};

TEST_F(DemonRealmServerTest, TheWayInAndTheWayUpAreJudgedByTheServer) {
  nettest::Probe p;
  ASSERT_NO_FATAL_FAILURE(p.enter(server, "hero", hero));
  EXPECT_EQ(p.ask("teleport_event", {L(DemonRealm::kEntryTeleport)}, [] { return false; }),
            gameserver::errorNo(Refusal::ActivityClosed));

  ASSERT_TRUE(realm.openNow(600));
  const std::vector<int64_t> floors = realm.floors();
  ASSERT_GE(floors.size(), 2u);
  p.send("teleport_event", {L(DemonRealm::kEntryTeleport)});
  ASSERT_TRUE(p.pumpUntil([&] { return mapOfHero() == floors[0] && !lastValues(p, floors[0]).empty(); }));
  auto values = lastValues(p, floors[0]);
  ASSERT_EQ(values.size(), 2u) << "the end and the floor's one boss";
  const int64_t bossType = std::prev(values.end())->first;
  EXPECT_GT(bossType, 100);
  EXPECT_EQ(values[bossType], 0);

  // The guide of the first floor (its row's link text names it) with no firework in the bag.
  int64_t guide = 0;
  server.withWorld([&](gameserver::World& w) {
    if (const auto* m = w.map(static_cast<int>(floors[0])))
      for (const auto& n : m->npcs) guide = n.npcType;
  });
  ASSERT_NE(guide, 0);
  besideTheGuide(floors[0], guide);
  ASSERT_EQ(p.ask("trigger_npc", {L(guide)}, [&] { return p.seen("task_talk_end") > 0; }), 0);
  EXPECT_EQ(p.ask("task_event", {L(1)}, [] { return false; }), gameserver::errorNo(Refusal::NotEnoughFireworks));
  EXPECT_EQ(mapOfHero(), floors[0]);
}

}  // namespace
