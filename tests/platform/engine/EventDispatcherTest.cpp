/*
 * Feeds raw touches, keys and custom events into the director's dispatcher and compares a log of
 * the callbacks with the expected one. Touch listeners hang on nodes of the fixture's running
 * scene or carry a fixed priority, and a touch id ties a began to its later moved and ended. The
 * order of the log shows who hears first, and an absent entry shows who was passed over.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineFixture.h"
#include "platform/engine/EventDispatcher.h"
#include "platform/engine/Node.h"
#include "platform/engine/Weak.h"

namespace engine::testing {
namespace {

class EventDispatcherTest : public EngineTest {
 protected:
  EventDispatcher& events() { return *director()->getEventDispatcher(); }

  // A one-by-one listener on `node` that logs its phases under `name`.
  EventListenerTouchOneByOne* listen(Node* node, const std::string& name, bool claim, bool swallow,
                                     std::vector<std::string>& log) {
    auto* l = EventListenerTouchOneByOne::create();
    l->setSwallowTouches(swallow);
    // The handlers outlive this call, so name and claim are copied into them, while log is held by
    // reference and must outlive every event sent.
    l->onTouchBegan = [&log, name, claim](Touch*, Event*) {
      log.push_back(name + " began");
      // The result decides whether the listener owns the touch; after false it gets no moved or
      // ended for it.
      return claim;
    };
    l->onTouchMoved = [&log, name](Touch*, Event*) { log.push_back(name + " moved"); };
    l->onTouchEnded = [&log, name](Touch*, Event*) { log.push_back(name + " ended"); };
    // A null node selects fixed priority -1, which is heard before listeners tied to nodes.
    if (node)
      events().addEventListenerWithSceneGraphPriority(l, node);
    else
      events().addEventListenerWithFixedPriority(l, -1);
    return l;
  }
};

TEST_F(EventDispatcherTest, TopmostNodeHearsFirstAndSwallows) {
  std::vector<std::string> log;
  Node* back = Node::create();
  Node* front = Node::create();
  scene()->addChild(back, 0);
  // The higher local order puts front above back, so it is asked first although both cover the
  // same place.
  scene()->addChild(front, 1);
  listen(back, "back", true, false, log);
  listen(front, "front", true, true, log);
  events().handleTouchBegan(1, Vec2(5, 5));
  events().handleTouchMoved(1, Vec2(6, 5));
  events().handleTouchEnded(1, Vec2(6, 5));
  // Since front swallowed the began, back never owned the touch and misses the move and the end
  // too.
  EXPECT_EQ(log, (std::vector<std::string>{"front began", "front moved", "front ended"}));
}

TEST_F(EventDispatcherTest, UnclaimedOrUnswallowedTouchGoesOn) {
  std::vector<std::string> log;
  Node* back = Node::create();
  Node* front = Node::create();
  scene()->addChild(back, 0);
  scene()->addChild(front, 1);
  listen(back, "back", true, true, log);
  listen(front, "front", false, true, log);  // declines
  events().handleTouchBegan(1, Vec2());
  events().handleTouchEnded(1, Vec2());
  // Swallowing counts only together with a claim: front swallows but returns false, so back still
  // gets the touch, and front is not told of its end.
  EXPECT_EQ(log, (std::vector<std::string>{"front began", "back began", "back ended"}));
}

TEST_F(EventDispatcherTest, FixedNegativePriorityPrecedesSceneGraph) {
  std::vector<std::string> log;
  Node* n = Node::create();
  scene()->addChild(n);
  listen(n, "node", true, false, log);
  // Added second but heard first, so priority decides and not the order of adding; neither
  // listener swallows, so both appear in the log.
  listen(nullptr, "fixed", true, false, log);
  events().handleTouchBegan(1, Vec2());
  EXPECT_EQ(log, (std::vector<std::string>{"fixed began", "node began"}));
}

TEST_F(EventDispatcherTest, OffStageNodesHearNothingAndFreedNodesDropTheirListeners) {
  std::vector<std::string> log;
  Node* n = Node::create();
  RefPtr<Node> keep(n);
  listen(n, "n", true, false, log);
  events().handleTouchBegan(1, Vec2());
  events().handleTouchEnded(1, Vec2());
  // The node has a listener but no parent yet, so a whole touch passes without a call.
  EXPECT_TRUE(log.empty());
  scene()->addChild(n);
  events().handleTouchBegan(1, Vec2());
  EXPECT_EQ(log, (std::vector<std::string>{"n began"}));
  std::size_t before = events().listenerCount();
  Weak<Node> weak(n);
  // The node is held by its parent, by keep and by the pool; all three must let go before the weak
  // handle expires.
  n->removeFromParent();
  keep.reset();
  tick();  // the creation reference goes with the pool
  ASSERT_TRUE(weak.expired());
  EXPECT_EQ(events().listenerCount(), before - 1);
  events().handleTouchEnded(1, Vec2());  // the finger lifts after its node is gone
  // Touch 1 was claimed by the node and was still down when the node was freed; its end must reach
  // nobody, leaving just the earlier "n began".
  EXPECT_EQ(log.size(), 1u);
}

TEST_F(EventDispatcherTest, AllAtOnceGetsWhatOneByOneDidNotSwallow) {
  std::vector<std::string> log;
  Node* n = Node::create();
  scene()->addChild(n);
  auto* all = EventListenerTouchAllAtOnce::create();
  all->onTouchesBegan = [&](const std::vector<Touch*>& t, Event*) {
    log.push_back("all " + std::to_string(t.size()));
  };
  events().addEventListenerWithSceneGraphPriority(all, n);
  listen(n, "one", true, true, log);
  events().handleTouchBegan(1, Vec2());
  // The all-at-once listener was added first on the same node, yet the swallowed touch never
  // reaches it.
  EXPECT_EQ(log, (std::vector<std::string>{"one began"}));
  auto* l = listen(nullptr, "decliner", false, true, log);
  events().removeEventListener(l);
  events().handleTouchBegan(2, Vec2());  // claimed again by "one"
  log.clear();
  events().removeEventListenersForTarget(n);
  // Removal by target dropped both listeners of the node, so only this one is back and nothing
  // swallows touch 3.
  events().addEventListenerWithSceneGraphPriority(all, n);
  events().handleTouchBegan(3, Vec2());
  // Touches 1 and 2 were never ended, yet the list has size 1: a began carries the new touch, not
  // every finger that is down.
  EXPECT_EQ(log, (std::vector<std::string>{"all 1"}));
}

TEST_F(EventDispatcherTest, TouchCarriesStartPreviousAndDelta) {
  Node* n = Node::create();
  scene()->addChild(n);
  Vec2 start, prev, delta;
  auto* l = EventListenerTouchOneByOne::create();
  l->onTouchBegan = [](Touch*, Event*) { return true; };
  l->onTouchMoved = [&](Touch* t, Event*) {
    start = t->getStartLocation();
    prev = t->getPreviousLocation();
    delta = t->getDelta();
  };
  events().addEventListenerWithSceneGraphPriority(l, n);
  events().handleTouchBegan(4, Vec2(10, 10));
  events().handleTouchMoved(4, Vec2(12, 10));
  // Two moves are needed to tell the previous point from the start: the delta is (15-12, 14-10) =
  // (3, 4), where measuring from the start would give (5, 4).
  events().handleTouchMoved(4, Vec2(15, 14));
  EXPECT_EQ(start, Vec2(10, 10));
  EXPECT_EQ(prev, Vec2(12, 10));
  EXPECT_EQ(delta, Vec2(3, 4));
}

TEST_F(EventDispatcherTest, KeyboardAndCustomEvents) {
  std::vector<std::string> log;
  auto* k = EventListenerKeyboard::create();
  k->onKeyPressed = [&](KeyCode c, Event*) { log.push_back("down " + std::to_string(int(c))); };
  k->onKeyReleased = [&](KeyCode c, Event*) { log.push_back("up " + std::to_string(int(c))); };
  events().addEventListenerWithFixedPriority(k, 1);
  events().addCustomEventListener(EVENT_COME_TO_FOREGROUND, [&](EventCustom*) { log.push_back("fg"); });
  events().handleKey(KeyCode::KEY_F1, true);
  events().handleKey(KeyCode::KEY_F1, false);
  events().dispatchCustomEvent(EVENT_COME_TO_FOREGROUND);
  events().dispatchCustomEvent("other");
  // The log holds the numeric value of the key code, so renumbering KeyCode breaks this line;
  // "other" has no listener and adds nothing.
  EXPECT_EQ(log, (std::vector<std::string>{"down 47", "up 47", "fg"}));
}

}  // namespace
}  // namespace engine::testing
