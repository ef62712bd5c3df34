#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <functional>
#include <random>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "EngineFixture.h"
#include "platform/base/Guard.h"
#include "platform/engine/Actions.h"
#include "platform/engine/Layer.h"
#include "platform/engine/Node.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/Weak.h"

namespace engine::testing {
namespace {

struct TwinCase {
  std::string name;
  std::function<ActionInterval*()> make;
};

class ActionTest : public EngineTest {
 protected:
  Node* stagedNode() {
    Node* n = Node::create();
    scene()->addChild(n);
    return n;
  }

  // Whether a node stepped by a record and one stepped by the action objects
  // show the very same bits.
  static ::testing::AssertionResult showAlike(Node* flat, Node* object) {
    const auto bits = [](float v) { return std::bit_cast<std::uint32_t>(v); };
    const std::pair<const char*, bool> checks[] = {
        {"x", bits(flat->getPositionX()) == bits(object->getPositionX())},
        {"y", bits(flat->getPositionY()) == bits(object->getPositionY())},
        {"opacity", flat->getOpacity() == object->getOpacity()},
        {"shown opacity", flat->getDisplayedOpacity() == object->getDisplayedOpacity()},
        {"scale x", bits(flat->getScaleX()) == bits(object->getScaleX())},
        {"scale y", bits(flat->getScaleY()) == bits(object->getScaleY())},
        {"rotation", bits(flat->getRotation()) == bits(object->getRotation())},
    };
    for (const auto& [what, same] : checks)
      if (!same) return ::testing::AssertionFailure() << what << " differs";
    return ::testing::AssertionSuccess();
  }

  // Each case runs repeated on two fresh nodes, as a record and (wrapped in
  // Speed at speed 1) through its objects, for `frames` frames of the
  // lengths `nextFrame` gives: both show alike on every frame.
  void expectTwinsAlike(const std::vector<TwinCase>& cases, int frames, const std::function<float()>& nextFrame) {
    for (const auto& c : cases) {
      SCOPED_TRACE(c.name);
      Node* flat = stagedNode();
      Node* object = stagedNode();
      flat->runAction(RepeatForever::create(c.make()));
      object->runAction(Speed::create(RepeatForever::create(c.make()), 1));
      for (int i = 0; i < frames; ++i) {
        tick(nextFrame());
        ASSERT_TRUE(showAlike(flat, object)) << "frame " << i;
      }
      scene()->removeAllChildren();
    }
  }
};

struct FinishCase {
  std::string name;
  std::function<FiniteTimeAction*()> make;
  float frame;
  int framesUntilDone;  // the frame on which the action is no longer running
};

TEST_F(ActionTest, ActionsFinishOnTheFrameTheClockSays) {
  const std::vector<FinishCase> cases = {
      {"move 1s at 10 fps", [] { return MoveBy::create(1, Vec2(10, 0)); }, 0.1f, 10},
      {"move 1s at 60 fps", [] { return MoveTo::create(1, Vec2(10, 0)); }, 1 / 60.0f, 60},
      {"fade 0.5s at 30 fps", [] { return FadeOut::create(0.5f); }, 1 / 30.0f, 15},
      {"delay longer than a frame", [] { return DelayTime::create(0.25f); }, 0.1f, 3},
      {"zero-length interval", [] { return ScaleTo::create(0, 2); }, 0.1f, 1},
      {"instant", [] { return CallFunc::create([] {}); }, 0.1f, 1},
      {"sequence 0.3 + 0.2", [] {
         return Sequence::create({DelayTime::create(0.3f), MoveBy::create(0.2f, Vec2(1, 1))});
       }, 0.1f, 5},
      {"spawn lasts the longest", [] {
         return Spawn::create({DelayTime::create(0.2f), RotateBy::create(0.4f, 90)});
       }, 0.1f, 4},
      {"repeat 3 x 0.2", [] { return Repeat::create(DelayTime::create(0.2f), 3); }, 0.1f, 6},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Node* n = stagedNode();
    n->runAction(c.make());
    int frames = 0;
    while (n->getNumberOfRunningActions() > 0 && frames < 1000) {
      tick(c.frame);
      ++frames;
    }
    EXPECT_EQ(frames, c.framesUntilDone);
  }
}

TEST_F(ActionTest, IntervalActionsReachTheirTargets) {
  Node* n = stagedNode();
  n->setPosition(10, 10);
  n->runAction(MoveTo::create(1, Vec2(110, 10)));
  n->runAction(ScaleBy::create(1, 3));
  n->runAction(FadeTo::create(1, 55));
  n->runAction(RotateTo::create(1, 270));  // the short way: -90
  n->runAction(TintTo::create(1, 0, 128, 255));
  tick(0.5f);
  EXPECT_FLOAT_EQ(n->getPositionX(), 60);
  EXPECT_FLOAT_EQ(n->getScale(), 2);
  EXPECT_EQ(n->getOpacity(), 155);
  EXPECT_FLOAT_EQ(n->getRotation(), -45);
  tick(0.5f);
  EXPECT_EQ(n->getPosition(), Vec2(110, 10));
  EXPECT_FLOAT_EQ(n->getScale(), 3);
  EXPECT_EQ(n->getOpacity(), 55);
  EXPECT_FLOAT_EQ(n->getRotation(), -90);
  EXPECT_EQ(n->getColor(), Color3B(0, 128, 255));
}

TEST_F(ActionTest, MovesStack) {
  Node* n = stagedNode();
  n->runAction(MoveBy::create(1, Vec2(10, 0)));
  n->runAction(MoveBy::create(1, Vec2(0, 20)));
  tick(1);
  EXPECT_EQ(n->getPosition(), Vec2(10, 20));
}

TEST_F(ActionTest, SequenceHandsLeftoverTimeToTheNextAction) {
  Node* n = stagedNode();
  std::vector<std::string> log;
  n->runAction(Sequence::create({
      MoveBy::create(0.2f, Vec2(10, 0)),
      CallFunc::create([&] { log.push_back("half"); }),
      MoveBy::create(0.2f, Vec2(10, 0)),
      CallFunc::create([&] { log.push_back("end"); }),
  }));
  tick(0.3f);
  EXPECT_EQ(log, (std::vector<std::string>{"half"}));
  EXPECT_NEAR(n->getPositionX(), 15, 1e-4);
  tick(0.1f);
  EXPECT_EQ(log, (std::vector<std::string>{"half", "end"}));
  EXPECT_NEAR(n->getPositionX(), 20, 1e-4);
}

TEST_F(ActionTest, RepeatForeverKeepsGoingAndCarriesOvershoot) {
  Node* n = stagedNode();
  int calls = 0;
  n->runAction(RepeatForever::create(
      Sequence::create({DelayTime::create(0.25f), CallFunc::create([&] { ++calls; })})));
  for (int i = 0; i < 10; ++i) tick(0.1f);
  EXPECT_EQ(calls, 4);
  EXPECT_EQ(n->getNumberOfRunningActions(), 1u);
}

// Actions of known kinds run from plain records; wrapped in Speed at speed 1
// the same action runs through its objects. Both must give the same values
// on every frame, bit for bit, and end on the same frame, with frames of
// uneven length, an overshoot past several legs, and a move made by others
// meanwhile.
TEST_F(ActionTest, RecordsStepActionsAsTheirObjectsDo) {
  const std::vector<TwinCase> cases = {
      {"move by", [] { return MoveBy::create(0.5f, Vec2(10, -4)); }},
      {"move to", [] { return MoveTo::create(0.3f, Vec2(-7, 12)); }},
      {"fade, scale, rotate in a row", [] {
         return Sequence::create({FadeTo::create(0.2f, 40), ScaleBy::create(0.15f, 2, 0.5f),
                                  RotateTo::create(0.25f, 270), ScaleTo::create(0, 3)});
       }},
      {"delay then fade in", [] { return Sequence::create({DelayTime::create(0.35f), FadeIn::create(0.2f)}); }},
      {"two-leg move for ever", [] {
         return RepeatForever::create(
             Sequence::create({MoveBy::create(0.2f, Vec2(10, 0)), MoveBy::create(0.2f, Vec2(-10, 0))}));
       }},
      {"fade out for ever", [] { return RepeatForever::create(FadeOut::create(0.15f)); }},
      {"rotate by for ever", [] { return RepeatForever::create(RotateBy::create(0.1f, 45)); }},
  };
  const std::vector<float> frames = {1 / 60.0f, 0.05f, 0.001f, 0.4f, 1 / 30.0f, 0.0f, 0.25f, 0.07f};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Node* flat = stagedNode();
    Node* object = stagedNode();
    const std::size_t before = director()->getActionManager()->getNumberOfFlatActions();
    flat->runAction(c.make());
    object->runAction(Speed::create(c.make(), 1));
    EXPECT_EQ(director()->getActionManager()->getNumberOfFlatActions(), before + 1);
    for (int i = 0; i < 40; ++i) {
      if (i == 9)
        for (Node* n : {flat, object}) n->setPosition(n->getPosition() + Vec2(3, 1));
      tick(frames[i % frames.size()]);
      ASSERT_TRUE(showAlike(flat, object)) << "frame " << i;
      ASSERT_EQ(flat->getNumberOfRunningActions(), object->getNumberOfRunningActions()) << "frame " << i;
    }
    flat->stopAllActions();
    object->stopAllActions();
    EXPECT_EQ(director()->getActionManager()->getNumberOfFlatActions(), before);
  }
}

// Long runs of repeating moves, fades, scales and rotations, one leg or
// several, with frames of random length (zero, tiny, long enough to cross
// several legs): records and objects agree on every frame.
TEST_F(ActionTest, RecordsMatchTheirObjectsOverLongRandomRuns) {
  const std::vector<TwinCase> cases = {
      {"two-leg move",
       [] { return Sequence::create({MoveBy::create(1.0f, Vec2(10, 0)), MoveBy::create(1.0f, Vec2(-10, 0))}); }},
      {"two-leg fade", [] { return Sequence::create({FadeTo::create(0.5f, 64), FadeTo::create(0.5f, 255)}); }},
      {"four legs of odd lengths",
       [] {
         return Sequence::create({MoveTo::create(0.37f, Vec2(3, 9)), ScaleBy::create(0.11f, 1.5f),
                                  RotateBy::create(0.73f, -33), FadeOut::create(0.29f)});
       }},
      {"a zero leg between two",
       [] {
         return Sequence::create({RotateTo::create(0.3f, 200), ScaleTo::create(0, 0.5f, 2), ScaleTo::create(0.45f, 1, 1)});
       }},
      {"one move", [] { return MoveBy::create(0.7f, Vec2(-1.5f, 2.25f)); }},
  };
  std::mt19937 random(40);
  std::uniform_real_distribution<float> frame(0.0f, 0.05f);
  expectTwinsAlike(cases, 3000, [&] {
    const int pick = static_cast<int>(random() % 16);
    return pick == 0 ? 0.0f : pick == 1 ? 1e-7f : pick == 2 ? 0.9f : frame(random);
  });
}

// Lengths of rounds and legs that are powers of two are divided by through
// their reciprocals, the others by division: both kinds, alone and mixed in
// one sequence, land on the very bits the objects give, frame after frame,
// for frame times short and long, exact and not.
TEST_F(ActionTest, RecordsMatchTheirObjectsBitForBitWhateverTheLengths) {
  const std::vector<TwinCase> cases = {
      {"lone move of a quarter second", [] { return MoveBy::create(0.25f, Vec2(7.5f, -3)); }},
      {"lone fade of an odd length", [] { return FadeTo::create(0.3f, 17); }},
      {"legs of powers of two in a round that is not",
       [] { return Sequence::create({MoveBy::create(0.5f, Vec2(10, 0)), MoveTo::create(0.25f, Vec2(-3, 4))}); }},
      {"three legs of powers of two filling a second",
       [] {
         return Sequence::create(
             {MoveBy::create(0.5f, Vec2(9, 2)), MoveBy::create(0.25f, Vec2(-4, 1)), FadeTo::create(0.25f, 90)});
       }},
      {"two fades filling a round of two seconds",
       [] { return Sequence::create({FadeTo::create(1, 30), FadeTo::create(1, 250)}); }},
      {"a leg of a power of two after an odd one",
       [] { return Sequence::create({RotateBy::create(0.1f, 33), ScaleTo::create(0.125f, 2.5f, 0.5f)}); }},
      {"short delay and fade",
       [] { return Sequence::create({DelayTime::create(0.0625f), FadeOut::create(0.0625f)}); }},
      {"long leg then a tiny one",
       [] { return Sequence::create({MoveBy::create(4, Vec2(1e3f, 1)), MoveBy::create(1.0f / 1024, Vec2(-1e3f, -1))}); }},
      {"a last leg that begins between two floats of its own length",
       [] {
         return Sequence::create({MoveBy::create(0.5f, Vec2(6, 1)), FadeTo::create(0x1p-25f, 40),
                                  MoveBy::create(0.5f, Vec2(-6, -1))});
       }},
  };
  const std::vector<float> frames = {1 / 60.0f, 1 / 144.0f, 0.001f, 1e-7f, 0.02f, 1 / 30.0f, 0.0625f, 0.3f};
  std::mt19937 random(7);
  expectTwinsAlike(cases, 1500, [&] { return frames[random() % frames.size()]; });
}

// A clock run backwards by a negative time scale, from a round's start (the
// clock drops below 0, where progress holds at 0) and across a leg's end,
// and a frame of -0: records of powers of two, whose steps skip the clamp
// at 0, and records of odd lengths still land on the objects' bits.
TEST_F(ActionTest, RecordsMatchTheirObjectsWhenTheClockRunsBackwards) {
  const std::vector<TwinCase> cases = {
      {"two-leg move of powers of two",
       [] { return Sequence::create({MoveBy::create(0.5f, Vec2(10, -2)), MoveBy::create(0.5f, Vec2(-10, 2))}); }},
      {"two-leg fade of powers of two",
       [] { return Sequence::create({FadeTo::create(0.25f, 64), FadeTo::create(0.25f, 255)}); }},
      {"two-leg move of odd lengths",
       [] { return Sequence::create({MoveBy::create(0.3f, Vec2(4, 1)), MoveBy::create(0.7f, Vec2(-4, -1))}); }},
      {"lone fade of a power of two", [] { return FadeTo::create(0.5f, 10); }},
  };
  // Time scales frame by frame: backwards from the start, forwards past the
  // first leg's end, backwards across it, a frame of -0, then forwards on.
  std::vector<float> scales(6, -1.0f);
  scales.insert(scales.end(), 40, 1.0f);
  scales.insert(scales.end(), 12, -1.0f);
  scales.push_back(-0.0f);
  scales.insert(scales.end(), 80, 1.0f);
  Scheduler* scheduler = director()->getScheduler();
  std::size_t frame = 0;
  expectTwinsAlike(cases, static_cast<int>(scales.size()), [&] {
    scheduler->setTimeScale(scales[frame++ % scales.size()]);
    return 1 / 60.0f;
  });
  scheduler->setTimeScale(1);
}

// Legs and rounds whose lengths are sums of binary fractions end exactly on
// frames of such lengths, with no time left over: the next leg, or the next
// round's first leg, begins on the step after. So it is for sequences of one
// to four legs, with the clock run faster, backwards and held still, and
// with the actions paused across a leg's end.
TEST_F(ActionTest, RecordsMatchTheirObjectsWhenLegsEndExactlyOnAFrame) {
  const std::vector<TwinCase> cases = {
      {"one leg", [] { return Sequence::create({MoveBy::create(0.25f, Vec2(4, -2))}); }},
      {"two fades", [] { return Sequence::create({FadeTo::create(0.5f, 64), FadeTo::create(0.5f, 255)}); }},
      {"three legs in a round of odd length",
       [] {
         return Sequence::create(
             {MoveBy::create(0.25f, Vec2(3, 1)), FadeTo::create(0.125f, 9), MoveTo::create(0.375f, Vec2(-2, 5))});
       }},
      {"four legs with a delay",
       [] {
         return Sequence::create({ScaleTo::create(0.125f, 2), DelayTime::create(0.25f), RotateBy::create(0.5f, 90),
                                  FadeOut::create(0.125f)});
       }},
  };
  const std::vector<float> frames = {0.125f, 0.0625f, 0.25f, 0.03125f, 0.09375f, 0.5f};
  const std::vector<float> scales = {1, 1, 1, 2, -1, 0};
  std::mt19937 random(11);
  Scheduler* scheduler = director()->getScheduler();
  ActionManager* actions = director()->getActionManager();
  int frame = 0;
  expectTwinsAlike(cases, 400, [&] {
    // Paused for a few frames now and then, long enough to span a leg's end.
    const int phase = frame++ % 29;
    for (Node* n : scene()->getChildren()) {
      if (phase == 13) actions->pauseTarget(n);
      if (phase == 17) actions->resumeTarget(n);
    }
    scheduler->setTimeScale(scales[random() % scales.size()]);
    return frames[random() % frames.size()];
  });
  scheduler->setTimeScale(1);
}

// Clocks whose quotient by the length lies next to a tie between two floats:
// a product by an inexact reciprocal rounds such a progress the other way
// than the division the objects make.
TEST_F(ActionTest, ProgressNextToARoundingTieIsTheObjectsOwn) {
  struct TieCase {
    std::string name;
    std::function<ActionInterval*()> make;
    std::vector<float> frames;
  };
  const std::vector<TieCase> cases = {
      {"lone move", [] { return MoveBy::create(0.37f, Vec2(1e4f, 0)); }, {0x1.27f33ap-2f, 0x1.8508ap-29f}},
      {"first leg of a sequence",
       [] { return Sequence::create({MoveBy::create(0.37f, Vec2(1e4f, 0)), MoveBy::create(0.5f, Vec2(0, 1))}); },
       {0x1.27f33ap-2f, 0x1.8508ap-29f}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Node* flat = stagedNode();
    Node* object = stagedNode();
    flat->runAction(c.make());
    object->runAction(Speed::create(c.make(), 1));
    for (float dt : c.frames) {
      tick(dt);
      ASSERT_EQ(std::bit_cast<std::uint32_t>(flat->getPositionX()), std::bit_cast<std::uint32_t>(object->getPositionX()))
          << flat->getPositionX() << " against " << object->getPositionX();
    }
    scene()->removeAllChildren();
  }
}

// The engine's own kinds of node are set without a call through the class
// table; a class that overrides a setter still sees every value a record
// sets, whichever of the engine's kinds it derives from.
template <class Base>
class OverridingNode : public Base {
 public:
  static OverridingNode* create() { return makeAutoreleased<OverridingNode>(); }
  int positions = 0, opacities = 0, displayed = 0, scales = 0, rotations = 0;
  void setPosition(const Vec2& p) override {
    ++positions;
    Base::setPosition(p);
  }
  void setOpacity(std::uint8_t o) override {
    ++opacities;
    Base::setOpacity(o);
  }
  void updateDisplayedOpacity(std::uint8_t parentOpacity) override {
    ++displayed;
    Base::updateDisplayedOpacity(parentOpacity);
  }
  void setScaleX(float s) override {
    ++scales;
    Base::setScaleX(s);
  }
  void setScaleY(float s) override {
    ++scales;
    Base::setScaleY(s);
  }
  void setRotation(float r) override {
    ++rotations;
    Base::setRotation(r);
  }
};

template <class Base>
void expectOverridesSeeEveryStep(Scene* scene, Director* director) {
  std::vector<OverridingNode<Base>*> nodes;
  const std::size_t before = director->getActionManager()->getNumberOfFlatActions();
  for (bool flat : {true, false}) {
    auto* n = OverridingNode<Base>::create();
    scene->addChild(n);
    auto run = [&](ActionInterval* a) { n->runAction(flat ? static_cast<Action*>(a) : Speed::create(a, 1)); };
    run(RepeatForever::create(Sequence::create({MoveBy::create(0.2f, Vec2(4, 0)), FadeTo::create(0.2f, 0)})));
    run(ScaleTo::create(1, 2));
    run(RotateBy::create(1, 90));
    nodes.push_back(n);
  }
  EXPECT_EQ(director->getActionManager()->getNumberOfFlatActions(), before + 3);
  for (int i = 0; i < 10; ++i) director->tick(0.05f);
  const auto* flat = nodes[0];
  const auto* object = nodes[1];
  EXPECT_GT(flat->positions, 0);
  EXPECT_GT(flat->opacities, 0);
  EXPECT_EQ(flat->positions, object->positions);
  EXPECT_EQ(flat->opacities, object->opacities);
  EXPECT_EQ(flat->displayed, object->displayed);
  EXPECT_EQ(flat->scales, object->scales);
  EXPECT_EQ(flat->rotations, object->rotations);
  EXPECT_EQ(flat->getPosition(), object->getPosition());
  EXPECT_EQ(flat->getOpacity(), object->getOpacity());
  EXPECT_EQ(flat->getScaleX(), object->getScaleX());
  EXPECT_EQ(flat->getRotation(), object->getRotation());
}

TEST_F(ActionTest, RecordsCallTheSettersASubclassOverrides) {
  {
    SCOPED_TRACE("node");
    expectOverridesSeeEveryStep<Node>(scene(), director());
  }
  {
    SCOPED_TRACE("sprite");
    expectOverridesSeeEveryStep<Sprite>(scene(), director());
  }
  {
    SCOPED_TRACE("layer");
    expectOverridesSeeEveryStep<Layer>(scene(), director());
  }
}

// A node whose position setter runs a hook once: it acts in the middle of a
// frame, between one record's step and the next.
class HookedNode : public Node {
 public:
  static HookedNode* create() { return makeAutoreleased<HookedNode>(); }
  std::function<void()> hook;
  void setPosition(const Vec2& p) override {
    Node::setPosition(p);
    if (auto f = std::exchange(hook, nullptr)) f();
  }
};

struct MidFrameCase {
  std::string name;
  // Runs inside the hooked node's step; `later` is the node stepped next,
  // `hold` a reference the test keeps until the case ends.
  std::function<void(HookedNode* self, Node* later, RefPtr<Node>& hold)> hook;
  bool laterMoved;   // the later node moved on the frame of the hook
  bool laterAlive;   // ... and is still alive after it
  bool selfAlive;
  int failures;
};

// Records are stepped many to a call; what a step does to the running
// actions (a failure, a freed or stopped target, a new action) is seen by the
// very next one, and the frame goes on with the rest.
TEST_F(ActionTest, WhatAStepChangesIsSeenByTheNextRecordOfTheFrame) {
  const std::vector<MidFrameCase> cases = {
      {"nothing", [](HookedNode*, Node*, RefPtr<Node>&) {}, true, true, true, 0},
      {"the setter throws", [](HookedNode*, Node*, RefPtr<Node>&) { throw std::runtime_error("boom"); }, true,
       true, true, 1},
      {"a later node is freed", [](HookedNode*, Node* later, RefPtr<Node>&) { later->removeFromParent(); }, false,
       false, true, 0},
      {"a later node is stopped", [](HookedNode*, Node* later, RefPtr<Node>&) { later->stopAllActions(); }, false,
       true, true, 0},
      {"a later node leaves the stage but lives",
       [](HookedNode*, Node* later, RefPtr<Node>& hold) {
         hold = later;
         later->removeFromParent();
       },
       false, true, true, 0},
      {"the node frees itself", [](HookedNode* self, Node*, RefPtr<Node>&) { self->removeFromParent(); }, true, true,
       false, 0},
      {"a later node gets one more action",
       [](HookedNode*, Node* later, RefPtr<Node>&) { later->runAction(MoveBy::create(1, Vec2(0, 10))); }, true,
       true, true, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    int failures = 0;
    platform::setFailureHandler([&](std::exception_ptr) { ++failures; });
    Node* first = stagedNode();
    auto* self = HookedNode::create();
    scene()->addChild(self);
    Node* later = stagedNode();
    Node* last = stagedNode();
    Weak<Node> selfAlive(self), laterAlive(later);
    RefPtr<Node> hold;
    for (Node* n : {first, static_cast<Node*>(self), later, last}) {
      n->runAction(MoveBy::create(1, Vec2(10, 0)));
      n->runAction(RepeatForever::create(Sequence::create({FadeTo::create(0.2f, 0), FadeTo::create(0.2f, 255)})));
    }
    tick(0);
    self->hook = [&c, self, later, &hold] { c.hook(self, later, hold); };
    tick(0.1f);
    platform::setFailureHandler(nullptr);
    EXPECT_EQ(failures, c.failures);
    EXPECT_EQ(selfAlive.expired(), !c.selfAlive);
    EXPECT_EQ(laterAlive.expired(), !c.laterAlive);
    EXPECT_FLOAT_EQ(first->getPositionX(), 1);
    EXPECT_FLOAT_EQ(last->getPositionX(), 1);
    EXPECT_EQ(last->getOpacity(), first->getOpacity());
    if (c.laterAlive) {
      EXPECT_FLOAT_EQ(later->getPositionX(), c.laterMoved ? 1 : 0);
      EXPECT_EQ(later->getPositionY(), 0);
    }
    // The next frame runs every record still there, the hook's own included.
    tick(0.1f);
    EXPECT_FLOAT_EQ(first->getPositionX(), 2);
    EXPECT_FLOAT_EQ(last->getPositionX(), 2);
    if (c.selfAlive && c.failures == 0) {
      EXPECT_FLOAT_EQ(self->getPositionX(), 2);
    }
    if (c.laterAlive && later->getParent()) {
      EXPECT_FLOAT_EQ(later->getPositionX(), c.laterMoved ? 2 : 0);
    }
    scene()->removeAllChildren();
  }
}

// A fade stepped from its record takes its parent's opacity just as through
// its objects, and as the tree stands, while the parent starts and stops
// handing it on, the node moves between parents or hands its own on: changes
// made between frames, and from inside a frame by a node stepped before the
// fades.
TEST_F(ActionTest, AFadeFollowsWhatItsParentHandsOnAsItsObjectsDo) {
  struct Side {
    Node* handing;
    Node* keeping;
    Node* fader;
  };
  using Change = std::function<void(Side&)>;
  const std::vector<std::pair<std::string, Change>> changes = {
      {"nothing", [](Side&) {}},
      {"the parent stops handing on", [](Side& s) { s.fader->getParent()->setCascadeOpacityEnabled(false); }},
      {"the parent hands on", [](Side& s) { s.fader->getParent()->setCascadeOpacityEnabled(true); }},
      {"the node moves to the other parent",
       [](Side& s) {
         Node* to = s.fader->getParent() == s.handing ? s.keeping : s.handing;
         RefPtr<Node> keep(s.fader);
         s.fader->removeFromParentAndCleanup(false);
         to->addChild(s.fader);
       }},
      {"the parent's opacity changes",
       [](Side& s) {
         Node* p = s.fader->getParent();
         p->setOpacity(static_cast<std::uint8_t>(p->getOpacity() + 41));
       }},
      {"the node hands its own on or stops",
       [](Side& s) { s.fader->setCascadeOpacityEnabled(!s.fader->isCascadeOpacityEnabled()); }},
  };
  auto* mover = HookedNode::create();
  scene()->addChild(mover);
  mover->runAction(RepeatForever::create(MoveBy::create(1, Vec2(10, 0))));
  Side sides[2];
  for (int side = 0; side < 2; ++side) {
    Side& s = sides[side];
    s.handing = stagedNode();
    s.keeping = stagedNode();
    s.handing->setOpacity(120);
    s.keeping->setOpacity(200);
    s.handing->setCascadeOpacityEnabled(true);
    s.fader = Node::create();
    s.handing->addChild(s.fader);
    ActionInterval* fade = RepeatForever::create(Sequence::create({FadeTo::create(0.25f, 30), FadeTo::create(0.25f, 240)}));
    s.fader->runAction(side == 0 ? static_cast<Action*>(fade) : Speed::create(fade, 1));
  }
  std::mt19937 random(11);
  std::uniform_real_distribution<float> frame(0.0f, 0.06f);
  for (int f = 0; f < 400; ++f) {
    const auto& [what, change] = changes[random() % changes.size()];
    const bool midFrame = f % 2 == 1;
    SCOPED_TRACE("frame " + std::to_string(f) + ": " + what + (midFrame ? " inside the frame" : ""));
    const auto apply = [&sides, &change] {
      for (Side& s : sides) change(s);
    };
    if (midFrame)
      mover->hook = apply;
    else
      apply();
    tick(frame(random));
    ASSERT_EQ(mover->hook, nullptr);
    ASSERT_TRUE(showAlike(sides[0].fader, sides[1].fader));
    // The fade's last step took the tree as it stands.
    const Node* parent = sides[0].fader->getParent();
    const int opacity = sides[0].fader->getOpacity();
    ASSERT_EQ(sides[0].fader->getDisplayedOpacity(),
              parent->isCascadeOpacityEnabled() ? opacity * parent->getDisplayedOpacity() / 255 : opacity);
  }
  EXPECT_GT(director()->getActionManager()->getNumberOfFlatActions(), 0u);
}

// A child whose displayed opacity runs a hook once: a fading parent that
// hands its opacity on runs it in the middle of the parent's step.
class HookedChild : public Node {
 public:
  static HookedChild* create() { return makeAutoreleased<HookedChild>(); }
  std::function<void()> hook;
  void updateDisplayedOpacity(std::uint8_t parentOpacity) override {
    Node::updateDisplayedOpacity(parentOpacity);
    if (auto f = std::exchange(hook, nullptr)) f();
  }
};

// An action stopped from inside its own step (here by its node's setter, at
// the end of a leg or a round) goes no further in that step: no next leg, no
// next round, from a record as through the objects.
TEST_F(ActionTest, AnActionStoppedFromInsideItsStepGoesNoFurther) {
  const std::vector<TwinCase> cases = {
      {"a move then a turn", [] {
         return RepeatForever::create(Sequence::create({MoveBy::create(0.1f, Vec2(5, 0)), RotateBy::create(0.1f, 30)}));
       }},
      {"a move alone, for ever", [] { return RepeatForever::create(MoveBy::create(0.1f, Vec2(5, 0))); }},
      {"two moves in a row", [] {
         return Sequence::create({MoveBy::create(0.1f, Vec2(5, 0)), MoveBy::create(0.1f, Vec2(0, 5))});
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    HookedNode* nodes[2] = {HookedNode::create(), HookedNode::create()};
    for (int side = 0; side < 2; ++side) {
      HookedNode* n = nodes[side];
      scene()->addChild(n);
      n->runAction(side == 0 ? static_cast<Action*>(c.make()) : Speed::create(c.make(), 1));
      n->hook = [n] { n->stopAllActions(); };
    }
    tick(0.15f);
    tick(0.15f);
    for (HookedNode* n : nodes) {
      EXPECT_EQ(n->getPosition(), Vec2(5, 0));
      EXPECT_EQ(n->getRotation(), 0);
      EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
    }
    scene()->removeAllChildren();
  }
}

// A fade on a node of the engine's own kind steps without calls through the
// class table, but handing the opacity on runs the children's code: what it
// does to the running actions is seen by the next record (of the same node
// or a later one), even when it also turns the handing on off. So it is for
// fades of any length, powers of two (which step by their own short path)
// or not.
TEST_F(ActionTest, AFadeHandingItsOpacityOnSeesWhatTheChildrenChange) {
  enum class Change { StopOwnMove, StopLater, FreeLater };
  struct Case {
    std::string name;
    Change change;
    bool stopsHandingOn;
  };
  const std::vector<Case> cases = {
      {"the node's own move is stopped", Change::StopOwnMove, false},
      {"the node's own move is stopped and the fade stops handing on", Change::StopOwnMove, true},
      {"a later node is stopped", Change::StopLater, false},
      {"a later node is stopped and the fade stops handing on", Change::StopLater, true},
      {"a later node is freed", Change::FreeLater, false},
      {"a later node is freed and the fade stops handing on", Change::FreeLater, true},
  };
  constexpr int kMoveTag = 7;
  for (const float leg : {0.2f, 0.25f}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(c.name + ", legs of " + std::to_string(leg) + " s");
      const float half = leg / 2;
      Node* fader = stagedNode();
      fader->setCascadeOpacityEnabled(true);
      auto* child = HookedChild::create();
      fader->addChild(child);
      fader->runAction(RepeatForever::create(Sequence::create({FadeTo::create(leg, 0), FadeTo::create(leg, 255)})));
      fader->runAction(MoveBy::create(1, Vec2(10, 0)))->setTag(kMoveTag);
      Node* later = stagedNode();
      later->runAction(MoveBy::create(1, Vec2(10, 0)));
      Weak<Node> laterAlive(later);
      tick(0);
      child->hook = [&c, fader, later] {
        if (c.stopsHandingOn) fader->setCascadeOpacityEnabled(false);
        if (c.change == Change::StopOwnMove)
          fader->stopActionByTag(kMoveTag);
        else if (c.change == Change::StopLater)
          later->stopAllActions();
        else
          later->removeFromParent();
      };
      tick(half);
      EXPECT_EQ(fader->getOpacity(), 127);
      EXPECT_FLOAT_EQ(fader->getPositionX(), c.change == Change::StopOwnMove ? 0 : 10 * half);
      EXPECT_EQ(laterAlive.expired(), c.change == Change::FreeLater);
      if (c.change != Change::FreeLater) {
        EXPECT_FLOAT_EQ(later->getPositionX(), c.change == Change::StopLater ? 0 : 10 * half);
      }
      tick(half);
      EXPECT_EQ(fader->getOpacity(), 0);
      EXPECT_EQ(child->getDisplayedOpacity(), c.stopsHandingOn ? 255 : 0);
      scene()->removeAllChildren();
    }
  }
}

// Records that finish in the middle of a frame's run leave it, and the
// records after them go on in the same frame.
TEST_F(ActionTest, RecordsFinishingInARunLeaveTheOthersStepping) {
  std::vector<Node*> nodes;
  for (int i = 0; i < 6; ++i) {
    Node* n = stagedNode();
    n->runAction(MoveBy::create(i % 2 ? 0.1f : 1.0f, Vec2(10, 0)));
    n->runAction(RepeatForever::create(RotateBy::create(0.5f, 90)));
    nodes.push_back(n);
  }
  tick(0);
  tick(0.1f);
  for (int i = 0; i < 6; ++i) {
    SCOPED_TRACE(i);
    EXPECT_FLOAT_EQ(nodes[i]->getPositionX(), i % 2 ? 10 : 1);
    EXPECT_FLOAT_EQ(nodes[i]->getRotation(), 18);
    EXPECT_EQ(nodes[i]->getNumberOfRunningActions(), i % 2 ? 1u : 2u);
  }
  tick(0.1f);
  for (int i = 0; i < 6; ++i) {
    SCOPED_TRACE(i);
    EXPECT_FLOAT_EQ(nodes[i]->getPositionX(), i % 2 ? 10 : 2);
    EXPECT_FLOAT_EQ(nodes[i]->getRotation(), 36);
  }
}

// Steps that run from no record (a paused target's, an action stepped as an
// object) may lie anywhere among the records of a frame: each record before
// and after them still steps once, and a paused target goes on from where it
// stopped once resumed.
TEST_F(ActionTest, StepsWithoutARecordAmongRecordsLeaveTheOthersStepping) {
  enum class Kind { Record, Paused, Object };
  const Kind kinds[] = {Kind::Paused, Kind::Record, Kind::Paused, Kind::Paused, Kind::Record,
                        Kind::Object, Kind::Record, Kind::Object, Kind::Paused};
  std::vector<Node*> nodes;
  for (Kind k : kinds) {
    Node* n = stagedNode();
    if (k == Kind::Object)
      n->runAction(Speed::create(MoveBy::create(1.0f, Vec2(10, 0)), 1));
    else
      n->runAction(MoveBy::create(1.0f, Vec2(10, 0)));
    if (k == Kind::Paused) n->pause();
    nodes.push_back(n);
  }
  tick(0);
  for (int frame = 1; frame <= 2; ++frame) {
    tick(0.25f);
    for (std::size_t i = 0; i < nodes.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_FLOAT_EQ(nodes[i]->getPositionX(), kinds[i] == Kind::Paused ? 0.0f : 2.5f * frame);
    }
  }
  for (std::size_t i = 0; i < nodes.size(); ++i)
    if (kinds[i] == Kind::Paused) nodes[i]->resume();
  tick(0.25f);
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_FLOAT_EQ(nodes[i]->getPositionX(), kinds[i] == Kind::Paused ? 2.5f : 7.5f);
  }
}

// A node whose position setter follows a script: every few moves it stops,
// starts or pauses its own actions in the middle of a frame's step.
class ScriptedNode : public Node {
 public:
  static ScriptedNode* create() { return makeAutoreleased<ScriptedNode>(); }
  std::function<void(ScriptedNode* self, int moves)> script;
  int moves = 0;
  void setPosition(const Vec2& p) override {
    Node::setPosition(p);
    ++moves;
    if (script) script(this, moves);
  }
};

// One leg of a random kind and length (zero and one frame included).
FiniteTimeAction* randomLeg(std::mt19937& r) {
  auto within = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(r); };
  const unsigned pick = r() % 8;
  const float d = pick == 0 ? 0.0f : pick == 1 ? 1 / 60.0f : within(0.005f, 0.6f);
  const float x = within(-40, 40), y = within(-40, 40);
  switch (r() % 10) {
    case 0: return MoveBy::create(d, Vec2(x, y));
    case 1: return MoveTo::create(d, Vec2(x, y));
    case 2: return FadeTo::create(d, static_cast<std::uint8_t>(r() % 256));
    case 3: return FadeIn::create(d);
    case 4: return FadeOut::create(d);
    case 5: return ScaleTo::create(d, within(0.2f, 3), within(0.2f, 3));
    case 6: return ScaleBy::create(d, within(0.5f, 1.5f));
    case 7: return RotateTo::create(d, x * 10);
    case 8: return RotateBy::create(d, y * 5);
    default: return DelayTime::create(d);
  }
}

// The same action for the same seed: a leg, a sequence of up to five legs
// (more than a record holds), now and then beside another one in a spawn
// (never run from a record), repeated for ever or not.
ActionInterval* randomAction(unsigned seed) {
  std::mt19937 r(seed);
  FiniteTimeAction* a = nullptr;
  const unsigned shape = r() % 6;
  if (shape < 2) {
    a = randomLeg(r);
  } else {
    std::vector<FiniteTimeAction*> legs;
    for (unsigned n = 2 + r() % 4; n > 0; --n) legs.push_back(randomLeg(r));
    a = Sequence::create(legs);
  }
  if (shape == 5) a = Spawn::create({a, randomLeg(r)});
  auto* interval = static_cast<ActionInterval*>(a);
  return r() % 2 ? RepeatForever::create(interval) : interval;
}

// Pairs of nodes of every kind run the same random actions, one of each pair
// from records and the other through the objects (inside a Speed of 1, which
// never runs from a record). Between frames the test starts, stops, pauses
// and resumes actions, moves and fades the nodes and takes them off the stage
// and back; during frames scripted nodes do the same to themselves from
// their setters. Both nodes of a pair agree after every frame.
TEST_F(ActionTest, RecordsMatchTheirObjectsWhileActionsComeAndGo) {
  struct Twin {
    RefPtr<Node> node[2];  // [0] from records, [1] through objects
    RefPtr<Node> child[2];
    bool staged = true;
  };
  auto start = [](Node* n, bool object, unsigned seed, int tag) {
    Action* a = object ? static_cast<Action*>(Speed::create(randomAction(seed), 1)) : randomAction(seed);
    a->setTag(tag);
    n->runAction(a);
  };
  std::vector<Twin> twins(24);
  for (std::size_t i = 0; i < twins.size(); ++i) {
    Twin& t = twins[i];
    for (int side = 0; side < 2; ++side) {
      Node* n = nullptr;
      switch (i % 4) {
        case 0: n = Node::create(); break;
        case 1: n = Sprite::create(); break;
        case 2: n = Layer::create(); break;
        default: {
          auto* s = ScriptedNode::create();
          const bool object = side == 1;
          s->script = [&start, i, object](ScriptedNode* self, int moves) {
            if (moves % 7 == 3) self->stopActionByTag(1 + moves % 3);
            if (moves % 11 == 5) start(self, object, static_cast<unsigned>(moves * 131 + i), 1 + moves % 3);
            if (moves % 23 == 9) self->setOpacity(static_cast<std::uint8_t>(moves * 37));
            if (moves % 41 == 17) self->stopAllActions();
          };
          n = s;
        }
      }
      n->setPosition(static_cast<float>(i), 0);
      if (i % 3 == 0) {
        n->setCascadeOpacityEnabled(true);
        t.child[side] = Node::create();
        n->addChild(t.child[side].get());
      }
      scene()->addChild(n);
      t.node[side] = n;
    }
  }
  std::mt19937 random(7);
  std::uniform_real_distribution<float> frame(0.0f, 0.06f);
  unsigned seed = 1;
  for (int f = 0; f < 800; ++f) {
    for (std::size_t i = 0; i < twins.size(); ++i) {
      Twin& t = twins[i];
      const unsigned what = random() % 40;
      const unsigned actionSeed = seed++;
      const int tag = 1 + static_cast<int>(random() % 3);
      const Vec2 offset(static_cast<float>(random() % 7) - 3, 1);
      for (int side = 0; side < 2; ++side) {
        Node* n = t.node[side].get();
        if (what < 6) start(n, side == 1, actionSeed, tag);
        else if (what == 6) n->stopActionByTag(tag);
        else if (what == 7 && f % 5 == 0) n->stopAllActions();
        else if (what == 8) n->pause();
        else if (what == 9) n->resume();
        else if (what == 10) n->setPosition(n->getPosition() + offset);
        else if (what == 11) n->setOpacity(static_cast<std::uint8_t>(actionSeed));
        else if (what == 12 && t.staged) n->removeFromParentAndCleanup(false);
        else if (what == 13 && !t.staged) scene()->addChild(n);
      }
      if (what == 12) t.staged = false;
      if (what == 13) t.staged = true;
    }
    const unsigned pick = random() % 16;
    tick(pick == 0 ? 0.0f : pick == 1 ? 1e-7f : pick == 2 ? 0.7f : frame(random));
    if (f == 0) EXPECT_GT(director()->getActionManager()->getNumberOfFlatActions(), 0u);
    for (std::size_t i = 0; i < twins.size(); ++i) {
      const Node& a = *twins[i].node[0];
      const Node& b = *twins[i].node[1];
      SCOPED_TRACE("frame " + std::to_string(f) + ", pair " + std::to_string(i));
      ASSERT_EQ(a.getPosition(), b.getPosition());
      ASSERT_EQ(a.getOpacity(), b.getOpacity());
      ASSERT_EQ(a.getDisplayedOpacity(), b.getDisplayedOpacity());
      ASSERT_EQ(a.getScaleX(), b.getScaleX());
      ASSERT_EQ(a.getScaleY(), b.getScaleY());
      ASSERT_EQ(a.getRotation(), b.getRotation());
      ASSERT_EQ(a.getNumberOfRunningActions(), b.getNumberOfRunningActions());
      if (twins[i].child[0])
        ASSERT_EQ(twins[i].child[0]->getDisplayedOpacity(), twins[i].child[1]->getDisplayedOpacity());
      if (i % 4 == 3)
        ASSERT_EQ(static_cast<const ScriptedNode&>(a).moves, static_cast<const ScriptedNode&>(b).moves);
    }
  }
  for (Twin& t : twins)
    for (auto& n : t.node) n->stopAllActions();
}

TEST_F(ActionTest, CallbackThatRemovesItsNodeEndsTheSequenceSafely) {
  Node* n = stagedNode();
  Weak<Node> weak(n);
  bool after = false;
  n->runAction(Sequence::create({CallFunc::create([n] { n->removeFromParent(); }),
                                 CallFunc::create([&] { after = true; })}));
  tick(0.1f);
  EXPECT_TRUE(weak.expired());
  EXPECT_FALSE(after);
}

TEST_F(ActionTest, RemoveSelfAndShowHide) {
  Node* n = stagedNode();
  Weak<Node> weak(n);
  n->runAction(Sequence::create({Hide::create(), DelayTime::create(0.1f), Show::create(),
                                 DelayTime::create(0.1f), RemoveSelf::create()}));
  tick(0.05f);
  EXPECT_FALSE(n->isVisible());
  tick(0.1f);
  EXPECT_TRUE(n->isVisible());
  tick(0.1f);
  EXPECT_TRUE(weak.expired());
}

TEST_F(ActionTest, StopByTagAndQueries) {
  Node* n = stagedNode();
  Action* a = MoveBy::create(1, Vec2(1, 0));
  a->setTag(7);
  n->runAction(a);
  n->runAction(DelayTime::create(1));
  EXPECT_EQ(n->getActionByTag(7), a);
  EXPECT_EQ(n->getNumberOfRunningActions(), 2u);
  n->stopActionByTag(7);
  EXPECT_EQ(n->getActionByTag(7), nullptr);
  EXPECT_EQ(n->getNumberOfRunningActions(), 1u);
  n->stopAllActions();
  EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTest, ActionsOfAnOffStageNodeWaitForTheStage) {
  Node* n = Node::create();
  RefPtr<Node> keep(n);
  n->runAction(MoveBy::create(1, Vec2(10, 0)));
  tick(0.5f);
  EXPECT_EQ(n->getPositionX(), 0);
  scene()->addChild(n);
  tick(0.5f);
  EXPECT_FLOAT_EQ(n->getPositionX(), 5);
}

TEST_F(ActionTest, AFailingCallbackIsReportedAndTheFrameGoesOn) {
  int failures = 0;
  platform::setFailureHandler([&](std::exception_ptr) { ++failures; });
  Node* a = stagedNode();
  Node* b = stagedNode();
  a->runAction(CallFunc::create([] { throw std::runtime_error("boom"); }));
  b->runAction(MoveBy::create(0.1f, Vec2(5, 0)));
  tick(0.1f);
  platform::setFailureHandler(nullptr);
  EXPECT_EQ(failures, 1);
  EXPECT_FLOAT_EQ(b->getPositionX(), 5);
}

TEST_F(ActionTest, RemoveAllActionsStopsEveryTarget) {
  std::vector<Node*> nodes;
  for (int i = 0; i < 5; ++i) {
    nodes.push_back(stagedNode());
    nodes.back()->runAction(MoveBy::create(1, Vec2(1, 0)));
    nodes.back()->runAction(FadeOut::create(1));
  }
  auto* manager = director()->getActionManager();
  EXPECT_EQ(manager->getNumberOfRunningActions(), 10u);
  manager->removeAllActions();
  EXPECT_EQ(manager->getNumberOfRunningActions(), 0u);
  tick(1);
  for (Node* n : nodes) EXPECT_EQ(n->getPositionX(), 0);
}

// Freeing targets one by one (as a scene teardown does) leaves the others'
// actions running, and nodes made afterwards, possibly at a freed node's
// address, start afresh.
TEST_F(ActionTest, TargetsFreedOneByOneLeaveTheOthersRunning) {
  auto* manager = director()->getActionManager();
  std::vector<Node*> nodes;
  for (int i = 0; i < 40; ++i) {
    nodes.push_back(stagedNode());
    nodes.back()->runAction(MoveBy::create(1, Vec2(10, 0)));
    nodes.back()->runAction(RepeatForever::create(Sequence::create({FadeTo::create(0.5f, 0), FadeTo::create(0.5f, 255)})));
  }
  std::vector<Node*> kept;
  for (size_t i = 0; i < nodes.size(); ++i) {
    if (i % 4 == 3) {
      kept.push_back(nodes[i]);
      continue;
    }
    nodes[i]->removeFromParent();  // the scene held the only reference
    EXPECT_EQ(manager->getNumberOfRunningActions(), 2 * (nodes.size() - i - 1) + 2 * kept.size()) << "after " << i;
  }
  tick(0.5f);
  for (Node* n : kept) {
    EXPECT_FLOAT_EQ(n->getPositionX(), 5);
    EXPECT_EQ(n->getOpacity(), 0);
    EXPECT_EQ(manager->getNumberOfRunningActionsInTarget(n), 2u);
  }
  std::vector<Node*> fresh;
  for (int i = 0; i < 30; ++i) {
    fresh.push_back(stagedNode());
    fresh.back()->runAction(MoveBy::create(1, Vec2(0, 10)));
  }
  EXPECT_EQ(manager->getNumberOfRunningActions(), 2 * kept.size() + fresh.size());
  tick(0.5f);
  for (Node* n : fresh) {
    EXPECT_FLOAT_EQ(n->getPositionY(), 5);
    EXPECT_EQ(manager->getNumberOfRunningActionsInTarget(n), 1u);
  }
  for (Node* n : kept) EXPECT_FLOAT_EQ(n->getPositionX(), 10);
  tick(0.1f);
  for (Node* n : kept) EXPECT_EQ(manager->getNumberOfRunningActionsInTarget(n), 1u);  // the move ended
}

TEST_F(ActionTest, CloneRunsIndependently) {
  Node* a = stagedNode();
  Node* b = stagedNode();
  auto* seq = Sequence::create({MoveBy::create(0.2f, Vec2(10, 0)), FadeOut::create(0.2f)});
  a->runAction(seq);
  tick(0.2f);
  b->runAction(seq->clone());
  tick(0.2f);
  EXPECT_EQ(a->getOpacity(), 0);
  EXPECT_FLOAT_EQ(b->getPositionX(), 10);
  EXPECT_EQ(b->getOpacity(), 255);
}

}  // namespace
}  // namespace engine::testing
