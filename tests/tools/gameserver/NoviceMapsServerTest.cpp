// The stand-in's novice maps, heroes and healer judge what a client asks as
// a real server does: the novice characters take a role in only from beside
// them and only by their own way in; the siege tells its defenders killed;
// the healer's hero row refuses without a hero out or at full health (the
// coins kept), and heals a hurt hero for its coins.
#include <gtest/gtest.h>

#include <functional>

#include "support/Probe.h"
#include "tools/gameserver/Bag.h"
#include "tools/gameserver/BossMaps.h"
#include "tools/gameserver/Heroes.h"
#include "tools/gameserver/ItemShop.h"
#include "tools/gameserver/NoviceMaps.h"
#include "tools/gameserver/Refusal.h"
#include "tools/gameserver/SpecialNpcs.h"

namespace {

using core::Value;
using gameserver::NoviceMaps;
using gameserver::Refusal;
using gameserver::SpecialNpcs;
Value L(int64_t v) { return Value(static_cast<long long>(v)); }

class NoviceMapsServerTest : public ::testing::Test {
 protected:
  void TearDown() override { server.stop(); }
  void SetUp() override {
    server.start();
    server.addRole("hero", {0, "hero", 11, 60, 1});
    hero = server.roles("hero").at(0).id;
    special.setHeroes(&heroes);
  }
  int64_t mapOfHero() { return server.placeOf(hero) ? server.placeOf(hero)->mapId : 0; }
  // Beside (x, y), the NPC's talk, then the event chosen: the refusal, 0 once `done` holds, or -1 when neither came.
  int64_t talkAndChoose(nettest::Probe& p, int64_t npc, int x, int y, int64_t event,
                        const std::function<bool()>& done = [] { return false; }) {
    EXPECT_TRUE(server.placeRole(hero, x, y));
    const size_t before = p.seen("task_talk");
    p.send("trigger_npc", {L(npc)});
    EXPECT_TRUE(p.pumpUntil([&] { return p.seen("task_talk") > before; }, 10)) << "NPC " << npc << " did not talk";
    return p.ask("task_event", {L(event)}, done);
  }
  int64_t money() {
    int64_t n = 0;
    server.withWorld([&](gameserver::World& w) { n = w.playerByRole(hero)->money; });
    return n;
  }
  gameserver::GameServer server;
  gameserver::Bag bag{server};
  gameserver::ItemShop shop{bag};
  gameserver::BossMaps bossMaps{server, bag};
  gameserver::SpecialNpcs special{server, bossMaps, bag, shop};
  gameserver::Heroes heroes{server};
  NoviceMaps novice{server};
  int64_t hero = 0;
};

TEST_F(NoviceMapsServerTest, TheNoviceCharactersTakeARoleInOnlyFromBesideThemByTheirWayIn) {
  nettest::Probe h;
  ASSERT_NO_FATAL_FAILURE(h.enter(server, "hero", hero));
  ASSERT_TRUE(server.placeRole(hero, 20, 12));
  EXPECT_EQ(h.ask("trigger_npc", {L(NoviceMaps::kSiegeNpc)}, [] { return false; }), gameserver::errorNo(Refusal::TooFar));
  EXPECT_EQ(talkAndChoose(h, NoviceMaps::kSiegeNpc, 26, 27, 2), gameserver::errorNo(Refusal::NoSuchTask));
  EXPECT_EQ(mapOfHero(), 101);
  EXPECT_EQ(talkAndChoose(h, NoviceMaps::kSiegeNpc, 26, 27, NoviceMaps::kEnterEvent,
                          [&] { return mapOfHero() == NoviceMaps::kSiegeMap; }), 0);
  ASSERT_TRUE(h.pumpUntil([&] { return mapOfHero() == NoviceMaps::kSiegeMap; }, 10));
  EXPECT_EQ(novice.defendersStanding(), 4);
  // Off the siege by leave_map, back to the town.
  h.send("leave_map", {});
  ASSERT_TRUE(h.pumpUntil([&] { return mapOfHero() == 101; }, 10));
  EXPECT_EQ(talkAndChoose(h, NoviceMaps::kTrialNpc, 22, 27, NoviceMaps::kEnterEvent,
                          [&] { return mapOfHero() == NoviceMaps::kTrialMap; }), 0);
  ASSERT_TRUE(h.pumpUntil([&] { return mapOfHero() == NoviceMaps::kTrialMap; }, 10));
  EXPECT_TRUE(novice.bossStands());
}

TEST_F(NoviceMapsServerTest, TheHealersHeroRowHealsOnlyAHurtHeroOutForItsCoins) {
  nettest::Probe h;
  ASSERT_NO_FATAL_FAILURE(h.enter(server, "hero", hero));
  server.withWorld([&](gameserver::World& w) { w.mutablePlayerByRole(hero)->money = 120000; });
  constexpr int64_t kHeroRow = 3;
  EXPECT_EQ(talkAndChoose(h, SpecialNpcs::kHealerNpc, 17, 25, kHeroRow), gameserver::errorNo(Refusal::HeroNotOut));
  heroes.putOut(hero, 10, 400, 400);
  ASSERT_TRUE(h.pumpUntil([&] { return h.seen("hero_based_info") > 0; }, 10)) << "the hero was not shown beside its role";
  EXPECT_EQ(talkAndChoose(h, SpecialNpcs::kHealerNpc, 17, 25, kHeroRow), gameserver::errorNo(Refusal::HealthFull));
  EXPECT_EQ(money(), 120000) << "a refusal keeps the coins";
  heroes.putOut(hero, 10, 90, 400);
  EXPECT_EQ(talkAndChoose(h, SpecialNpcs::kHealerNpc, 17, 25, kHeroRow, [&] { return heroes.hp(hero) == 400; }), 0);
  ASSERT_TRUE(h.pumpUntil([&] { return heroes.hp(hero) == 400; }, 10));
  EXPECT_EQ(money(), 120000 - SpecialNpcs::kHealCoins);
  EXPECT_EQ(special.heals(), 1);
}

}  // namespace
