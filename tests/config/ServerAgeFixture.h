// Table fixtures whose getters read a server age and a clock the test sets:
// the open day, merge day and merge count, the cross-server state and the
// server time in the server's zone (UTC+8).
#pragma once

#include <memory>
#include <set>
#include <tuple>

#include "config/GameFacts.h"
#include "core/managers/TableFixture.h"
#include "core/utils/ServerClock.h"
#include "platform/base/Clock.h"

class ServerAgeFixture : public TableFixture {
 protected:
  // Sunday 2026-03-15 00:00:00 and Monday 2026-03-16 00:00:00 in UTC+8.
  static constexpr double kSundayMidnight = 1773504000;
  static constexpr double kMondayMidnight = kSundayMidnight + 86400;

  void SetUp() override {
    clocks = std::make_shared<platform::ManualClocks>();
    clocks->setLocalOffset(8 * 3600);
    clocks->setWall(kSundayMidnight + 10 * 3600);
    platform::setClocks(clocks);
    TableFixture::SetUp();
    install();
    at(kSundayMidnight + 10 * 3600);
  }
  void TearDown() override {
    TableFixture::TearDown();
    platform::setClocks(nullptr);
  }
  // The server time.
  void at(double serverSeconds) { core::ServerClock::instance().syncSeconds(serverSeconds); }
  // Installs the present age again (a runtime rebuild drops it).
  void install() {
    ConfigManager::ServerAge d;
    d.openDay = [this] { return open; };
    d.mergeDay = [this] { return mergeDay; };
    d.mergeCount = [this] { return merges; };
    d.crossMergeCount = [this] { return crossMerges; };
    d.crossActivityOpen = [this](int64_t a) { return crossActs.count(a) != 0; };
    d.openWindow = [this](int64_t ms, int64_t me, int64_t cs, int64_t ce) {
      return openWindows.count({ms, me, cs, ce}) != 0;
    };
    ConfigManager::setServerAge(std::move(d));
  }
  void age(int64_t openDay, int64_t mergeCount = 0, int64_t mergeDayNow = 0) {
    open = openDay;
    merges = mergeCount;
    mergeDay = mergeDayNow;
  }

  std::shared_ptr<platform::ManualClocks> clocks;
  int64_t open = 1, mergeDay = 0, merges = 0, crossMerges = 0;
  std::set<int64_t> crossActs;
  std::set<std::tuple<int64_t, int64_t, int64_t, int64_t>> openWindows;
};
