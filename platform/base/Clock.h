// Time and chance, injected. The real services read the system; tests install
// ManualClocks and step them, so nothing in the client reads the system clock
// directly.
#pragma once

#include <cstdint>
#include <memory>
#include <random>

namespace platform {

class Clocks {
 public:
  virtual ~Clocks() = default;
  // Processor time of this process in seconds (suspended time does not count).
  virtual double processSeconds();
  // Wall clock: seconds since the Unix epoch, with fraction.
  virtual double wallSeconds();
  // Wall clock in whole milliseconds since the Unix epoch.
  virtual int64_t wallMillis();
  // A monotonic clock in seconds, for measuring durations.
  virtual double monotonicSeconds();
  // The same clock read coarsely (to a few milliseconds) and at a fraction of
  // the cost, for what is judged in whole seconds.
  virtual double coarseMonotonicSeconds();
  // Offset of the device's local time zone from UTC, in seconds, at the given
  // Unix time.
  virtual int64_t localOffsetSeconds(int64_t unixSeconds);
};

// A clock that only moves when told to; the device zone is a fixed offset.
class ManualClocks : public Clocks {
 public:
  double processSeconds() override { return process_; }
  double wallSeconds() override { return wall_; }
  int64_t wallMillis() override { return static_cast<int64_t>(wall_ * 1000.0); }
  double monotonicSeconds() override { return monotonic_; }
  double coarseMonotonicSeconds() override { return monotonic_; }
  int64_t localOffsetSeconds(int64_t) override { return offset_; }

  // Moves every clock forward by dt seconds.
  void advance(double dt) {
    process_ += dt;
    wall_ += dt;
    monotonic_ += dt;
  }
  // Moves the wall clock only (time spent suspended, a changed device clock).
  void advanceWall(double dt) { wall_ += dt; }
  void setWall(double unixSeconds) { wall_ = unixSeconds; }
  void setProcess(double seconds) { process_ = seconds; }
  void setLocalOffset(int64_t seconds) { offset_ = seconds; }

 private:
  double process_ = 0;
  double wall_ = 1767225600.0;  // 2026-01-01 00:00:00 UTC
  double monotonic_ = 0;
  int64_t offset_ = 8 * 3600;
};

// The clock services in use. Never null.
Clocks& clocks();
// Installs a clock service (nullptr restores the system clocks).
void setClocks(std::shared_ptr<Clocks> c);

// The one random generator of the client.
class Random {
 public:
  explicit Random(uint64_t seed = 0x5eed) : engine_(seed) {}
  void seed(uint64_t s) { engine_.seed(s); }
  // A real in [0, 1).
  double real() { return std::uniform_real_distribution<double>(0.0, 1.0)(engine_); }
  // An integer in [lo, hi], both included; lo when hi < lo.
  int64_t integer(int64_t lo, int64_t hi) {
    if (hi <= lo) return lo;
    return std::uniform_int_distribution<int64_t>(lo, hi)(engine_);
  }
  std::mt19937_64& engine() { return engine_; }

 private:
  std::mt19937_64 engine_;
};

Random& random();

}  // namespace platform
