/*
 * Checks the layout metrics, the settings-derived sizes and the timers of Stage on a headless
 * host. Metric and settings tests build local Stage objects, while the timer tests share
 * Stage::instance(). Time reaches that shared stage in two ways: host.tick() goes through the
 * engine, in tests that called init() first, and frame() calls pump() directly, so a callback's
 * exception reaches the test.
 */
#include <gtest/gtest.h>

#include "core/base/Event.h"
#include "core/base/Stage.h"
#include "core/settings/Config.h"
#include "platform/engine/Director.h"
#include "support/HeadlessHost.h"

namespace {

using core::Stage;

class StageTest : public testhost::HeadlessTest {
 protected:
  void TearDown() override {
    // The Director is a singleton, so a frame size set by one test would otherwise still apply in
    // the next.
    engine::Director::getInstance()->setFrameSize(engine::Size(1280, 720));
  }
  Stage& stage() { return Stage::instance(); }
  // One pump frame, straight (the engine's guard would swallow errors).
  void frame(double dt) { stage().pump(dt); }
};

TEST_F(StageTest, MetricsFollowTheFrame) {
  struct Case {
    float w, h;
    double scale, bridgeW, bridgeH, scaleFactor;
  };
  // In these rows scale is h / 720 and scaleFactor is w / bridgeW: 2340x1080 gives 1080 / 720 =
  // 1.5 and 2340 / 1504, about 1.556. The design width and height stay 1280x720 throughout.
  const Case cases[] = {
      {1920, 1080, 1.5, 1280, 720, 1.5},
      {1024, 768, 768.0 / 720, 1024, 768, 1},
      {2340, 1080, 1.5, 1504, 678, 2340.0 / 1504},
      {1280, 720, 1, 1280, 720, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.w);
    engine::Director::getInstance()->setFrameSize(engine::Size(c.w, c.h));
    Stage s;
    s.init();
    EXPECT_NEAR(s.scale, c.scale, 1e-9);
    EXPECT_NEAR(s.bridgeWidth, c.bridgeW, 1e-9);
    EXPECT_NEAR(s.bridgeHeight, c.bridgeH, 1e-9);
    EXPECT_NEAR(s.scaleFactor, c.scaleFactor, 1e-9);
    EXPECT_EQ(s.width, 1280);
    EXPECT_EQ(s.height, 720);
    EXPECT_TRUE(s.isTimerOpen());
  }
}

// The design size, the window size and the frame rate are the build's
// settings; a size that cannot lay anything out keeps the built-in one.
TEST_F(StageTest, SizesAndFrameRateComeFromTheSettings) {
  auto size = [](double w, double h) { return core::Value::table({{"width", w}, {"height", h}}); };
  struct Case {
    const char* what;
    core::Value design;
    float designW, designH;
  };
  // A size is taken whole or not at all: the row with just a height of 768 yields 1280x720, not
  // 1280x768.
  const Case cases[] = {
      {"a build's own design size", size(1024, 768), 1024, 768},
      {"no width", core::Value::table({{"height", 768}}), 1280, 720},
      {"zero", size(0, 720), 1280, 720},
      {"negative", size(-1280, 720), 1280, 720},
      {"beyond any screen", size(1e9, 720), 1280, 720},
      {"not a size", core::Value("1024x768"), 1280, 720},
  };
  Config& cfg = Config::instance();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    cfg.set("designSize", c.design);
    cfg.set("glViewSize", c.design);
    cfg.set("FPS", core::Value(30));
    // There is no init() here: the constructor itself reads the settings, so they must be set
    // before the Stage is made.
    Stage s;
    EXPECT_EQ(s.designSize.width, c.designW);
    EXPECT_EQ(s.designSize.height, c.designH);
    EXPECT_EQ(s.glViewSize.width, c.designW);
    EXPECT_EQ(s.glViewSize.height, c.designH);
    EXPECT_EQ(s.frameRate, 30);
  }
  // The design size also drives the metrics.
  cfg.set("designSize", size(1024, 768));
  // Twice the design size on both axes: 2048 / 1024 and 1536 / 768 both give 2.
  engine::Director::getInstance()->setFrameSize(engine::Size(2048, 1536));
  Stage s;
  s.init();
  EXPECT_DOUBLE_EQ(s.scale, 2);
  EXPECT_DOUBLE_EQ(s.scaleFactor, 2);
  // Config is shared too; nil values clear the overrides, and the plain Stage below shows the
  // built-in values are back.
  for (const char* k : {"designSize", "glViewSize", "FPS"}) cfg.set(k, core::Value());
  Stage plain;
  EXPECT_EQ(plain.designSize.width, 1280);
  EXPECT_EQ(plain.frameRate, 6000);
}

TEST_F(StageTest, PumpDispatchesFrameOnTheStageEveryEngineFrame) {
  stage().init();
  std::vector<double> delays;
  stage().addEventListener(core::Event::Frame, core::HandlerKey::token(&delays),
                           [&](const core::Value& e) { delays.push_back(e.get("delay").asNumber()); });
  host.tick(0.25);
  host.tick(0.5);
  ASSERT_EQ(delays.size(), 2u);
  EXPECT_DOUBLE_EQ(delays[0], 0.25);
  EXPECT_DOUBLE_EQ(delays[1], 0.5);
  // The stage clock is the sum of the frame delays: 0.25 + 0.5.
  EXPECT_DOUBLE_EQ(stage()._timerNow, 0.75);
  // Closing the timer both stops the frame events and sets the clock back to 0.
  stage().closeTimer();
  host.tick(0.25);
  EXPECT_EQ(delays.size(), 2u);
  EXPECT_DOUBLE_EQ(stage()._timerNow, 0);
}

TEST_F(StageTest, CountedTimerFiresOnItsGridThenGoes) {
  int p = 0;
  std::vector<int> firedAt;
  int frameNo = 0;
  auto t = stage().addTimer(
      [&](void* listener, core::StageTimer&, Stage& s) {
        EXPECT_EQ(listener, &p);
        EXPECT_EQ(&s, &stage());
        firedAt.push_back(frameNo);
      },
      0.5, 2, &p);
  // The clock reads 0.5 on frame 2 and 1.0 on frame 4, which uses up both calls; frames 5 and 6
  // find the timer gone.
  for (frameNo = 1; frameNo <= 6; ++frameNo) frame(0.25);
  EXPECT_EQ(firedAt, (std::vector<int>{2, 4}));
  EXPECT_FALSE(stage().hasTimer(t));
}

TEST_F(StageTest, EndlessTimerUsesTheStageAsListenerUntilDeleted) {
  int calls = 0;
  void* seen = nullptr;
  // A count of -1 sets no limit, and with no listener given the callback receives the stage
  // itself.
  auto t = stage().addTimer([&](void* l, core::StageTimer&, Stage&) { ++calls, seen = l; }, 1, -1);
  for (int i = 0; i < 40; ++i) frame(0.1);
  EXPECT_EQ(calls, 4);
  EXPECT_EQ(seen, &stage());
  stage().delTimer(t);
  stage().delTimer(t);  // not registered: no change
  for (int i = 0; i < 20; ++i) frame(0.1);
  EXPECT_EQ(calls, 4);
}

TEST_F(StageTest, LateTimerCatchesUpOneCallPerFrame) {
  std::vector<double> clock;
  stage().addTimer([&](void*, core::StageTimer&, Stage& s) { clock.push_back(s._timerNow); }, 1, -1);
  // One long frame makes the calls for clock 1, 2 and 3 due together, but a pump makes one call
  // per timer. They run at about 3.5, 3.51 and 3.52, and the grid stays at whole seconds, so the
  // next is due at 4.
  frame(3.5);
  frame(0.01);
  frame(0.01);
  frame(0.01);
  EXPECT_EQ(clock.size(), 3u);
  frame(0.01);  // caught up: waits for clock 4
  EXPECT_EQ(clock.size(), 3u);
  frame(0.5);
  EXPECT_EQ(clock.size(), 4u);
}

TEST_F(StageTest, BadArgumentsRegisterNothing) {
  auto f = [](void*, core::StageTimer&, Stage&) {};
  EXPECT_THROW(stage().addTimer(f, 0, 1), std::exception);
  EXPECT_THROW(stage().addTimer(f, 1, 0), std::exception);
  EXPECT_THROW(stage().addTimer(f, 1, -2), std::exception);
  // The refused calls must leave nothing half registered; a timer left on the shared stage by an
  // earlier test would show up here as well.
  EXPECT_EQ(stage().timerCount(), 0u);
  stage().setDirty("texture");
}

TEST_F(StageTest, TimerWhoseLastCallFailsIsGoneAfterTheNextFrame) {
  int later = 0;
  auto bad = stage().addTimer([](void*, core::StageTimer&, Stage&) { throw std::runtime_error("boom"); }, 0.1, 1);
  EXPECT_THROW(frame(0.1), std::runtime_error);
  // The exception leaves pump() before the timer is taken out, though its remaining count is
  // already 0. The next frame removes it without calling it again and still serves the timer added
  // later.
  EXPECT_TRUE(stage().hasTimer(bad));
  EXPECT_EQ(bad->maxTimes, 0);
  stage().addTimer([&](void*, core::StageTimer&, Stage&) { ++later; }, 0.1, -1);
  frame(0.1);
  EXPECT_FALSE(stage().hasTimer(bad));
  EXPECT_EQ(later, 1);
}

TEST_F(StageTest, FailingTimerThroughTheEngineIsReported) {
  stage().init();
  stage().addTimer([](void*, core::StageTimer&, Stage&) { throw std::runtime_error("stage boom"); }, 0.01, 1);
  host.tick(0.05);
  // Through the engine the exception does not reach the test; the host records it as a failure
  // whose text contains the message.
  ASSERT_FALSE(host.failures().empty());
  EXPECT_NE(host.failures().back().find("stage boom"), std::string::npos);
}

}  // namespace
