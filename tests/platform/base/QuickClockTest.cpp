// The quick monotonic clock measures what the system's monotonic clock
// measures, and follows an installed clock service while one is in use.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>

#include "platform/base/Clock.h"

namespace {

double systemSeconds() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

TEST(QuickClock, MeasuresAStretchAsTheSystemClockDoesAndNeverRunsBack) {
  platform::setClocks(nullptr);
  // Each quick reading between two system readings: the stretch it measures
  // lies between the inner and the outer stretch of the system clock.
  const double a0 = systemSeconds(), q0 = platform::quickMonotonicSeconds(), b0 = systemSeconds();
  double last = q0;
  for (int i = 0; i < 100000; ++i) {
    const double q = platform::quickMonotonicSeconds();
    ASSERT_GE(q, last) << "reading " << i;
    last = q;
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(30));
  const double a1 = systemSeconds(), q1 = platform::quickMonotonicSeconds(), b1 = systemSeconds();
  const double measured = q1 - q0;
  // A rate found to two parts in 10,000 at worst; the margin is five times that.
  EXPECT_GE(measured, (a1 - b0) * (1 - 1e-3)) << "counter in use: " << platform::quickMonotonicUsesCounter();
  EXPECT_LE(measured, (b1 - a0) * (1 + 1e-3)) << "counter in use: " << platform::quickMonotonicUsesCounter();
}

TEST(QuickClock, FollowsAnInstalledClockServiceAndComesBackToTheSystemClock) {
  auto manual = std::make_shared<platform::ManualClocks>();
  platform::setClocks(manual);
  EXPECT_FALSE(platform::quickMonotonicUsesCounter());
  const double start = platform::quickMonotonicSeconds();
  manual->advance(0.25);
  EXPECT_DOUBLE_EQ(platform::quickMonotonicSeconds() - start, 0.25);
  std::this_thread::sleep_for(std::chrono::milliseconds(5));
  EXPECT_DOUBLE_EQ(platform::quickMonotonicSeconds() - start, 0.25) << "only the installed clock moves it";
  platform::setClocks(nullptr);
  const double a = systemSeconds(), q0 = platform::quickMonotonicSeconds();
  std::this_thread::sleep_for(std::chrono::milliseconds(5));
  const double q1 = platform::quickMonotonicSeconds(), b = systemSeconds();
  EXPECT_GT(q1, q0);
  EXPECT_LE(q1 - q0, (b - a) * (1 + 1e-3)) << "the system's time again";
}

}  // namespace
