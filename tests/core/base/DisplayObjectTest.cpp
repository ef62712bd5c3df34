/*
 * Exercises display objects, which wrap an engine node, by acting on the wrapper and then reading
 * the node back. Most tests build a Layer, place it on the running scene through onStage when it
 * needs a live node, and compare positions, parents, actions or child counts on both sides. Others
 * use a bare DisplayObject, with a node given by setNode or with none, to reach the failing checks
 * and the effect and centring code. The last test feeds finger batches to a MultipleTouchLayer and
 * follows its per-finger state.
 */
#include <gtest/gtest.h>

#include "core/base/DisplayObject.h"
#include "core/base/Event.h"
#include "core/base/Layer.h"
#include "platform/base/Error.h"
#include "platform/engine/Actions.h"
#include "platform/engine/Director.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Sprite.h"
#include "support/HeadlessHost.h"

namespace {

using core::Layer;

class DisplayObjectTest : public testhost::HeadlessTest {
 protected:
  // A layer standing on the running scene, so its node lives and runs.
  std::shared_ptr<Layer> onStage(const std::string& name, float w = 0, float h = 0) {
    auto l = core::create<Layer>(name);
    engine::Director::getInstance()->getRunningScene()->addChild(l->node());
    // The width alone decides: with w at 0 the size is left as it is and h is ignored.
    if (w > 0) l->setContentSize(engine::Size(w, h));
    return l;
  }
  // Returns an empty string when f does not throw, so a check that fails to fire shows up as a
  // mismatch with the expected message.
  static std::string errorOf(const std::function<void()>& f) {
    try {
      f();
    } catch (const std::exception& e) {
      return e.what();
    }
    return "";
  }
};

TEST_F(DisplayObjectTest, LayerKeepsLogicalPositionAndOffsetApart) {
  auto l = core::create<Layer>("uiLayer");
  EXPECT_EQ(l->getName(), "uiLayer");
  EXPECT_EQ(l->getUIType(), "Layer");
  // px and py are the logical position the layer reports; nx and ny are where its node stands,
  // which is position plus offset.
  struct Step {
    const char* what;
    std::function<void(Layer&)> act;
    double px, py, nx, ny;
  };
  // The steps build on each other, since one layer goes through them all. After the offset (3,
  // -2), a delta of (10, 10) moves the position from (100, 50) to (110, 60) and the node to (113,
  // 58); setting the offset back to zero brings the node to (110, 60).
  const Step steps[] = {
      {"new", [](Layer&) {}, 0, 0, 0, 0},
      {"setPosition", [](Layer& x) { x.setPosition(100, 50); }, 100, 50, 100, 50},
      {"setOffset", [](Layer& x) { x.setOffset(3, -2); }, 100, 50, 103, 48},
      {"setPositionDelta", [](Layer& x) { x.setPositionDelta(10, 10); }, 110, 60, 113, 58},
      {"setOffset zero", [](Layer& x) { x.setOffset(0, 0); }, 110, 60, 110, 60},
      {"setPositionX", [](Layer& x) { x.setPositionX(7); }, 7, 60, 7, 60},
      {"setOffsetY", [](Layer& x) { x.setOffsetY(5); }, 7, 60, 7, 65},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    s.act(*l);
    EXPECT_DOUBLE_EQ(l->getPosition().x, s.px);
    EXPECT_DOUBLE_EQ(l->getPosition().y, s.py);
    EXPECT_FLOAT_EQ(l->node()->getPositionX(), s.nx);
    EXPECT_FLOAT_EQ(l->node()->getPositionY(), s.ny);
  }
}

TEST_F(DisplayObjectTest, ParentAndChildBookkeeping) {
  auto parent = onStage("parent");
  auto child = core::create<Layer>("child");
  parent->addChild(*child, 5);
  EXPECT_EQ(child->getParent(), parent.get());
  EXPECT_EQ(child->node()->getParent(), parent->node());
  EXPECT_EQ(child->getZOrder(), 5);

  // Removing without the second argument cleans up: running actions stop.
  child->runAction(engine::MoveBy::create(10, engine::Vec2(100, 0)));
  // The action must be running before the removal, or the zero checked afterwards would prove
  // nothing.
  ASSERT_EQ(child->numberOfRunningActions(), 1u);
  child->retain();  // keep the node alive once detached
  parent->removeChild(*child);
  EXPECT_EQ(child->getParent(), nullptr);
  EXPECT_EQ(child->numberOfRunningActions(), 0u);
  child->release();
}

TEST_F(DisplayObjectTest, RemoveFromParentWithoutParentCallsNoHook) {
  // Counts the calls of clearDetachMode, which removeFromParent makes only when there is a parent
  // to leave.
  struct Probe : Layer {
    int detached = 0;
    void clearDetachMode(bool) override { ++detached; }
  };
  auto p = std::make_shared<Probe>();
  p->ctor("probe");
  p->removeFromParent();
  EXPECT_EQ(p->detached, 0);

  auto parent = onStage("parent");
  parent->addChild(*p);
  // Passing false still runs the hook once and clears the parent.
  p->removeFromParent(false);
  EXPECT_EQ(p->detached, 1);
  EXPECT_EQ(p->getParent(), nullptr);
}

TEST_F(DisplayObjectTest, FailedChecksRaiseTheirMessages) {
  auto l = core::create<Layer>("l");
  auto orphan = core::create<Layer>("orphan");
  // A DisplayObject that never got a node, for the checks on _ccnode.
  auto empty = std::make_shared<core::DisplayObject>();
  struct Case {
    std::function<void()> f;
    const char* message;
  };
  // The first two rows name DisplayObject::setPosition explicitly, so the base version runs
  // whatever Layer declares under that name. The layer l has a node, empty has none, and orphan
  // has a node but no parent.
  const Case cases[] = {
      {[&] { l->DisplayObject::setPosition(std::nullopt, 1.0); }, "x is nil"},
      {[&] { l->DisplayObject::setPosition(1.0, std::nullopt); }, "y is nil"},
      {[&] { l->setScale(std::nullopt); }, "scale is nil"},
      {[&] { l->setZOrder(std::nullopt); }, "zOrder is nil, setZOrder fail"},
      {[&] { empty->setZOrder(1); }, "self._ccnode is nil, setZOrder fail"},
      {[&] { (void)empty->getZOrder(); }, "self._ccnode is nil, getZOrder fail"},
      {[&] { empty->addChild(*l); }, "self._ccnode is nil"},
      {[&] { l->addChild(*empty); }, "child._ccnode is nil"},
      {[&] { empty->retain(); }, "self._ccnode is nil, retain error"},
      {[&] { empty->release(); }, "self._ccnode is nil, release error"},
      {[&] { orphan->moveToCenter(); }, "Contrl must has parent in moveToCenter"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    EXPECT_EQ(errorOf(c.f), c.message);
  }
}

TEST_F(DisplayObjectTest, TouchDispatchesOnlyWhenEnabledAndVisible) {
  auto l = onStage("l");
  // touch returns this value in all three cases below, whether or not the event is dispatched.
  l->touchParent = core::Value("parent");
  int heard = 0;
  l->addEventListener(core::Event::TouchEvent, core::HandlerKey::token(&heard), [&] { ++heard; });
  struct Case {
    bool enabled, visible;
    int heard;
  };
  // Either flag being off is enough to keep the listener quiet; heard is reset for each case, so
  // the counts do not add up.
  for (const Case& c : {Case{false, true, 0}, Case{true, false, 0}, Case{true, true, 1}}) {
    heard = 0;
    l->touchEnabled = c.enabled;
    l->setVisible(c.visible);
    EXPECT_EQ(l->touch(core::Value::table({{"etype", core::Event::Touch_began}})), core::Value("parent"));
    EXPECT_EQ(heard, c.heard);
  }
}

TEST_F(DisplayObjectTest, EffectNumberReachesSpriteNodes) {
  core::DisplayObject obj;
  engine::Sprite* s = engine::Sprite::create();
  // The test holds its own reference to the sprite, so it can still be read up to the release at
  // the end.
  s->retain();
  obj.setNode(s);
  obj.setEffect(3);
  EXPECT_EQ(s->getEffect(), 3);
  // Without an argument the effect goes back to 0.
  obj.setEffect();
  EXPECT_EQ(s->getEffect(), 0);
  s->release();
}

TEST_F(DisplayObjectTest, LayoutInsideParent) {
  auto parent = onStage("parent", 400, 300);
  auto child = core::create<Layer>("child");
  child->setContentSize(engine::Size(100, 50));
  // Without a parent nothing moves.
  child->marginRight(10);
  EXPECT_FLOAT_EQ(child->node()->getPositionX(), 0);
  parent->addChild(*child);
  child->marginRight(10);
  // Parent width 400, less child width 100, less margin 10, gives 290.
  EXPECT_FLOAT_EQ(child->node()->getPositionX(), 290);
  child->marginTop(20);
  // The top margin counts down from the parent's height: 300 - 50 - 20 = 230.
  EXPECT_FLOAT_EQ(child->node()->getPositionY(), 230);
  child->marginCenter();
  child->marginMiddle();
  // The margin calls centre the child's box: (400 - 100) / 2 = 150 and (300 - 50) / 2 = 125.
  EXPECT_FLOAT_EQ(child->node()->getPositionX(), 150);
  EXPECT_FLOAT_EQ(child->node()->getPositionY(), 125);
  child->moveToCenter(5, -5);
  // moveToCenter puts the node's position at the parent's middle plus the shift, without taking
  // off half the child's size: 200 + 5 = 205 and 150 - 5 = 145.
  EXPECT_FLOAT_EQ(child->node()->getPositionX(), 205);
  EXPECT_FLOAT_EQ(child->node()->getPositionY(), 145);
}

TEST_F(DisplayObjectTest, WinCenterOfAnUnscaledParentAtTheOrigin) {
  auto parent = onStage("parent");
  core::DisplayObject obj;
  engine::Node* n = engine::Node::create();
  obj.setNode(n);
  parent->node()->addChild(n);
  obj.setContentSize(engine::Size(200, 100));
  obj.setAnchorPoint(0, 0);
  obj.setWinCenter();
  // With the anchor at (0, 0), half the size comes off the middle of the view at (640, 360): 640 -
  // 100 = 540 and 360 - 50 = 310.
  EXPECT_FLOAT_EQ(n->getPositionX(), 540);
  EXPECT_FLOAT_EQ(n->getPositionY(), 310);
}

TEST_F(DisplayObjectTest, DebugMarksAreReplacedNotStacked) {
  auto l = onStage("l", 64, 32);
  const size_t before = l->node()->getChildrenCount();
  l->showPoint();
  l->showPoint();
  // The second showPoint replaces the first mark, so the node gains one child, not two.
  EXPECT_EQ(l->node()->getChildrenCount(), before + 1);
  ASSERT_NE(l->anchorMark(), nullptr);
  EXPECT_EQ(l->anchorMark()->getFigures().size(), 2u);
  l->showOrigin();
  EXPECT_EQ(l->originMark()->getLocalZOrder(), 99999);
  l->showBoundingBox();
  l->showBoundingBox();
  // Three kinds of mark now stand side by side, one child each: point, origin and bounding box.
  EXPECT_EQ(l->node()->getChildrenCount(), before + 3);
  l->unShowBoundingBox();
  EXPECT_EQ(l->node()->getChildrenCount(), before + 2);
}

TEST_F(DisplayObjectTest, CascadeOpacityDeepOrShallow) {
  auto parent = onStage("parent");
  auto child = core::create<Layer>("child");
  // The child is put into the list by hand and its node is not attached to the parent's node, so
  // the deep call can reach it only through _children.
  parent->_children.push_back(child.get());
  parent->setCascadeOpacityEnabled(true, false);
  EXPECT_TRUE(parent->node()->isCascadeOpacityEnabled());
  EXPECT_FALSE(child->node()->isCascadeOpacityEnabled());
  // The second argument defaults to the deep form, which also sets the child's node.
  parent->setCascadeOpacityEnabled(true);
  EXPECT_TRUE(child->node()->isCascadeOpacityEnabled());
}

TEST_F(DisplayObjectTest, MultipleTouchLayerCountsFingersByBatch) {
  auto l = core::create<core::MultipleTouchLayer>("multi");
  std::vector<core::Value> events;
  l->addEventListener(core::Event::MultiTouchEvent, core::HandlerKey::token(&events),
                      [&](const core::Value& e) { events.push_back(e); });
  // Each entry is x, y and the finger's id. Two fingers in one batch give a single event that
  // carries both.
  l->onBatch(core::Event::Touch_began, {{10, 20, 1}, {30, 40, 2}});
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].get("touchesCount").asInt(), 2);
  EXPECT_EQ(events[0].get("touches").size(), 2u);
  EXPECT_EQ(events[0].get("touches").get(2).get("beganTouchPos").get("x").asNumber(), 30);
  EXPECT_EQ(l->multiCount, 2);

  l->onBatch(core::Event::Touch_ended, {{12, 22, 1}});
  // A lifted finger leaves the count, but its entry stays in multiTouches, marked as ended.
  EXPECT_EQ(l->multiCount, 1);
  EXPECT_EQ(l->multiTouches.at(1).etype, core::Event::Touch_ended);

  l->onBatch(core::Event::Touch_began, {{50, 60, 1}});
  // Finger 1 comes down again and takes over its old entry: the map stays at two, the start moves
  // from 10 to 50, and the count returns to 2.
  EXPECT_EQ(l->multiTouches.size(), 2u);
  EXPECT_EQ(l->multiTouches.at(1).beganX, 50);
  EXPECT_EQ(l->multiCount, 2);
}

}  // namespace
