// The stand-in's dungeons judge what a real server judges: the NPC within
// reach, the level, one run at a time, a claim only of a finished run, a way
// back only from a dungeon, sweeps only of a dungeon cleared before and only
// with well-formed lists; the boss states answer the boss query.
#include <gtest/gtest.h>

#include "support/Probe.h"
#include "support/ServerStopsFirst.h"
#include "tools/gameserver/DungeonRefusals.h"
#include "tools/gameserver/Bag.h"
#include "tools/gameserver/DailyTasks.h"
#include "tools/gameserver/Dungeons.h"
#include "tools/gameserver/ItemShop.h"
#include "tools/gameserver/Privileges.h"
#include "tools/gameserver/Recharge.h"
#include "tools/gameserver/Refusal.h"

namespace {

using core::Value;
using gameserver::Refusal;
Value L(int64_t v) { return Value(static_cast<long long>(v)); }
Value ints(std::initializer_list<int64_t> v) {
  Value a = Value::array();
  for (int64_t n : v) a.push(L(n));
  return a;
}

class DungeonsTest : public ::testing::Test {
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
  static int64_t refusal(nettest::Probe& p, size_t n = 1) {
    return p.refusal(n);
  }
  static int64_t no(Refusal r) { return gameserver::errorNo(r); }
  void talk(nettest::Probe& p, int64_t role) {
    ASSERT_TRUE(server.placeRole(role, 20, 7));
    p.send("trigger_npc", {L(gameserver::Dungeons::kNpc)});
  }
  static constexpr int64_t kNow = 1'767'225'600'000;
  gameserver::GameServer server;
  gameserver::Bag bag{server};
  gameserver::DailyTasks daily{server};
  gameserver::Dungeons dungeons{server, bag};
  int64_t hero = 0, novice = 0;
};

TEST_F(DungeonsTest, TheEntryIsJudgedAndTheRunEndsOnlyAsTheServerSays) {
  nettest::Probe h, n;
  ASSERT_NO_FATAL_FAILURE(h.enter(server, "hero", hero));
  ASSERT_NO_FATAL_FAILURE(n.enter(server, "novice", novice));
  // Out of the NPC's reach.
  ASSERT_TRUE(server.placeRole(hero, 5, 27));
  h.send("trigger_npc", {L(gameserver::Dungeons::kNpc)});
  EXPECT_EQ(refusal(h, 1), no(Refusal::TooFar));
  // Too low for the dungeon.
  ASSERT_NO_FATAL_FAILURE(talk(n, novice));
  ASSERT_EQ(n.await("task_event").get("link").asString(), "1951");
  n.send("task_event", {L(gameserver::Dungeons::kFirstEvent)});
  EXPECT_EQ(refusal(n, 1), no(Refusal::LevelTooLow));
  EXPECT_EQ(server.placeOf(novice)->mapId, 101);

  // Nothing to claim, sweep or leave before a run.
  h.send("submit_day_task", {L(204010), L(1)});
  EXPECT_EQ(refusal(h, 2), no(Refusal::NoSuchTask));
  h.send("leave_map", {});
  EXPECT_EQ(refusal(h, 3), no(Refusal::NoDestination));
  // Forged sweep lists, then a dungeon never cleared.
  h.send("user_sd_material_fb", {L(1), ints({1951, 1952}), ints({1, 1})});
  EXPECT_EQ(refusal(h, 4), no(Refusal::BadCount));
  h.send("user_sd_material_fb", {L(2), ints({1951, 1951}), ints({1, 1})});
  EXPECT_EQ(refusal(h, 5), no(Refusal::BadCount));
  h.send("user_sd_material_fb", {L(1), ints({1951}), ints({0})});
  EXPECT_EQ(refusal(h, 6), no(Refusal::BadCount));
  h.send("user_sd_material_fb", {L(1), ints({1951}), ints({1})});
  EXPECT_EQ(refusal(h, 7), no(Refusal::NotReached));

  // In: the end time is the server's, the entry is counted.
  ASSERT_NO_FATAL_FAILURE(talk(h, hero));
  h.await("task_talk_end");
  h.send("task_event", {L(gameserver::Dungeons::kFirstEvent)});
  const core::NetMessage values = h.await("map_param");
  EXPECT_EQ(values.get("temp_map_id").asInt(), 1951);
  EXPECT_EQ(values.get("values")[1].asInt(), kNow / 1000 + 600);
  ASSERT_TRUE(h.pumpUntil([&] { return server.placeOf(hero)->mapId == 1951; }));
  EXPECT_EQ(dungeons.used(hero, 1951), 1);
  // The run is not done: no claim; the way back leads to the town cell it left.
  h.send("submit_day_task", {L(204010), L(1)});
  EXPECT_EQ(refusal(h, 8), no(Refusal::NotReached));
  h.send("submit_day_task", {L(204010), L(3)});
  EXPECT_EQ(refusal(h, 9), no(Refusal::BadCount));
  h.send("leave_map", {});
  ASSERT_TRUE(h.pumpUntil([&] { return server.placeOf(hero)->mapId == 101; }));
  EXPECT_EQ(server.placeOf(hero)->x, 20);
  EXPECT_EQ(server.placeOf(hero)->y, 7);
  EXPECT_FALSE(dungeons.cleared(hero, 1951));
  // Its monsters left with the run.
  server.withWorld([&](gameserver::World& w) { EXPECT_TRUE(w.mutableMap(1951)->monsters.empty()); });
  h.send("query_fb_task", {});
  const core::NetMessage records = h.await("user_fb_info");
  EXPECT_EQ(records.get("mapids")[1].asInt(), 1951);
  EXPECT_EQ(records.get("times")[1].asInt(), 1);
}

TEST_F(DungeonsTest, ThePersonalBossMapHoldsTheRolesOwnBossesAndItsRecordFollowsTheDay) {
  constexpr int64_t kFirst = 9190101;
  nettest::Probe h, n;
  ASSERT_NO_FATAL_FAILURE(h.enter(server, "hero", hero));
  ASSERT_NO_FATAL_FAILURE(n.enter(server, "novice", novice));
  n.send("enter_personal_boss_map", {L(kFirst)});
  EXPECT_EQ(refusal(n, 1), no(Refusal::LevelTooLow));
  h.send("enter_personal_boss_map", {L(kFirst)});
  ASSERT_TRUE(h.pumpUntil([&] { return server.placeOf(hero)->mapId == gameserver::Dungeons::kPersonalMap; }));
  const auto rec = server.module(hero, gameserver::Dungeons::kPersonalRecord);
  ASSERT_TRUE(rec.has_value());
  EXPECT_EQ(rec->ints.at(0), gameserver::DailyTasks::dayOf(kNow)) << "the day's entry";
  // Only the boss of the role's level and stage stands there.
  std::vector<int64_t> types;
  server.withWorld([&](gameserver::World& w) {
    for (const auto& mo : w.mutableMap(gameserver::Dungeons::kPersonalMap)->monsters) types.push_back(mo.monsterType);
  });
  EXPECT_EQ(types, std::vector<int64_t>{kFirst});
  h.send("enter_personal_boss_map", {L(kFirst)});
  EXPECT_EQ(refusal(h, 1), no(Refusal::TaskRunning));
  h.send("leave_map", {});
  ASSERT_TRUE(h.pumpUntil([&] { return server.placeOf(hero)->mapId == 101; }));
}

// The boss the client names is judged by the server's own list and record.
TEST_F(DungeonsTest, ThePersonalBossEntryJudgesTheBossAskedFor) {
  const int64_t day = gameserver::DailyTasks::dayOf(kNow);
  struct Case {
    const char* what;
    int64_t bossId;
    bool killedToday;
    Refusal expected;
  } cases[] = {
      {"a boss of no personal list", 9190999, false, Refusal::NoSuchPersonalBoss},
      {"a boss of another stage", 9190102, false, Refusal::LevelTooLow},
      {"the role's boss killed today", 9190101, true, Refusal::PersonalBossKilled},
  };
  size_t refusals = 0;
  nettest::Probe h;
  ASSERT_NO_FATAL_FAILURE(h.enter(server, "hero", hero));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    gameserver::ModuleRecord rec;
    rec.ints[0] = day;
    if (c.killedToday) rec.ints[1] = 1;
    server.setModule(hero, gameserver::Dungeons::kPersonalRecord, rec);
    h.send("enter_personal_boss_map", {L(c.bossId)});
    EXPECT_EQ(refusal(h, ++refusals), no(c.expected));
    EXPECT_NE(server.placeOf(hero)->mapId, gameserver::Dungeons::kPersonalMap);
  }
}

TEST_F(DungeonsTest, TheBossQueryAnswersEveryBossAsItStands) {
  nettest::Probe h;
  ASSERT_NO_FATAL_FAILURE(h.enter(server, "hero", hero));
  h.send("query_battle_boss", {});
  const core::NetMessage all = h.await("battle_boss_flush");
  bool found = false;
  for (size_t i = 1; i <= all.get("monsterid").size(); ++i)
    if (all.get("monsterid")[static_cast<int64_t>(i)].asInt() == 1020301) {
      found = true;
      EXPECT_EQ(all.get("time")[static_cast<int64_t>(i)].asInt(), 0);
      EXPECT_EQ(all.get("mapid")[static_cast<int64_t>(i)].asInt(), 102);
    }
  EXPECT_TRUE(found);
}

// Each sender of a sweep pays the price its window shows: the material page's
// first use of the day is free and a later one costs the map's `req_gold`;
// the entry window and the daily list charge every entry the grade row's
// `gold` for the server's day, the first use included.
TEST_F(DungeonsTest, EachSweepSenderPaysThePriceItsWindowShows) {
  using D = gameserver::Dungeons;
  server.addRole("elder", {0, "elder", 11, 200, 1});
  const int64_t elder = server.roles("elder").at(0).id;
  nettest::Probe h;
  ASSERT_NO_FATAL_FAILURE(h.enter(server, "elder", elder));
  // The server's tenth day: the second grade, 30 diamonds an entry.
  server.setClockMillis(kNow + 9 * 86'400'000LL);
  for (int64_t map : {1951, 1952, 1953, 1954, 1955}) dungeons.markCleared(elder, map);
  dungeons.setDiamonds(elder, 1000);
  // The entry items the dungeons past the first take (package 1, the bag).
  bag.put(elder, 1, 20, 5190002, 20);
  struct Case {
    int64_t kind;
    std::vector<int64_t> maps, counts, tasks;
    int64_t price;
    const char* why;
  };
  const Case cases[] = {
      {D::kSweepPage, {1955}, {1}, {204060}, 0, "the page: the day's first use is free"},
      {D::kSweepPage, {1955}, {1}, {204060}, 100, "the page: the next use costs the map's price"},
      {D::kSweepEntry, {1954}, {1}, {204050}, 30, "the entry window: the grade's price from the first use"},
      {D::kSweepList, {1952, 1953}, {2, 1}, {204020, 204040}, 90, "the list: every entry at the grade's price"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    int64_t reward = 0;
    std::vector<int64_t> before;
    Value maps = Value::array(), counts = Value::array();
    for (size_t i = 0; i < c.maps.size(); ++i) {
      reward += dungeons.rewardOf(c.tasks[i], 200)[3] * c.counts[i];
      before.push_back(dungeons.used(elder, c.maps[i]));
      maps.push(L(c.maps[i]));
      counts.push(L(c.counts[i]));
    }
    const int64_t diamonds = dungeons.diamonds(elder);
    h.send("user_sd_material_fb", {L(c.kind), maps, counts});
    ASSERT_TRUE(h.pumpUntil([&] { return dungeons.used(elder, c.maps[0]) == before[0] + c.counts[0]; }));
    EXPECT_EQ(dungeons.diamonds(elder), diamonds - c.price + reward);
  }
  // An entry window's sweep names one dungeon; the page's too.
  h.send("user_sd_material_fb", {L(D::kSweepEntry), ints({1951, 1952}), ints({1, 1})});
  EXPECT_EQ(refusal(h, 1), no(Refusal::BadCount));
  h.send("user_sd_material_fb", {L(D::kSweepPage), ints({1951, 1952}), ints({1, 1})});
  EXPECT_EQ(refusal(h, 2), no(Refusal::BadCount));
  h.send("user_sd_material_fb", {L(4), ints({1951}), ints({1})});
  EXPECT_EQ(refusal(h, 3), no(Refusal::BadCount));
}

}  // namespace

namespace {

// The extra daily entries follow the VIP level the recharges reach, as the
// server's privileges reckon it from the recharge total.
TEST(DungeonVipTest, TheRechargeTotalsVipLevelAddsEntries) {
  gameserver::GameServer server;
  server.setClockMillis(1'767'225'600'000);
  server.start();
  server.addRole("hero", {0, "hero", 11, 60, 1});
  const int64_t hero = server.roles("hero").at(0).id;
  gameserver::Bag bag{server};
  gameserver::ItemShop shop{bag};
  gameserver::Recharge recharge{server, bag, shop};
  gameserver::Privileges privileges{server, recharge, shop};
  gameserver::Dungeons dungeons{server, bag};
  testhost::ServerStopsFirst stopsFirst{server};
  dungeons.vipOf = [&privileges](int64_t roleId) { return privileges.lockedVip(roleId); };
  const gameserver::Dungeons::Dungeon& d = dungeons.dungeons().at(0);
  auto times = [&] {
    int64_t n = 0;
    server.withWorld([&](gameserver::World&) { n = dungeons.timesOf(d, hero); });
    return n;
  };
  EXPECT_EQ(times(), d.times) << "no recharge, no VIP extra";
  ASSERT_TRUE(recharge.credit(hero, "o1", 6, 648));
  int64_t vip = 0;
  server.withWorld([&](gameserver::World&) { vip = privileges.lockedVip(hero); });
  ASSERT_EQ(vip, 4);
  EXPECT_EQ(times(), d.times + 1) << "VIP 4 grants one more material entry";
  // The privilege table's rows: the highest the level reaches decides, and a
  // row naming no value grants one entry.
  core::Value table = core::Value::table();
  table.set(core::Key(int64_t{1}), core::Value::table({{"cailiaofb_times", core::Value(0)}}));
  table.set(core::Key(int64_t{3}), core::Value::table({{"exp_fuben_times", core::Value(2)}}));
  struct Case {
    int64_t vip;
    const char* key;
    int64_t extra;
  };
  for (const Case& c : {Case{0, "cailiaofb_times", 0}, Case{1, "cailiaofb_times", 0}, Case{2, "cailiaofb_times", 0},
                        Case{3, "cailiaofb_times", 1}, Case{3, "exp_fuben_times", 2}, Case{8, "exp_fuben_times", 2}})
    EXPECT_EQ(gameserver::Dungeons::vipExtra(table, c.vip, c.key), c.extra) << c.vip << " " << c.key;
}

}  // namespace

namespace {

// Each NPC offers its own kind: the treasure keeper the treasure hall only,
// the dungeon NPC the material dungeons only; an event the NPC talked to did
// not offer is refused and leads nowhere.
TEST_F(DungeonsTest, EachNpcOffersOnlyItsOwnDungeons) {
  nettest::Probe h;
  ASSERT_NO_FATAL_FAILURE(h.enter(server, "hero", hero));
  auto links = [&](size_t from) {
    std::vector<std::string> out;
    for (size_t i = from; i < h.got.size(); ++i)
      if (h.got[i].name() == "task_event") out.push_back(h.got[i].get("link").asString());
    return out;
  };
  auto talkTo = [&](int64_t npc, int x, int y) {
    EXPECT_TRUE(server.placeRole(hero, x, y));
    const size_t from = h.got.size();
    h.send("trigger_npc", {L(npc)});
    EXPECT_TRUE(h.pumpUntil([&] {
      for (size_t i = from; i < h.got.size(); ++i)
        if (h.got[i].name() == "task_talk_end") return true;
      return false;
    }));
    return links(from);
  };
  const auto material = talkTo(gameserver::Dungeons::kNpc, 20, 7);
  EXPECT_EQ(std::count(material.begin(), material.end(), "44010"), 0);
  EXPECT_EQ(std::count(material.begin(), material.end(), "1951"), 1);
  EXPECT_EQ(talkTo(gameserver::Dungeons::kGuideNpc, 16, 5), material) << "the daily dungeons' guide offers the same";
  EXPECT_EQ(talkTo(gameserver::Dungeons::kTreasureNpc, 14, 5), (std::vector<std::string>{"44010"}));
  // The keeper's talk does not take a material dungeon's event.
  h.send("task_event", {L(gameserver::Dungeons::kFirstEvent)});
  EXPECT_EQ(refusal(h, 1), no(Refusal::NoSuchTask));
  EXPECT_EQ(server.placeOf(hero)->mapId, 101);
}

// The material grade a player picks opens at its reincarnations (the first
// grade at none): a grade the combined level has not reached, or none such,
// is refused with its text.
TEST_F(DungeonsTest, AMaterialGradeIsOpenOnlyToTheLevelItAsks) {
  struct Case {
    int64_t rebirths, allLevel;
    bool open;
  };
  for (const Case& c : std::vector<Case>{{0, 60, true}, {1, 60, false}, {1, 1000, true}, {2, 1999, false},
                                         {2, 2000, true}, {7, 99999, false}})
    EXPECT_EQ(dungeons.gradeOpen(c.rebirths, c.allLevel), c.open) << c.rebirths << " at " << c.allLevel;
  nettest::Probe h;
  ASSERT_NO_FATAL_FAILURE(h.enter(server, "hero", hero));
  auto told = [&](int64_t text) {
    for (const auto& m : h.got)
      if (m.name() == "system_msg" && m.values.at(0).asInt() == text) return true;
    return false;
  };
  h.send("enter_material_fb", {L(1)});
  EXPECT_TRUE(h.pumpUntil([&] { return told(gameserver::dungeonRefusals::kGradeClosed); }));
  h.send("enter_material_fb", {L(0)});
  h.send("query_fb_task", {});
  EXPECT_TRUE(h.pumpUntil([&] {
    for (const auto& m : h.got)
      if (m.name() == "user_fb_info") return true;
    return false;
  }));
  EXPECT_EQ(std::count_if(h.got.begin(), h.got.end(), [](const auto& m) { return m.name() == "system_msg"; }), 1)
      << "the first grade is open to everyone";
}

}  // namespace
