// The holiday events' rules: module windows from the event's start time of
// day, the time texts, reminder ticks, recharge tiers, pack prices and
// discounts (never a division by zero), claimed bits, the holiday boss's
// state, the holiday group of an item's link, and table texts that are
// filled, never used as formats. The model: the slot list of an
// announcement, lists of unequal length, the owning event of a module, and
// the bounded record lists.
#include <gtest/gtest.h>

#include <map>

#include "core/base/Value.h"
#include "qvgame/Festival/FestivalRules.h"
#include "qvgame/Festival/constData/FestivalConst.h"
#include "qvgame/Festival/model/FestivalModel.h"
#include "support/HeadlessHost.h"

namespace {

using core::Value;
namespace R = game::FestivalRules;
namespace FC = game::FestivalConst;
// Exercises the holiday rules as plain functions, the constants that tie slots and modules to
// pages and badges, and the model that turns an announcement into running events. Times are passed
// in as seconds built from the two constants here, so no result hangs on the real clock. The model
// tests call set_festival_info first, since slots, windows and module owners are derived from it;
// update_festival_info then makes the slots again for a later time. Which modules an event owns
// comes from table rows, not from the announcement.
constexpr int64_t kDay = 86400;
constexpr int64_t kS = 1'767'268'800;  // 2026-01-01 20:00 UTC+8

TEST(FestivalRulesTest, AModuleWindowCountsFromTheEventsStartTimeOfDay) {
  // Start days count from 1, so {3, 2} begins two days after kS and ends two days after that. With
  // an open day of 0 the end stays the event's own.
  const struct {
    int64_t startDay, openDay, start, end;
  } cases[] = {
      {0, 0, kS, kS + 7 * kDay},                   // the event's own window
      {3, 2, kS + 2 * kDay, kS + 4 * kDay},        // 20:00 on day 3 to 20:00 on day 5
      {1, 0, kS, kS + 7 * kDay},
      {6, 5, kS + 5 * kDay, kS + 10 * kDay},       // past the event's end: openness still needs the event
  };
  for (const auto& c : cases) {
    const R::Window w = R::moduleWindow(kS, kS + 7 * kDay, c.startDay, c.openDay);
    EXPECT_EQ(w.start, c.start) << c.startDay << "/" << c.openDay;
    EXPECT_EQ(w.end, c.end) << c.startDay << "/" << c.openDay;
  }
}

TEST(FestivalRulesTest, TheTimeTextTellsTimeLeftTimeToOpeningOrTheEnd) {
  // Seconds are cut off: 90 seconds left read as 1 minute, and the odd 5 seconds of the last case
  // vanish. The flag is true only while the event runs, and at the end second itself it is already
  // false.
  EXPECT_EQ(R::openTimeText(kS, kS + 1000, kS + 1000 - 90),
            std::make_pair(true, std::string("<font color='#00ff00'>剩余0天0时1分结束</font>")));
  EXPECT_EQ(R::openTimeText(kS, kS + 1000, kS + 1000),
            std::make_pair(false, std::string("<font color='#ff0000'>已结束</font>")));
  EXPECT_EQ(R::openTimeText(kS, kS + 9 * kDay, kS - (2 * kDay + 3 * 3600 + 4 * 60 + 5)),
            std::make_pair(false, std::string("<font color='#ff0000'>2天3时4分后开启</font>")));
}

TEST(FestivalRulesTest, AReminderCountsAsTickedUnlessUntickedInThisRunOfTheModule) {
  // The stored value ties the choice to the start time it was made for, so an untick saved for a
  // start 30 days earlier no longer matches and is ignored. A missing value and 0 both read as
  // ticked.
  EXPECT_TRUE(R::tickWanted(std::nullopt, kS));
  EXPECT_TRUE(R::tickWanted(0, kS));
  EXPECT_TRUE(R::tickWanted(R::tickValue(kS, true), kS));
  EXPECT_FALSE(R::tickWanted(R::tickValue(kS, false), kS));
  EXPECT_TRUE(R::tickWanted(R::tickValue(kS - 30 * kDay, false), kS)) << "an untick of an earlier holiday";
}

TEST(FestivalRulesTest, RechargeTiersGiveTheBonusReachedAndTheGapToTheNext) {
  const Value tiers = Value::array({Value::table({{"rmb", 100}, {"rebate", 5}}), Value::table({{"rmb", 500}, {"rebate", 10}})});
  const struct {
    int64_t recharge, extra, gap;
  } cases[] = {{0, 0, 100}, {100, 5, 400}, {499, 5, 1}, {600, 10, 0}};
  // Meeting a tier exactly is enough: 100 gives rebate 5 and a gap of 500 - 100 = 400. Past the
  // last tier the gap is 0.
  for (const auto& c : cases) {
    const R::TierBonus b = R::tierBonus(tiers, c.recharge);
    EXPECT_EQ(b.extra, c.extra) << c.recharge;
    EXPECT_EQ(b.gap, c.gap) << c.recharge;
  }
  EXPECT_EQ(R::tierBonus(Value(), 50).extra, 0);
}

TEST(FestivalRulesTest, PackPricesRoundUpAndNeverFallBelowTenPercent) {
  // The third argument is taken off the percentage: 200 at 80 - 10 = 70 % is 140, while 15 - 10 =
  // 5 % is lifted to 10 % and gives 20.
  EXPECT_EQ(R::packPrice(99, 85, 0), 85);    // ceil(84.15)
  EXPECT_EQ(R::packPrice(200, 15, 10), 20);  // 10 % floor
  EXPECT_EQ(R::packPrice(200, 80, 10), 140);
  EXPECT_EQ(R::packPrice(0, 80, 0), 0);
  // 85 / 99 is about 0.859, shown as 8.6 tenths of the list price and returned as two separate
  // digit strings.
  const auto d = R::discountDigits(85, 99);
  ASSERT_TRUE(d);
  EXPECT_EQ(d->first + "." + d->second, "8.6");
  EXPECT_EQ(R::discountDigits(30, 100)->first, "3");
  EXPECT_EQ(R::discountDigits(0, 100)->second, "0");
  EXPECT_FALSE(R::discountDigits(30, 0)) << "no list price: no discount, no division by zero";
  EXPECT_FALSE(R::discountDigits(30, -5));
}

TEST(FestivalRulesTest, ClaimedBitsCountFromTheLeastSignificant) {
  EXPECT_TRUE(R::bitSet(5, 1));
  EXPECT_FALSE(R::bitSet(5, 2));
  EXPECT_TRUE(R::bitSet(5, 3));
  // A mask of -1 has every bit set, so these two are false because positions 0 and 33 are out of
  // range; positions count from 1.
  EXPECT_FALSE(R::bitSet(-1, 0));
  EXPECT_FALSE(R::bitSet(-1, 33));
  EXPECT_EQ(R::leftOf(3, 3), 0);
  EXPECT_EQ(R::leftOf(3, 5), 0);
  EXPECT_EQ(R::leftOf(5, 2), 3);
}

TEST(FestivalRulesTest, ATableTextIsFilledNeverUsedAsAFormat) {
  EXPECT_EQ(R::fillNumber("击杀%s只首领", 3), "击杀3只首领");
  EXPECT_EQ(R::fillNumber("击杀%d只", 7), "击杀7只");
  // Only the first %s is replaced. A printf-style call would go on to read arguments for %n, %x
  // and the second %s that were never passed.
  EXPECT_EQ(R::fillNumber("%n%x%s%s", 2), "%n%x2%s");
  EXPECT_EQ(R::fillNumber("无数字", 2), "无数字");
}

TEST(FestivalRulesTest, TheLinkGroupIsTheThirdPieceOverAHundred) {
  EXPECT_EQ(R::linkGroup("@use,3,13300,2"), 133);
  // Semicolons and commas both separate, and empty pieces are skipped, so 13512 is still the third
  // piece; 13512 / 100 drops the remainder and gives 135.
  EXPECT_EQ(R::linkGroup("@use;,3,,13512;"), 135);
  EXPECT_EQ(R::linkGroup("@use,3"), 0);
  EXPECT_EQ(R::linkGroup("@use,3,abc"), 0);
  EXPECT_EQ(R::linkGroup(""), 0);
}

// The boss state over the day's bosses and the boss list's times of them.
TEST(FestivalRulesTest, TheBossStateFollowsTheBossListAndTheRefreshTime) {
  const int64_t now = kS, refresh = kS - 3600;
  const int64_t tomorrow = kS + kDay, laterToday = kS + 600, afterEnd = kS + 30 * kDay;
  R::BossClock clock;
  std::map<int64_t, int64_t> times;
  // A type with no entry answers 2, the never-reported case. In the rows below 0 is a boss
  // standing, 1 one killed, and a large value the second it comes back.
  clock.timeOf = [&](int64_t t) { return times.count(t) ? times[t] : 2; };
  clock.isToday = [&](int64_t s) { return s == laterToday; };
  clock.inEvent = [&](int64_t s) { return s < kS + 7 * kDay; };
  const Value two = Value::array({Value::table({{"monster_type", 1}}), Value::table({{"monster_type", 2}})});
  // One boss standing is enough for state 1 even if the other is killed. Two killed bosses give 2
  // when the refresh lies an hour back, but 3 when it is still 60 seconds ahead.
  const struct {
    const char* what;
    std::map<int64_t, int64_t> times;
    int64_t refresh, state;
  } cases[] = {
      {"refreshing tomorrow within the event", {{1, tomorrow}, {2, tomorrow}}, refresh, 2},
      {"refreshing later today", {{1, laterToday}, {2, laterToday}}, refresh, 3},
      {"refreshing after the event", {{1, afterEnd}, {2, afterEnd}}, refresh, 4},
      {"never reported", {}, refresh, 3},
      {"one killed and one standing after the refresh", {{1, 1}, {2, 0}}, refresh, 1},
      {"both killed after the refresh", {{1, 1}, {2, 1}}, refresh, 2},
      {"killed before the refresh", {{1, 1}, {2, 1}}, now + 60, 3},
      {"both standing", {{1, 0}, {2, 0}}, refresh, 1},
  };
  for (const auto& c : cases) {
    // The timeOf lambda holds this map by reference, so the assignment is what hands each case to
    // bossState.
    times = c.times;
    EXPECT_EQ(R::bossState(two, c.refresh, now, clock).state, c.state) << c.what;
  }
  times = {{7, 0}};
  EXPECT_EQ(R::bossState(Value(7), refresh, now, clock).state, 1) << "a bare monster type is one boss";
}

TEST(FestivalConstTest, PagesBadgesAndJumpIdsBySlot) {
  EXPECT_EQ(FC::MODULE_TO_UI(1), "FestivalType01");
  EXPECT_EQ(FC::MODULE_TO_UI(27), "FestivalType27");
  EXPECT_EQ(FC::MODULE_TO_UI(16), "") << "module 16 has no page";
  EXPECT_EQ(FC::MODULE_TO_UI(31), "");
  EXPECT_EQ(FC::MODULE_TYPE_BOSS, 9);
  // The results fit 13300 + (slot - 1) * 100 + index: slot 2 with 1 gives 13401, slot 3 with 20
  // gives 13520.
  EXPECT_EQ(FC::RED_DOT_FESTIVAL(2, 1), 13401);
  EXPECT_EQ(FC::RED_DOT_FESTIVAL(3, 20), 13520);
  EXPECT_EQ(FC::RED_DOT_FESTIVAL(4, 1), 0) << "no badges beyond slot 3";
  EXPECT_EQ(FC::RED_DOT_FESTIVAL(1, 21), 0);
  EXPECT_EQ(FC::JUMP_IDS(1), 13300);
  EXPECT_EQ(FC::JUMP_IDS(0), 0);
  EXPECT_EQ(FC::SLOT_VIEW(2), "FestivalView2");
}

class FestivalModelTest : public testhost::HeadlessTest {};

TEST_F(FestivalModelTest, AnAnnouncementSlotsTheRunningEventsAndOwnsTheirModules) {
  game::FestivalModel m;
  // Event 2 starts tomorrow; event 7 has no table row.
  m.set_festival_info({1, 2, 7}, {kS - 10, kS + kDay, kS - 10}, {kS + kDay, kS + 2 * kDay, kS + kDay}, kS);
  EXPECT_EQ(m.get_festival_info().size(), 3u);
  // All three records are kept, but slots go to started events without gaps, so event 7 takes slot
  // 2 and slot 3 answers 0.
  EXPECT_EQ(m.get_act_types(), (std::vector<int64_t>{1, 7}));
  EXPECT_EQ(m.get_act_type_by_index(1), 1);
  EXPECT_EQ(m.get_act_type_by_index(3), 0);
  EXPECT_EQ(m.get_act_type_index(7), 2);
  EXPECT_EQ(m.get_module_actType(1, kS), 1);
  EXPECT_EQ(m.get_module_cfg(9, kS).get("fly_id").asInt(), 33);
  EXPECT_EQ(m.get_module_actType(12, kS), 0) << "event 2 has not started";
  // The owner follows the time passed in, with no update in between: by now event 1 has ended and
  // event 2 runs.
  EXPECT_EQ(m.get_module_actType(12, kS + kDay + 5), 2);
  EXPECT_FALSE(m.lists(7, 1)) << "an event without a row owns nothing";
  EXPECT_TRUE(m.is_open(1, kS));
  EXPECT_FALSE(m.is_open(1, kS + kDay));
}

// The slot list is made again at each edge of the re-check: an event that starts after the
// announcement takes a slot of its own (its links lead to its own window), an ended one leaves.
TEST_F(FestivalModelTest, AnEdgeMakesTheSlotListAgain) {
  game::FestivalModel m;
  m.set_festival_info({1, 2}, {kS - 10, kS + 100}, {kS + kDay, kS + 2 * kDay}, kS);
  EXPECT_EQ(m.get_act_types(), (std::vector<int64_t>{1}));
  EXPECT_EQ(m.get_act_type_index(2), 0) << "not started: no slot";
  EXPECT_EQ(m.update_festival_info(kS + 200), (std::vector<int64_t>{1, 2})) << "both events' records are asked for";
  EXPECT_EQ(m.get_act_type_index(2), 2);
  EXPECT_EQ(m.get_module_actType(12, kS + 200), 2);
  // This is event 1's end second, which already counts as ended. Event 2 moves from slot 2 to slot
  // 1, so a slot number must not be kept across updates.
  m.update_festival_info(kS + kDay);
  EXPECT_EQ(m.get_act_types(), (std::vector<int64_t>{2})) << "the ended event gave up slot 1";
  EXPECT_EQ(m.get_act_type_by_index(1), 2);
  EXPECT_EQ(m.get_module_actType(2, kS + kDay), 2) << "the exchange both events list is the running one's";
}

TEST_F(FestivalModelTest, ListsOfUnequalLengthGiveTheirCommonPart) {
  game::FestivalModel m;
  m.set_festival_info({1, 2}, {kS - 10}, {kS + 10, kS + 20}, kS);
  EXPECT_EQ(m.get_festival_info().size(), 1u);
  EXPECT_EQ(m.get_end_time(1), kS + 10);
  EXPECT_EQ(m.get_start_time(2), 0);
  // An empty announcement clears what the previous one left.
  m.set_festival_info({}, {}, {}, kS);
  EXPECT_TRUE(m.get_act_types().empty());
  EXPECT_EQ(m.get_module_actType(1, kS), 0);
}

TEST_F(FestivalModelTest, RecordListsKeepTheNewestFiftyAndJoinDivineRuneAttributes) {
  game::FestivalModel m;
  for (int i = 1; i <= 51; ++i)
    m.set_xunBaoRecord(Value::table({{"type", 4}, {"data", Value::array({Value(i), Value(1)})}}), false);
  const auto list = m.get_xunBaoRecord(4);
  // Records stand oldest first; the 51st pushes out record 1, leaving 2 to 51.
  ASSERT_EQ(list.size(), 50u);
  EXPECT_EQ(list.front().get("data").get(int64_t{1}).asInt(), 2);
  EXPECT_EQ(list.back().get("data").get(int64_t{1}).asInt(), 51);
  // With the flag true, the entries from the fourth on are joined by bars; the three-entry record
  // below has none, so its attrs stay nil.
  m.set_xunBaoRecord(Value::table({{"type", 5}, {"data", Value::array({Value(9), Value(1), Value(2), Value(3), Value(4), Value(5)})}}),
                     true);
  EXPECT_EQ(m.get_xunBaoRecord(5).at(0).get("attrs").toText(), "3|4|5");
  m.set_xunBaoRecord(Value::table({{"type", 6}, {"data", Value::array({Value(9), Value(1), Value(2)})}}), true);
  EXPECT_TRUE(m.get_xunBaoRecord(6).at(0).get("attrs").isNil());
  EXPECT_TRUE(m.get_xunBaoRecord(8).empty());
  EXPECT_EQ(m.get_boys_call_count(), 0);
  EXPECT_EQ(m.get_boys_call_names(), "");
}

}  // namespace
