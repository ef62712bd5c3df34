// The stand-in's boss maps judge an entry request as a real server does
// (a boss map, the level, the VIP level, the kill-god level, the star lodge,
// the official level, the map's own VIP level, its days after the merge,
// the spirit-injection total, the tokens, the entry item unless waived, the
// coins, the unbound diamonds, the curse) and take only what the server's table asks;
// the stay ends at the time the server tells, or on leave_map, back where
// the role came from.
#include <gtest/gtest.h>

#include "support/Probe.h"
#include "tools/gameserver/Bag.h"
#include "tools/gameserver/BossMaps.h"
#include "tools/gameserver/Dungeons.h"
#include "tools/gameserver/Purse.h"
#include "tools/gameserver/Refusal.h"
#include "tools/gameserver/Tables.h"

namespace {

using core::Value;
using gameserver::Refusal;
Value L(int64_t v) { return Value(static_cast<long long>(v)); }

class BossMapsTest : public ::testing::Test {
 protected:
  // The server thread stops before the features it calls are destroyed.
  void TearDown() override { server.stop(); }
  void SetUp() override {
    server.setClockMillis(kNow);
    server.start();
    server.addRole("hero", {0, "hero", 11, 85, 1});
    hero = server.roles("hero").at(0).id;
    maps.vipOf = [this](int64_t) { return vip; };
    maps.rebirthsOf = [this](int64_t) { return rebirths; };
    maps.killGodOf = [this](int64_t) { return killGod; };
    maps.lodgeOf = [this](int64_t) { return lodge; };
    maps.officialOf = [this](int64_t) { return official; };
    maps.spiritTotalOf = [this](int64_t) { return spirit; };
    maps.diamondsOf = [this](int64_t) { return diamonds; };
    maps.payDiamonds = [this](gameserver::FeatureContext&, int64_t n) { diamonds -= n; };
  }
  static int64_t refusal(nettest::Probe& p, size_t n) {
    return p.refusal(n);
  }
  int64_t mapOfHero() { return server.placeOf(hero) ? server.placeOf(hero)->mapId : 0; }
  static constexpr int64_t kNow = 1'767'225'600'000;
  gameserver::GameServer server;
  gameserver::Bag bag{server};
  gameserver::Dungeons dungeons{server, bag};
  gameserver::BossMaps maps{server, bag};
  int64_t hero = 0, vip = 0, rebirths = 0, killGod = 0, official = 0, spirit = 0, diamonds = 0;
  std::pair<int64_t, int64_t> lodge{1, 0};
};

TEST_F(BossMapsTest, EntryIsRefusedUntilEveryConditionAndCostIsMet) {
  nettest::Probe h;
  ASSERT_NO_FATAL_FAILURE(h.enter(server, "hero", hero));
  struct Case {
    const char* what;
    int64_t map, vip, rebirths, tokens, curse;
    Refusal why;
    int64_t killGod = 30;
    std::pair<int64_t, int64_t> lodge{9, 99};
    int64_t official = 99;
  };
  const Case cases[] = {
      {"no boss map", 101, 0, 0, 100, 0, Refusal::NoDestination},
      {"the personal bosses' map", 410, 0, 0, 100, 0, Refusal::NoDestination},
      {"a reincarnation map at level 85", 1901, 0, 0, 100, 0, Refusal::LevelTooLow},
      {"a VIP map below its VIP level", 1904, 2, 0, 100, 0, Refusal::VipTooLow},
      {"the VIP map's entry item missing", 1904, 3, 0, 100, 0, Refusal::TooFewMaterials},
      {"fewer tokens than the map asks", 1901, 0, 1, 0, 0, Refusal::TooFewTokens},
      {"the coins the map asks", 1902, 0, 2, 100, 0, Refusal::NotEnoughMoney},
      {"a kill-god map below its kill-god level", 621, 0, 2, 100, 0, Refusal::KillGodTooLow, 9},
      {"a full curse on the cursed land", 621, 0, 2, 100, 100, Refusal::CurseTooHigh},
      {"a star-lodge map before its lodge level", 701, 0, 1, 100, 0, Refusal::StarLodgeTooLow, 30, {1, 9}},
      {"an official-rank map below its rank", 751, 0, 1, 100, 0, Refusal::OfficialTooLow, 30, {9, 99}, 1},
  };
  size_t n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    vip = c.vip;
    rebirths = c.rebirths;
    killGod = c.killGod;
    lodge = c.lodge;
    official = c.official;
    maps.setTokens(hero, c.tokens);
    server.setModule(hero, gameserver::BossMaps::kBindMapRecord, {{{1, c.curse}}, {}});
    h.send("enter_boss_map", {L(c.map)});
    EXPECT_EQ(refusal(h, ++n), gameserver::errorNo(c.why));
    EXPECT_EQ(mapOfHero(), 101);
  }
  EXPECT_EQ(maps.tokens(hero), 100) << "a refused entry takes nothing";

  // The waiver stamp of the VIP map lets the role in without the item.
  vip = 3;
  server.setModule(hero, gameserver::BossMaps::kBindMapRecord, {{{1904, kNow / 1000 + 60}}, {}});
  h.send("enter_boss_map", {L(1904)});
  ASSERT_TRUE(h.pumpUntil([&] { return mapOfHero() == 1904; }, 3));
  // Its VIP boss time starts with the stay.
  ASSERT_TRUE(h.pumpUntil([&] { return server.module(hero, gameserver::BossMaps::kVipBossRecord).has_value(); }, 3));
  EXPECT_EQ(server.module(hero, gameserver::BossMaps::kVipBossRecord)->ints.at(0),
            kNow / 1000 + gameserver::BossMaps::kVipSecs);
  EXPECT_EQ(h.await("boss_map_timeout").values.at(1).asInt(), kNow / 1000 + gameserver::BossMaps::kStaySecs);
  // A VIP time running out before the stay would end ends the stay with it.
  h.send("leave_map", {});
  ASSERT_TRUE(h.pumpUntil([&] { return mapOfHero() == 101; }, 3));
  server.setModule(hero, gameserver::BossMaps::kVipBossRecord, {{{0, kNow / 1000 + 120}}, {}});
  h.send("enter_boss_map", {L(1904)});
  ASSERT_TRUE(h.pumpUntil([&] { return mapOfHero() == 1904; }, 3));
  const auto told = h.await("boss_map_timeout", 2);
  EXPECT_EQ(told.values.at(0).asInt(), 1904);
  EXPECT_EQ(told.values.at(1).asInt(), kNow / 1000 + 120);
}

// The gated maps of the temple NPCs: the red-moon floors take their unbound
// diamonds, the third floor and the dragon land open after the merge, the
// spirit-injection floors ask their total, the back hall its VIP level. A
// refusal takes nothing.
TEST_F(BossMapsTest, TheGatedMapsRefuseUntilTheirGateOpensAndTakeTheirDiamonds) {
  nettest::Probe h;
  ASSERT_NO_FATAL_FAILURE(h.enter(server, "hero", hero));
  struct Case {
    const char* what;
    int64_t map, diamonds, spirit;
    bool merged;
    Refusal why;
  };
  const Case cases[] = {
      {"the first red-moon floor, one diamond short", 1931, 99, 0, true, Refusal::DiamondsShort},
      {"the third red-moon floor before the merge, diamonds enough", 1933, 900, 0, false, Refusal::BossMapBeforeMerge},
      {"the third red-moon floor after the merge, diamonds short", 1933, 299, 0, true, Refusal::DiamondsShort},
      {"the dragon land before the merge", 1934, 0, 0, false, Refusal::BossMapBeforeMerge},
      {"the dragon land after the merge, no token", 1934, 0, 0, true, Refusal::TooFewMaterials},
      {"the second spirit floor below its total", 1935, 0, 29, true, Refusal::SpiritTotalTooLow},
      {"the third spirit floor at the second's total", 1936, 0, 30, true, Refusal::SpiritTotalTooLow},
      {"the back hall below its own VIP level", 1938, 0, 0, true, Refusal::VipTooLow},
  };
  size_t n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    diamonds = c.diamonds;
    spirit = c.spirit;
    server.setMergeDate(c.merged ? 20251231 : 0);
    h.send("enter_boss_map", {L(c.map)});
    EXPECT_EQ(refusal(h, ++n), gameserver::errorNo(c.why));
    EXPECT_EQ(mapOfHero(), 101);
    EXPECT_EQ(diamonds, c.diamonds) << "a refused entry takes nothing";
  }
  // Met, each gate lets the role in; the red moon takes its diamonds once.
  server.setMergeDate(20251231);
  struct Entry {
    int64_t map, spiritTotal, diamondsLeft;
  };
  diamonds = 500;
  size_t stays = 0;
  for (const Entry& e : {Entry{1933, 0, 200}, Entry{1935, 30, 200}, Entry{1936, 60, 200}}) {
    SCOPED_TRACE(e.map);
    spirit = e.spiritTotal;
    h.send("enter_boss_map", {L(e.map)});
    ASSERT_TRUE(h.pumpUntil([&] { return mapOfHero() == e.map; }, 3));
    EXPECT_EQ(h.await("boss_map_timeout", ++stays).values.at(0).asInt(), e.map);
    EXPECT_EQ(diamonds, e.diamondsLeft);
    h.send("leave_map", {});
    ASSERT_TRUE(h.pumpUntil([&] { return mapOfHero() == 101; }, 3));
  }
}

// A star-lodge map's code is a lodge kind and a level within it: a later
// kind opened reaches it whatever its level, the same kind from that level.
TEST(BossMapsLodgeTest, ALaterLodgeOrTheLevelWithinTheKindReachesTheCode) {
  struct Case {
    std::pair<int64_t, int64_t> reached;
    int64_t code;
    bool reaches;
  } cases[] = {{{3, 0}, 20035, true}, {{2, 35}, 20035, true}, {{2, 34}, 20035, false},
               {{1, 99}, 20035, false}, {{1, 10}, 10010, true}, {{1, 0}, 10010, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.reached.first) + "/" + std::to_string(c.reached.second) + " " + std::to_string(c.code));
    EXPECT_EQ(gameserver::BossMaps::lodgeReaches(c.reached, c.code), c.reaches);
  }
}

// The star-lodge and official-rank maps let a role in once it reaches them.
TEST_F(BossMapsTest, TheStarLodgeAndOfficialMapsLetInARoleThatReachesThem) {
  nettest::Probe h;
  ASSERT_NO_FATAL_FAILURE(h.enter(server, "hero", hero));
  rebirths = 1;
  lodge = {1, 10};
  official = 2;
  size_t stays = 0;
  for (int64_t map : {701, 751}) {
    SCOPED_TRACE(map);
    h.send("enter_boss_map", {L(map)});
    ASSERT_TRUE(h.pumpUntil([&] { return mapOfHero() == map; }, 3));
    EXPECT_EQ(h.await("boss_map_timeout", ++stays).values.at(0).asInt(), map);
    h.send("leave_map", {});
    ASSERT_TRUE(h.pumpUntil([&] { return mapOfHero() == 101; }, 3));
  }
}

TEST_F(BossMapsTest, TheStayEndsAtTheToldTimeOrOnLeavingBackWhereTheRoleCameFrom) {
  nettest::Probe h;
  ASSERT_NO_FATAL_FAILURE(h.enter(server, "hero", hero));
  ASSERT_TRUE(server.placeRole(hero, 20, 7));
  rebirths = 1;
  h.send("enter_boss_map", {L(1901)});
  ASSERT_TRUE(h.pumpUntil([&] { return mapOfHero() == 1901; }, 3));
  const auto told = h.await("boss_map_timeout");
  EXPECT_EQ(told.values.at(0).asInt(), 1901);
  EXPECT_EQ(told.values.at(1).asInt(), kNow / 1000 + gameserver::BossMaps::kStaySecs);
  EXPECT_EQ(maps.tokens(hero), 99) << "the map's token cost, as the server's table gives it";
  EXPECT_FALSE(maps.bossesOn(1901).empty()) << "the listed boss stands on its map";
  h.send("leave_map", {});
  ASSERT_TRUE(h.pumpUntil([&] { return mapOfHero() == 101; }, 3));
  EXPECT_EQ(server.placeOf(hero)->x, 20);

  // Again, and the time runs out.
  h.send("enter_boss_map", {L(1901)});
  ASSERT_TRUE(h.pumpUntil([&] { return mapOfHero() == 1901; }, 3));
  h.await("boss_map_timeout", 2);
  server.setClockMillis(kNow + (gameserver::BossMaps::kStaySecs + 1) * 1000);
  EXPECT_TRUE(h.pumpUntil([&] { return mapOfHero() == 101; }, 3)) << "the time-out";
}

}  // namespace

namespace {

// The cursed land's panel lists the bosses where the boss positions put
// them: each stands on the cell its row names.
TEST_F(BossMapsTest, TheCursedLandsBossesStandWhereTheirPositionsSay) {
  std::string root;
  server.withWorld([&](gameserver::World& w) { root = w.resRoot(); });
  const Value positions = gameserver::tables::read(root + "/config/BossPosition.txt", "BossPosition");
  for (int64_t mapId : {621, 622}) {
    SCOPED_TRACE(mapId);
    const Value row = positions.get(mapId).get(1);
    ASSERT_TRUE(row.isTable());
    bool found = false;
    server.withWorld([&](gameserver::World& w) {
      for (const auto& mo : w.map(static_cast<int>(mapId))->monsters)
        if (mo.monsterType == row.get("monsterId").asInt())
          found = mo.cell.x == row.get("x").asInt() && mo.cell.y == row.get("y").asInt();
    });
    EXPECT_TRUE(found) << "the boss does not stand on its position's cell";
  }
}

}  // namespace

namespace {

// Every floor of the three temples has its bosses standing from the start,
// and the boss query tells them so: the temple page counts them by band.
TEST_F(BossMapsTest, EveryTempleFloorsBossesStandAndTheQueryTellsThem) {
  std::string root;
  server.withWorld([&](gameserver::World& w) { root = w.resRoot(); });
  const Value lists = gameserver::tables::read(root + "/config/BossSuoyinData.txt", "BossSuoyinData");
  std::set<int64_t> temple;
  for (int64_t conf : {400, 500, 900})
    for (int64_t i = 1; i <= 100 && lists.get(conf + i).isTable(); ++i) {
      const Value entry = lists.get(conf + i);
      if (entry.get("bossid").isNil())
        for (size_t k = 1; k <= entry.size(); ++k) temple.insert(entry.get(static_cast<int64_t>(k)).get("bossid").asInt());
      else
        temple.insert(entry.get("bossid").asInt());
    }
  ASSERT_GE(temple.size(), 10u);
  nettest::Probe h;
  ASSERT_NO_FATAL_FAILURE(h.enter(server, "hero", hero));
  h.send("query_battle_boss", {});
  const core::NetMessage all = h.await("battle_boss_flush");
  std::set<int64_t> standing;
  for (size_t i = 1; i <= all.get("monsterid").size(); ++i)
    if (all.get("time")[static_cast<int64_t>(i)].asInt() == 0) standing.insert(all.get("monsterid")[static_cast<int64_t>(i)].asInt());
  for (int64_t boss : temple) EXPECT_TRUE(standing.count(boss)) << boss << " is not told as standing";
}

}  // namespace
