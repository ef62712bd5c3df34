/*
 * Pins down what the engine promises about nodes: how long they live, how children are ordered and
 * visited, and how transforms, opacity, colour, actions and schedules follow the tree. New nodes
 * belong to the autorelease pool until the frame ends, so many tests tick once to leave a node
 * with just the references under test. Weak handles, which keep nothing alive, then tell whether
 * it was freed. The opacity tests compare two setters with each other and with a rule worked out
 * from the tree.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "EngineFixture.h"
#include "platform/engine/Actions.h"
#include "platform/engine/Node.h"
#include "platform/engine/Weak.h"

namespace engine::testing {
namespace {

class NodeTest : public EngineTest {};

// Records the enter/exit calls of a node.
class TracingNode : public Node {
 public:
  // The node keeps a bare pointer to the log, so the log must outlive the node's last enter or
  // exit.
  static TracingNode* create(std::vector<std::string>* log, std::string name) {
    auto* n = makeAutoreleased<TracingNode>();
    n->log_ = log;
    n->setName(std::move(name));
    return n;
  }
  // Written after the base call, which enters the children, so a child's line comes before its
  // parent's.
  void onEnter() override {
    Node::onEnter();
    log_->push_back("enter " + getName());
  }
  // Written before the base call, which makes the children exit, so here the parent's line comes
  // first.
  void onExit() override {
    log_->push_back("exit " + getName());
    Node::onExit();
  }

 private:
  std::vector<std::string>* log_ = nullptr;
};

TEST_F(NodeTest, UnretainedNodeIsFreedAtFrameEndAndWeakHandleSaysSo) {
  std::int64_t before = Ref::liveCount();
  // The handle adds no reference; the pool's is the only one, and it goes with the tick.
  Weak<Node> weak(Node::create());
  EXPECT_FALSE(weak.expired());
  EXPECT_EQ(Ref::liveCount(), before + 1);
  tick();
  EXPECT_TRUE(weak.expired());
  EXPECT_EQ(weak.get(), nullptr);
  EXPECT_EQ(Ref::liveCount(), before);
}

TEST_F(NodeTest, RemovedChildIsFreedWhenNobodyHoldsIt) {
  Node* child = Node::create();
  scene()->addChild(child);
  tick();  // pool drained, the parent's reference remains
  Weak<Node> weak(child);
  ASSERT_FALSE(weak.expired());
  EXPECT_EQ(child->getReferenceCount(), 1u);
  // Dropping the last reference frees the node at once, with no need to wait for the end of the
  // frame.
  child->removeFromParent();
  EXPECT_TRUE(weak.expired());
}

TEST_F(NodeTest, RefPtrKeepsARemovedNodeAlive) {
  Node* child = Node::create();
  scene()->addChild(child);
  // The node now has three references: the pool's, the scene's and this one. The tick takes the
  // first, the removal the second and reset() the last.
  RefPtr<Node> held(child);
  tick();
  child->removeFromParent();
  Weak<Node> weak(child);
  EXPECT_FALSE(weak.expired());
  EXPECT_EQ(child->getParent(), nullptr);
  held.reset();
  EXPECT_TRUE(weak.expired());
}

TEST_F(NodeTest, FreeingAParentFreesItsSubtree) {
  RefPtr<Node> parent(Node::create());
  Node* child = Node::create();
  Node* grandchild = Node::create();
  parent->addChild(child);
  child->addChild(grandchild);
  // Without this the pool would still hold child and grandchild, and they would outlive the parent
  // until the frame ended.
  tick();
  Weak<Node> wc(child), wg(grandchild);
  parent.reset();
  EXPECT_TRUE(wc.expired());
  EXPECT_TRUE(wg.expired());
}

TEST_F(NodeTest, ChildrenOrderedByZThenArrival) {
  Node* a = Node::create();
  Node* b = Node::create();
  Node* c = Node::create();
  Node* d = Node::create();
  scene()->addChild(a, 1, "a");
  scene()->addChild(b, -1, "b");
  scene()->addChild(c, 1, "c");
  scene()->addChild(d, 0, "d");
  std::vector<std::string> names;
  for (Node* n : scene()->getChildren()) names.push_back(n->getName());
  EXPECT_EQ(names, (std::vector<std::string>{"b", "d", "a", "c"}));

  // A changed z-order counts as a new arrival among equals.
  a->setLocalZOrder(0);
  a->setLocalZOrder(1);
  names.clear();
  for (Node* n : scene()->getChildren()) names.push_back(n->getName());
  EXPECT_EQ(names, (std::vector<std::string>{"b", "d", "c", "a"}));
}

TEST_F(NodeTest, VisitDrawsNegativeZChildrenBeforeTheParent) {
  Node* root = Node::create();
  root->setName("root");
  scene()->addChild(root);
  Node* back = Node::create();
  Node* front = Node::create();
  Node* hidden = Node::create();
  root->addChild(front, 2, "front");
  root->addChild(back, -3, "back");
  root->addChild(hidden, 1, "hidden");
  hidden->addChild(Node::create(), 0, "under_hidden");
  // An invisible node takes its whole subtree out of the visit, so under_hidden is missing from
  // the order too.
  hidden->setVisible(false);
  std::vector<std::string> order;
  root->visit([&](Node& n, const AffineTransform&) { order.push_back(n.getName()); });
  EXPECT_EQ(order, (std::vector<std::string>{"back", "root", "front"}));
}

TEST_F(NodeTest, AddingTwiceOrToItselfIsRefused) {
  Node* a = Node::create();
  Node* b = Node::create();
  scene()->addChild(a);
  // The node still has the scene as its parent; it would have to be removed there first.
  EXPECT_THROW(b->addChild(a), std::exception);
  EXPECT_THROW(a->addChild(a), std::exception);
  a->addChild(b);
  EXPECT_THROW(b->addChild(scene()), std::exception);  // a cycle
  EXPECT_THROW(b->addChild(nullptr), std::exception);
}

TEST_F(NodeTest, EnterAndExitFollowTheRunningScene) {
  std::vector<std::string> log;
  TracingNode* parent = TracingNode::create(&log, "p");
  TracingNode* child = TracingNode::create(&log, "c");
  parent->addChild(child);
  // The parent is not in the running scene yet, so joining it makes nobody enter.
  EXPECT_TRUE(log.empty());
  EXPECT_FALSE(child->isRunning());
  scene()->addChild(parent);
  EXPECT_EQ(log, (std::vector<std::string>{"enter c", "enter p"}));
  EXPECT_TRUE(child->isRunning());
  log.clear();
  parent->removeFromParent();
  EXPECT_EQ(log, (std::vector<std::string>{"exit p", "exit c"}));
  EXPECT_FALSE(child->isRunning());
}

TEST_F(NodeTest, TransformsCombinePositionAnchorScaleAndRotation) {
  Node* parent = Node::create();
  // The anchor lies at (50, 25) inside the box, or (100, 50) once scaled by 2. Taken from the
  // position (200, 100), that puts the bottom left corner at (100, 50).
  parent->setContentSize(Size(100, 50));
  parent->setAnchorPoint(Vec2(0.5f, 0.5f));
  parent->setPosition(200, 100);
  parent->setScale(2);
  scene()->addChild(parent);
  Node* child = Node::create();
  child->setPosition(10, 5);
  parent->addChild(child);

  // The parent's bottom left corner sits at its position minus the scaled anchor.
  EXPECT_TRUE(parent->convertToWorldSpace(Vec2(0, 0)).fuzzyEquals(Vec2(100, 50), 1e-4f));
  // The child's position is scaled with its parent: (10, 5) becomes (20, 10), and added to the
  // corner (100, 50) gives (120, 60).
  EXPECT_TRUE(child->convertToWorldSpace(Vec2(0, 0)).fuzzyEquals(Vec2(120, 60), 1e-4f));
  EXPECT_TRUE(child->convertToNodeSpace(Vec2(120, 60)).fuzzyEquals(Vec2(0, 0), 1e-4f));
  EXPECT_EQ(parent->getBoundingBox(), Rect(100, 50, 200, 100));

  // Rotation is clockwise in degrees.
  Node* arm = Node::create();
  arm->setRotation(90);
  scene()->addChild(arm);
  // The y axis points up, so a quarter turn clockwise takes a point on the right to below the
  // origin.
  EXPECT_TRUE(arm->convertToWorldSpace(Vec2(10, 0)).fuzzyEquals(Vec2(0, -10), 1e-4f));
  EXPECT_TRUE(arm->convertToNodeSpace(Vec2(0, -10)).fuzzyEquals(Vec2(10, 0), 1e-4f));
}

TEST_F(NodeTest, OpacityAndColourCascadeOnlyWhenEnabled) {
  Node* parent = Node::create();
  Node* child = Node::create();
  parent->addChild(child);
  child->setOpacity(200);
  parent->setOpacity(128);
  EXPECT_EQ(child->getDisplayedOpacity(), 200);

  parent->setCascadeOpacityEnabled(true);
  // Integer arithmetic rounds down: 25600 / 255 gives 100.
  EXPECT_EQ(child->getDisplayedOpacity(), 200 * 128 / 255);
  EXPECT_EQ(child->getOpacity(), 200);
  parent->setOpacity(255);
  // The child's own 200 was never overwritten by the product, so it comes back in full once the
  // parent is opaque.
  EXPECT_EQ(child->getDisplayedOpacity(), 200);

  parent->setCascadeColorEnabled(true);
  parent->setColor(Color3B(255, 0, 128));
  child->setColor(Color3B(255, 255, 255));
  // Each channel is scaled on its own: a white child takes on exactly the parent's colour.
  EXPECT_EQ(child->getDisplayedColor(), Color3B(255, 0, 128));
  parent->setCascadeColorEnabled(false);
  EXPECT_EQ(child->getDisplayedColor(), Color3B::WHITE);
}

// Setting opacity the way Node does, without dispatch, leaves the same
// displayed opacities in the subtree as the setter, whichever of the node,
// its parent and its child pass theirs on.
TEST_F(NodeTest, OpacitySetAsNodeMatchesTheSetter) {
  // Nothing retains these nodes beyond the pool, so the bare pointers hold just because this test
  // never ticks.
  struct Tree {
    Node* parent = Node::create();
    Node* node = Node::create();
    Node* child = Node::create();
    Tree(bool parentCascades, bool nodeCascades) {
      parent->addChild(node);
      node->addChild(child);
      parent->setOpacity(160);
      child->setOpacity(90);
      parent->setCascadeOpacityEnabled(parentCascades);
      node->setCascadeOpacityEnabled(nodeCascades);
    }
  };
  for (bool parentCascades : {false, true})
    for (bool nodeCascades : {false, true})
      for (int opacity : {0, 1, 128, 254, 255}) {
        SCOPED_TRACE(::testing::Message() << parentCascades << nodeCascades << " " << opacity);
        // Two trees built alike, one for each setter, so neither way can lean on values the other
        // left behind.
        Tree set(parentCascades, nodeCascades), direct(parentCascades, nodeCascades);
        set.node->setOpacity(static_cast<std::uint8_t>(opacity));
        direct.node->setOpacityAsNode(static_cast<std::uint8_t>(opacity));
        EXPECT_EQ(direct.node->getOpacity(), set.node->getOpacity());
        EXPECT_EQ(direct.node->getDisplayedOpacity(), set.node->getDisplayedOpacity());
        EXPECT_EQ(direct.child->getDisplayedOpacity(), set.child->getDisplayedOpacity());
        EXPECT_EQ(direct.parent->getDisplayedOpacity(), set.parent->getDisplayedOpacity());
      }
}

// Whatever happens to the tree, a node's opacity is taken from its parent
// exactly while it has one that hands its opacity on: each step below changes
// the tree, then both ways of setting the node's opacity are checked against
// that rule, worked out from the tree as it stands.
TEST_F(NodeTest, OpacityIsTakenFromTheParentExactlyWhileItHandsItOn) {
  // Held here because the steps take the node out of its parents and one of them ticks, which
  // drains the pool.
  RefPtr<Node> handing(Node::create());
  RefPtr<Node> keeping(Node::create());
  RefPtr<Node> node(Node::create());
  handing->setOpacity(100);
  // Differs from the other parent's 100, so opacity taken from the wrong parent would show.
  keeping->setOpacity(60);
  handing->setCascadeOpacityEnabled(true);
  struct Step {
    const char* what;
    std::function<void()> change;
  };
  // The steps build on one another and must run in this order. They capture the handles by
  // reference, so those after the parent is freed work on its replacement.
  const std::vector<Step> steps = {
      {"added under a parent that hands on", [&] { handing->addChild(node.get()); }},
      {"the parent stops handing on", [&] { handing->setCascadeOpacityEnabled(false); }},
      {"the parent hands on again", [&] { handing->setCascadeOpacityEnabled(true); }},
      {"the node hands on too", [&] { node->setCascadeOpacityEnabled(true); }},
      {"the node stops handing on", [&] { node->setCascadeOpacityEnabled(false); }},
      {"moved under a parent that keeps its own",
       [&] {
         // addChild refuses a node that still has a parent, so it is taken out first. The same
         // rule means that resetForReuse, two steps on, must leave the node without a parent, or
         // the step after it would throw.
         node->removeFromParentAndCleanup(false);
         keeping->addChild(node.get());
       }},
      {"that parent starts handing on", [&] { keeping->setCascadeOpacityEnabled(true); }},
      {"that parent is reset for reuse", [&] { keeping->resetForReuse(); }},
      {"added under the first parent again", [&] { handing->addChild(node.get()); }},
      {"the parent is freed under it",
       [&] {
         Weak<Node> gone(handing.get());
         // Drops the last lasting reference to the old parent while the node is still its child.
         // The node survives through its own handle and must be left with no parent, not with a
         // pointer to a freed one.
         handing = Node::create();
         tick(0);  // lets go of what the frame's pool still holds
         ASSERT_TRUE(gone.expired());
         ASSERT_EQ(node->getParent(), nullptr);
       }},
      {"added under a new parent handing on",
       [&] {
         // The replacement starts with default settings, so both have to be set again.
         handing->setOpacity(100);
         handing->setCascadeOpacityEnabled(true);
         handing->addChild(node.get());
       }},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    step.change();
    const Node* parent = node->getParent();
    const bool takes = parent && parent->isCascadeOpacityEnabled();
    for (int opacity : {0, 77, 255}) {
      // Uses the parent's displayed opacity, not its own setting, and rounds down as the engine
      // does: 77 under a parent shown at 100 gives 7700 / 255, which is 30.
      const auto expected = static_cast<std::uint8_t>(takes ? opacity * parent->getDisplayedOpacity() / 255 : opacity);
      node->setOpacity(static_cast<std::uint8_t>(opacity));
      EXPECT_EQ(node->getDisplayedOpacity(), expected) << opacity;
      node->setOpacityAsNode(static_cast<std::uint8_t>(opacity));
      EXPECT_EQ(node->getDisplayedOpacity(), expected) << opacity;
      // A node stands alone when it neither takes opacity from its parent nor hands its own on to
      // children.
      EXPECT_EQ(node->opacityStandsAlone(), !takes && !node->isCascadeOpacityEnabled());
    }
  }
}

TEST_F(NodeTest, NodeRemovedWithItsParentStopsItsActionsAndSchedules) {
  Node* parent = Node::create();
  Node* child = Node::create();
  parent->addChild(child);
  scene()->addChild(parent);
  // Removing the parent frees it and would free the child too, leaving nothing to inspect.
  RefPtr<Node> keepChild(child);
  int ticks = 0;
  child->runAction(RepeatForever::create(MoveBy::create(1, Vec2(10, 0))));
  // An interval of 0 calls the function once a frame, so the half-second tick counts as one.
  child->schedule([&](float) { ++ticks; }, 0, "count");
  tick(0.5f);
  EXPECT_EQ(ticks, 1);
  EXPECT_EQ(child->getNumberOfRunningActions(), 1u);
  Vec2 at = child->getPosition();

  // The cleanup reaches down the subtree: the child's action and schedule go although it was the
  // parent that was removed.
  parent->removeFromParent();
  EXPECT_EQ(child->getNumberOfRunningActions(), 0u);
  EXPECT_FALSE(child->isScheduled("count"));
  tick(0.5f);
  EXPECT_EQ(child->getPosition(), at);
  EXPECT_EQ(ticks, 1);
}

TEST_F(NodeTest, RemovalWithoutCleanupKeepsActionsPausedUntilReadded) {
  Node* child = Node::create();
  scene()->addChild(child);
  RefPtr<Node> keep(child);
  child->runAction(MoveBy::create(1, Vec2(10, 0)));
  tick(0.5f);
  child->removeFromParentAndCleanup(false);
  // Time spent outside the scene does not count for the action, so the child stays at 5 and needs
  // the full remaining half second after it is added again.
  tick(0.25f);
  EXPECT_FLOAT_EQ(child->getPositionX(), 5);
  scene()->addChild(child);
  tick(0.5f);
  EXPECT_FLOAT_EQ(child->getPositionX(), 10);
}

TEST_F(NodeTest, UserObjectAndValues) {
  Node* n = Node::create();
  Node* payload = Node::create();
  n->setUserObject(payload);
  scene()->addChild(n);
  tick();
  // After the tick the payload lives by the reference its owner took, which is why setting the
  // user object to null frees it at once.
  Weak<Node> wp(payload);
  EXPECT_FALSE(wp.expired());
  n->setUserValue("grid", 7);
  ASSERT_NE(n->getUserValue("grid"), nullptr);
  // The value is stored as a std::any, so it must be read with the exact type it was set with;
  // any_cast throws on another. An unknown key gives a null pointer.
  EXPECT_EQ(std::any_cast<int>(*n->getUserValue("grid")), 7);
  EXPECT_EQ(n->getUserValue("missing"), nullptr);
  n->setUserObject(nullptr);
  EXPECT_TRUE(wp.expired());
}

}  // namespace
}  // namespace engine::testing
