/*
 * Checks how a scene routes touches to the global event bus. The scene follows one finger at a
 * time from its start to its end or cancel, and a start that comes too soon after the last
 * accepted one is dropped together with its later phases. Some tests feed phases straight into
 * Scene::touch, others send input through the director. The fixture collects what the bus hears,
 * and time moves just when a test advances the manual clock.
 */
#include <gtest/gtest.h>

#include "core/base/Event.h"
#include "core/base/EventBus.h"
#include "core/base/Scene.h"
#include "platform/engine/Director.h"
#include "platform/engine/Scene.h"
#include "support/HeadlessHost.h"

namespace {

using core::Event::Touch_began;
using core::Event::Touch_ended;
using core::Event::Touch_moved;
using core::Event::Touch_over;

class SceneTouchTest : public testhost::HeadlessTest {
 protected:
  void SetUp() override {
    scene = core::create<core::Scene>();
    // The scene has to be the running one for the input sent through the director to reach its
    // node.
    engine::Director::getInstance()->replaceScene(static_cast<engine::Scene*>(scene->node()));
    host.tick();
    core::EventBus::instance().addEventListener(core::Event::TouchEvent, core::HandlerKey::token(this),
                                                [this](const core::Value& e) { heard.push_back(e); });
  }
  // Drives the routing directly with one phase of one finger.
  void phase(int etype, int id) {
    scene->touch(core::Value::table({{"etype", etype}, {"id", id}, {"x", 1}, {"y", 2}}));
  }
  void wait(double ms) { host.clocks().advance(ms / 1000.0); }
  std::vector<std::pair<int, int>> phases() const {
    std::vector<std::pair<int, int>> out;
    for (const auto& e : heard) out.emplace_back(int(e.get("etype").asInt()), int(e.get("id").asInt()));
    return out;
  }
  std::shared_ptr<core::Scene> scene;
  std::vector<core::Value> heard;
};

TEST_F(SceneTouchTest, CoolDownDropsAStartWithAllItsLaterPhases) {
  struct Case {
    const char* what;
    double gapMs;
    bool accepted;
  };
  // The limit lies between 187 and 188 ms, so these two rows pin it from both sides.
  const Case cases[] = {{"150 ms", 150, false}, {"187 ms", 187, false}, {"188 ms", 188, true}, {"200 ms", 200, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Moves past the cool-down left by the row before, so that the first start of each row is
    // accepted.
    wait(1000);
    heard.clear();
    phase(Touch_began, 1);
    phase(Touch_ended, 1);
    wait(c.gapMs);
    phase(Touch_began, 2);
    phase(Touch_moved, 2);
    phase(Touch_ended, 2);
    // The first touch gives 2 events; an accepted second touch adds its start, move and end, which
    // makes 5.
    const size_t expected = c.accepted ? 5 : 2;
    EXPECT_EQ(heard.size(), expected);
  }
}

TEST_F(SceneTouchTest, CoolDownCountsFromTheLastAcceptedStart) {
  phase(Touch_began, 1);
  phase(Touch_ended, 1);
  wait(150);
  phase(Touch_began, 2);  // dropped, not recorded
  phase(Touch_ended, 2);
  wait(50);               // 200 ms after the first
  phase(Touch_began, 3);
  phase(Touch_ended, 3);
  // If the dropped start at 150 ms had counted, the third would come just 50 ms after it and be
  // dropped too.
  EXPECT_EQ(phases(), (std::vector<std::pair<int, int>>{{Touch_began, 1}, {Touch_ended, 1}, {Touch_began, 3}, {Touch_ended, 3}}));
}

TEST_F(SceneTouchTest, SecondFingerIsNeverFollowed) {
  phase(Touch_began, 1);
  // Well past the cool-down, so the second finger is refused because the first is still down and
  // not for its timing.
  wait(500);
  phase(Touch_began, 2);
  phase(Touch_moved, 1);
  phase(Touch_moved, 2);
  phase(Touch_ended, 1);
  // Lifting the first finger does not hand the touch over: the second would need a new start.
  phase(Touch_moved, 2);
  phase(Touch_ended, 2);
  EXPECT_EQ(phases(), (std::vector<std::pair<int, int>>{{Touch_began, 1}, {Touch_moved, 1}, {Touch_ended, 1}}));
  EXPECT_FALSE(scene->touchId.has_value());
}

TEST_F(SceneTouchTest, RealInputReachesTheBusWithDeltaOnMovesAndOverOnCancel) {
  scene->touchEnabled = false;  // plays no part in the routing
  host.touchBeginAt(engine::Vec2(100, 100));
  host.touchMoveBy(10, 5);
  host.touchEnd();
  ASSERT_EQ(heard.size(), 3u);
  EXPECT_EQ(heard[0].get("etype").asInt(), Touch_began);
  EXPECT_TRUE(heard[0].get("delta").isNil());
  EXPECT_EQ(heard[1].get("etype").asInt(), Touch_moved);
  EXPECT_DOUBLE_EQ(heard[1].get("delta").get("x").asNumber(), 10);
  // The move carries both the step and the new position: 100 + 5 = 105.
  EXPECT_DOUBLE_EQ(heard[1].get("p").get("y").asNumber(), 105);
  EXPECT_TRUE(heard[2].get("delta").isNil());

  heard.clear();
  // The real clock of the cool-down still runs from the touch above, so 0.3 s must pass before
  // finger 7 is accepted.
  host.advance(0.3);
  auto* d = engine::Director::getInstance()->getEventDispatcher();
  d->handleTouchBegan(7, engine::Vec2(50, 50));
  d->handleTouchCancelled(7, engine::Vec2(50, 50));
  ASSERT_EQ(heard.size(), 2u);
  EXPECT_EQ(heard[1].get("etype").asInt(), Touch_over);
  // A cancel must release the followed finger just as an end does, or the scene would refuse later
  // touches.
  EXPECT_FALSE(scene->touchId.has_value());
}

TEST_F(SceneTouchTest, TouchEventIsNotRaisedOnTheSceneItself) {
  int own = 0;
  scene->addEventListener(core::Event::TouchEvent, core::HandlerKey::token(&own), [&] { ++own; });
  phase(Touch_began, 1);
  EXPECT_EQ(own, 0);
  // The bus did hear the phase, so the zero above is not due to a dropped touch.
  EXPECT_EQ(heard.size(), 1u);
}

TEST_F(SceneTouchTest, ANodeThatOutlivesItsWrapperRoutesNothing) {
  // The director keeps running the node after the game drops the wrapper.
  scene.reset();
  host.touchBeginAt(engine::Vec2(10, 10));
  host.touchEnd();
  EXPECT_TRUE(heard.empty());
}

}  // namespace
