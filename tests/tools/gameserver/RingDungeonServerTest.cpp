// The stand-in's ring dungeon lets a role in once a day: a second entry the
// same day is refused and leaves the role where it stands; the next day the
// way in is open again.
#include <gtest/gtest.h>

#include "support/Probe.h"
#include "tools/gameserver/Bag.h"
#include "tools/gameserver/ItemShop.h"
#include "tools/gameserver/Refusal.h"
#include "tools/gameserver/RingDungeon.h"

namespace {

using core::Value;
using gameserver::Refusal;
using gameserver::RingDungeon;
Value L(int64_t v) { return Value(static_cast<long long>(v)); }

class RingDungeonServerTest : public ::testing::Test {
 protected:
  // The server thread stops before the features it calls are destroyed.
  void TearDown() override { server.stop(); }
  void SetUp() override {
    server.setClockMillis(kNow);
    server.start();
    server.addRole("hero", {0, "hero", 11, 85, 1});
    hero = server.roles("hero").at(0).id;
  }
  int64_t mapOfHero() { return server.placeOf(hero) ? server.placeOf(hero)->mapId : 0; }
  static size_t refusals(nettest::Probe& p, Refusal why) {
    size_t k = 0;
    for (const auto& m : p.got) k += m.name() == "system_failed" && m.values.at(1).asInt() == gameserver::errorNo(why);
    return k;
  }
  // Talks to the ring NPC and takes its way in.
  void tryEnter(nettest::Probe& p) {
    ASSERT_TRUE(server.placeRole(hero, 18, 27));
    auto talks = [&] {
      size_t k = 0;
      for (const auto& m : p.got) k += m.name() == "task_talk";
      return k;
    };
    const size_t before = talks();
    p.send("trigger_npc", {L(RingDungeon::kNpc)});
    ASSERT_TRUE(p.pumpUntil([&] { return talks() > before; }, 3)) << "the NPC did not talk";
    p.send("task_event", {L(RingDungeon::kEnterEvent)});
  }
  static constexpr int64_t kNow = 1'767'225'600'000, kRingMap = 1981;
  gameserver::GameServer server;
  gameserver::Bag bag{server};
  gameserver::ItemShop shop{bag};
  RingDungeon ring{server, bag, shop};
  int64_t hero = 0;
};

TEST_F(RingDungeonServerTest, OneEntryADay) {
  nettest::Probe h;
  ASSERT_NO_FATAL_FAILURE(h.enter(server, "hero", hero));
  ASSERT_NO_FATAL_FAILURE(tryEnter(h));
  ASSERT_TRUE(h.pumpUntil([&] { return mapOfHero() == kRingMap; }, 3)) << "the first entry of the day";
  h.send("leave_ring_fb", {});
  ASSERT_TRUE(h.pumpUntil([&] { return mapOfHero() == 101; }, 3)) << "the way out";

  // The same day: refused, the role stays in the town.
  ASSERT_NO_FATAL_FAILURE(tryEnter(h));
  EXPECT_TRUE(h.pumpUntil([&] { return refusals(h, Refusal::NoAttemptsLeft) == 1; }, 3)) << "no refusal for a second entry";
  EXPECT_EQ(mapOfHero(), 101);

  // The next day the way in is open again.
  server.setClockMillis(kNow + 86'400'000);
  ASSERT_NO_FATAL_FAILURE(tryEnter(h));
  EXPECT_TRUE(h.pumpUntil([&] { return mapOfHero() == kRingMap; }, 3)) << "the next day's entry";
}

// A tenth floor's boxes stand as a chest the player sees; it goes with the floor.
TEST_F(RingDungeonServerTest, ATenthFloorsChestStandsUntilThePlayerGoesOn) {
  nettest::Probe h;
  ASSERT_NO_FATAL_FAILURE(h.enter(server, "hero", hero));
  ASSERT_NO_FATAL_FAILURE(tryEnter(h));
  ASSERT_TRUE(h.pumpUntil([&] { return mapOfHero() == kRingMap; }, 3));
  EXPECT_EQ(ring.chestOf(hero), 0) << "an ordinary floor has its boss, not a chest";
  ring.putOnFloor(hero, 10);
  const int64_t chest = ring.chestOf(hero);
  ASSERT_NE(chest, 0);
  auto seen = [&](const char* name) {
    for (const auto& m : h.got)
      if (m.name() == name && m.values.at(0).asInt() == chest) return true;
    return false;
  };
  ASSERT_TRUE(h.pumpUntil([&] { return seen("mapinteractive_in_view"); }, 3)) << "the chest was not shown";
  // The free box first, then the die takes the player on and the chest goes.
  h.send("choose_ring_fb_award", {L(1)});
  h.send("throw_ring_fb_dice", {L(0)});
  ASSERT_TRUE(h.pumpUntil([&] { return ring.floorOf(hero) > 10; }, 3)) << "no throw from the box floor";
  EXPECT_EQ(ring.chestOf(hero), 0);
  EXPECT_TRUE(h.pumpUntil([&] { return seen("mapinteractive_disappear"); }, 3)) << "the chest stayed in view";
}

}  // namespace
