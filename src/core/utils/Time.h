// Server time and date utilities: calendar points, day and month tests, date
// and time-of-day texts, durations, countdowns and cron-style schedules. The
// present moment is the server clock; calendar fields are those of the
// device's zone, except the day distance, which counts days in UTC+8.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/base/Value.h"

namespace core::Time {

// (8 - h) * 3600 with h the device zone's standard offset from UTC in hours.
int64_t getTimeZone();

// Calendar points, epoch seconds.
int64_t GetNextDayTime(int hour);
int64_t GetTodayTime(int hour = 0, int minute = 0, int second = 0);
int64_t getZoreTime(std::optional<double> time = std::nullopt);
int64_t getTimeStampByStr(const Value& hhmmss);
struct DateTime {
  int year = 0, month = 0, day = 0, hour = 0, min = 0, sec = 0;
};
struct TimeAndFields {
  int64_t time = 0;
  DateTime fields;
};
TimeAndFields getTimeByString(const Value& yyyymmddhhmmss);
int64_t getEndTime(int year, int month, int day, int64_t addDays);
// Days counted from a date number, by default the server's opening date.
int64_t getEndTime2(int64_t addDays, std::optional<int64_t> dateNumber = std::nullopt);

// Calendar tests and queries.
bool isToday(std::optional<double> time);
bool IsSameDate(double a, double b);
bool IsSameDate2(int64_t dateNumber);
bool IsSameDate3(const Value& dateNumber);
bool isSameDay(const Value& timeStampText);
bool isSameMonth(const Value& monthText);
int getCurMonth();
int getweekday(std::optional<double> time = std::nullopt);  // 1 = Monday .. 7 = Sunday
int getWeekIndexInYear(std::optional<double> time = std::nullopt);
std::string getCurMonthDays(std::optional<double> time = std::nullopt);
int64_t getDistanceDay(double time);

// Date and time texts.
std::string getTimeStamp(double time);
std::string getTimeStamp2(double time);
std::string getTimeByString2(const Value& hhmmss);

// Durations.
struct DHMS {
  int64_t days = 0, hours = 0, minutes = 0;
  double seconds = 0;
};
DHMS getDHMSByTime(double seconds);
std::string getHMSByTime(double seconds);
std::string getMSByTime(double seconds);
std::string getTimeStr(double seconds);

// Countdowns to an end time by the server clock.
std::string getRemainTime(double endTime);
std::string getRemainTime2(double endTime);
std::string getRemainTime3(double endTime);
std::string getRemainTime4();
std::string getRemainTime5(double endTime);
std::string getRemainTime6();
std::string getRemainTime7(double endTime);
std::vector<int64_t> getRemainTimeWithHour(double endTime);
std::string getTimePassDesc(double time);

// Schedules. A field is a list of numbers or a text: "*", "*/N" or "A-B/N".
std::vector<int64_t> CronStr2List(const Value& field, int64_t max);
std::vector<int64_t> ParseCron(const Value& minuteField, const Value& hourField);
// Schedule events: rows by event id with `week` (list of weekdays, 0 =
// Sunday), `hour` and `min` (schedule fields), read from the table installed here.
void setScheduleTable(Value table);
std::string getCronEventHMStr(const Value& eventId);
double getCronEventLeftTime(const Value& eventId);
double getCronEventPassTime(const Value& eventId);

}  // namespace core::Time
