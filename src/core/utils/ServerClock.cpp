/*
 * Pairs each synced server time with the device second it arrived in, so now() adds just the
 * difference. Before a sync both are 0 and the device clock shows through.
 */
#include "core/utils/ServerClock.h"

#include <cmath>

#include "core/base/Runtime.h"
#include "core/utils/Calendar.h"
#include "platform/base/Clock.h"

namespace core {

namespace {
int64_t deviceWholeSeconds() { return static_cast<int64_t>(std::floor(platform::clocks().wallSeconds())); }
}  // namespace

ServerClock& ServerClock::instance() { return Runtime::current().get<ServerClock>(); }

void ServerClock::syncMillis(int64_t serverMillis) { syncSeconds(static_cast<double>(serverMillis) / 1000.0); }

void ServerClock::syncSeconds(double serverSeconds) {
  serverSeconds_ = serverSeconds;
  deviceSeconds_ = deviceWholeSeconds();
  // The new time may fall on another date.
  dayCache_.reset();
}

double ServerClock::now() const {
  if (source_) return source_();
  return serverSeconds_ + static_cast<double>(deviceWholeSeconds() - deviceSeconds_);
}

int ServerClock::currentDay() {
  if (!dayCache_) {
    const auto f = calendar::localFields(now());
    // The ninth of November 2025 becomes 20251109.
    dayCache_ = f.year * 10000 + f.month * 100 + f.day;
  }
  return *dayCache_;
}

}  // namespace core
