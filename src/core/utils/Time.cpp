/*
 * Turns clock readings into calendar instants, date comparisons, countdown texts and the start
 * times of scheduled events. Local dates go through the device's calendar: fields are split from
 * an instant, changed, and joined again by localEpoch. Countdown texts share one split into days,
 * hours, minutes and seconds, and differ in padding and in the units they drop. For events, cron
 * fields become number lists, then today's start times, from which one function measures forward
 * and another back. The schedule table has to be set before events are looked up.
 */
#include "core/utils/Time.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include "core/base/Runtime.h"
#include "core/utils/Calendar.h"
#include "core/utils/ServerClock.h"
#include "core/utils/Utility.h"
#include "platform/base/Clock.h"

namespace core::Time {

namespace {

// Seconds east of UTC, 28800; getDistanceDay counts its dates in this zone.
constexpr int64_t kServerOffset = 8 * 3600;

double now() { return ServerClock::instance().now(); }

calendar::Fields at(double t) { return calendar::localFields(t); }

int64_t localMidnight(int year, int month, int day) {
  calendar::Fields f;
  f.year = year;
  f.month = month;
  f.day = day;
  f.hour = 0;
  f.min = 0;
  f.sec = 0;
  return calendar::localEpoch(f);
}

// Whole part of a number, as "%d" writes it.
long long whole(double x) { return static_cast<long long>(toWhole(x)); }

// Text beyond 127 bytes is cut off. Integer arguments must match their format exactly, which is
// why callers widen them to long long first.
std::string printf(const char* fmt, auto... args) {
  char buf[128];
  std::snprintf(buf, sizeof buf, fmt, args...);
  return buf;
}

// A number read from text the way the script reads it: absent or not a number gives 0.
int64_t partNumber(const std::string& s, size_t from, size_t count) {
  // A text that ends before the part reads as 0, and substr is never asked for a start beyond the
  // end, which would throw.
  if (from >= s.size()) return 0;
  std::string part = s.substr(from, count);
  char* end = nullptr;
  double d = std::strtod(part.c_str(), &end);
  if (part.empty() || end == part.c_str()) return 0;
  while (*end == ' ' || *end == '\t') ++end;
  // Trailing blanks are accepted, but other leftovers void the whole part: "12 " gives 12 and "1x"
  // gives 0.
  if (*end) return 0;
  // A part beyond the 64-bit range (or not finite) is no number we can hold.
  if (!std::isfinite(d) || std::fabs(d) >= 9.2e18) return 0;
  return static_cast<int64_t>(d);
}

std::string textOf(const Value& v) { return v.toText(); }

// A time of day as six characters HHMMSS. A number is read from the right
// (93000 is 09:30:00), so it is padded to six digits; a text keeps its
// positions (hour first).
std::string timeOfDayText(const Value& hhmmss) {
  // Padding a negative number would put zeros before its minus sign, so it passes as plain text.
  if (!hhmmss.isNumber() || hhmmss.asInt() < 0) return textOf(hhmmss);
  std::string s = std::to_string(hhmmss.asInt());
  if (s.size() < 6) s.insert(0, 6 - s.size(), '0');
  return s;
}

struct Schedule {
  Value table;
};

Value eventRow(const Value& id) {
  Key k(0);
  // An id that cannot serve as a table key gives a nil row.
  if (!keyOf(id, k)) return Value();
  return Runtime::current().get<Schedule>().table.get(k);
}

}  // namespace

// Seconds by which the server zone is ahead of the device's standard offset: a device at 3600
// gives 25200.
int64_t getTimeZone() {
  const double t = platform::clocks().wallSeconds();
  return kServerOffset - calendar::standardOffset(t);
}

int64_t GetNextDayTime(int hour) {
  calendar::Fields f = at(now());
  // On the last day of a month this goes past the month's end, and localEpoch is relied on to
  // carry it into the next one.
  f.day += 1;
  f.hour = hour;
  f.min = 0;
  f.sec = 0;
  return calendar::localEpoch(f);
}

int64_t GetTodayTime(int hour, int minute, int second) {
  calendar::Fields f = at(now());
  f.hour = hour;
  f.min = minute;
  f.sec = second;
  return calendar::localEpoch(f);
}

int64_t getZoreTime(std::optional<double> time) {
  // Without a time the device clock decides the day, while GetTodayTime follows the server clock.
  const double t = time ? *time : platform::clocks().wallSeconds();
  const calendar::Fields f = at(t);
  return localMidnight(f.year, f.month, f.day);
}

int64_t getTimeStampByStr(const Value& hhmmss) {
  // The number 500 becomes "000500", five past midnight. The text "0930" has no seconds part,
  // which then reads as 0.
  const std::string s = timeOfDayText(hhmmss);
  return GetTodayTime(static_cast<int>(partNumber(s, 0, 2)), static_cast<int>(partNumber(s, 2, 2)),
                      static_cast<int>(partNumber(s, 4, 2)));
}

// Reads YYYYMMDDHHMMSS by position. Parts that are absent at the end read as 0, so "20240307"
// means midnight of that day. The returned fields keep the digits as read, and the instant is
// worked out from a copy.
TimeAndFields getTimeByString(const Value& text) {
  const std::string s = textOf(text);
  TimeAndFields r;
  r.fields.year = static_cast<int>(partNumber(s, 0, 4));
  r.fields.month = static_cast<int>(partNumber(s, 4, 2));
  r.fields.day = static_cast<int>(partNumber(s, 6, 2));
  r.fields.hour = static_cast<int>(partNumber(s, 8, 2));
  r.fields.min = static_cast<int>(partNumber(s, 10, 2));
  r.fields.sec = static_cast<int>(partNumber(s, 12, 2));
  calendar::Fields f;
  f.year = r.fields.year;
  f.month = r.fields.month;
  f.day = r.fields.day;
  f.hour = r.fields.hour;
  f.min = r.fields.min;
  f.sec = r.fields.sec;
  r.time = calendar::localEpoch(f);
  return r;
}

int64_t getEndTime(int year, int month, int day, int64_t addDays) {
  // Zero days gives the date's own midnight; each further day adds a fixed 86400 seconds.
  return localMidnight(year, month, day) + addDays * 86400;
}

int64_t getEndTime2(int64_t addDays, std::optional<int64_t> dateNumber) {
  const int64_t d = dateNumber ? *dateNumber : ServerClock::instance().openDate();
  // 20251109 splits into 20251109 / 10000 = 2025, 202511 % 100 = 11 and 20251109 % 100 = 9.
  return getEndTime(static_cast<int>(d / 10000), static_cast<int>(d / 100 % 100), static_cast<int>(d % 100), addDays);
}

bool isToday(std::optional<double> time) {
  if (!time) return false;
  return calendar::format("%Y%m%d", at(now())) == calendar::format("%Y%m%d", at(*time));
}

bool IsSameDate(double a, double b) {
  const auto fa = at(a), fb = at(b);
  return fa.year == fb.year && fa.month == fb.month && fa.day == fb.day;
}

bool IsSameDate2(int64_t dateNumber) {
  // Zero stands for no date and matches no day.
  if (dateNumber == 0) return false;
  return IsSameDate(static_cast<double>(getEndTime2(0, dateNumber)), now());
}

bool IsSameDate3(const Value& dateNumber) {
  double d = 0;
  if (dateNumber.isNumber()) {
    d = dateNumber.asNumber();
  } else if (dateNumber.isString()) {
    char* end = nullptr;
    // A text counts by its leading number, and anything after that is ignored, unlike in
    // partNumber.
    d = std::strtod(dateNumber.cString(), &end);
    if (end == dateNumber.cString()) return false;
  } else {
    return false;
  }
  // Compares with the cached day number, whereas IsSameDate2 reads the clock on each call.
  return d == static_cast<double>(ServerClock::instance().currentDay());
}

bool isSameDay(const Value& timeStampText) {
  // Nil, 0 and booleans carry no timestamp, so they are turned away before being read as text.
  if (timeStampText.isNil() || (timeStampText.isNumber() && timeStampText.asNumber() == 0)) return false;
  if (timeStampText.isBool()) return false;
  return IsSameDate(static_cast<double>(getTimeByString(timeStampText).time), now());
}

bool isSameMonth(const Value& monthText) {
  const std::string s = textOf(monthText);
  const auto f = at(now());
  return partNumber(s, 0, 4) == f.year && partNumber(s, 4, 2) == f.month;
}

int getCurMonth() { return at(now()).month; }

int getweekday(std::optional<double> time) {
  const int wday = at(time ? *time : now()).wday;  // 1 = Sunday
  // Shifts the week to run from Monday 1 to Sunday 7: Monday's wday 2 becomes 1, and Sunday's 1
  // becomes 7.
  return wday == 1 ? 7 : wday - 1;
}

int getWeekIndexInYear(std::optional<double> time) {
  const auto f = at(time ? *time : platform::clocks().wallSeconds());
  const int yday0 = f.yday - 1;
  const int mondayBased = (f.wday + 5) % 7;  // Monday 0 .. Sunday 6
  // Weeks begin on Monday, and days before the year's first Monday are week 0. If January 1 is a
  // Wednesday it gives (0 + 7 - 2) / 7 = 0, and Monday the 6th gives (5 + 7 - 0) / 7 = 1.
  return (yday0 + 7 - mondayBased) / 7;
}

std::string getCurMonthDays(std::optional<double> time) {
  const auto f = at(time ? *time : now());
  return printf("%02d", calendar::daysInMonth(f.year, f.month));
}

int64_t getDistanceDay(double time) {
  // Both instants as dates of the server zone; the distance in whole dates.
  const auto a = calendar::fieldsAtOffset(now(), kServerOffset);
  const auto b = calendar::fieldsAtOffset(time, kServerOffset);
  const int64_t da = calendar::daysFromCivil(a.year, a.month, a.day);
  const int64_t db = calendar::daysFromCivil(b.year, b.month, b.day);
  // Counts both end dates: the same date gives 1, and yesterday and tomorrow both give 2.
  return std::llabs(da - db) + 1;
}

std::string getTimeStamp(double time) { return calendar::format("%Y年%m月%d日%H时%M分", at(time)); }

std::string getTimeStamp2(double time) { return calendar::format("%Y-%m-%d  %H:%M", at(time)); }

std::string getTimeByString2(const Value& hhmmss) {
  const std::string s = timeOfDayText(hhmmss);
  const long long h = partNumber(s, 0, 2), m = partNumber(s, 2, 2), sec = partNumber(s, 4, 2);
  // Seconds appear only when they are not zero: 93000 gives "09:30" and 93015 gives "09:30:15".
  if (sec != 0) return printf("%02lld:%02lld:%02lld", h, m, sec);
  return printf("%02lld:%02lld", h, m);
}

DHMS getDHMSByTime(double seconds) {
  DHMS r;
  // Each unit is floored and taken off before the next: 93784 leaves 1 day, 2 hours, 3 minutes and
  // 4 seconds. A fraction stays in the seconds.
  const double days = std::floor(seconds / 86400);
  double rest = seconds - days * 86400;
  const double hours = std::floor(rest / 3600);
  rest -= hours * 3600;
  const double minutes = std::floor(rest / 60);
  rest -= minutes * 60;
  r.days = toWhole(days);
  r.hours = toWhole(hours);
  r.minutes = toWhole(minutes);
  r.seconds = rest;
  return r;
}

std::string getHMSByTime(double seconds) {
  // Hours are not wrapped into days, so 90061 reads "25:01:01".
  const double h = std::floor(seconds / 3600);
  const double m = std::floor((seconds - h * 3600) / 60);
  const double s = seconds - h * 3600 - m * 60;
  return printf("%02lld:%02lld:%02lld", whole(h), whole(m), whole(s));
}

std::string getMSByTime(double seconds) {
  // Minutes run on past an hour: 3725 reads "62:05".
  const double m = std::floor(seconds / 60);
  return printf("%02lld:%02lld", whole(m), whole(seconds - m * 60));
}

std::string getTimeStr(double seconds) {
  const DHMS d = getDHMSByTime(seconds);
  // From one full day on, just the day count is shown and the hours are dropped.
  if (d.days >= 1) return std::to_string(d.days) + "天";
  return printf("%lld时%lld分", static_cast<long long>(d.hours), static_cast<long long>(d.minutes));
}

namespace {
// endTime has to be an epoch second on the server clock, since that is what now() gives.
DHMS remaining(double endTime) { return getDHMSByTime(endTime - now()); }
long long ll(int64_t v) { return static_cast<long long>(v); }
}  // namespace

std::string getRemainTime(double endTime) {
  const DHMS d = remaining(endTime);
  if (d.days >= 1) return std::to_string(d.days) + "天";
  return printf("%lld时%lld分%lld秒", ll(d.hours), ll(d.minutes), whole(d.seconds));
}

std::string getRemainTime2(double endTime) {
  const DHMS d = remaining(endTime);
  if (d.days >= 1)
    return printf("%02lld天%02lld时%02lld分%02lld秒", ll(d.days), ll(d.hours), ll(d.minutes), whole(d.seconds));
  return printf("%02lld时%02lld分%02lld秒", ll(d.hours), ll(d.minutes), whole(d.seconds));
}

std::string getRemainTime3(double endTime) {
  const DHMS d = remaining(endTime);
  if (d.days >= 1) return printf("%lld天%lld时%lld分%lld秒", ll(d.days), ll(d.hours), ll(d.minutes), whole(d.seconds));
  return printf("%lld时%lld分%lld秒", ll(d.hours), ll(d.minutes), whole(d.seconds));
}

std::string getRemainTime4() {
  // The target is the coming local midnight, so the text has no place for days.
  const DHMS d = remaining(static_cast<double>(GetNextDayTime(0)));
  return printf("%lld时%lld分", ll(d.hours), ll(d.minutes));
}

std::string getRemainTime5(double endTime) {
  const DHMS d = remaining(endTime);
  if (d.days >= 1) return printf("%02lld天%02lld时%02lld分", ll(d.days), ll(d.hours), ll(d.minutes));
  return printf("%02lld时%02lld分", ll(d.hours), ll(d.minutes));
}

std::string getRemainTime6() {
  const DHMS d = remaining(static_cast<double>(GetNextDayTime(0)));
  return printf("%lld小时%lld分", ll(d.hours), ll(d.minutes));
}

std::string getRemainTime7(double endTime) {
  const DHMS d = remaining(endTime);
  if (d.days >= 1) return printf("%lld天", ll(d.days));
  return printf("%02lld:%02lld:%02lld", ll(d.hours), ll(d.minutes), whole(d.seconds));
}

std::vector<int64_t> getRemainTimeWithHour(double endTime) {
  const DHMS d = remaining(endTime);
  // Days are folded into the hours: 1 day and 2 hours give 26. Seconds are dropped.
  return {toWhole(static_cast<double>(d.days) * 24 + static_cast<double>(d.hours)), d.minutes};
}

std::string getTimePassDesc(double time) {
  const double passed = now() - time;
  // A time still ahead of the clock gets an empty text.
  if (passed < 0) return "";
  // The largest unit that fits is taken and floored, so 7199 seconds count as one hour.
  if (passed >= 86400) return std::to_string(toWhole(std::floor(passed / 86400))) + "天前";
  if (passed >= 3600) return std::to_string(toWhole(std::floor(passed / 3600))) + "小时前";
  if (passed >= 60) return std::to_string(toWhole(std::floor(passed / 60))) + "分前";
  return "刚刚";
}

std::vector<int64_t> CronStr2List(const Value& field, int64_t max) {
  std::vector<int64_t> out;
  if (field.isTable()) {
    for (const Value& v : field.asTable()->items()) out.push_back(v.asInt());
    return out;
  }
  const std::string s = textOf(field);
  int64_t from = 0, to = max, step = 1;
  if (s == "*") {
    // every value
  } else if (!s.empty() && s[0] == '*') {
    step = partNumber(s, 2, std::string::npos);
  } else {
    const size_t dash = s.find('-');
    // Searched from the dash on, so the upper bound lies between the two signs: "10-30/10" gives
    // 10, 20 and 30.
    const size_t slash = s.find('/', dash == std::string::npos ? 0 : dash);
    if (dash == std::string::npos || slash == std::string::npos) return out;
    from = partNumber(s, 0, dash);
    to = partNumber(s, dash + 1, slash - dash - 1);
    step = partNumber(s, slash + 1, std::string::npos);
  }
  // A step of 0 would never end, and no value of a field lies above its maximum.
  if (step <= 0) return out;
  to = std::min(to, max);
  for (int64_t v = from; v <= to; v += step) out.push_back(v);
  return out;
}

// With hours in the outer loop, ascending fields give ascending start times, and the event
// readings rely on this when they take front() as the first start and back() as the last.
std::vector<int64_t> ParseCron(const Value& minuteField, const Value& hourField) {
  std::vector<int64_t> out;
  const auto hours = CronStr2List(hourField, 23);
  const auto minutes = CronStr2List(minuteField, 59);
  for (int64_t h : hours)
    for (int64_t m : minutes) out.push_back(GetTodayTime(static_cast<int>(h), static_cast<int>(m), 0));
  return out;
}

void setScheduleTable(Value table) { Runtime::current().get<Schedule>().table = std::move(table); }

std::string getCronEventHMStr(const Value& eventId) {
  const Value row = eventRow(eventId);
  const auto hours = CronStr2List(row.get("hour"), 23);
  const auto minutes = CronStr2List(row.get("min"), 59);
  // Also keeps front() from being called on an empty list.
  if (hours.empty() || minutes.empty()) return "";
  return printf("%02lld:%02lld", ll(hours.front()), ll(minutes.front()));
}

namespace {
std::vector<int64_t> weekList(const Value& row) {
  std::vector<int64_t> out;
  if (auto t = row.get("week").asTable())
    for (const Value& v : t->items()) out.push_back(v.asInt());
  return out;
}

// What both readings of a weekly event start from: its week days, today's
// start times, the time now and today's week day; nothing for an event
// without week days or times.
struct CronDay {
  // Counted from 0 for Sunday, one below wday, hence the + 1 in each comparison. The values should
  // ascend, as the searches stop at the first match.
  std::vector<int64_t> weeks;
  std::vector<int64_t> slots;
  double t = 0;
  int w = 0;
};
std::optional<CronDay> cronDay(const Value& eventId) {
  const Value row = eventRow(eventId);
  CronDay d{weekList(row), ParseCron(row.get("min"), row.get("hour"))};
  // Past this check both lists have a first and a last element, which the callers use unchecked.
  if (d.weeks.empty() || d.slots.empty()) return std::nullopt;
  d.t = now();
  d.w = at(d.t).wday;
  return d;
}
}  // namespace

// Seconds until the next start; 0 also stands for an event without week days or times.
double getCronEventLeftTime(const Value& eventId) {
  const std::optional<CronDay> day = cronDay(eventId);
  if (!day) return 0;
  const auto& [weeks, slots, t, w] = *day;
  int64_t gap = -1;
  for (int64_t wd : weeks)
    if (w <= wd + 1) {
      gap = wd + 1 - w;
      break;
    }
  // No event day is left this week, so it wraps to the first of the next: with days 1 and 3 on a
  // Friday (w = 6), 7 - (6 - 2) = 3 days lead to Monday.
  if (gap < 0) gap = 7 - (w - (weeks.front() + 1));
  if (gap > 0) return static_cast<double>(slots.front() + gap * 86400) - t;
  for (int64_t s : slots)
    if (static_cast<double>(s) > t) return static_cast<double>(s) - t;
  return static_cast<double>(slots.front() + 86400) - t;
}

// Mirrors getCronEventLeftTime by searching both lists from the back for the latest start already
// behind the clock.
double getCronEventPassTime(const Value& eventId) {
  const std::optional<CronDay> day = cronDay(eventId);
  if (!day) return 0;
  const auto& [weeks, slots, t, w] = *day;
  int64_t gap = -1;
  for (auto it = weeks.rbegin(); it != weeks.rend(); ++it)
    if (w >= *it + 1) {
      gap = w - (*it + 1);
      break;
    }
  // No event day has come yet this week, so it reaches back to last week's final one: with days 3
  // and 5 on a Monday (w = 2), 7 - (6 - 2) = 3 days back is Friday.
  if (gap < 0) gap = 7 - ((weeks.back() + 1) - w);
  // The slots are today's instants, so the last one is moved back by gap days before being taken
  // from t.
  if (gap > 0) return t + static_cast<double>(gap * 86400 - slots.back());
  for (auto it = slots.rbegin(); it != slots.rend(); ++it)
    if (static_cast<double>(*it) < t) return t - static_cast<double>(*it);
  return t + 86400 - static_cast<double>(slots.back());
}

}  // namespace core::Time
