// The stand-in's rules of the first event families: each claim judged by the
// server's calendar, records and tables, paid once, and refused early, late,
// unreached or repeated.
#include <gtest/gtest.h>

#include "qvgame/global/model/constData/GameConsts.h"
#include "support/Probe.h"
#include "tools/gameserver/ActivityModules.h"
#include "tools/gameserver/Bag.h"
#include "tools/gameserver/EventFamilies.h"
#include "tools/gameserver/ItemShop.h"
#include "tools/gameserver/ServerCalendar.h"

namespace {

using core::Value;
using gameserver::ActivityModules;
using gameserver::EventFamilies;
using gameserver::ServerCalendar;
namespace MT = GameConsts::MODULE_TYPE;
Value L(int64_t v) { return Value(static_cast<long long>(v)); }
constexpr int64_t kNoon = 1773547200000;  // 2026-03-15 12:00 UTC+8
constexpr int64_t kDay = 86400000;

class EventFamiliesServerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    server.setClockMillis(kNoon);
    calendar = std::make_unique<ServerCalendar>(server);
    modules = std::make_unique<ActivityModules>(server, *calendar);
    families = std::make_unique<EventFamilies>(server, *modules, bag, shop);
    server.start();
    server.addRole("alice", {0, "alice", 11, 100, 1});
    alice = server.roles("alice").at(0).id;
  }
  void TearDown() override { server.stop(); }
  void dates(const char* open, const char* merge = nullptr) {
    ServerCalendar::Settings s;
    s.openDate = open;
    if (merge) s.mergeDate = merge;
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
  // 0 when the claim's record came back, else the refusal's text id.
  int64_t claim(int64_t event, int64_t moduleId, int64_t index) {
    size_t msgs = 0, infos = 0;
    for (const auto& g : p.got) msgs += g.name() == "system_msg", infos += g.name() == "module_info";
    p.send("executeSpecialEvent", {L(event), L(moduleId), L(index), Value("")});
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
  gameserver::GameServer server;
  gameserver::Bag bag{server};
  gameserver::ItemShop shop{bag};
  std::unique_ptr<ServerCalendar> calendar;
  std::unique_ptr<ActivityModules> modules;
  std::unique_ptr<EventFamilies> families;
  nettest::Probe p;
  int64_t alice = 0;
};

TEST_F(EventFamiliesServerTest, TheTreasureHuntGiftPaysReachedRowsOfTheDaysStageOnce) {
  ASSERT_NO_FATAL_FAILURE(dates("today-2"));
  set(MT::MODULE_TYPE_CHAO_ZHI_XUN_BAO_TIMES, 1, 20);
  ASSERT_NO_FATAL_FAILURE(p.enter(server, "alice", alice));
  const struct {
    int64_t index, said;
  } cases[] = {{1, 0}, {1, ActivityModules::kMsgTaken}, {2, 0}, {3, ActivityModules::kMsgShort},
               {21, ActivityModules::kMsgBadReward}, {99, ActivityModules::kMsgBadReward}};
  for (const auto& c : cases) EXPECT_EQ(claim(EventFamilies::kJrmbEvent, 103, c.index), c.said) << c.index;
  EXPECT_EQ(get(MT::MODULE_TYPE_CHAO_ZHI_XUN_BAO_TIMES, 2), 3);
  EXPECT_GT(bag.countOf(alice, 3190001), 0) << "the rows' rewards were paid";
  // Another family's module id or an unknown event.
  EXPECT_EQ(claim(EventFamilies::kJrmbEvent, 999, 1), ActivityModules::kMsgBadReward);
  EXPECT_EQ(claim(1, 103, 1), ActivityModules::kMsgNoEvent);
  // Day 8: no stage, and the daily goal is not yet on its treasure-hunt days.
  server.setClockMillis(kNoon + 5 * kDay);
  EXPECT_EQ(claim(EventFamilies::kJrmbEvent, 103, 4), ActivityModules::kMsgNotOpen);
  EXPECT_EQ(claim(EventFamilies::kMrmbEvent, 805, 21), ActivityModules::kMsgNotOpen);
}

TEST_F(EventFamiliesServerTest, TheFirstMergePaysItsLoginGiftOnceADayAndItsLadders) {
  ASSERT_NO_FATAL_FAILURE(dates("today-40"));
  ASSERT_NO_FATAL_FAILURE(p.enter(server, "alice", alice));
  EXPECT_EQ(claim(EventFamilies::kHefuEvent, 201, 1), ActivityModules::kMsgNotOpen) << "never merged";
  ASSERT_NO_FATAL_FAILURE(dates("today-40", "today"));
  EXPECT_EQ(claim(EventFamilies::kHefuEvent, 201, 1), 0);
  EXPECT_EQ(claim(EventFamilies::kHefuEvent, 201, 1), ActivityModules::kMsgTaken);
  // The cumulative recharge claims by module_type_id mod 6; 100 yuan reach row 1 only.
  set(MT::MODULE_TYPE_MERGE_SRV_ALL, 9, 100);
  EXPECT_EQ(claim(EventFamilies::kHefuEvent, 205, 2), ActivityModules::kMsgShort);
  EXPECT_EQ(claim(EventFamilies::kHefuEvent, 205, 1), 0);
  EXPECT_EQ(get(MT::MODULE_TYPE_MERGE_SRV_ALL, 10), 2) << "row 1 is bit 1";
  // The next day the login gift waits again; merge day 8 closes it.
  server.setClockMillis(kNoon + kDay);
  EXPECT_EQ(claim(EventFamilies::kHefuEvent, 201, 2), 0);
  server.setClockMillis(kNoon + 7 * kDay);
  EXPECT_EQ(claim(EventFamilies::kHefuEvent, 201, 8), ActivityModules::kMsgNotOpen);
}

TEST_F(EventFamiliesServerTest, TheDragonBoatPaysReachedLivenessRowsOnItsDatesOnly) {
  set(MT::MODULE_TYPE_LIVENESS, 100, 60);
  ASSERT_NO_FATAL_FAILURE(p.enter(server, "alice", alice));
  EXPECT_EQ(claim(EventFamilies::kDragonBoatEvent, 1, 1), ActivityModules::kMsgNotOpen) << "out of season";
  server.setClockMillis(ServerCalendar::midnightOf(20180619) + 3600000);
  EXPECT_EQ(claim(EventFamilies::kDragonBoatEvent, 1, 1), 0);
  EXPECT_EQ(claim(EventFamilies::kDragonBoatEvent, 1, 1), ActivityModules::kMsgTaken);
  EXPECT_EQ(claim(EventFamilies::kDragonBoatEvent, 1, 3), ActivityModules::kMsgShort);
  EXPECT_EQ(claim(EventFamilies::kDragonBoatEvent, 0, 2), ActivityModules::kMsgBadReward) << "a showcase tab's module id";
  server.setClockMillis(ServerCalendar::midnightOf(20180620));
  EXPECT_EQ(claim(EventFamilies::kDragonBoatEvent, 1, 2), ActivityModules::kMsgNotOpen);
}

}  // namespace

namespace {

TEST_F(EventFamiliesServerTest, TheCrossServerLoginGiftOnceADayAndTheDailyRechargeDraws) {
  ServerCalendar::Settings s;
  s.crossDate = "today-1";
  std::string error;
  ASSERT_TRUE(calendar->apply(s, error)) << error;
  set(MT::MODULE_TYPE_DEPOSIT, 2, 2500);  // today: two draws
  ASSERT_NO_FATAL_FAILURE(p.enter(server, "alice", alice));
  EXPECT_EQ(claim(EventFamilies::kCrossEvent, 303, 1), 0);
  EXPECT_EQ(claim(EventFamilies::kCrossEvent, 303, 1), ActivityModules::kMsgTaken);
  EXPECT_EQ(claim(EventFamilies::kCrossEvent, 306, 2), 0);
  EXPECT_EQ(claim(EventFamilies::kCrossEvent, 306, 2), 0);
  EXPECT_EQ(claim(EventFamilies::kCrossEvent, 306, 2), ActivityModules::kMsgShort) << "a third draw from 25 yuan";
  EXPECT_EQ(get(MT::MODULE_TYPE_CROSS_EVENT_2, 6), 2);
  EXPECT_EQ(claim(EventFamilies::kCrossEvent, 302, 1), ActivityModules::kMsgBadReward) << "the wheel draws with its own message";
  // A week after the start the event is over.
  server.setClockMillis(kNoon + 7 * kDay);
  EXPECT_EQ(claim(EventFamilies::kCrossEvent, 303, 1), ActivityModules::kMsgNotOpen);
}

}  // namespace
