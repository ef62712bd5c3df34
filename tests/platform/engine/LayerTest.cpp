/*
 * Exercises the layer types and the delayed call on a running scene. Touches are fed straight into
 * the director's dispatcher, and handlers note who was called, which shows the order of delivery
 * and the effect of swallowing. Drawing and clipping nodes are checked by the data they record,
 * and time moves only through tick().
 */
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "platform/engine/Actions.h"
#include "platform/engine/Layer.h"
#include "platform/engine/Weak.h"

namespace engine::testing {
namespace {

class LayerTest : public EngineTest {};

TEST_F(LayerTest, LayerSitsAtItsPositionAndFillsTheWindow) {
  Layer* l = Layer::create();
  scene()->addChild(l);
  l->setPosition(100, 50);
  EXPECT_EQ(l->getContentSize(), director()->getWinSize());
  // The local origin lands exactly on the position; the anchor does not shift it, though the layer
  // is as large as the window.
  EXPECT_EQ(l->convertToWorldSpace(Vec2(0, 0)), Vec2(100, 50));
}

TEST_F(LayerTest, TouchHandlersAndSwallowing) {
  std::vector<std::string> log;
  Layer* back = Layer::create();
  Layer* front = Layer::create();
  scene()->addChild(back);
  scene()->addChild(front);
  for (auto [layer, name] : {std::pair{back, "back"}, std::pair{front, "front"}}) {
    layer->setTouchMode(Layer::TouchMode::ONE_BY_ONE);
    // The name is copied into the handler, since the loop's own binding is gone when a touch
    // arrives.
    layer->onTouchBegan = [&log, n = std::string(name)](Touch*, Event*) {
      log.push_back(n);
      // Both layers claim the touch, so whether the back one hears of it depends on the front
      // one's swallowing alone.
      return true;
    };
    layer->setTouchEnabled(true);
  }
  front->setSwallowsTouches(false);
  director()->getEventDispatcher()->handleTouchBegan(1, Vec2());
  // At equal z-order the layer added last is asked first.
  EXPECT_EQ(log, (std::vector<std::string>{"front", "back"}));
  log.clear();
  front->setSwallowsTouches(true);
  // Earlier touches were never ended, so each new one takes an id of its own.
  director()->getEventDispatcher()->handleTouchBegan(2, Vec2());
  EXPECT_EQ(log, (std::vector<std::string>{"front"}));
  log.clear();
  // Swallowing is still on here, but a layer with touch disabled no longer stands in the way.
  front->setTouchEnabled(false);
  director()->getEventDispatcher()->handleTouchBegan(3, Vec2());
  EXPECT_EQ(log, (std::vector<std::string>{"back"}));
}

TEST_F(LayerTest, MultiTouchLayerGetsEveryFinger) {
  Layer* l = Layer::create();
  scene()->addChild(l);
  std::vector<std::size_t> batches;
  l->onTouchesBegan = [&](const std::vector<Touch*>& t, Event*) { batches.push_back(t.size()); };
  l->setTouchEnabled(true);
  director()->getEventDispatcher()->handleTouchBegan(1, Vec2(1, 1));
  director()->getEventDispatcher()->handleTouchBegan(2, Vec2(2, 2));
  // Two fingers put down by separate calls arrive as two batches of one, not as a growing list.
  EXPECT_EQ(batches, (std::vector<std::size_t>{1, 1}));
  EXPECT_EQ(director()->getEventDispatcher()->activeTouchCount(), 2u);
}

TEST_F(LayerTest, ColourLayerDrawNodeAndClipping) {
  LayerColor* mask = LayerColor::create(Color4B(0, 0, 0, 150), 300, 200);
  EXPECT_EQ(mask->getOpacity(), 150);
  EXPECT_EQ(mask->getContentSize(), Size(300, 200));
  DrawNode* d = DrawNode::create();
  d->drawRect(Vec2(0, 0), Vec2(10, 5), Color4F(Color4B(255, 0, 0, 255)));
  d->drawDot(Vec2(2, 3), 10, Color4F(0, 0, 1, 1));
  ASSERT_EQ(d->getFigures().size(), 2u);
  // The third point is the corner opposite the first, so it equals the second argument of
  // drawRect.
  EXPECT_EQ(d->getFigures()[0].points[2], Vec2(10, 5));
  EXPECT_EQ(d->getFigures()[0].color, Color4F(1, 0, 0, 1));
  d->clear();
  EXPECT_TRUE(d->getFigures().empty());
  auto* clip = ClippingRectangleNode::create(Rect(0, 0, 50, 50));
  EXPECT_EQ(clip->getClippingRegion(), Rect(0, 0, 50, 50));
}

TEST_F(LayerTest, DelayedCallRunsOnceAndCanBeCancelled) {
  int runs = 0, cancelled = 0;
  performWithDelay(scene(), [&] { ++runs; }, 0.01f);
  Action* a = performWithDelay(scene(), [&] { ++cancelled; }, 0.5f);
  tick(0.01f);
  EXPECT_EQ(runs, 1);
  scene()->stopAction(a);
  // Goes well past the 0.5 seconds, so the cancelled call would have run by now, and a repeating
  // first call would have shown up as well.
  tick(1);
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(cancelled, 0);
}

}  // namespace
}  // namespace engine::testing
