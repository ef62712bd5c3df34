/*
 * Checks how the server clock adds elapsed device time to the last synced moment, and how a
 * replacement source or the cached day changes what callers get. The tests move the fixture's fake
 * clocks instead of waiting. They reach the clock through ServerClock::instance(), which follows
 * the current runtime, so a rebuilt runtime starts without the earlier sync.
 */
#include "core/utils/ServerClock.h"

#include <gtest/gtest.h>

#include "ClockFixture.h"

namespace {

using core::ServerClock;

class ServerClockTest : public testing_clock::ClockTest {};

TEST_F(ServerClockTest, BeforeAnySyncReadsTheDeviceClock) {
  core::Runtime::rebuild();
  clocks->setWall(1000.75);
  EXPECT_DOUBLE_EQ(ServerClock::instance().now(), 1000.0);
}

TEST_F(ServerClockTest, AddsWholeDeviceSecondsSinceTheSync) {
  clocks->setWall(500.9);
  ServerClock::instance().syncMillis(1773540000250);  // fraction of a second kept
  EXPECT_DOUBLE_EQ(ServerClock::instance().now(), 1773540000.25);
  clocks->advance(0.05);  // 500.95: still the same device second
  EXPECT_DOUBLE_EQ(ServerClock::instance().now(), 1773540000.25);
  // Elapsed time is the difference of floored device seconds: 501 - 500 = 1, although only 0.15
  // seconds have passed since the sync at 500.9.
  clocks->advance(0.1);   // 501.05: one whole second later
  EXPECT_DOUBLE_EQ(ServerClock::instance().now(), 1773540001.25);
  clocks->advanceWall(3600);
  EXPECT_DOUBLE_EQ(ServerClock::instance().now(), 1773543601.25);
}

TEST_F(ServerClockTest, SourceReplacesTheReadingUntilCleared) {
  ServerClock::instance().setSource([] { return 42.0; });
  EXPECT_DOUBLE_EQ(ServerClock::instance().now(), 42.0);
  ServerClock::instance().setSource(nullptr);
  EXPECT_DOUBLE_EQ(ServerClock::instance().now(), testing_clock::kSunday10h);
}

TEST_F(ServerClockTest, CurrentDayIsCachedUntilTheNextSync) {
  EXPECT_EQ(ServerClock::instance().currentDay(), 20260315);
  clocks->advanceWall(86400);
  EXPECT_EQ(ServerClock::instance().currentDay(), 20260315);  // cached
  ServerClock::instance().clearDayCache();
  EXPECT_EQ(ServerClock::instance().currentDay(), 20260316);
  // No clearDayCache here: setNow alone has to get rid of the cached 20260316.
  setNow(testing_clock::kSunday10h - 86400);
  EXPECT_EQ(ServerClock::instance().currentDay(), 20260314);
}

TEST_F(ServerClockTest, EachRuntimeHasItsOwnClock) {
  setNow(5);
  core::Runtime::rebuild();
  EXPECT_DOUBLE_EQ(ServerClock::instance().now(), testing_clock::kSunday10h);
}

}  // namespace
