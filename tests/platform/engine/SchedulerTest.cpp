/*
 * Steps the scheduler frame by frame with tick() and counts or logs the callbacks that run. Local
 * variables' addresses serve as target keys: they identify who a callback belongs to, and the
 * tests never read a value through them. Callbacks report back through captured locals, so
 * expectations are checked right after the tick concerned.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineFixture.h"
#include "platform/base/Guard.h"
#include "platform/engine/Scheduler.h"

namespace engine::testing {
namespace {

class SchedulerTest : public EngineTest {
 protected:
  Scheduler& sched() { return *director()->getScheduler(); }
};

TEST_F(SchedulerTest, UpdatesRunByPriorityThenRegistration) {
  std::vector<std::string> order;
  int a, b, c, d;
  sched().scheduleUpdate([&](float) { order.push_back("b0"); }, 0, &b);
  sched().scheduleUpdate([&](float) { order.push_back("a5"); }, 5, &a);
  sched().scheduleUpdate([&](float) { order.push_back("c-1"); }, -1, &c);
  sched().scheduleUpdate([&](float) { order.push_back("d0"); }, 0, &d);
  tick();
  // Lower numbers run first, and equal ones keep registration order: b before d at 0, with a last
  // at 5 although it was registered second.
  EXPECT_EQ(order, (std::vector<std::string>{"c-1", "b0", "d0", "a5"}));
}

struct TimerCase {
  std::string name;
  float interval;
  unsigned repeat;
  float delay;
  std::vector<float> frames;
  std::vector<int> firesAfterEachFrame;
};

TEST_F(SchedulerTest, TimerFiringTable) {
  // A repeat count excludes the first call: delay 0.2, interval 0.1 and repeat 2 give calls at
  // 0.2, 0.3 and 0.4, and none at 0.5. With interval 0.25, frames of 0.1 first fire at 0.3, then
  // the 0.2 frame reaches 0.5 for the second call.
  const std::vector<TimerCase> cases = {
      {"every frame", 0, REPEAT_FOREVER, 0, {0.1f, 0.1f, 0.1f}, {1, 2, 3}},
      {"interval 0.25", 0.25f, REPEAT_FOREVER, 0, {0.1f, 0.1f, 0.1f, 0.2f}, {0, 0, 1, 2}},
      {"catches up in a long frame", 0.1f, REPEAT_FOREVER, 0, {0.35f}, {3}},
      {"once after delay", 0, 0, 0.3f, {0.2f, 0.2f, 0.2f}, {0, 1, 1}},
      {"delay then 2 repeats", 0.1f, 2, 0.2f, {0.2f, 0.1f, 0.1f, 0.1f}, {1, 2, 3, 3}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    int fires = 0;
    int target = 0;
    sched().schedule([&](float) { ++fires; }, &target, c.interval, c.repeat, c.delay, false, "t");
    for (std::size_t i = 0; i < c.frames.size(); ++i) {
      tick(c.frames[i]);
      EXPECT_EQ(fires, c.firesAfterEachFrame[i]) << "frame " << i;
    }
    // The callback refers to this round's fires and target, so it must be gone before they leave
    // scope.
    sched().unscheduleAllForTarget(&target);
  }
}

TEST_F(SchedulerTest, ScheduledDuringAFrameStartsNextFrame) {
  int target = 0, fires = 0;
  sched().scheduleOnce([&](float) {
    // Interval 0 fires on every frame, so inner would already count in the first tick if it joined
    // the running frame.
    sched().schedule([&](float) { ++fires; }, &target, 0, false, "inner");
  }, &target, 0, "outer");
  tick();
  EXPECT_EQ(fires, 0);
  tick();
  EXPECT_EQ(fires, 1);
}

TEST_F(SchedulerTest, UnscheduleFromInsideACallback) {
  int target = 0, fires = 0;
  sched().schedule([&](float) {
    ++fires;
    sched().unschedule("self", &target);
  }, &target, 0, false, "self");
  tick();
  tick();
  EXPECT_EQ(fires, 1);
  EXPECT_FALSE(sched().isScheduled("self", &target));
}

TEST_F(SchedulerTest, PausedTargetStandsStill) {
  int target = 0, fires = 0;
  sched().schedule([&](float) { ++fires; }, &target, 0.5f, false, "t");
  sched().pauseTarget(&target);
  tick(1);
  EXPECT_EQ(fires, 0);
  sched().resumeTarget(&target);
  // Paused time is not made up: crediting the earlier 1 would give three calls here, not one.
  tick(0.5f);
  EXPECT_EQ(fires, 1);
}

TEST_F(SchedulerTest, FailingCallbackIsReportedAndOthersRun) {
  int failures = 0, fires = 0;
  platform::setFailureHandler([&](std::exception_ptr) { ++failures; });
  int a, b;
  sched().scheduleUpdate([](float) { throw std::runtime_error("bad"); }, 0, &a);
  // Priority 1 puts this after the throwing callback, so its count shows that the frame carried
  // on.
  sched().scheduleUpdate([&](float) { ++fires; }, 1, &b);
  tick();
  platform::setFailureHandler(nullptr);
  EXPECT_EQ(failures, 1);
  EXPECT_EQ(fires, 1);
}

TEST_F(SchedulerTest, TimeScaleStretchesFrames) {
  int target = 0;
  float seen = 0;
  sched().scheduleUpdate([&](float dt) { seen = dt; }, 0, &target);
  sched().setTimeScale(0.5f);
  tick(0.2f);
  EXPECT_FLOAT_EQ(seen, 0.1f);
}

}  // namespace
}  // namespace engine::testing
