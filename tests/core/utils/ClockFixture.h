// A fresh runtime with manual clocks; the server clock stands at a chosen moment.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "core/base/Runtime.h"
#include "core/utils/ServerClock.h"
#include "platform/base/Clock.h"

namespace testing_clock {

// Sunday 2026-03-15 10:00:00 in UTC+8.
constexpr double kSunday10h = 1773540000;

class ClockTest : public ::testing::Test {
 protected:
  void SetUp() override {
    clocks = std::make_shared<platform::ManualClocks>();
    clocks->setWall(kSunday10h);
    platform::setClocks(clocks);
    core::Runtime::rebuild();
    setNow(kSunday10h);
  }
  void TearDown() override {
    core::Runtime::rebuild();
    platform::setClocks(nullptr);
  }
  // The server time of a fresh sync; the device clock stays where it is.
  void setNow(double serverSeconds) { core::ServerClock::instance().syncSeconds(serverSeconds); }
  void setZoneHours(double hours) { clocks->setLocalOffset(static_cast<int64_t>(hours * 3600)); }

  std::shared_ptr<platform::ManualClocks> clocks;
};

}  // namespace testing_clock
