// The stand-in's resource secret realms judge an entry as the server does:
// a realm that exists, the combined level, one realm at a time, and the day's
// two entries (the second only after a recharge that day); the stay ends on
// leave_map or at the end time, back where the role came from.
#include <gtest/gtest.h>

#include "qvgame/global/model/constData/GameConsts.h"
#include "support/Probe.h"
#include "tools/gameserver/DailyTasks.h"
#include "tools/gameserver/DungeonRefusals.h"
#include "tools/gameserver/Recharge.h"
#include "tools/gameserver/Refusal.h"
#include "tools/gameserver/SecretRealms.h"

namespace {

using core::Value;
using gameserver::Refusal;
using gameserver::SecretRealms;
namespace MT = GameConsts::MODULE_TYPE;
Value L(int64_t v) { return Value(static_cast<long long>(v)); }

class SecretRealmsTest : public ::testing::Test {
 protected:
  // The server thread stops before the features it calls are destroyed.
  void TearDown() override { server.stop(); }
  void SetUp() override {
    server.setClockMillis(kNow);
    server.start();
    server.addRole("hero", {0, "hero", 11, 60, 1});
    server.addRole("novice", {0, "novice", 11, 20, 1});
    hero = server.roles("hero").at(0).id;
    novice = server.roles("novice").at(0).id;
  }
  // What the n-th refusal told: its system message (a refusal without a text
  // of its own tells the refusal's text).
  static int64_t told(nettest::Probe& p, size_t n) {
    if (!p.pumpUntil([&] { return p.seen("system_msg") >= n; }, 10)) return 0;
    return p.await("system_msg", n).values.at(0).asInt();
  }
  static int64_t textOf(Refusal why) { return gameserver::dungeonRefusals::textOf(why); }
  int64_t mapOf(int64_t role) { return server.placeOf(role) ? server.placeOf(role)->mapId : 0; }
  int64_t entries(int64_t key) {
    return server.module(hero, MT::MODULE_TYPE_RESOURCE_SECRET).value_or(gameserver::ModuleRecord{}).ints[key];
  }
  void rechargeToday(int64_t nowMs) {
    gameserver::ModuleRecord dep;
    dep.ints[gameserver::Recharge::kDate] = gameserver::dayStamp(nowMs);
    dep.ints[gameserver::Recharge::kToday] = 600;
    server.setModule(hero, MT::MODULE_TYPE_DEPOSIT, dep);
  }
  static constexpr int64_t kNow = 1'767'225'600'000;
  static constexpr int64_t kTown = 101;
  gameserver::GameServer server;
  SecretRealms realms{server};
  int64_t hero = 0, novice = 0;
};

TEST_F(SecretRealmsTest, TheDaysEntriesFollowTheRechargeRule) {
  struct Case {
    int64_t used;
    bool recharged;
    Refusal expected;
  } cases[] = {
      {0, false, Refusal::None},
      {0, true, Refusal::None},
      {1, false, Refusal::SecretRealmNeedsRecharge},
      {1, true, Refusal::None},
      {2, true, Refusal::SecretRealmDone},
      {3, false, Refusal::SecretRealmDone},
  };
  for (const Case& c : cases)
    EXPECT_EQ(SecretRealms::entryRule(c.used, c.recharged), c.expected) << c.used << " " << c.recharged;
}

TEST_F(SecretRealmsTest, AnEntryIsJudgedCountedAndEndsWhereItBegan) {
  ASSERT_EQ(realms.realms().size(), 5u);
  const SecretRealms::Realm& first = *realms.realm(1);
  nettest::Probe h, n;
  ASSERT_NO_FATAL_FAILURE(h.enter(server, "hero", hero));
  ASSERT_NO_FATAL_FAILURE(n.enter(server, "novice", novice));
  ASSERT_TRUE(server.placeRole(hero, 20, 7));

  // No such realm; below the realm's level.
  size_t refusals = 0;
  for (int64_t index : {0, 6}) {
    h.send("enter_resource_secret_area", {L(index)});
    EXPECT_EQ(told(h, ++refusals), gameserver::refusalText(Refusal::NoDestination)) << index;
  }
  n.send("enter_resource_secret_area", {L(1)});
  EXPECT_EQ(told(n, 1), textOf(Refusal::LevelTooLow));
  h.send("enter_resource_secret_area", {L(2)});
  EXPECT_EQ(told(h, ++refusals), textOf(Refusal::LevelTooLow));
  EXPECT_EQ(mapOf(hero), kTown);
  EXPECT_EQ(entries(1), 0);

  // In: the server's end time, the entry counted, the guardian standing for the role.
  h.send("enter_resource_secret_area", {L(1)});
  const core::NetMessage values = h.await("map_param");
  EXPECT_EQ(values.get("temp_map_id").asInt(), first.mapId);
  EXPECT_EQ(values.get("values")[1].asInt(), kNow / 1000 + first.secs);
  EXPECT_EQ(mapOf(hero), first.mapId);
  EXPECT_EQ(entries(1), 1);
  EXPECT_NE(realms.guardianOf(hero), 0);
  // One realm at a time.
  h.send("enter_resource_secret_area", {L(1)});
  EXPECT_EQ(told(h, ++refusals), textOf(Refusal::TaskRunning));
  EXPECT_EQ(entries(1), 1);

  // Out: back on the cell it came from; the guardian goes with the stay.
  h.send("leave_map", {});
  ASSERT_TRUE(h.pumpUntil([&] { return mapOf(hero) == kTown; }, 10));
  EXPECT_EQ(server.placeOf(hero)->x, 20);
  EXPECT_EQ(server.placeOf(hero)->y, 7);
  EXPECT_EQ(realms.guardianOf(hero), 0);

  // The second entry waits for a recharge today; after two, tomorrow.
  h.send("enter_resource_secret_area", {L(1)});
  EXPECT_EQ(told(h, ++refusals), textOf(Refusal::SecretRealmNeedsRecharge));
  rechargeToday(kNow);
  h.send("enter_resource_secret_area", {L(1)});
  ASSERT_TRUE(h.pumpUntil([&] { return mapOf(hero) == first.mapId; }, 10));
  EXPECT_EQ(entries(1), 2);
  h.send("leave_map", {});
  ASSERT_TRUE(h.pumpUntil([&] { return mapOf(hero) == kTown; }, 10));
  h.send("enter_resource_secret_area", {L(1)});
  EXPECT_EQ(told(h, ++refusals), textOf(Refusal::SecretRealmDone));

  // A new day starts the count again; the end time takes the role back.
  const int64_t tomorrow = kNow + 86'400'000;
  server.setClockMillis(tomorrow);
  h.send("enter_resource_secret_area", {L(1)});
  ASSERT_TRUE(h.pumpUntil([&] { return mapOf(hero) == first.mapId; }, 10));
  EXPECT_EQ(entries(1), 1);
  server.setClockMillis(tomorrow + first.secs * 1000);
  EXPECT_TRUE(h.pumpUntil([&] { return mapOf(hero) == kTown; }, 10)) << "the end time did not take the role back";
}

}  // namespace
