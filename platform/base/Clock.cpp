/*
 * Reads the system's clocks for the default time service, and holds the one installed service and
 * the one random generator, both made on first use. Callers go through clocks(), which follows
 * whatever setClocks installed last.
 */
#include "platform/base/Clock.h"

#include <chrono>
#include <ctime>

namespace platform {

double Clocks::processSeconds() {
  timespec ts{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) / 1e9;
}

double Clocks::wallSeconds() {
  using namespace std::chrono;
  return duration<double>(system_clock::now().time_since_epoch()).count();
}

int64_t Clocks::wallMillis() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

double Clocks::monotonicSeconds() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

double Clocks::coarseMonotonicSeconds() {
#ifdef CLOCK_MONOTONIC_COARSE
  // The steady clock's own, as of its last tick.
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC_COARSE, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) / 1e9;
#else
  return Clocks::monotonicSeconds();
#endif
}

int64_t Clocks::localOffsetSeconds(int64_t unixSeconds) {
  time_t t = static_cast<time_t>(unixSeconds);
  tm local{};
  localtime_r(&t, &local);
  // The offset in force at that moment, daylight saving included; a zone eight hours ahead of UTC
  // gives 28800.
  return local.tm_gmtoff;
}

namespace {
std::shared_ptr<Clocks>& current() {
  static std::shared_ptr<Clocks> c = std::make_shared<Clocks>();
  return c;
}
}  // namespace

Clocks& clocks() { return *current(); }

void setClocks(std::shared_ptr<Clocks> c) {
  // Null becomes a fresh system service, so clocks() can always dereference. A reference kept from
  // clocks() dangles after this if nothing else owns the replaced service.
  current() = c ? std::move(c) : std::make_shared<Clocks>();
}

Random& random() {
  static Random r{static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count())};
  return r;
}

}  // namespace platform
