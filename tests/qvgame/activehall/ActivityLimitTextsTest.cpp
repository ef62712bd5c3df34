// The limited-time page's texts: the level by level or rebirths, the list's
// time by every day or its weekdays, the siege's fighting day by the
// server's open and merge days, and a row's hours with their seconds.
#include <gtest/gtest.h>

#include "core/base/Value.h"
#include "qvgame/activehall/view/activityLimitDetail.h"

namespace {

using core::Value;
namespace T = game::activityLimitTexts;

Value row(int64_t start, int64_t end, std::vector<int64_t> days) {
  Value list = Value::array();
  for (int64_t d : days) list.push(Value(d));
  return Value::table({{"time_start", Value(start)}, {"time_end", Value(end)}, {"time_day", list}});
}

TEST(ActivityLimitTextsTest, TheLevelReadsAsLevelsUpTo999AndAsRebirthsAbove) {
  const struct {
    int64_t limit;
    const char* shown;
  } cases[] = {{60, "60级"}, {999, "999级"}, {1000, "1转"}, {2000, "2转"}, {2080, "2转"}, {0, "0级"}};
  for (const auto& c : cases) EXPECT_EQ(T::levelText(c.limit), c.shown) << c.limit;
}

TEST(ActivityLimitTextsTest, TheListTimeIsEveryDayOrTheWeekdaysThenTheStart) {
  const struct {
    int64_t start;
    std::vector<int64_t> days;
    const char* shown;
  } cases[] = {
      {120000, {0}, "每天12:00"},
      {93000, {0}, "每天09:30"},  // read from the right: not hour 93
      {203015, {0}, "每天20:30:15"},
      {200000, {1, 3, 5}, "每周一,三,五20:00"},
      {210000, {7}, "每周日21:00"},
      {190000, {}, "每天19:00"},
  };
  for (const auto& c : cases) EXPECT_EQ(T::listTime(row(c.start, c.start, c.days)), c.shown) << c.shown;
}

TEST(ActivityLimitTextsTest, TheSiegeIsFoughtTodayOnTheFourthDayElseOnItsNextWeekday) {
  const Value siege = row(200000, 210000, {3, 6});
  const struct {
    int weekday;
    int64_t openDay, mergeDay;
    const char* shown;
  } cases[] = {
      {1, 4, 0, "周一20:00"},   // the fourth open-server day: today, whatever its weekdays
      {2, 9, 6, "周二20:00"},   // the sixth day after a merge: today
      {4, 6, 0, "周六20:00"},   // a later day of a never-merged server: the next of its weekdays
      {3, 6, 0, "周三20:00"},   // today is one of them
      {7, 6, 0, "周三20:00"},   // none left this week: its first
      {5, 10, 2, "周六20:00"},  // merged on another day
  };
  for (const auto& c : cases)
    EXPECT_EQ(T::siegeTime(siege, c.weekday, c.openDay, c.mergeDay), c.shown)
        << c.weekday << " " << c.openDay << " " << c.mergeDay;
}

TEST(ActivityLimitTextsTest, TheHoursJoinStartAndEndAndShowSecondsOnlyWhereThereAreSome) {
  EXPECT_EQ(T::hours(row(120000, 123000, {0})), "12:00-12:30");
  EXPECT_EQ(T::hours(row(93000, 100005, {0})), "09:30-10:00:05");
  EXPECT_EQ(T::hours(row(0, 235959, {0})), "00:00-23:59:59");
}

}  // namespace
