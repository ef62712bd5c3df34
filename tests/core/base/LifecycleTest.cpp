/*
 * Checks how the game decides that it is a release run and how a requested restart is carried out.
 * restartGame marks the restart as pending, and runPendingRestart later replaces the runtime and
 * calls the function given to setEntry, even if that function throws.
 */
#include "core/base/Lifecycle.h"

#include <gtest/gtest.h>

#include "core/settings/Config.h"
#include "core/base/KernelFixture.h"
#include "core/base/Logging.h"
#include "core/managers/TimerManager.h"
#include "platform/base/Error.h"

namespace {

class CoreLifecycle : public kernel_test::KernelFixture {
 protected:
  void TearDown() override {
    // Entries set in these tests can capture test locals by reference, so none may stay registered
    // once the test body has ended.
    core::setEntry(nullptr);
    KernelFixture::TearDown();
  }
};

TEST_F(CoreLifecycle, ReleaseRunDecisionTable) {
  struct Case {
    bool sdk;
    bool windows;
    const char* path;
    bool settings;
    const char* channel;
    bool release;
  } cases[] = {
      {true, true, "/games/public/velkarn", true, "0", true},
      {true, true, "/home/dev/velkarn", true, "12", false},
      {true, false, "", true, "0", true},
      {false, false, "", true, "12", true},
      {false, false, "", true, "0", false},
      {false, false, "", false, "", false},
  };
  // Without the SDK the channel decides: "12" gives true, "0" or no settings give false. With it,
  // the second row is false although its channel is "12".
  for (const auto& c : cases) {
    core::Runtime::rebuild();
    if (c.settings) Config::instance().set("channel", c.channel);
    if (c.sdk) core::setSdkBridgeLoaded({c.windows, c.path});
    EXPECT_EQ(core::isRelese(), c.release) << c.sdk << c.windows << c.path << c.settings << c.channel;
  }
}

TEST_F(CoreLifecycle, RestartRebuildsTheRuntimeAtTheFrameBoundaryAndRunsTheEntry) {
  int entries = 0;
  core::setEntry([&] { ++entries; });
  core::__G__TRACKBACK__("before", "tb");
  int generation = core::Runtime::generation();
  auto& timers = core::TimerManager::instance();
  // Asked from inside a timer: nothing is torn down under the running callback.
  timers.addTimer([](double) { core::restartGame(); }, 0.0, 1);
  timers.update(0.1);
  EXPECT_TRUE(core::restartPending());
  EXPECT_EQ(core::Runtime::generation(), generation);
  EXPECT_TRUE(core::runPendingRestart());
  EXPECT_FALSE(core::restartPending());
  EXPECT_FALSE(core::runPendingRestart());
  EXPECT_EQ(entries, 1);
  EXPECT_EQ(core::Runtime::generation(), generation + 1);
  EXPECT_EQ(core::ErrorReporter::instance().reportedCount(), 0u);
  // Fetched again because the timers reference above belongs to the old runtime; frame 0 shows
  // that this is a new manager.
  EXPECT_EQ(core::TimerManager::instance().getCurrentFrame(), 0);
}

TEST_F(CoreLifecycle, FailingEntryIsReportedAndTheRestartCompletes) {
  core::setEntry([] { platform::raise("entry broke"); });
  core::restartGame();
  core::ErrorReporter::instance();
  EXPECT_TRUE(core::runPendingRestart());
  ASSERT_FALSE(errors.empty());
  EXPECT_NE(errors.back().find("entry broke"), std::string::npos);
}

}  // namespace
