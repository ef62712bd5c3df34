#include "core/utils/Time.h"

#include <gtest/gtest.h>

#include "ClockFixture.h"
#include "core/utils/Calendar.h"

namespace {

using core::Value;
namespace T = core::Time;
using testing_clock::kSunday10h;

class TimeTest : public testing_clock::ClockTest {};

constexpr int64_t kMidnight0315 = 1773504000;  // 2026-03-15 00:00:00 UTC+8

TEST(CalendarTest, NormalisesFieldsOutOfRange) {
  struct Case {
    int y, m, d, h;
    int ey, em, ed, eh;
  } cases[] = {
      {2026, 3, 0, 0, 2026, 2, 28, 0},    // day 0: last day of the month before
      {2026, 1, 32, 0, 2026, 2, 1, 0},    // day 32 of January
      {2026, 3, 14, 27, 2026, 3, 15, 3},  // hour 27
      {2024, 3, 0, 0, 2024, 2, 29, 0},    // leap year
      {2026, 13, 1, 0, 2027, 1, 1, 0},    // month 13
      {2026, 0, 1, 0, 2025, 12, 1, 0},    // month 0
  };
  for (const auto& c : cases) {
    core::calendar::Fields f;
    f.year = c.y, f.month = c.m, f.day = c.d, f.hour = c.h;
    const auto back = core::calendar::fieldsAtOffset(static_cast<double>(core::calendar::epochAtOffset(f, 0)), 0);
    EXPECT_EQ(back.year, c.ey) << c.y << "-" << c.m << "-" << c.d;
    EXPECT_EQ(back.month, c.em) << c.y << "-" << c.m << "-" << c.d;
    EXPECT_EQ(back.day, c.ed) << c.y << "-" << c.m << "-" << c.d;
    EXPECT_EQ(back.hour, c.eh) << c.y << "-" << c.m << "-" << c.d;
  }
  const auto sunday = core::calendar::fieldsAtOffset(kSunday10h, 8 * 3600);
  EXPECT_EQ(sunday.wday, 1);
  EXPECT_EQ(sunday.yday, 31 + 28 + 15);
  const auto old = core::calendar::fieldsAtOffset(-1, 0);  // before the epoch
  EXPECT_EQ(old.year, 1969);
  EXPECT_EQ(old.hour, 23);
  EXPECT_EQ(old.sec, 59);
}

TEST_F(TimeTest, TimeZoneIsTheDistanceToUtcPlus8) {
  EXPECT_EQ(T::getTimeZone(), 0);
  setZoneHours(-5);
  EXPECT_EQ(T::getTimeZone(), 13 * 3600);
  setZoneHours(5.5);
  EXPECT_EQ(T::getTimeZone(), 9000);
}

TEST_F(TimeTest, CalendarPointsOfTheServerDateInTheDeviceZone) {
  EXPECT_EQ(T::GetTodayTime(), kMidnight0315);
  EXPECT_EQ(T::GetTodayTime(21, 30), 1773581400);
  EXPECT_EQ(T::getTimeStampByStr(0), kMidnight0315);
  EXPECT_EQ(T::getTimeStampByStr(213000), 1773581400);
  EXPECT_EQ(T::getTimeStampByStr("2130"), 1773581400);
  EXPECT_EQ(T::GetNextDayTime(0), kMidnight0315 + 86400);
  EXPECT_EQ(T::getZoreTime(kSunday10h + 3600), kMidnight0315);
  EXPECT_EQ(T::getEndTime(2026, 3, 15, 2), kMidnight0315 + 2 * 86400);
  EXPECT_EQ(T::getEndTime2(1, 20260315), kMidnight0315 + 86400);
  core::ServerClock::instance().setOpenDate(20260314);
  EXPECT_EQ(T::getEndTime2(3), kMidnight0315 + 2 * 86400);

  // On a device five hours behind UTC the server moment falls on 14 March at 21:00.
  setZoneHours(-5);
  EXPECT_EQ(T::getTimeStampByStr(0), 1773464400);
  EXPECT_EQ(T::getTimeStampByStr(213000), 1773464400 + 21 * 3600 + 1800);
}

// Times of day written as numbers are HHMMSS read from the right; texts keep
// their positions.
TEST_F(TimeTest, TimeOfDayNumbersAreReadFromTheRight) {
  struct Case {
    core::Value in;
    int64_t offset;
  } cases[] = {
      {core::Value(int64_t{93000}), 9 * 3600 + 30 * 60},
      {core::Value(int64_t{5}), 5},
      {core::Value(int64_t{130}), 90},
      {core::Value(int64_t{235959}), 86399},
      {core::Value(int64_t{120000}), 12 * 3600},
      {core::Value("093000"), 9 * 3600 + 30 * 60},
      {core::Value("2130"), 21 * 3600 + 30 * 60},
      {core::Value(), 0},
  };
  for (const Case& c : cases) EXPECT_EQ(T::getTimeStampByStr(c.in), kMidnight0315 + c.offset) << c.in.toText();
}

TEST_F(TimeTest, NextDayCrossesTheYearEnd) {
  setNow(1798689600);  // 2026-12-31 12:00 UTC+8
  EXPECT_EQ(T::GetNextDayTime(0), 1798732800);
  EXPECT_EQ(core::calendar::localFields(static_cast<double>(T::GetNextDayTime(5))).year, 2027);
}

TEST_F(TimeTest, TimeByStringReadsItsFields) {
  const auto r = T::getTimeByString("20260315213015");
  EXPECT_EQ(r.time, 1773581415);
  EXPECT_EQ(r.fields.year, 2026);
  EXPECT_EQ(r.fields.month, 3);
  EXPECT_EQ(r.fields.day, 15);
  EXPECT_EQ(r.fields.hour, 21);
  EXPECT_EQ(r.fields.min, 30);
  EXPECT_EQ(r.fields.sec, 15);
  const auto dateOnly = T::getTimeByString(Value(int64_t{20260315}));
  EXPECT_EQ(dateOnly.time, kMidnight0315);
  EXPECT_EQ(dateOnly.fields.hour, 0);
}

TEST_F(TimeTest, DayAndMonthTests) {
  EXPECT_FALSE(T::isToday(std::nullopt));
  EXPECT_TRUE(T::isToday(kMidnight0315));
  EXPECT_FALSE(T::isToday(kMidnight0315 - 1));
  EXPECT_TRUE(T::IsSameDate(kMidnight0315, kMidnight0315 + 86399));
  EXPECT_FALSE(T::IsSameDate(kMidnight0315, kMidnight0315 + 86400));
  EXPECT_FALSE(T::IsSameDate2(0));
  EXPECT_TRUE(T::IsSameDate2(20260315));
  EXPECT_FALSE(T::IsSameDate2(20260314));
  EXPECT_TRUE(T::IsSameDate3(20260315));
  EXPECT_TRUE(T::IsSameDate3("20260315"));
  EXPECT_FALSE(T::IsSameDate3(20260316));
  EXPECT_FALSE(T::isSameDay(Value()));
  EXPECT_FALSE(T::isSameDay(0));
  EXPECT_TRUE(T::isSameDay("20260315235959"));
  EXPECT_FALSE(T::isSameDay("20260316000000"));
  EXPECT_TRUE(T::isSameMonth("202603"));
  EXPECT_TRUE(T::isSameMonth(202603));
  EXPECT_FALSE(T::isSameMonth("202604"));
  EXPECT_EQ(T::getCurMonth(), 3);
}

TEST_F(TimeTest, WeekdaysCountFromMonday) {
  EXPECT_EQ(T::getweekday(), 7);                    // Sunday
  EXPECT_EQ(T::getweekday(kSunday10h + 86400), 1);  // Monday
  EXPECT_EQ(T::getweekday(kSunday10h - 86400), 6);  // Saturday
  EXPECT_EQ(T::getWeekIndexInYear(1767240000), 0);  // Thursday 1 January 2026: before the first Monday
  EXPECT_EQ(T::getWeekIndexInYear(1767585600), 1);  // Monday 5 January
  EXPECT_EQ(T::getWeekIndexInYear(kSunday10h), 10);
  EXPECT_EQ(T::getCurMonthDays(), "31");
  EXPECT_EQ(T::getCurMonthDays(1707537600), "29");  // February 2024
}

TEST_F(TimeTest, DayDistanceCountsServerDatesInEveryDeviceZone) {
  for (double zone : {8.0, -5.0, 0.0, 13.0}) {
    setZoneHours(zone);
    EXPECT_EQ(T::getDistanceDay(kSunday10h), 1) << zone;
    EXPECT_EQ(T::getDistanceDay(kMidnight0315), 1) << zone;
    EXPECT_EQ(T::getDistanceDay(kMidnight0315 - 1), 2) << zone;           // last second of 14 March
    EXPECT_EQ(T::getDistanceDay(kMidnight0315 - 86400), 2) << zone;       // first second of 14 March
    EXPECT_EQ(T::getDistanceDay(kMidnight0315 + 86400 + 5), 2) << zone;   // order does not matter
    EXPECT_EQ(T::getDistanceDay(kMidnight0315 - 6 * 86400), 7) << zone;
  }
  // The device calendar and the server calendar differ: on a UTC-5 device the
  // present moment and the last second of 14 March (UTC+8) share a local date.
  setZoneHours(-5);
  EXPECT_TRUE(T::IsSameDate(kSunday10h, kMidnight0315 - 1));
  EXPECT_EQ(T::getDistanceDay(kMidnight0315 - 1), 2);
}

TEST_F(TimeTest, DateAndTimeTexts) {
  EXPECT_EQ(T::getTimeStamp(1773581415), "2026年03月15日21时30分");
  EXPECT_EQ(T::getTimeStamp2(1773581415), "2026-03-15  21:30");
  struct Case {
    Value in;
    const char* out;
  } cases[] = {
      {213000, "21:30"},       {"213015", "21:30:15"}, {"0930", "09:30"},
      {0, "00:00"},            {"063005", "06:30:05"}, {93000, "09:30"},
      {130, "00:01:30"},
  };
  for (const auto& c : cases) EXPECT_EQ(T::getTimeByString2(c.in), c.out) << c.in.describe();
}

TEST_F(TimeTest, Durations) {
  const auto d = T::getDHMSByTime(90061.5);
  EXPECT_EQ(d.days, 1);
  EXPECT_EQ(d.hours, 1);
  EXPECT_EQ(d.minutes, 1);
  EXPECT_DOUBLE_EQ(d.seconds, 1.5);
  const auto past = T::getDHMSByTime(-10);
  EXPECT_EQ(past.days, -1);
  EXPECT_EQ(past.hours, 23);
  EXPECT_EQ(past.minutes, 59);
  EXPECT_DOUBLE_EQ(past.seconds, 50);
  EXPECT_EQ(T::getHMSByTime(90000), "25:00:00");
  EXPECT_EQ(T::getHMSByTime(3661.7), "01:01:01");
  EXPECT_EQ(T::getMSByTime(3700), "61:40");
  EXPECT_EQ(T::getTimeStr(2 * 86400 + 5), "2天");
  EXPECT_EQ(T::getTimeStr(3 * 3600 + 4 * 60 + 5), "3时4分");
}

TEST_F(TimeTest, CountdownTexts) {
  const double dhms = kSunday10h + 86400 + 3661;  // one day, one hour, one minute, one second
  const double hms = kSunday10h + 3661;
  struct Case {
    std::string (*f)(double);
    double end;
    const char* out;
  } cases[] = {
      {T::getRemainTime, dhms, "1天"},
      {T::getRemainTime, hms, "1时1分1秒"},
      {T::getRemainTime2, dhms, "01天01时01分01秒"},
      {T::getRemainTime2, hms, "01时01分01秒"},
      {T::getRemainTime3, dhms, "1天1时1分1秒"},
      {T::getRemainTime3, hms, "1时1分1秒"},
      {T::getRemainTime5, dhms, "01天01时01分"},
      {T::getRemainTime5, hms, "01时01分"},
      {T::getRemainTime7, dhms, "1天"},
      {T::getRemainTime7, hms, "01:01:01"},
      // A past end is not limited at 0: ten seconds past show the day before's clock.
      {T::getRemainTime7, kSunday10h - 10, "23:59:50"},
      {T::getRemainTime3, kSunday10h - 10, "23时59分50秒"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.f(c.end), c.out) << c.end - kSunday10h;
  EXPECT_EQ(T::getRemainTime4(), "14时0分");
  EXPECT_EQ(T::getRemainTime6(), "14小时0分");
  EXPECT_EQ(T::getRemainTimeWithHour(dhms), (std::vector<int64_t>{25, 1}));
}

TEST_F(TimeTest, TimePassed) {
  struct Case {
    double ago;
    const char* out;
  } cases[] = {
      {59, "刚刚"}, {0, "刚刚"}, {61, "1分前"}, {3600, "1小时前"}, {25 * 3600, "1天前"}, {-5, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(T::getTimePassDesc(kSunday10h - c.ago), c.out) << c.ago;
}

TEST_F(TimeTest, ScheduleFields) {
  using V = std::vector<int64_t>;
  struct Case {
    Value field;
    int64_t max;
    V out;
  } cases[] = {
      {"10-50/20", 59, {10, 30, 50}},
      {"*/15", 59, {0, 15, 30, 45}},
      {"*", 3, {0, 1, 2, 3}},
      {Value::array({5, 1, 3}), 59, {5, 1, 3}},
      // Fields that would never end or run past the maximum.
      {"*/0", 59, {}},
      {"0-99999999999/1", 3, {0, 1, 2, 3}},
  };
  for (const auto& c : cases) EXPECT_EQ(T::CronStr2List(c.field, c.max), c.out) << c.field.describe();
  EXPECT_EQ(T::CronStr2List("*", 23).size(), 24u);
  EXPECT_EQ(T::ParseCron("0-30/30", Value::array({9, 20})),
            (V{kMidnight0315 + 9 * 3600, kMidnight0315 + 9 * 3600 + 1800, kMidnight0315 + 20 * 3600,
               kMidnight0315 + 20 * 3600 + 1800}));
}

TEST_F(TimeTest, ScheduleEvents) {
  // Event 1 on Sundays and Wednesdays at 09:00 and 20:00; event 2 on Fridays at 12:30.
  T::setScheduleTable(Value::table({
      {1, Value::table({{"week", Value::array({0, 3})}, {"hour", Value::array({9, 20})}, {"min", Value::array({0})}})},
      {2, Value::table({{"week", Value::array({5})}, {"hour", Value::array({12})}, {"min", Value::array({30})}})},
      {3, Value::table({{"week", Value::array({1})}, {"hour", Value::array()}, {"min", Value::array({30})}})},
  }));
  EXPECT_EQ(T::getCronEventHMStr(1), "09:00");
  EXPECT_EQ(T::getCronEventHMStr(2), "12:30");
  EXPECT_EQ(T::getCronEventHMStr(3), "");
  // Sunday 10:00: the next slot of event 1 is today 20:00; the last one passed today 09:00.
  EXPECT_DOUBLE_EQ(T::getCronEventLeftTime(1), 10 * 3600);
  EXPECT_DOUBLE_EQ(T::getCronEventPassTime(1), 3600);
  // Event 2: Friday 12:30 lies five days ahead, and passed two days ago.
  EXPECT_DOUBLE_EQ(T::getCronEventLeftTime(2), 5 * 86400 + 2.5 * 3600);
  EXPECT_DOUBLE_EQ(T::getCronEventPassTime(2), 2 * 86400 - 2.5 * 3600);
  // Sunday 21:00: both of today's slots passed; the next is tomorrow's first slot by the rule.
  setNow(kSunday10h + 11 * 3600);
  EXPECT_DOUBLE_EQ(T::getCronEventLeftTime(1), 12 * 3600);
  EXPECT_DOUBLE_EQ(T::getCronEventPassTime(1), 3600);
  // Sunday 08:00: no slot of today has passed; yesterday's last slot counts.
  setNow(kSunday10h - 2 * 3600);
  EXPECT_DOUBLE_EQ(T::getCronEventLeftTime(1), 3600);
  EXPECT_DOUBLE_EQ(T::getCronEventPassTime(1), 12 * 3600);
}

}  // namespace

namespace {

// Times from outside (server messages, table cells) may be absurd; the
// routines still give a text instead of undefined arithmetic.
TEST_F(TimeTest, AbsurdTimesStayDefined) {
  for (double t : {1e300, -1e300, std::nan(""), 9.3e18}) {
    EXPECT_FALSE(T::getRemainTime3(t).empty());
    EXPECT_FALSE(T::getHMSByTime(t).empty());
    EXPECT_FALSE(T::getTimeStamp(t).empty());
    EXPECT_EQ(T::getRemainTimeWithHour(t).size(), 2u);
    T::getDistanceDay(t);
    T::getTimePassDesc(t);
  }
}

}  // namespace
