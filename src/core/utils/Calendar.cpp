#include "core/utils/Calendar.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/base/Clock.h"

namespace core::calendar {

namespace {
int64_t floorDiv(int64_t a, int64_t b) {
  int64_t q = a / b;
  if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
  return q;
}
int64_t floorMod(int64_t a, int64_t b) { return a - floorDiv(a, b) * b; }
// Instants far outside any calendar in use are held to +-3 * 10^7 years, so
// the arithmetic below never overflows; NaN reads as the epoch.
int64_t wholeSeconds(double t) {
  if (!(t == t)) return 0;
  constexpr double kLimit = 1e15;
  return static_cast<int64_t>(std::floor(std::clamp(t, -kLimit, kLimit)));
}
bool leap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }
}  // namespace

int64_t daysFromCivil(int64_t y, int64_t m, int64_t d) {
  // Bring the month into 1..12 first, carrying whole years.
  y += floorDiv(m - 1, 12);
  m = floorMod(m - 1, 12) + 1;
  // Years counted from March, so the leap day ends the year.
  y -= m <= 2 ? 1 : 0;
  const int64_t era = floorDiv(y, 400);
  const int64_t yoe = y - era * 400;
  const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468 + (d - 1);
}

void civilFromDays(int64_t z, int& year, int& month, int& day) {
  z += 719468;
  const int64_t era = floorDiv(z, 146097);
  const int64_t doe = z - era * 146097;
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int64_t mp = (5 * doy + 2) / 153;
  const int64_t d = doy - (153 * mp + 2) / 5 + 1;
  const int64_t m = mp < 10 ? mp + 3 : mp - 9;
  year = static_cast<int>(yoe + era * 400 + (m <= 2 ? 1 : 0));
  month = static_cast<int>(m);
  day = static_cast<int>(d);
}

int daysInMonth(int year, int month) {
  static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month == 2 && leap(year)) return 29;
  return kDays[std::clamp(month, 1, 12) - 1];
}

Fields fieldsAtOffset(double unixSeconds, int64_t offsetSeconds) {
  const int64_t t = wholeSeconds(unixSeconds) + offsetSeconds;
  const int64_t days = floorDiv(t, 86400);
  const int64_t rest = t - days * 86400;
  Fields f;
  civilFromDays(days, f.year, f.month, f.day);
  f.hour = static_cast<int>(rest / 3600);
  f.min = static_cast<int>(rest % 3600 / 60);
  f.sec = static_cast<int>(rest % 60);
  f.wday = static_cast<int>(floorMod(days + 4, 7)) + 1;  // 1970-01-01 was a Thursday
  f.yday = static_cast<int>(days - daysFromCivil(f.year, 1, 1)) + 1;
  return f;
}

int64_t epochAtOffset(const Fields& f, int64_t offsetSeconds) {
  const int64_t days = daysFromCivil(f.year, f.month, f.day);
  return days * 86400 + int64_t{f.hour} * 3600 + int64_t{f.min} * 60 + f.sec - offsetSeconds;
}

Fields localFields(double unixSeconds) {
  const int64_t t = wholeSeconds(unixSeconds);
  return fieldsAtOffset(unixSeconds, platform::clocks().localOffsetSeconds(t));
}

int64_t localEpoch(const Fields& f) {
  // The wall clock read as UTC, then corrected by the offset in force at the
  // result; two rounds settle it also next to a change of offset.
  const int64_t asUtc = epochAtOffset(f, 0);
  auto& c = platform::clocks();
  int64_t guess = asUtc - c.localOffsetSeconds(asUtc);
  guess = asUtc - c.localOffsetSeconds(guess);
  return guess;
}

int64_t standardOffset(double unixSeconds) {
  auto& c = platform::clocks();
  const Fields f = fieldsAtOffset(unixSeconds, 0);
  const int64_t jan = daysFromCivil(f.year, 1, 1) * 86400;
  const int64_t jul = daysFromCivil(f.year, 7, 1) * 86400;
  return std::min(c.localOffsetSeconds(jan), c.localOffsetSeconds(jul));
}

std::string format(const char* pattern, const Fields& f) {
  std::string out;
  char buf[16];
  for (const char* p = pattern; *p; ++p) {
    if (*p != '%' || !p[1]) {
      out += *p;
      continue;
    }
    ++p;
    switch (*p) {
      case 'Y': std::snprintf(buf, sizeof buf, "%04d", f.year); break;
      case 'm': std::snprintf(buf, sizeof buf, "%02d", f.month); break;
      case 'd': std::snprintf(buf, sizeof buf, "%02d", f.day); break;
      case 'H': std::snprintf(buf, sizeof buf, "%02d", f.hour); break;
      case 'M': std::snprintf(buf, sizeof buf, "%02d", f.min); break;
      case 'S': std::snprintf(buf, sizeof buf, "%02d", f.sec); break;
      case '%': std::snprintf(buf, sizeof buf, "%%"); break;
      default: std::snprintf(buf, sizeof buf, "%%%c", *p); break;
    }
    out += buf;
  }
  return out;
}

}  // namespace core::calendar
