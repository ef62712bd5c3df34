// Calendar arithmetic of the client: epoch seconds to calendar fields and back
// in the device's zone (the injected clock's zone offset) or in any fixed
// offset. Proleptic Gregorian, no date library.
#pragma once

#include <cstdint>
#include <string>

namespace core::calendar {

struct Fields {
  int year = 1970;
  int month = 1;   // 1..12
  int day = 1;     // 1..31
  int hour = 12;   // a time built without an hour stands at noon
  int min = 0;
  int sec = 0;
  int wday = 5;    // 1 = Sunday .. 7 = Saturday
  int yday = 1;    // 1..366
};

// Days since 1970-01-01 of a civil date; month and day may lie out of range.
int64_t daysFromCivil(int64_t year, int64_t month, int64_t day);
void civilFromDays(int64_t days, int& year, int& month, int& day);
int daysInMonth(int year, int month);

// Fields of the instant `unixSeconds` (fraction dropped toward minus infinity)
// shifted by `offsetSeconds` (0 for UTC).
Fields fieldsAtOffset(double unixSeconds, int64_t offsetSeconds);
// Epoch of fields read as a wall clock at a fixed offset; out-of-range fields
// are normalised (day 0 is the last day of the month before).
int64_t epochAtOffset(const Fields& f, int64_t offsetSeconds);

// The device zone: fields of an instant and the epoch of local fields.
Fields localFields(double unixSeconds);
int64_t localEpoch(const Fields& f);
// The device zone's offset at an instant, summer time left out (the smaller of
// the offsets in January and in July of that year).
int64_t standardOffset(double unixSeconds);

// strftime-style formatting of local fields with %Y %m %d %H %M %S %% only.
std::string format(const char* pattern, const Fields& f);

}  // namespace core::calendar
