/*
 * Steps the coroutine scheduler and the slow-section timer by hand, one frame or clock change at a
 * time. The async tests start lambdas with run(), call update() once per frame and read back a
 * trace or flag that the bodies wrote through their captures. The profiler tests open and close
 * sections around a clock the test moves, and collect the messages sent to an installed hook.
 */
#include "core/managers/Async.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/base/KernelFixture.h"
#include "core/managers/Profiler.h"
#include "platform/base/Error.h"
#include "platform/base/Guard.h"

namespace {

using core::Async;
using core::AsyncCoroutine;
using core::AsyncTask;

class CoreAsync : public kernel_test::KernelFixture {
 protected:
  void SetUp() override {
    KernelFixture::SetUp();
    async = core::create<Async>();
  }
  std::shared_ptr<Async> async;
  // GoogleTest constructs a new fixture object for each test, so this starts empty and records the
  // order in which task bodies run.
  std::vector<std::string> trace;
};

TEST_F(CoreAsync, RunResumesAtOnceAndEachPauseLastsOneFrame) {
  auto task = async->run([&](AsyncTask& t) -> AsyncCoroutine {
    trace.push_back("a");
    // The await hands back a reference to the same task record the body received; the address
    // comparison would catch a copy.
    AsyncTask& back = co_await async->pause();
    trace.push_back(&back == &t ? "b" : "wrong record");
    co_await async->pause();
    trace.push_back("c");
  });
  EXPECT_EQ(trace, (std::vector<std::string>{"a"}));
  async->update(0.016);
  EXPECT_EQ(trace, (std::vector<std::string>{"a", "b"}));
  async->update(0.016);
  EXPECT_TRUE(task->finished());
  EXPECT_EQ(async->taskCount(), 1u);  // a finished task goes in the next frame
  async->update(0.016);
  EXPECT_EQ(async->taskCount(), 0u);
  EXPECT_EQ(trace.size(), 3u);
}

TEST_F(CoreAsync, FunctionThatNeverPausesCompletesInsideRun) {
  int captured = 5;  // captures outlive the call to run()
  auto task = async->run([&, captured](AsyncTask&) -> AsyncCoroutine {
    trace.push_back(std::to_string(captured));
    // With no co_await in the body, this co_return is what makes the lambda a coroutine.
    co_return;
  });
  EXPECT_EQ(trace, std::vector<std::string>{"5"});
  EXPECT_TRUE(task->finished());
  // The count is read only after an update, because finishing a task does not take it off the list
  // at once.
  async->update(0.1);
  EXPECT_EQ(async->taskCount(), 0u);
}

TEST_F(CoreAsync, WaitTimeCountsFrameTimesAfterTheCall) {
  // A zero wait still costs one frame. Waiting 0.25 in steps of 0.1 passes 0.1 and 0.2 and ends at
  // 0.3, the third frame; 1.0 in steps of 0.5 ends when the sum is equal, not a frame later.
  struct Case {
    double wait;
    double dt;
    int framesUntilResumed;
  } cases[] = {{0.0, 0.1, 1}, {0.25, 0.1, 3}, {0.3, 0.1, 3}, {1.0, 0.5, 2}};
  for (const auto& c : cases) {
    auto a = core::create<Async>();
    bool resumed = false;
    a->run([&](AsyncTask& t) -> AsyncCoroutine {
      co_await a->waitTime(t, c.wait);
      resumed = true;
    });
    // The limit of 50 turns a wait that never ends into a failed comparison instead of a hang.
    int frames = 0;
    while (!resumed && frames < 50) a->update(c.dt), ++frames;
    EXPECT_EQ(frames, c.framesUntilResumed) << c.wait << " by " << c.dt;
  }
}

TEST_F(CoreAsync, OnlyAnExactlyTrueConditionResumes) {
  core::Value answer = 1;
  bool resumed = false;
  async->run([&](AsyncTask& t) -> AsyncCoroutine {
    // The predicate captures answer by reference, so each update tests the value assigned just
    // before it.
    co_await async->waitCondition(t, [&] { return answer; });
    resumed = true;
  });
  for (core::Value v : {core::Value(1), core::Value("yes"), core::Value(false)}) {
    answer = v;
    async->update(0.1);
    EXPECT_FALSE(resumed) << v.describe();
  }
  answer = true;
  async->update(0.1);
  EXPECT_TRUE(resumed);
}

TEST_F(CoreAsync, StoppedTaskIsNeverResumed) {
  bool resumed = false;
  auto task = async->run([&](AsyncTask& t) -> AsyncCoroutine {
    co_await async->waitTime(t, 0.1);
    resumed = true;
  });
  async->stop(*task);
  // Five seconds of frames are far more than the 0.1 wait, so a task still alive would have
  // resumed.
  for (int i = 0; i < 5; ++i) async->update(1.0);
  EXPECT_FALSE(resumed);
  EXPECT_EQ(async->taskCount(), 0u);
}

TEST_F(CoreAsync, TaskStartedDuringTheWalkIsVisitedBySameWalk) {
  async->run([&](AsyncTask&) -> AsyncCoroutine {
    co_await async->pause();
    async->run([&](AsyncTask&) -> AsyncCoroutine {
      trace.push_back("inner 1");
      co_await async->pause();
      trace.push_back("inner 2");  // same frame: the walk reaches the appended task
    });
  });
  // This single update resumes the outer task, whose nested run() records "inner 1" at once, and
  // then reaches the inner task behind it and ends its pause.
  async->update(0.1);
  EXPECT_EQ(trace, (std::vector<std::string>{"inner 1", "inner 2"}));
}

TEST_F(CoreAsync, FailuresReachTheCallerAndTheClientGoesOn) {
  // Before the first pause: out of run().
  EXPECT_THROW(async->run([&](AsyncTask&) -> AsyncCoroutine {
    platform::raise("early");
    co_return;
  }),
               platform::Error);
  // Later: out of the frame update; the engine's guarded call reports it once.
  int otherFrames = 0;
  async->run([&](AsyncTask&) -> AsyncCoroutine {
    co_await async->pause();
    platform::raise("task broke");
  });
  // Started after the failing task so that it stands behind it in the walk and misses the frame
  // that throws.
  async->run([&](AsyncTask&) -> AsyncCoroutine {
    for (;;) {
      // Reaches 1 inside run(), stays there in the failing frame, then gains one in each of the
      // two later updates: 3.
      ++otherFrames;
      co_await async->pause();
    }
  });
  EXPECT_FALSE(platform::guarded([&] { async->update(0.1); }));
  ASSERT_EQ(uploads.size(), 1u);
  EXPECT_NE(uploads[0].find("task broke"), std::string::npos);
  EXPECT_NE(uploads[0].find("stack traceback:"), std::string::npos);
  EXPECT_TRUE(platform::guarded([&] { async->update(0.1); }));
  EXPECT_TRUE(platform::guarded([&] { async->update(0.1); }));
  EXPECT_EQ(otherFrames, 3);  // the failure cost the later task the failing frame only
  EXPECT_EQ(uploads.size(), 1u);
}

TEST_F(CoreAsync, DestroyDropsTasksWithoutResumingThem) {
  bool resumed = false;
  async->run([&](AsyncTask&) -> AsyncCoroutine {
    co_await async->pause();
    resumed = true;
  });
  async->destroy();
  async->update(0.1);
  EXPECT_FALSE(resumed);
  EXPECT_EQ(async->taskCount(), 0u);
}

class CoreProfiler : public kernel_test::KernelFixture {
 protected:
  std::vector<std::string> shown;
  // Kept out of SetUp so that a test can close a section while no hook exists.
  void installTips() {
    core::Profiler::instance().setMessageHook(
        [&](const std::string& title, const std::string& text) { shown.push_back(title + "|" + text); });
  }
};

TEST_F(CoreProfiler, SlowSectionsAreShownOnceTheTipServiceExists) {
  auto& p = core::Profiler::instance();
  p.beginFrame("slow");
  clocks->advance(0.5);
  p.endFrame();
  EXPECT_TRUE(shown.empty());  // no tip service yet: neither shown nor logged
  installTips();
  // A section of one thirtieth of a second is still silent; 0.05 is over the limit.
  struct Case {
    double spent;
    bool warns;
  } cases[] = {{0.01, false}, {1.0 / 30.0, false}, {0.05, true}, {1.25, true}};
  for (const auto& c : cases) {
    shown.clear();
    p.beginFrame("section");
    // Durations come from the process clock, so moving that reading alone makes a section slow.
    clocks->setProcess(clocks->processSeconds() + c.spent);
    p.endFrame();
    EXPECT_EQ(!shown.empty(), c.warns) << c.spent;
  }
  EXPECT_EQ(shown.back(), "警告|发现卡顿 1.25秒 : section");
}

TEST_F(CoreProfiler, ALaterSectionReplacesTheOpenOne) {
  installTips();
  auto& p = core::Profiler::instance();
  p.beginFrame("outer");
  clocks->advance(1.0);
  // Opening "inner" discards the second already spent in "outer"; were the old start kept, the
  // message would show 1.10 rather than 0.10.
  p.beginFrame("inner");
  clocks->advance(0.1);
  p.endFrame();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0], "警告|发现卡顿 0.10秒 : inner");
}

TEST_F(CoreProfiler, ClosingWithoutAnOpenSectionDoesNothing) {
  installTips();
  core::Profiler::instance().endFrame();
  EXPECT_TRUE(shown.empty());
}

}  // namespace
