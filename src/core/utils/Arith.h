// Whole-number arithmetic on numbers that come from the server: the usual
// forms ((v + 9) / 10, a * b / 100) wrap near the ends of the 64-bit range,
// which a hostile or broken server reaches with one message.
#pragma once

#include <cstdint>
#include <limits>

namespace core {

// v / d rounded up, for d > 0: what (v + d - 1) / d gives wherever that does
// not wrap, and the right whole number at the top of the range.
constexpr int64_t divUp(int64_t v, int64_t d) {
  return v > std::numeric_limits<int64_t>::max() - (d - 1) ? v / d + (v % d != 0 ? 1 : 0) : (v + (d - 1)) / d;
}

// a * b / d rounded up, for d > 0, worked out in 128 bits; a result past the
// range is held at its end.
constexpr int64_t mulDivUp(int64_t a, int64_t b, int64_t d) {
  const __int128 p = static_cast<__int128>(a) * b;
  const __int128 q = p >= 0 ? (p + (d - 1)) / d : p / d;
  if (q > std::numeric_limits<int64_t>::max()) return std::numeric_limits<int64_t>::max();
  if (q < std::numeric_limits<int64_t>::min()) return std::numeric_limits<int64_t>::min();
  return static_cast<int64_t>(q);
}

// a * b, held at the ends of the range where it would pass them: a level
// code from rebirths (rebirths * 1000), seconds from days (days * 86400).
constexpr int64_t timesHeld(int64_t a, int64_t b) {
  int64_t r = 0;
  if (!__builtin_mul_overflow(a, b, &r)) return r;
  return (a < 0) != (b < 0) ? std::numeric_limits<int64_t>::min() : std::numeric_limits<int64_t>::max();
}

// a + b * scale, held at the ends of the range: a start plus a number of days
// (plusTimes(start, days, 86400)), a level plus rebirths as levels.
constexpr int64_t plusTimes(int64_t a, int64_t b, int64_t scale) {
  const __int128 r = static_cast<__int128>(a) + static_cast<__int128>(b) * scale;
  if (r > std::numeric_limits<int64_t>::max()) return std::numeric_limits<int64_t>::max();
  if (r < std::numeric_limits<int64_t>::min()) return std::numeric_limits<int64_t>::min();
  return static_cast<int64_t>(r);
}

// Seconds in a day, the usual scale of plusTimes.
inline constexpr int64_t kSecondsPerDay = 86400;

}  // namespace core
