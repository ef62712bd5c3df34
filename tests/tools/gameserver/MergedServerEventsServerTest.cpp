// The stand-in's rules of the merged-server families: each draw decided by
// the server and announced before the record that shows it, the lucky pool's
// winners kept to twenty, the tomb's search, reset and descent judged by its
// shovels and boxes, the recharge groups by their days, and every claim
// refused out of its merge count or days.
#include <gtest/gtest.h>

#include <algorithm>

#include "qvgame/global/model/constData/GameConsts.h"
#include "support/Probe.h"
#include "tools/gameserver/ActivityModules.h"
#include "tools/gameserver/Bag.h"
#include "tools/gameserver/EventFamilies.h"
#include "tools/gameserver/FreshServerEvents.h"
#include "tools/gameserver/ItemShop.h"
#include "tools/gameserver/Purse.h"
#include "tools/gameserver/World.h"
#include "tools/gameserver/MergedServerEvents.h"
#include "tools/gameserver/Records.h"
#include "tools/gameserver/ServerCalendar.h"

namespace {

using core::Value;
using gameserver::ActivityModules;
using gameserver::MergedServerEvents;
using gameserver::ServerCalendar;
namespace MT = GameConsts::MODULE_TYPE;
Value L(int64_t v) { return Value(static_cast<long long>(v)); }
constexpr int64_t kNoon = 1773547200000;  // 2026-03-15 12:00 UTC+8

class MergedServerEventsServerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    server.setClockMillis(kNoon);
    calendar = std::make_unique<ServerCalendar>(server);
    modules = std::make_unique<ActivityModules>(server, *calendar);
    // The families the server runs register their events together, none twice.
    families = std::make_unique<gameserver::EventFamilies>(server, *modules, bag, shop);
    fresh = std::make_unique<gameserver::FreshServerEvents>(server, *modules, bag, shop);
    merged = std::make_unique<MergedServerEvents>(server, *modules, bag, shop, records);
    server.start();
    server.addRole("alice", {0, "alice", 11, 100, 1});
    alice = server.roles("alice").at(0).id;
  }
  void TearDown() override { server.stop(); }
  void merge(int64_t count, const char* date) {
    ServerCalendar::Settings s;
    s.openDate = "today-90";
    s.mergeDate = date;
    s.mergeCount = count;
    std::string error;
    ASSERT_TRUE(calendar->apply(s, error)) << error;
  }
  void set(int64_t type, int64_t key, int64_t v) {
    auto rec = server.module(alice, type).value_or(gameserver::ModuleRecord{});
    rec.ints[key] = v;
    server.setModule(alice, type, rec);
  }
  int64_t get(int64_t type, int64_t key) {
    auto rec = server.module(alice, type);
    return rec && rec->ints.count(key) ? rec->ints.at(key) : 0;
  }
  void settle() {
    auto beats = [&] { return std::count_if(p.got.begin(), p.got.end(), [](const auto& g) { return g.name() == "heart_beat"; }); };
    const auto before = beats();
    p.send("heart_beat", {L(0)});
    ASSERT_TRUE(p.pumpUntil([&] { return beats() > before; }));
  }
  // 0 when the claim's record came back, else the refusal's text id.
  int64_t claim(int64_t event, int64_t moduleId, int64_t index, const std::string& text = "") {
    settle();
    size_t msgs = 0, infos = 0;
    for (const auto& g : p.got) msgs += g.name() == "system_msg", infos += g.name() == "module_info";
    p.send("executeSpecialEvent", {L(event), L(moduleId), L(index), Value(text)});
    int64_t out = -1;
    p.pumpUntil([&] {
      size_t m = 0, i = 0;
      for (const auto& g : p.got) {
        if (g.name() == "system_msg" && ++m > msgs) out = g.values.at(0).asInt();
        if (g.name() == "module_info" && ++i > infos) out = 0;
      }
      return out >= 0;
    });
    return out;
  }
  // Where the last message of a name stands among those received (-1: none).
  int lastAt(const std::string& name) {
    int at = -1;
    for (size_t i = 0; i < p.got.size(); ++i)
      if (p.got[i].name() == name) at = static_cast<int>(i);
    return at;
  }
  gameserver::GameServer server;
  gameserver::Bag bag{server};
  gameserver::ItemShop shop{bag};
  gameserver::Records records{server};
  std::unique_ptr<ServerCalendar> calendar;
  std::unique_ptr<ActivityModules> modules;
  std::unique_ptr<gameserver::EventFamilies> families;
  std::unique_ptr<gameserver::FreshServerEvents> fresh;
  std::unique_ptr<MergedServerEvents> merged;
  nettest::Probe p;
  int64_t alice = 0;
};

TEST_F(MergedServerEventsServerTest, TheLuckyDialDrawsOnlyWithAnEarnedDrawAndAnnouncesItsSlotFirst) {
  ASSERT_NO_FATAL_FAILURE(merge(2, "today"));
  set(MT::MODULE_TYPE_MERGE_SRV_ALL, 9, 149);
  set(MT::MODULE_TYPE_MERGE_SRV_ALL, 14, 2);
  ASSERT_NO_FATAL_FAILURE(p.enter(server, "alice", alice));
  // Index 99 draws, 100 collects, a milestone goes by its row's module_type_id less one.
  EXPECT_EQ(claim(MergedServerEvents::kSecondMergeEvent, 605, 99), ActivityModules::kMsgShort) << "149 yuan earn 2 draws, both used";
  EXPECT_EQ(claim(MergedServerEvents::kSecondMergeEvent, 605, 2), ActivityModules::kMsgShort) << "the milestone of 3 draws, 2 used";
  EXPECT_EQ(claim(MergedServerEvents::kSecondMergeEvent, 605, 1), 0) << "the milestone of 1 draw";
  EXPECT_EQ(claim(MergedServerEvents::kSecondMergeEvent, 605, 1), ActivityModules::kMsgTaken);
  EXPECT_EQ(claim(MergedServerEvents::kSecondMergeEvent, 605, 100), ActivityModules::kMsgTaken) << "nothing drawn to collect";
  set(MT::MODULE_TYPE_MERGE_SRV_ALL, 9, 150);
  EXPECT_EQ(claim(MergedServerEvents::kSecondMergeEvent, 605, 99), 0);
  EXPECT_EQ(get(MT::MODULE_TYPE_MERGE_SRV_ALL, 14), 3);
  ASSERT_GE(lastAt("merge_lucky_dial_result"), 0);
  EXPECT_LT(lastAt("merge_lucky_dial_result"), lastAt("module_info")) << "the slot goes out before the record";
  const int64_t slot = p.got[static_cast<size_t>(lastAt("merge_lucky_dial_result"))].values.at(0).asInt();
  EXPECT_TRUE(slot >= 1 && slot <= 14) << slot;
  EXPECT_EQ(get(MT::MODULE_TYPE_MERGE_SRV_ALL, 16), slot) << "the drawn slot waits for its collect";
  EXPECT_EQ(claim(MergedServerEvents::kSecondMergeEvent, 605, 100), 0);
  EXPECT_EQ(claim(MergedServerEvents::kSecondMergeEvent, 605, 100), ActivityModules::kMsgTaken) << "collected once";
  // Another merge count: the second merge does not run.
  ASSERT_NO_FATAL_FAILURE(merge(3, "today"));
  EXPECT_EQ(claim(MergedServerEvents::kSecondMergeEvent, 605, 1), ActivityModules::kMsgNotOpen);
}

TEST_F(MergedServerEventsServerTest, TheLuckyPoolKeepsTwentyWinnersAndGoesInnerOnItsLuck) {
  ASSERT_NO_FATAL_FAILURE(merge(3, "today"));
  set(MT::MODULE_TYPE_MERGE_THREE_LUCKY_POOL, 1, 30);
  ASSERT_NO_FATAL_FAILURE(p.enter(server, "alice", alice));
  EXPECT_EQ(claim(MergedServerEvents::kHfhdEvent, 705, 2), ActivityModules::kMsgBadReward);
  int inner = 0;
  for (int i = 0; i < 25; ++i) {
    ASSERT_EQ(claim(MergedServerEvents::kHfhdEvent, 705, 1), 0) << i;
    inner += p.got[static_cast<size_t>(lastAt("three_lucky_pool_result"))].values.at(1).asInt() != 0;
  }
  EXPECT_EQ(records.entries(GameConsts::RECORD_TYPE::RECORD_TYPE_LUCKY_POOL).size(), MergedServerEvents::kPoolKept);
  EXPECT_EQ(inner, 2) << "every tenth draw of luck 100 goes to the inner ring";
  EXPECT_EQ(get(MT::MODULE_TYPE_MERGE_THREE_LUCKY_POOL, 2), 25);
  set(MT::MODULE_TYPE_MERGE_THREE_LUCKY_POOL, 2, 30);
  EXPECT_EQ(claim(MergedServerEvents::kHfhdEvent, 705, 1), ActivityModules::kMsgShort) << "no draw left";
}

TEST_F(MergedServerEventsServerTest, TheTombSearchesResetsAndGoesDownByItsShovelsAndBoxes) {
  ASSERT_NO_FATAL_FAILURE(merge(3, "today-7"));
  const int64_t T = MT::MODULE_TYPE_MERGE_THREE_SECOND_WEEK_TREASURE;
  set(T, 12, 15);  // one shovel
  ASSERT_NO_FATAL_FAILURE(p.enter(server, "alice", alice));
  const int64_t E = MergedServerEvents::kHfhd4;
  EXPECT_EQ(claim(E, 807, 3), ActivityModules::kMsgShort) << "the floor's boxes are closed";
  EXPECT_EQ(claim(E, 807, 2), ActivityModules::kMsgShort) << "a reset costs 10 shovels";
  EXPECT_EQ(claim(E, 807, 1), 0);
  EXPECT_EQ(claim(E, 807, 1), ActivityModules::kMsgShort) << "no shovel left";
  set(T, 12, 200);
  EXPECT_EQ(claim(E, 807, 1), 0);
  EXPECT_NE(get(T, 1), 0);
  EXPECT_NE(get(T, 2), 0);
  EXPECT_EQ(claim(E, 807, 1), ActivityModules::kMsgLimit) << "every box is open";
  EXPECT_EQ(claim(E, 807, 3), 0);
  EXPECT_EQ(get(T, 10), 2);
  EXPECT_EQ(get(T, 1), 0) << "the new floor's boxes are closed";
  EXPECT_EQ(claim(E, 807, 2), 0);
  EXPECT_EQ(get(T, 10), 1) << "the reset goes back to floor 1";
  EXPECT_EQ(claim(E, 807, 9), ActivityModules::kMsgBadReward);
  ASSERT_NO_FATAL_FAILURE(merge(3, "today-14"));
  EXPECT_EQ(claim(E, 807, 1), ActivityModules::kMsgNotOpen) << "merge day 15: the week is over";
}

TEST_F(MergedServerEventsServerTest, RechargeGroupsPayReachedDaysOnce) {
  ASSERT_NO_FATAL_FAILURE(merge(3, "today"));
  const int64_t G = MT::MODULE_TYPE_MERGE_THREE_CONTINUE_CHARGE_GIFT;
  set(G, 1, 2);
  ASSERT_NO_FATAL_FAILURE(p.enter(server, "alice", alice));
  const struct {
    int64_t group;
    const char* day;
    int64_t said;
  } cases[] = {{1, "1", 0}, {1, "1", ActivityModules::kMsgTaken}, {1, "2", 0}, {1, "3", ActivityModules::kMsgShort},
               {2, "1", ActivityModules::kMsgShort}, {4, "1", ActivityModules::kMsgBadReward},
               {1, "8", ActivityModules::kMsgBadReward}, {1, "x", ActivityModules::kMsgBadReward}};
  for (const auto& c : cases) EXPECT_EQ(claim(MergedServerEvents::kHfhdEvent, 704, c.group, c.day), c.said) << c.group << "/" << c.day;
  EXPECT_EQ(get(G, 11), 0b11);
}

TEST_F(MergedServerEventsServerTest, GiftsAndRebatesPayWhatTheirRecordsReach) {
  ASSERT_NO_FATAL_FAILURE(merge(3, "today-7"));
  const int64_t G = MT::MODULE_TYPE_MERGE_THREE_SECOND_WEEK_CHARGE_GIFT;
  set(G, 99, gameserver::ServerCalendar::dateOf(kNoon));
  set(G, 10, 250);  // two shares of the 100-yuan row, none of the 300 one
  ASSERT_NO_FATAL_FAILURE(p.enter(server, "alice", alice));
  const int64_t E = MergedServerEvents::kThirdMergeSecondEvent;
  const int64_t H4 = MergedServerEvents::kHfhd4;
  // The recharge gifts go under the merge weeks' gift event, one share at a time.
  EXPECT_EQ(claim(E, 804, 1), ActivityModules::kMsgBadReward);
  EXPECT_EQ(claim(H4, 804, 1), 0);
  EXPECT_EQ(claim(H4, 804, 1), 0);
  EXPECT_EQ(claim(H4, 804, 1), ActivityModules::kMsgShort) << "two shares, both taken";
  EXPECT_EQ(claim(H4, 804, 2), ActivityModules::kMsgShort);
  EXPECT_EQ(claim(H4, 804, 10), ActivityModules::kMsgBadReward) << "key 10 is the day's yuan, not a row";
  set(G, 10, 900);
  EXPECT_EQ(claim(H4, 804, 1), 0);
  EXPECT_EQ(claim(H4, 804, 1), ActivityModules::kMsgLimit) << "the row's limit is 3";
  // Another day: yesterday's yuan and shares are gone.
  server.setClockMillis(kNoon + 86400000);
  EXPECT_EQ(claim(H4, 804, 1), ActivityModules::kMsgShort) << "nothing recharged today";
  EXPECT_EQ(get(G, 1), 0);
  EXPECT_EQ(get(G, 10), 0);
  server.setClockMillis(kNoon);
  const int64_t T = MT::MODULE_TYPE_MERGE_THREE_SECOND_WEEK_CHARGE_TOTAL;
  set(T, 10, 150);
  // The accumulated-recharge gifts are claimed under the merge weeks' gift event, not the week's own.
  EXPECT_EQ(claim(E, 805, 2), ActivityModules::kMsgBadReward);
  EXPECT_EQ(claim(H4, 805, 2), 0) << "row 2 needs 101";
  EXPECT_EQ(claim(H4, 805, 2), ActivityModules::kMsgTaken);
  EXPECT_EQ(claim(H4, 805, 3), ActivityModules::kMsgShort);
  EXPECT_EQ(get(T, 1), 0b10);
  // The third merge's first week is over on day 8.
  EXPECT_EQ(claim(MergedServerEvents::kHfhdEvent, 706, 1), ActivityModules::kMsgNotOpen);
}

TEST_F(MergedServerEventsServerTest, SuperValueGiftsSellEachGroupInOrderWithTheFourthFree) {
  ASSERT_NO_FATAL_FAILURE(merge(2, "today"));
  ASSERT_NO_FATAL_FAILURE(p.enter(server, "alice", alice));
  EXPECT_EQ(claim(MergedServerEvents::kSecondMergeEvent, 609, 1), ActivityModules::kMsgShort) << "no ingots";
  gameserver::Purse purse{shop};
  server.withWorld([&](gameserver::World& w) { purse.setIngots(w, alice, 180); });
  for (int i = 0; i < 3; ++i) EXPECT_EQ(claim(MergedServerEvents::kSecondMergeEvent, 609, 1), 0) << i;
  EXPECT_EQ(purse.ingots(alice), 0) << "30, 60 and 90 ingots";
  EXPECT_EQ(claim(MergedServerEvents::kSecondMergeEvent, 609, 1), 0) << "the fourth is free";
  EXPECT_EQ(claim(MergedServerEvents::kSecondMergeEvent, 609, 1), ActivityModules::kMsgLimit);
  EXPECT_EQ(get(MT::MODULE_TYPE_MERGE_SRV_PER_DAY, 101), 4);
  EXPECT_EQ(claim(MergedServerEvents::kSecondMergeEvent, 609, 3), ActivityModules::kMsgBadReward);
}

}  // namespace

namespace {

// The third week (merged once, merge day 15): the crystal wheel, the rich man, the ladders
// and the luxury continuous recharge, each under its tab's own claim id.
TEST_F(MergedServerEventsServerTest, TheThirdWeeksWheelBoardAndLaddersAreJudgedByTheServer) {
  ASSERT_NO_FATAL_FAILURE(merge(1, "today-14"));
  const int64_t MJ = MT::MODULE_TYPE_SECOND_MERGE_MJ, BOX = MT::MODULE_TYPE_SECOND_MERGE_MJ_TREASURE;
  const int64_t W = MT::MODULE_TYPE_MERGE_THIRD_WEEK_EVENT, RICH = MT::MODULE_TYPE_MERGE_THIRD_WEEK_RICH_MAN;
  const int64_t HFCZ = MergedServerEvents::kHfcz, TWHD = MergedServerEvents::kHefuTwhd, WEEK = MergedServerEvents::kThirdWeekEvent;
  set(MJ, 100, 95);
  ASSERT_NO_FATAL_FAILURE(p.enter(server, "alice", alice));
  ASSERT_NE(get(BOX, 1), 0) << "the wheel's board is laid on entry";

  // A draw of one costs 10 crystals and takes one slot of the server's choice.
  EXPECT_EQ(claim(HFCZ, 6, 1), 0);
  EXPECT_EQ(get(MJ, 100), 85);
  const int64_t bits = get(BOX, 100);
  EXPECT_TRUE(bits != 0 && (bits & (bits - 1)) == 0) << "one slot taken: " << bits;
  // A draw of all wants 100 crystals; with them the thirteen free slots go, their ids announced first.
  EXPECT_EQ(claim(HFCZ, 6, 2), ActivityModules::kMsgShort);
  set(MJ, 100, 120);
  EXPECT_EQ(claim(HFCZ, 6, 2), 0);
  ASSERT_GE(lastAt("mj_treasure_reslut"), 0);
  EXPECT_LT(lastAt("mj_treasure_reslut"), lastAt("module_info")) << "the ids go out before the records";
  EXPECT_EQ(p.got[static_cast<size_t>(lastAt("mj_treasure_reslut"))].values.at(0).size(), 13u);
  EXPECT_EQ(get(BOX, 100), 0) << "every slot taken: the board starts over";
  EXPECT_EQ(get(MJ, 100), 20);
  // Resets: 20 crystals each, three a day.
  EXPECT_EQ(claim(HFCZ, 7, 1), 0);
  EXPECT_EQ(claim(HFCZ, 7, 1), ActivityModules::kMsgShort) << "no crystals left";
  EXPECT_EQ(claim(HFCZ, 7, 3), ActivityModules::kMsgBadReward);
  // The second week's daily gift is over by day 15.
  EXPECT_EQ(claim(HFCZ, 503, 1), ActivityModules::kMsgNotOpen);

  // The rich man: a throw per 6 yuan recharged; the server moves the marker 1 to 6 cells.
  EXPECT_EQ(claim(WEEK, 513, 1), ActivityModules::kMsgShort) << "nothing recharged";
  set(RICH, 4, 12);
  EXPECT_EQ(claim(WEEK, 513, 1), 0);
  EXPECT_EQ(get(RICH, 5), 1);
  EXPECT_TRUE(get(RICH, 1) >= 1 && get(RICH, 1) <= 6) << get(RICH, 1);
  EXPECT_EQ(claim(WEEK, 513, 2), ActivityModules::kMsgBadReward);
  EXPECT_EQ(claim(TWHD, 513, 1), ActivityModules::kMsgBadReward) << "the board is not the ladders' event";

  // The recharge-day gifts: row id i once its days are reached (bit i of key 5).
  set(W, 3, 1);
  EXPECT_EQ(claim(TWHD, 509, 1), 0);
  EXPECT_EQ(claim(TWHD, 509, 1), ActivityModules::kMsgTaken);
  EXPECT_EQ(claim(TWHD, 509, 2), ActivityModules::kMsgShort);
  EXPECT_EQ(get(W, 5), 0b10);
  // The liveness gifts: today's recharge row wants a recharge today.
  EXPECT_EQ(claim(WEEK, 508, 3), ActivityModules::kMsgShort);
  EXPECT_EQ(claim(WEEK, 508, 4), ActivityModules::kMsgBadReward);
  // The multiple recharge: the seven-day reward after seven recharge days.
  EXPECT_EQ(claim(WEEK, 516, 2), ActivityModules::kMsgShort);
  set(W, 3, 7);
  EXPECT_EQ(claim(WEEK, 516, 2), 0);
  EXPECT_EQ(claim(WEEK, 516, 2), ActivityModules::kMsgTaken);
  // The luxury continuous recharge: row id i by its recharge days (bit i of key 2).
  set(MT::MODULE_TYPE_MERGE_CONTINUE_CHARGE, 1, 2);
  EXPECT_EQ(claim(MergedServerEvents::kHhlc, 502, 2), 0);
  EXPECT_EQ(claim(MergedServerEvents::kHhlc, 502, 3), ActivityModules::kMsgShort);
  EXPECT_EQ(get(MT::MODULE_TYPE_MERGE_CONTINUE_CHARGE, 2), 0b100);

  // The value packs: a group's three bought in order at their prices, the fourth free, then no more;
  // the next day the counts start again.
  EXPECT_EQ(claim(WEEK, 510, 1), ActivityModules::kMsgShort) << "no ingots";
  gameserver::Purse purse{shop};
  server.withWorld([&](gameserver::World& w) { purse.setIngots(w, alice, 180); });
  for (int i = 0; i < 3; ++i) EXPECT_EQ(claim(WEEK, 510, 1), 0) << i;
  EXPECT_EQ(purse.ingots(alice), 0) << "30, 60 and 90 ingots";
  EXPECT_EQ(claim(WEEK, 510, 1), 0) << "the fourth is free";
  EXPECT_EQ(claim(WEEK, 510, 1), ActivityModules::kMsgLimit);
  EXPECT_EQ(claim(WEEK, 510, 3), ActivityModules::kMsgBadReward);
  EXPECT_EQ(get(W, 101), 4);
  server.setClockMillis(kNoon + 86400000);
  server.withWorld([&](gameserver::World& w) { purse.setIngots(w, alice, 30); });
  EXPECT_EQ(claim(WEEK, 510, 1), 0) << "a new day's first pack";
  EXPECT_EQ(get(W, 101), 1);
}

}  // namespace
