/*
 * Checks the activity hall getters of ConfigManager against small tables written for the purpose.
 * The fixture's SetUp writes three tables used by several tests, and some tests add their own.
 * Each test then sets the server's age with age(), and where needed the clock with at() and the
 * running cross-server activities in crossActs, before it calls a getter. That state persists
 * between calls within a test, so a check depends on the last values set above it. Most checks
 * compare ordered id lists, which fixes the sort order as well as the selection.
 */
#include "config/ActivityHallData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "config/ServerAgeFixture.h"

using core::Value;

namespace {

// Collects the ids in list order, so a comparison also catches a wrong order. Indexes run from 1
// to size() inclusive because these tables count from 1.
std::vector<int64_t> ids(const Value& list) {
  std::vector<int64_t> out;
  for (size_t i = 1; i <= list.size(); ++i) out.push_back(list.get(static_cast<int64_t>(i)).get("id").asInt());
  return out;
}

std::vector<int64_t> ints(const Value& list) {
  std::vector<int64_t> out;
  for (size_t i = 1; i <= list.size(); ++i) out.push_back(list.get(static_cast<int64_t>(i)).asInt());
  return out;
}

// Holds the tables that more than one test relies on. Tests address rows by position as well as by
// id, so inserting or reordering rows here shifts expectations such as get(4) being entry 6.
class ActivityHallDataTest : public ServerAgeFixture {
 protected:
  void SetUp() override {
    ServerAgeFixture::SetUp();
    // Group 1 is the limited-time category, deliberately not in start order so that sorting shows.
    // Times read as HHMMSS: 123000 is 12:30:00. A time_day of {0} puts no limit on the weekday,
    // while {3, 6} means Wednesday and Saturday. Entry 30 has neither times nor prizes, to cover
    // both defaults. Entries 40 to 43 in group 2 differ only in their merge bounds.
    writeTable("ActivityShowData", R"(-- keys: group type
{
  [1] = {
    { id = 20, type = 1, time_start = 200000, time_end = 203000, time_day = {1}, prize_item = {5} },
    { id = 8, type = 1, time_start = 200000, time_end = 210000, time_day = {3, 6} },
    { id = 11, type = 1, time_start = 210000, time_end = 220000, time_day = {0}, prize_item = {1, 2} },
    { id = 6, type = 1, time_start = 120000, time_end = 123000, time_day = {0} },
    { id = 30, type = 1, time_day = {0} },
  },
  [2] = {
    { id = 7, type = 2, time_day = {0} },
    { id = 6, type = 2, time_day = {0} },
    { id = 11, type = 2, time_day = {0} },
    { id = 5, type = 2, time_day = {0}, prize_item = {9} },
    { id = 8, type = 2, time_day = {3} },
    { id = 40, type = 2, time_day = {0}, mergeCnt = 1, mergeDay = 3 },
    { id = 41, type = 2, time_day = {0}, mergeDayMax = 7 },
    { id = 42, type = 2, time_day = {0}, mergeCnt = 1, mergeDay = 0, mergeCntMax = 3, mergeDayMax = 7 },
    { id = 43, type = 2, time_day = {0}, mergeDay = 3 },
  },
})");
    // Links an entry id to a prize schedule through matter_id: entries 11 and 30 use schedule 2,
    // entry 5 uses schedule 3. Entry 6 has no link.
    writeTable("ActivitySettleData", "-- keys: id id\n{ [11] = { id = 11, matter_id = 2 }, [30] = { id = 30, matter_id = 2 },"
                                     " [5] = { id = 5, matter_id = 3 } }");
    // Row order matters in schedule 2: the row with merge_num 2 stands before the one with 1, and
    // both before 0, so the first fitting row is the one for the highest merge count reached.
    // Every row has its own prize number, which tells the tests which row was chosen.
    writeTable("ActivityMatterData", R"(-- keys: group id
{
  [2] = {
    { id = 2, merge_num = 2, kuafu = 0, startDay = 1, endDay = 9999, prize_item = {103} },
    { id = 2, merge_num = 1, kuafu = 0, startDay = 1, endDay = 9999, prize_item = {104} },
    { id = 2, merge_num = 0, kuafu = 0, startDay = 1, endDay = 9999, prize_item = {100} },
    { id = 2, merge_num = 0, kuafu = 1, startDay = 1, endDay = 4, prize_item = {101} },
    { id = 2, merge_num = 0, kuafu = 1, startDay = 5, endDay = 9999, prize_item = {102} },
  },
  [3] = {
    { id = 3, merge_num = 5, kuafu = 0, startDay = 1, endDay = 9999, prize_item = {200} },
  },
})");
  }
};

}  // namespace

// Entries 6, 7 and 11 have no opening-day bound in the table, so the lists for days 1 to 3 pin
// down rules that the getter applies by id. Entry 8 of the limited category is the siege.
TEST_F(ActivityHallDataTest, OpenDayRulesOfTheFixedEntries) {
  // Sunday (weekday 7) unless a case says Wednesday.
  struct Case {
    int64_t open, merges, mergeDay;
    bool wednesday;
    // Expected ids in order: limited is sorted by start time, with entry 30 first because it has
    // none, and daily keeps table order.
    std::vector<int64_t> limited, daily;
  } cases[] = {
      {1, 0, 0, false, {30}, {5, 41}},  // day 1: neither 6, 7 nor 11
      {2, 0, 0, false, {30, 6}, {7, 6, 5, 41}},
      {3, 0, 0, false, {30, 6, 11}, {7, 6, 11, 5, 41, 43}},
      {4, 0, 0, false, {30, 6, 8, 11}, {7, 6, 11, 5, 41, 43}},  // the siege on day 4 whatever the weekday
      {10, 0, 0, false, {30, 6, 11}, {7, 6, 11, 5, 43}},        // never merged: by its weekdays
      {10, 0, 0, true, {30, 6, 8, 11}, {7, 6, 11, 5, 8, 43}},
      {10, 1, 3, true, {30, 6, 11}, {7, 6, 11, 5, 8, 40, 42, 43}},  // merge day 1..5 holds the siege back
      {10, 1, 6, false, {30, 6, 8, 11}, {7, 6, 11, 5, 40, 42, 43}},  // merge day 6: listed
  };
  for (const auto& c : cases) {
    age(c.open, c.merges, c.mergeDay);
    // Both branches give 10:00 in the morning; adding three days to Sunday gives Wednesday. Only
    // the two entries with id 8 react to this choice.
    at(c.wednesday ? kSundayMidnight + 3 * 86400 + 36000 : kSundayMidnight + 36000);
    const std::string where = "open " + std::to_string(c.open) + " merge day " + std::to_string(c.mergeDay);
    EXPECT_EQ(ids(ConfigManager::getActivityShowData(1)), c.limited) << where;
    EXPECT_EQ(ids(ConfigManager::getActivityShowData(2)), c.daily) << where;
  }
}

// Entry 40 has only a lower bound, 41 only a day cap and 42 both ends. A lower bound compares the
// merge count first and the day only on a tie: with mergeCnt 1 and mergeDay 3, one merge at day 2
// fails, but two merges at day 1 pass. The upper bound works the same way, so three merges pass up
// to day 7 and a fourth fails on any day.
TEST_F(ActivityHallDataTest, MergeBoundsOfTheShowList) {
  struct Case {
    int64_t open, merges, mergeDay;
    bool lowerOnly, dayCap, window;  // entries 40, 41, 42
  } cases[] = {
      {20, 0, 0, false, false, false},  // never merged
      {7, 0, 0, false, true, false},    // the open-day cap holds through day 7
      {8, 0, 0, false, false, false},
      {20, 1, 2, false, false, true},  // merged once, before merge day 3
      {20, 1, 3, true, false, true},
      {20, 2, 1, true, false, true},
      {20, 3, 7, true, false, true},  // the third merge up to merge day 7
      {20, 3, 8, true, false, false},
      {20, 4, 1, true, false, false},
  };
  for (const auto& c : cases) {
    age(c.open, c.merges, c.mergeDay);
    auto shown = ids(ConfigManager::getActivityShowData(2));
    auto has = [&](int64_t id) { return std::find(shown.begin(), shown.end(), id) != shown.end(); };
    const std::string where = std::to_string(c.open) + "/" + std::to_string(c.merges) + "/" + std::to_string(c.mergeDay);
    EXPECT_EQ(has(40), c.lowerOnly) << where;
    EXPECT_EQ(has(41), c.dayCap) << where;
    EXPECT_EQ(has(42), c.window) << where;
  }
}

TEST_F(ActivityHallDataTest, LimitedEntriesCarryTodaysStampsAcrossTheDayChange) {
  age(10);
  // The last second of Sunday: the Monday entry 20 is not listed yet.
  at(kMondayMidnight - 1);
  // Sunday at 23:59:59, so a stamp taken from the current second instead of the day's midnight
  // would fail below.
  Value sunday = ConfigManager::getActivityShowData(1);
  EXPECT_EQ(ids(sunday), (std::vector<int64_t>{30, 6, 11}));
  // A missing time is midnight; rows sorted by start, stamps on the table's own rows.
  EXPECT_EQ(sunday.get(1).get("startTamp").asInt(), static_cast<int64_t>(kSundayMidnight));
  EXPECT_EQ(sunday.get(2).get("startTamp").asInt(), static_cast<int64_t>(kSundayMidnight) + 12 * 3600);
  EXPECT_EQ(sunday.get(2).get("endTamp").asInt(), static_cast<int64_t>(kSundayMidnight) + 12 * 3600 + 1800);
  // Row 4 of group 1 is entry 6, second in the sorted list, so the stamped result is compared with
  // the row as the table now holds it.
  EXPECT_EQ(sunday.get(2), ConfigManager::getConfig("ActivityShowData", 1).get(4));

  // Midnight: Monday's list and Monday's stamps.
  at(kMondayMidnight);
  Value monday = ConfigManager::getActivityShowData(1);
  // Start times are 00:00, 12:00, 20:00 and 21:00, which places the newly listed entry 20 between
  // 6 and 11.
  EXPECT_EQ(ids(monday), (std::vector<int64_t>{30, 6, 20, 11}));
  EXPECT_EQ(monday.get(3).get("startTamp").asInt(), static_cast<int64_t>(kMondayMidnight) + 20 * 3600);
  EXPECT_EQ(monday.get(4).get("endTamp").asInt(), static_cast<int64_t>(kMondayMidnight) + 22 * 3600);

  // Other categories keep table order and get no stamps.
  Value daily = ConfigManager::getActivityShowData(2);
  // Contrast with entry 30, which has no time_start either but gets a midnight stamp because it is
  // in category 1.
  EXPECT_TRUE(daily.get(1).get("startTamp").isNil());
  // The unfiltered list stamps every limited-time row without sorting.
  Value all = ConfigManager::getAllActivityShowData(1);
  EXPECT_EQ(ids(all), (std::vector<int64_t>{20, 8, 11, 6, 30}));
  // Position 2 is entry 8, which is not due on a Monday, yet it carries Monday's 20:00 stamp.
  EXPECT_EQ(all.get(2).get("startTamp").asInt(), static_cast<int64_t>(kMondayMidnight) + 20 * 3600);
}

// The day compared with startDay and endDay is the merge day once a server has merged: open day 30
// with merge day 2 and the cross activity gives 101, the row of days 1 to 4, where day 30 would
// give 102.
TEST_F(ActivityHallDataTest, PrizeSchedulesFollowMergesAndTheCrossServerActivity) {
  struct Case {
    int64_t open, merges, mergeDay;
    bool cross;
    int64_t prize;  // first prize of entry 11 after the schedule
  } cases[] = {
      {5, 0, 0, true, 102},   // cross activity 101 running, never merged, day 5
      {4, 0, 0, true, 101},   // the row of days 1-4
      {5, 0, 0, false, 100},
      {30, 3, 2, false, 103},  // merged three times: the merge_num 2 row listed first wins
      {30, 1, 2, false, 104},
      {30, 1, 2, true, 101},   // merged servers also take rows needing fewer merges
      {0, 0, 0, true, 0},      // no row fits: the entry keeps what it has
  };
  for (const auto& c : cases) {
    age(c.open, c.merges, c.mergeDay);
    crossActs = c.cross ? std::set<int64_t>{101} : std::set<int64_t>{};
    const std::string where = std::to_string(c.open) + "/" + std::to_string(c.merges) + (c.cross ? " cross" : "");
    Value row = ConfigManager::getActivityShowDataById(11, 1);
    ASSERT_TRUE(row.isTable()) << where;
    // The zero case comes last, after other schedules have supplied prizes, so it expects 1, the
    // first of the entry's own {1, 2}, and not a leftover 101.
    EXPECT_EQ(row.get("prize_item").get(1).asInt(), c.prize ? c.prize : 1) << where;
    Value sched = ConfigManager::getTheActConfigByTime(2);
    EXPECT_EQ(sched.get("prize_item").get(1).asInt(), c.prize) << where;
  }
  // An entry without prizes of its own is not given the schedule's.
  age(5);
  crossActs.clear();
  // Schedule 2 does have a fitting row here, the one with prize 100, so nil shows that the entry's
  // missing prize_item decides.
  EXPECT_TRUE(ConfigManager::getActivityShowDataById(30, 1).get("prize_item").isNil());
  // A schedule without a fitting row leaves the entry's prizes.
  EXPECT_EQ(ints(ConfigManager::getActDataByLivenId(2, 5).get("prize_item")), std::vector<int64_t>{9});
  // Id 11 exists in group 2 as well, so the nil comes from the category and not from a missing
  // row.
  EXPECT_TRUE(ConfigManager::getActivityShowDataById(11, 2).isNil());  // only the limited-time category
  EXPECT_TRUE(ConfigManager::getActivityShowDataById(99, 1).isNil());
}

// Each step reads entry 11 through a different getter, so a prize put in place by one must be
// replaced or undone by the next.
TEST_F(ActivityHallDataTest, AnEntryGetsItsOwnPrizesBackWhenItsScheduleStopsFitting) {
  crossActs = {101};
  age(4);  // the cross-server row of days 1-4
  EXPECT_EQ(ints(ConfigManager::getActivityShowDataById(11, 1).get("prize_item")), std::vector<int64_t>{101});
  age(5);
  EXPECT_EQ(ints(ConfigManager::getActivityShowData(1).get(3).get("prize_item")), std::vector<int64_t>{102});
  crossActs.clear();
  age(0);  // no row fits any more
  // The unfiltered list is needed because entry 11 is not shown on so early a day. It is at
  // position 3 here by table order, and in the filtered list above by start time.
  EXPECT_EQ(ints(ConfigManager::getAllActivityShowData(1).get(3).get("prize_item")), (std::vector<int64_t>{1, 2}));
}

TEST_F(ActivityHallDataTest, LookupsByEntryId) {
  age(10);
  at(kSundayMidnight + 3 * 86400 + 36000);  // Wednesday
  // The ids are passed out of order to show that the result follows start times: 12:00, 20:00,
  // 21:00. Entry 8 is included only because it is Wednesday.
  Value picked = ConfigManager::getLimmitDataByLiveId(1, {11, 99, 8, 6});
  EXPECT_EQ(ids(picked), (std::vector<int64_t>{6, 8, 11}));  // by time_start; 99 is not shown today
  EXPECT_EQ(ConfigManager::getActDataByLivenId(2, 8).get("id").asInt(), 8);  // unfiltered
  EXPECT_TRUE(ConfigManager::getActDataByLivenId(2, 99).isNil());
}

// A type's value may be one record or a list of stages. The second result is the stage's position
// counted from 1, and 0 when there is no list to index.
TEST_F(ActivityHallDataTest, StageOfAnActivityTypeByMergeCount) {
  writeTable("ActivityTypeData", R"(-- keys: id
{
  [10001] = { activity_type = 10001, mix_merge_time = 0, max_merge_time = 0, module_type = {1} },
  [10002] = {
    { activity_type = 10002, mix_merge_time = 0, max_merge_time = 0 },
    { activity_type = 10002, mix_merge_time = 1, max_merge_time = 999 },
  },
  [10003] = {
    { activity_type = 10003, mix_merge_time = 1, max_merge_time = 5 },
    { activity_type = 10003, mix_merge_time = 2, max_merge_time = 3 },
  },
})");
  age(10, 2, 4);
  auto [single, at0] = ConfigManager::getActTypeConfig(10001);
  EXPECT_EQ(single, ConfigManager::getConfig("ActivityTypeData", 10001));  // a single record, whatever the merges
  EXPECT_EQ(at0, 0);
  auto [second, at2] = ConfigManager::getActTypeConfig(10002);
  EXPECT_EQ(second, ConfigManager::getConfig("ActivityTypeData", 10002).get(2));
  EXPECT_EQ(at2, 2);
  auto [later, pos] = ConfigManager::getActTypeConfig(10003);  // searched from the last stage
  // Two merges fit both stages, 1 to 5 and 2 to 3; a maximum of 3 proves that the last one was
  // taken.
  EXPECT_EQ(later.get("max_merge_time").asInt(), 3);
  EXPECT_EQ(pos, 2);
  age(10, 0, 0);
  EXPECT_EQ(ConfigManager::getActTypeConfig(10002).second, 1);
  EXPECT_TRUE(ConfigManager::getActTypeConfig(10003).first.isNil());  // no stage for an unmerged server
  auto [absent, none] = ConfigManager::getActTypeConfig(77777);
  // An unknown type yields an empty table, unlike a known type without a fitting stage, which
  // yields nil.
  EXPECT_TRUE(absent.isTable());
  EXPECT_EQ(absent.asTable()->countFields(), 0u);
  EXPECT_EQ(none, 0);
}

// A period is chosen by merge count and then by day, counting merge days on a merged server: open
// day 40 with one merge at day 3 falls in {1, 7} and gives group 5, and merge day 10 gives group
// 6.
TEST_F(ActivityHallDataTest, DailyRechargeGroupOfThePeriod) {
  writeTable("ActivityDailyChargeData", R"(-- keys: id
{
  [1] = { module_type = 1, min_merge_times = 0, max_merge_times = 0, condition_value = {1, 7} },
  [2] = { module_type = 2, min_merge_times = 0, max_merge_times = 0, condition_value = {8, 14} },
  [3] = { module_type = 3, min_merge_times = 0, max_merge_times = 0, condition_value = {15, 30} },
  [4] = { module_type = 4, min_merge_times = 0, max_merge_times = 0, condition_value = {31, 9999} },
  [5] = { module_type = 5, min_merge_times = 1, max_merge_times = 1, condition_value = {1, 7} },
  [6] = { module_type = 6, min_merge_times = 1, max_merge_times = 1, condition_value = {8, 9999} },
  [7] = { module_type = 7, min_merge_times = 2, max_merge_times = 2, condition_value = {1, 9999} },
  [8] = { module_type = 8, min_merge_times = 3, max_merge_times = 999, condition_value = {1, 9999} },
})");
  // Builds groups 1 to 8 with one row each, whose module_type repeats the group number, so the
  // first row returned reveals the group.
  std::string groups = "-- keys: group module_type\n{\n";
  for (int g = 1; g <= 8; ++g)
    groups += "  [" + std::to_string(g) + "] = { { module_type = " + std::to_string(g) + ", condition_value1 = 6 } },\n";
  writeTable("DailyChargePrizeData", groups + "}");
  struct Case {
    int64_t open, merges, mergeDay, group;
  } cases[] = {{7, 0, 0, 1}, {8, 0, 0, 2}, {31, 0, 0, 4}, {40, 1, 3, 5}, {40, 1, 10, 6}, {40, 2, 1, 7},
               {40, 5, 2, 8}, {40, 1000, 2, 8} /* no period fits: the group numbered like the periods */};
  for (const auto& c : cases) {
    age(c.open, c.merges, c.mergeDay);
    Value tiers = ConfigManager::getDailyRechargeData();
    EXPECT_EQ(tiers.get(1).get("module_type").asInt(), c.group) << c.open << "/" << c.merges << "/" << c.mergeDay;
  }
}

TEST_F(ActivityHallDataTest, PlainGettersAndTheirFallbacks) {
  writeTable("SystemPrizeData", "-- keys: group\n{ [7] = { { id = 1 } } }");
  writeTable("SystemPrize2Data", "-- keys: group\n{ [7] = { { id = 2 } }, [8] = { { id = 3 } } }");
  writeTable("OfficialData", "-- keys: group level\n{ [1] = { { level = 1, name = \"九品\" }, { level = 1, name = \"九品二阶\" } } }");
  // Group 7 is in both tables with different ids, so 1 shows which was read; group 8 is only in
  // the second, which serves as the fallback.
  EXPECT_EQ(ConfigManager::getActConfig(7).get(1).get("id").asInt(), 1);  // the first table wins
  EXPECT_EQ(ConfigManager::getActConfig(8).get(1).get("id").asInt(), 3);
  Value none = ConfigManager::getActConfig(9);
  ASSERT_TRUE(none.isTable());
  EXPECT_EQ(none.size(), 0u);
  // Two rows share level 1, and the name of the first is expected. An absent rank gives an empty
  // table, so callers can still read fields from it.
  EXPECT_EQ(ConfigManager::getGuanZhiName(1).get("name").asString(), "九品");
  EXPECT_EQ(ConfigManager::getGuanZhiName(2).asTable()->countFields(), 0u);
}
