// The stand-in's castle siege judges the war as a real server does: its
// teleport only while the war runs; the throne only for a guild's member and
// never for the guild that holds it; the holder at the end becomes the royal
// guild, one more term when it held the castle before; the next war follows
// the activity table's weekdays and hour.
#include <gtest/gtest.h>

#include <optional>

#include "support/Probe.h"
#include "tools/gameserver/Gather.h"
#include "tools/gameserver/Records.h"
#include "tools/gameserver/Refusal.h"
#include "tools/gameserver/Siege.h"

namespace {

using core::Value;
using gameserver::Refusal;
using gameserver::Siege;
Value L(int64_t v) { return Value(static_cast<long long>(v)); }

class SiegeWarServerTest : public ::testing::Test {
 protected:
  // The server thread stops before the features it calls are destroyed.
  void TearDown() override { server.stop(); }
  void SetUp() override {
    server.setClockMillis(kNow);
    server.start();
    server.addRole("hero", {0, "hero", 11, 85, 1});
    hero = server.roles("hero").at(0).id;
  }
  static int64_t refusal(nettest::Probe& p, size_t n) {
    return p.refusal(n);
  }
  // The hero in the palace beside the throne, in a guild (0 none).
  void inPalace(int64_t guild) {
    server.withWorld([&](gameserver::World& w) {
      for (auto& [conn, p] : w.players()) {
        if (p.roleId != hero) continue;
        p.guildId = guild;
        p.guildName = guild ? "聚义厅" : "";
        if (p.mapId != Siege::kPalaceMap)
          w.enter(conn, p.roleId, p.moveValue, Siege::kPalaceMap, p.instanceId + 1, gameserver::World::Cell{10, 14}, p.send);
        break;
      }
    });
  }
  // A capture from start to end of its gather.
  void capture(nettest::Probe& h, int64_t guild) {
    inPalace(guild);
    const size_t began = h.got.size();
    h.send("active_mapinteractive", {L(siege.throneId())});
    ASSERT_TRUE(h.pumpUntil([&] {
      for (size_t i = began; i < h.got.size(); ++i)
        if (h.got[i].name() == "mapinteractive_active") return true;
      return false;
    }, 10)) << "the gather did not begin";
    server.setClockMillis(server.clockMillis() + gameserver::Gather::kGatherMs + 100);
    ASSERT_TRUE(h.pumpUntil([&] { return siege.holder() == guild; }, 3));
  }
  static constexpr int64_t kNow = 1'767'225'600'000;  // Thursday 2026-01-01 08:00 UTC+8: no war today
  gameserver::GameServer server;
  gameserver::Records records{server};
  Siege siege{server, records};
  int64_t hero = 0;
};

TEST_F(SiegeWarServerTest, TheTeleportAndTheThroneAreRefusedOutsideTheirTerms) {
  nettest::Probe h;
  ASSERT_NO_FATAL_FAILURE(h.enter(server, "hero", hero));
  h.send("teleport_event", {L(Siege::kTeleport)});
  EXPECT_EQ(refusal(h, 1), gameserver::errorNo(Refusal::ActivityClosed)) << "no war, no way in";
  EXPECT_NE(server.placeOf(hero)->mapId, Siege::kCityMap);

  ASSERT_TRUE(siege.startNow(600));
  h.send("teleport_event", {L(Siege::kTeleport)});
  ASSERT_TRUE(h.pumpUntil([&] { return server.placeOf(hero)->mapId == Siege::kCityMap; }, 10));
  h.await("map_param");

  struct Case {
    const char* what;
    int64_t guild;
    Refusal why;
  };
  const Case cases[] = {{"without a guild", 0, Refusal::ThroneNoGuild}};
  size_t n = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    inPalace(c.guild);
    h.send("active_mapinteractive", {L(siege.throneId())});
    EXPECT_EQ(refusal(h, ++n), gameserver::errorNo(c.why));
    EXPECT_EQ(siege.holder(), 0);
  }
  ASSERT_NO_FATAL_FAILURE(capture(h, 5));
  h.send("active_mapinteractive", {L(siege.throneId())});
  EXPECT_EQ(refusal(h, ++n), gameserver::errorNo(Refusal::ThroneHeld)) << "the holder's own guild";
  EXPECT_EQ(siege.holder(), 5);
}

TEST_F(SiegeWarServerTest, TheHolderAtTheEndRulesAndServesAnotherTermWhenItHoldsAgain) {
  nettest::Probe h;
  ASSERT_NO_FATAL_FAILURE(h.enter(server, "hero", hero));
  EXPECT_EQ(siege.terms(), 2) << "the scripted royal guild's terms";
  for (int64_t term : {1, 2}) {
    SCOPED_TRACE(term);
    ASSERT_TRUE(siege.startNow(600));
    ASSERT_NO_FATAL_FAILURE(capture(h, 5));
    siege.endNow();
    EXPECT_FALSE(siege.running());
    EXPECT_EQ(siege.royalGuild(), 5);
    EXPECT_EQ(siege.lord(), hero) << "without the guilds the capturer is the lord";
    EXPECT_EQ(siege.terms(), term);
  }
  // A war ended without a holder leaves the castle as it was.
  ASSERT_TRUE(siege.startNow(600));
  siege.endNow();
  EXPECT_EQ(siege.royalGuild(), 5);
  EXPECT_EQ(siege.terms(), 2);
  // The castle's record names the next war: Saturday 2026-01-03 20:00 UTC+8.
  // The record and the teleport's answer come in messages of their own: wait for the record itself.
  auto nextStart = [&] {
    int64_t seen = 0;
    for (const auto& m : h.got) {
      if (m.name() != "systemdata_info" || m.values.at(0).asInt() != Siege::kKingWorld) continue;
      const Value keys = m.values.at(1), vals = m.values.at(2);
      for (size_t i = 1; i <= keys.size(); ++i)
        if (keys.get(static_cast<int64_t>(i)).asInt() == Siege::kKeyNextStart) seen = vals.get(static_cast<int64_t>(i)).asInt();
    }
    return seen;
  };
  h.send("teleport_event", {L(Siege::kTeleport)});
  EXPECT_TRUE(h.pumpUntil([&] { return nextStart() == 1767441600; }, 5)) << "the next start after the war: " << nextStart();
}

// The palace's teleporter at the royal city's gate takes a player on into
// the palace only while the war runs, once the statue is down, within reach,
// and for his price, which the server takes from its own balance.
class PalaceTeleporterServerTest : public SiegeWarServerTest {
 protected:
  // The hero in the royal city at a cell.
  void inCity(gameserver::World::Cell at) {
    server.withWorld([&](gameserver::World& w) {
      for (auto& [conn, p] : w.players())
        if (p.roleId == hero) {
          w.enter(conn, p.roleId, p.moveValue, Siege::kCityMap, p.instanceId + 1, at, p.send);
          break;
        }
    });
  }
  // The statue's fall as its kill reports it.
  void statueFalls() {
    server.withWorld([&](gameserver::World& w) {
      gameserver::World::Player* p = w.mutablePlayerByRole(hero);
      const gameserver::World::Map* city = w.map(static_cast<int>(Siege::kCityMap));
      ASSERT_TRUE(p && city);
      std::optional<gameserver::World::Monster> statue;
      for (const auto& m : city->monsters)
        if (m.actorId == siege.statueActor()) statue = m;
      ASSERT_TRUE(statue.has_value());
      for (auto& watch : w.killWatchers) watch(*p, *statue, 0);
    });
  }
  // A talk with the teleporter and its one offer taken: the refusal's number, 0 once in the palace.
  int64_t enter(nettest::Probe& h) {
    h.send("trigger_npc", {L(Siege::kPalaceNpc)});
    return h.ask("task_event", {L(Siege::kPalaceEvent)}, [&] { return server.placeOf(hero)->mapId == Siege::kPalaceMap; });
  }
  static constexpr gameserver::World::Cell kBesideHim{36, 33};
  int64_t ingots = 150;
};

TEST_F(PalaceTeleporterServerTest, ThePalaceOpensForItsPriceOnceTheStatueIsDown) {
  siege.ingotsOf = [&](int64_t) { return ingots; };
  siege.payIngots = [&](gameserver::FeatureContext&, int64_t n) { ingots -= n; };
  nettest::Probe h;
  ASSERT_NO_FATAL_FAILURE(h.enter(server, "hero", hero));
  inCity(kBesideHim);
  EXPECT_EQ(enter(h), gameserver::errorNo(Refusal::ActivityClosed)) << "no war";

  ASSERT_TRUE(siege.startNow(600));
  inCity(kBesideHim);
  EXPECT_EQ(enter(h), gameserver::errorNo(Refusal::PalaceShut)) << "the statue stands";
  ASSERT_NO_FATAL_FAILURE(statueFalls());
  EXPECT_EQ(enter(h), gameserver::errorNo(Refusal::DiamondsShort)) << "150 of 200 ingots";
  EXPECT_EQ(ingots, 150);
  inCity({10, 10});
  EXPECT_EQ(h.ask("trigger_npc", {L(Siege::kPalaceNpc)}, [] { return false; }), gameserver::errorNo(Refusal::TooFar));

  ingots = 300;
  inCity(kBesideHim);
  EXPECT_EQ(enter(h), 0);
  EXPECT_EQ(server.placeOf(hero)->mapId, Siege::kPalaceMap);
  EXPECT_EQ(ingots, 100) << "the price, taken once";
}

TEST_F(PalaceTeleporterServerTest, NobodyPaysWhereTheServerKeepsNoBalance) {
  ingots = 1000;
  nettest::Probe h;
  ASSERT_NO_FATAL_FAILURE(h.enter(server, "hero", hero));
  ASSERT_TRUE(siege.startNow(600));
  ASSERT_NO_FATAL_FAILURE(statueFalls());
  inCity(kBesideHim);
  EXPECT_EQ(enter(h), gameserver::errorNo(Refusal::DiamondsShort));
  EXPECT_EQ(server.placeOf(hero)->mapId, Siege::kCityMap);
}

}  // namespace
