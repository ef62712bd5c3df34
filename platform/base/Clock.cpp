#include "platform/base/Clock.h"

#include <atomic>
#include <chrono>
#include <ctime>
#include <fstream>
#include <string>

#if defined(__x86_64__)
#include <cpuid.h>
#include <x86intrin.h>
#endif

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

int64_t Clocks::localOffsetSeconds(int64_t unixSeconds) {
  time_t t = static_cast<time_t>(unixSeconds);
  tm local{};
  localtime_r(&t, &local);
  return local.tm_gmtoff;
}

namespace {
std::shared_ptr<Clocks>& current() {
  static std::shared_ptr<Clocks> c = std::make_shared<Clocks>();
  return c;
}

// False while a clock service of someone's own is installed.
std::atomic<bool> systemClocksInUse{true};

// The time-stamp counter against the system's monotonic clock.
struct Counter {
  bool usable = false;
  std::uint64_t tick0 = 0;
  double seconds0 = 0;
  double secondsPerTick = 0;
};

double steadySeconds() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

#if defined(__x86_64__)
// The counter runs at one rate whatever the core's speed or sleep state.
bool invariantCounter() {
  unsigned a = 0, b = 0, c = 0, d = 0;
  if (!__get_cpuid(0x80000000u, &a, &b, &c, &d) || a < 0x80000007u) return false;
  if (!__get_cpuid(0x80000007u, &a, &b, &c, &d)) return false;
  return (d & (1u << 8)) != 0;
}

// The system keeps its own time by the counter, so it has found the counter
// steady and alike on every core (it switches away from a counter it finds
// otherwise). Where the system does not say, the counter is not used.
bool systemKeepsTimeByCounter() {
#if defined(__linux__)
  std::ifstream f("/sys/devices/system/clocksource/clocksource0/current_clocksource");
  std::string name;
  return static_cast<bool>(f >> name) && name == "tsc";
#else
  return false;
#endif
}

struct Pair {
  std::uint64_t tick = 0;
  double seconds = 0;
  bool found = false;
};

// A counter reading between two clock readings at most a microsecond apart
// (nothing came between them); not found when the thread is interrupted
// every time.
Pair readTogether() {
  for (int i = 0; i < 100; ++i) {
    const double before = steadySeconds();
    const std::uint64_t tick = __rdtsc();
    const double after = steadySeconds();
    if (after >= before && after - before < 1e-6) return {tick, before + (after - before) / 2, true};
  }
  return {};
}

Counter calibrate() {
  Counter c;
  if (!invariantCounter() || !systemKeepsTimeByCounter()) return c;
  // Two joint readings 5 ms apart, each to a microsecond: the rate to two
  // parts in 10,000 at worst.
  const Pair first = readTogether();
  if (!first.found) return c;
  while (steadySeconds() - first.seconds < 0.005) {
  }
  const Pair second = readTogether();
  if (!second.found || second.tick <= first.tick || second.seconds <= first.seconds) return c;
  const double perTick = (second.seconds - first.seconds) / static_cast<double>(second.tick - first.tick);
  // 100 MHz to 100 GHz: anything else is no counter to time by.
  if (!(perTick > 1e-11 && perTick < 1e-8)) return c;
  c.usable = true;
  c.tick0 = second.tick;
  c.seconds0 = second.seconds;
  c.secondsPerTick = perTick;
  return c;
}
#else
Counter calibrate() { return {}; }
#endif

const Counter& counter() {
  static const Counter c = calibrate();
  return c;
}

}  // namespace

Clocks& clocks() { return *current(); }

void setClocks(std::shared_ptr<Clocks> c) {
  systemClocksInUse.store(c == nullptr, std::memory_order_relaxed);
  current() = c ? std::move(c) : std::make_shared<Clocks>();
}

double quickMonotonicSeconds() {
  if (!systemClocksInUse.load(std::memory_order_relaxed)) return clocks().monotonicSeconds();
  [[maybe_unused]] const Counter& c = counter();
#if defined(__x86_64__)
  if (c.usable) return c.seconds0 + static_cast<double>(static_cast<std::int64_t>(__rdtsc() - c.tick0)) * c.secondsPerTick;
#endif
  return clocks().monotonicSeconds();
}

bool quickMonotonicUsesCounter() { return systemClocksInUse.load(std::memory_order_relaxed) && counter().usable; }

Random& random() {
  static Random r{static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count())};
  return r;
}

}  // namespace platform
