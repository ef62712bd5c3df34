// Render objects over pooled nodes: the node pool's reset, split model
// animations loaded per action, the delayed release of animation sets, the
// render objects component and its selection ring.
#include <gtest/gtest.h>

#include <climits>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "../../../platform/engine/ResourceFixture.h"
#include "core/base/Runtime.h"
#include "platform/engine/Actions.h"
#include "core/base/Shader.h"
#include "core/managers/ConfigManager.h"
#include "core/managers/TimerManager.h"
#include "core/sdk/Sdk.h"
#include "platform/native/ResourceThreadPool.h"
#include "qvgame/scene/components/ComponentsID.h"
#include "qvgame/scene/components/RenderObjectsComponent.h"
#include "qvgame/scene/components/render_objects/ModelPartRos.h"
#include "qvgame/scene/components/render_objects/base/EffectAnimationRo.h"
#include "qvgame/scene/components/render_objects/base/TableRows.h"
#include "qvgame/scene/model/consts/DynamicZOrderConsts.h"
#include "qvgame/scene/model/consts/RenderObjectConsts.h"
#include "qvgame/scene/view/NodePool.h"
#include "qvgame/scene/components/FakeActor.h"
#include "qvgame/scene/components/SceneRenderFixture.h"

namespace {

using namespace scene;
using namespace scene_test;
namespace Parts = RenderObjectConsts::Parts;
namespace Actions = StateConsts::Actions;
using core::Value;
using RenderObjects = SceneRenderTest;

// Writes a node's visible state as one string, so a reused node and a new one are compared in a
// single check and a failure prints both in full. Pointers are written as present or absent, since
// their addresses would differ between two equal nodes. The casts at the end add the fields of
// each node kind. A property that the pool has to reset belongs both here and in dirty(), or a
// leftover value would go unnoticed.
std::string stateOf(engine::Node* n) {
  std::ostringstream s;
  s << n->getChildrenCount() << " p" << (n->getParent() != nullptr) << " v" << n->isVisible() << " o"
    << int(n->getOpacity()) << " c" << int(n->getColor().r) << int(n->getColor().g) << int(n->getColor().b) << " s"
    << n->getScaleX() << "," << n->getScaleY() << " r" << n->getRotation() << " at" << n->getPositionX() << ","
    << n->getPositionY() << " an" << n->getAnchorPoint().x << "," << n->getAnchorPoint().y << " z"
    << n->getLocalZOrder() << " a" << n->getNumberOfRunningActions() << " tag" << n->getTag() << " name"
    << n->getName() << " cas" << n->isCascadeOpacityEnabled() << n->isCascadeColorEnabled() << " prog"
    << (n->getGLProgramState() != nullptr) << " user" << (n->getUserObject() != nullptr) << (n->getUserValue("k") != nullptr);
  if (auto* sp = dynamic_cast<engine::Sprite*>(n))
    s << " tex" << (sp->getTexture() != nullptr) << " flip" << sp->isFlippedX() << sp->isFlippedY() << " fx"
      << sp->getEffect() << " blend" << sp->getBlendFunc().src << "," << sp->getBlendFunc().dst;
  if (auto* a = dynamic_cast<AnimationNode*>(n)) s << " set" << (a->getAnimationSet() != nullptr) << " play" << a->isPlaying();
  if (auto* l = dynamic_cast<engine::Label*>(n)) s << " text[" << l->getString() << "] size" << l->getFontSize();
  if (auto* c = dynamic_cast<SceneNode*>(n)) s << " check" << c->getCheckID() << "," << c->getCheckMask() << "," << c->getCheckRect().size.width;
  return s.str();
}

// Moves the properties printed by stateOf() away from their defaults, apart from the parent, which
// the test sets by adding the node to the scene. The set is needed for animation nodes, which have
// to hold and play one.
void dirty(engine::Node* n, AnimationSet* set) {
  n->addChild(engine::Node::create());
  n->setOpacity(40);
  n->setColor(engine::Color3B(255, 0, 0));
  n->setScale(2.5f, -1.0f);
  n->setRotation(33);
  n->setPosition(7, 9);
  n->setAnchorPoint(engine::Vec2(0.1f, 0.9f));
  n->setVisible(false);
  n->setLocalZOrder(77);
  n->setTag(5);
  n->setName("old");
  // Inverted and not set to a fixed value, because the default may differ between node kinds and a
  // fixed value could equal it.
  n->setCascadeOpacityEnabled(!n->isCascadeOpacityEnabled());
  n->setCascadeColorEnabled(!n->isCascadeColorEnabled());
  n->setUserObject(engine::Node::create());
  n->setUserValue("k", 1);
  // A repeating action never ends by itself, so it is certain to be running still when the node is
  // given back.
  n->runAction(engine::RepeatForever::create(engine::RotateBy::create(1, 90)));
  core::Shader::setShader(n, core::Shader::SHADER_TYPE_BLACKWHITE);
  if (auto* sp = dynamic_cast<engine::Sprite*>(n)) {
    sp->setTexture("ui/scene/shadow.png");
    sp->setFlippedX(true);
    sp->setFlippedY(true);
    sp->setEffect(3);
    sp->setBlendFunc(engine::BlendFunc::ADDITIVE);
  }
  if (auto* a = dynamic_cast<AnimationNode*>(n)) {
    // The set comes first, as the play on the next line picks its animation by index from it.
    a->switchTo(set);
    a->playAnimationInSet(0, true);
  }
  if (auto* l = dynamic_cast<engine::Label*>(n)) {
    l->setString("伤害 999");
    l->setSystemFontSize(30);
  }
  if (auto* c = dynamic_cast<SceneNode*>(n)) {
    c->setCheckIDAndMask(11, 4);
    c->setCheckRect(0, 0, 40, 80);
  }
}

TEST_F(RenderObjects, APooledNodeHandedOutAgainLooksNew) {
  AnimationSet* set = cache()->getOrCreateAnimationSet(3001, {"effect/3001/3001.csprite"}, 3, 1, "x", {1, 2}, 0.1f);
  struct Kind {
    const char* name;
    std::function<engine::Node*()> alloc;
    std::function<engine::Node*()> fresh;
  };
  const Kind kinds[] = {
      {"node", [] { return NodePool::allocNode(); }, [] { return SceneNode::create(); }},
      {"sprite", [] { return NodePool::allocSprite(); }, [] { return engine::Sprite::create(); }},
      {"animation", [] { return NodePool::allocAnimation(); }, [] { return AnimationNode::create(); }},
      {"label", [] { return NodePool::allocLabel(); }, [] { return engine::Label::create(); }},
  };
  for (const Kind& k : kinds) {
    SCOPED_TRACE(k.name);
    // This reference keeps the node alive past free(), so its parent can still be read through the
    // raw pointer.
    engine::RefPtr<engine::Node> held = k.alloc();
    scene()->addChild(held.get());
    // The yardstick is a node made directly by its class, without the pool, so the pool's reset is
    // held against the engine's own defaults.
    const std::string fresh = stateOf(k.fresh());
    dirty(held.get(), set);
    ASSERT_NE(stateOf(held.get()), fresh) << "the test dirties what it checks";
    engine::Node* raw = held.get();
    // Given back while it is still a child of the scene, the hardest case: the pool itself has to
    // detach it.
    NodePool::free(raw);
    EXPECT_EQ(raw->getParent(), nullptr) << "a node given back leaves the scene at once";
    // Dropped before the next alloc, so that the pool's own reference is the one that carries the
    // node over.
    held = nullptr;
    engine::RefPtr<engine::Node> again = k.alloc();
    EXPECT_EQ(again.get(), raw) << "the pool hands the same node out again";
    EXPECT_EQ(stateOf(again.get()), fresh);
    // Returned clean, so a node of this kind is left in the pool and not lost with the test's
    // reference.
    NodePool::free(again.get());
  }
  // Giving back null is allowed and does nothing; the check is simply that the test gets past it.
  NodePool::free(nullptr);
}

TEST_F(RenderObjects, ModelKeysAndFilesFollowTheModelIdActionAndLayer) {
  // The key is the model id times 1000 plus the action, negated: 1001001 and 1 give -1001001001.
  // The file stem instead appends the action in two digits, 01.
  EXPECT_EQ(SplitModelAnimationRo::cacheKey(1001001, 1, false), -1001001001);
  EXPECT_EQ(SplitModelAnimationRo::fileStem(1001001, 1, false), "100100101");
  // With three files each gets a suffix from _1 to _3; with one, as for action 12 below, the
  // suffix is left out.
  EXPECT_EQ(SplitModelAnimationRo::files(1001001, 1, 3, false),
            (std::vector<std::string>{"model/1001001/100100101_1.csprite", "model/1001001/100100101_2.csprite",
                                      "model/1001001/100100101_3.csprite"}));
  EXPECT_EQ(SplitModelAnimationRo::cacheKey(1001001, 12, false), -1001001012);
  EXPECT_EQ(SplitModelAnimationRo::files(1001001, 12, 1, false),
            std::vector<std::string>{"model/1001001/100100112.csprite"});
  // The flag adds 100 to the action part of the key, so 001 becomes 101, and turns 01 into 21 in
  // the file name. Both forms of one model can then be cached side by side. The count of 3 no
  // longer splits the files: there is one.
  EXPECT_EQ(SplitModelAnimationRo::cacheKey(1001001, 1, true), -1001001101);
  EXPECT_EQ(SplitModelAnimationRo::files(1001001, 1, 3, true),
            std::vector<std::string>{"model/1001001/100100121.csprite"});
  struct Row {
    int dir, slot, eightSlot;
    bool mirrored;
  };
  // Without the flag five slots serve eight directions: 1, 2 and 3 borrow the slots of 7, 6 and 5
  // and are mirrored. With it each direction has a slot of its own, 1 to 8, and no mirror is
  // needed.
  for (Row r : {Row{0, 5, 5, false}, Row{1, 4, 6, true}, Row{2, 3, 7, true}, Row{3, 2, 8, true}, Row{4, 1, 1, false},
                Row{5, 2, 2, false}, Row{6, 3, 3, false}, Row{7, 4, 4, false}}) {
    // Fresh for each row, so a mirror from the row before cannot pass for this row's answer.
    bool m = false;
    EXPECT_EQ(SplitModelAnimationRo::slotOf(r.dir, false, &m), r.slot) << r.dir;
    EXPECT_EQ(m, r.mirrored) << r.dir;
    EXPECT_EQ(SplitModelAnimationRo::slotOf(r.dir, true), r.eightSlot) << r.dir;
  }
}

TEST_F(RenderObjects, ModelsLoadEachActionOnFirstPlayAndShareTheSets) {
  // The message is checked as well as the throw, so a failure for another reason does not count as
  // a pass.
  try {
    BodyRo missing(std::nullopt);
    FAIL();
  } catch (const std::exception& e) {
    EXPECT_STREQ(e.what(), "BodyRo init configId is nil");
  }
  EXPECT_THROW(SplitModelAnimationRo(4040), std::runtime_error);
  try {
    SplitModelAnimationRo broken(3666);
    FAIL();
  } catch (const std::exception& e) {
    EXPECT_STREQ(e.what(), "dir_2 config is nil!");
  }
  const int stand = SplitModelAnimationRo::cacheKey(3001, Actions::Stand, false);
  const int run = SplitModelAnimationRo::cacheKey(3001, Actions::Move, false);
  SplitModelAnimationRo a(3001);
  // Zero also covers the failed constructions above: none of them left a set behind.
  EXPECT_EQ(cache()->size(), 0u) << "making a model loads nothing";
  a.playAnimation(Actions::Stand, 6, true);
  // The set is in the cache as soon as the play asks for it; the node is checked for playing only
  // after load() below.
  EXPECT_NE(cache()->getAnimationSet(stand), nullptr);
  EXPECT_EQ(cache()->getAnimationSet(run), nullptr) << "an action never played is never loaded";
  load();
  EXPECT_TRUE(a.getAnimationNode()->isPlaying());
  // Slots count from 1 and animation indexes from 0, so direction 6 goes to slot 3 and from there
  // to index 2.
  EXPECT_EQ(a.getAnimationNode()->getAnimationIndex(), 2) << "right is stored slot 3";
  const int frame = a.getAnimationNode()->getCurrentFrame();
  a.playAnimation(Actions::Stand, 6, true);
  EXPECT_EQ(a.getAnimationNode()->getCurrentFrame(), frame) << "the same play again changes nothing";
  SplitModelAnimationRo b(3001);
  EXPECT_TRUE(b.hasBound(Actions::Stand)) << "a second model binds the set the first loaded";
  int called = 0;
  // The set is already loaded, so the callback runs inside this call; no load() stands between it
  // and the check.
  b.addLoadedCallback([&] { ++called; }, Actions::Stand);
  EXPECT_EQ(called, 1);
  // Users are counted by model id, one for each living object: a and b. Playing does not matter,
  // as b has played nothing.
  EXPECT_EQ(AnimationRoReleaseUtil::refCount(AnimationRoReleaseUtil::Type::SplitModel, 3001), 2);
  // Listing every action's key lets a release cover sets that were loaded through another object
  // of the same model.
  EXPECT_EQ(a.getAnimationCacheIDs().size(), 2u) << "the keys of every action, loaded or not";
}

TEST_F(RenderObjects, AHiddenModelLoadsNothingAndReplaysAHeldLoopWhenShown) {
  const int run = SplitModelAnimationRo::cacheKey(3001, Actions::Move, false);
  SplitModelAnimationRo m(3001);
  m.setVisible(false);
  // The looping play is remembered and not carried out, so no set is asked for until the model is
  // shown.
  m.playAnimation(Actions::Move, 0, true);
  EXPECT_EQ(cache()->getAnimationSet(run), nullptr);
  m.setVisible(true);
  EXPECT_NE(cache()->getAnimationSet(run), nullptr);
  EXPECT_EQ(m.getLastAction(), Actions::Move);
  EXPECT_TRUE(m.getAnimationNode()->isLooping());

  SplitModelAnimationRo once(3001);
  once.setVisible(false);
  once.playAnimation(Actions::Stand, 0, false);
  once.setVisible(true);
  EXPECT_FALSE(once.getLastAction().has_value()) << "a held single play is dropped";

  SplitModelAnimationRo withEnd(3001);
  withEnd.setVisible(false);
  // The callback makes the difference from the case above: someone waits for the end of this play,
  // so it is neither held nor dropped.
  withEnd.playAnimation(Actions::Stand, 0, false, [] {});
  EXPECT_EQ(withEnd.getLastAction(), Actions::Stand) << "a play with a callback loads and plays while hidden";
}

TEST_F(RenderObjects, ClearingTheMirrorPutsTheNodeBack) {
  SplitModelAnimationRo m(3002);
  // The model's frame data place it at (12, 4). Mirroring negates x alone, and clearing the mirror
  // has to bring back 12 and not leave -12 behind.
  EXPECT_EQ(m.getNode()->getPositionX(), 12);
  m.setAnimationFlip(true);
  EXPECT_EQ(m.getNode()->getPositionX(), -12);
  EXPECT_EQ(m.getFlipScale(), -1);
  m.setAnimationFlip(false);
  EXPECT_EQ(m.getNode()->getPositionX(), 12);
  EXPECT_EQ(m.getNode()->getPositionY(), 4);
}

TEST_F(RenderObjects, SetsGoTwentySecondsAfterTheLastUserUnlessANewOneComes) {
  using AnimationRoReleaseUtil::Type;
  const int stand = SplitModelAnimationRo::cacheKey(3001, Actions::Stand, false);
  auto a = std::make_unique<SplitModelAnimationRo>(3001);
  auto b = std::make_unique<SplitModelAnimationRo>(3001);
  a->playAnimation(Actions::Stand, 0, true);
  load();
  a->destroy();
  // pendingTime() is empty while a model has users; the countdown starts when the last one goes,
  // not the first.
  EXPECT_FALSE(AnimationRoReleaseUtil::pendingTime(Type::SplitModel, 3001)) << "one user is left";
  b->destroy();
  EXPECT_EQ(AnimationRoReleaseUtil::pendingTime(Type::SplitModel, 3001), 20.0);
  // Half of the 20 s delay: long enough to show that time passes, too short for a release.
  advance(10);
  auto c = std::make_unique<SplitModelAnimationRo>(3001);
  EXPECT_TRUE(c->hasBound(Actions::Stand)) << "a new user within the delay finds the set";
  EXPECT_FALSE(AnimationRoReleaseUtil::pendingTime(Type::SplitModel, 3001));
  // The count starts over from the full 20 s; the 10 s spent before c came are not carried on.
  c->destroy();
  // 20 to 22 s after the last user, depending on where between two ticks it went.
  advance(19.75);
  EXPECT_NE(cache()->getAnimationSet(stand), nullptr);
  advance(2.75);
  EXPECT_EQ(cache()->getAnimationSet(stand), nullptr);
  EXPECT_EQ(AnimationRoReleaseUtil::pendingCount(), 0u);

  // Tick by tick: 18, 16, ..., 2, 0 keep the sets; -2 removes them.
  auto d = std::make_unique<SplitModelAnimationRo>(3001);
  // The set was released just above, so this play has to load it anew before its release can be
  // counted.
  d->playAnimation(Actions::Stand, 0, true);
  d->destroy();
  // Calling update() directly takes the timer's phase out of the count: ten ticks of 2 s bring 20
  // down to exactly 0. Zero is not yet below zero, so the sets survive this step and the eleventh
  // tick removes them.
  for (int i = 0; i < 10; ++i) AnimationRoReleaseUtil::update(AnimationRoReleaseUtil::kTick);
  EXPECT_EQ(AnimationRoReleaseUtil::pendingTime(Type::SplitModel, 3001), 0.0);
  EXPECT_NE(cache()->getAnimationSet(stand), nullptr);
  AnimationRoReleaseUtil::update(AnimationRoReleaseUtil::kTick);
  EXPECT_EQ(cache()->getAnimationSet(stand), nullptr);
}

TEST_F(RenderObjects, OnIosSetsGoOnTheSecondTick) {
  // The bridge is global. It is set before the model exists and taken away at the end, so that
  // later tests do not run as iOS.
  core::sdk::setBridge(std::make_shared<IosBridge>());
  {
    // The model lives only in this block; its destructor is what gives up the last use and starts
    // the delay.
    SplitModelAnimationRo m(3001);
    m.playAnimation(Actions::Stand, 0, true);
    load();
  }
  const int stand = SplitModelAnimationRo::cacheKey(3001, Actions::Stand, false);
  // With ticks 2 s apart the second falls between 2 and 4 s after the last use. 1.75 s is before
  // that span and 4.5 s in all is after it.
  advance(1.75);
  EXPECT_NE(cache()->getAnimationSet(stand), nullptr);
  advance(2.75);
  EXPECT_EQ(cache()->getAnimationSet(stand), nullptr);
  core::sdk::setBridge(nullptr);
}

TEST_F(RenderObjects, TheSelectionRingNeverShowsUnderANodeHandedToAnotherObject) {
  // Made without the recording drawing, so the component added next is what the actor draws
  // through.
  FakeActor actor(Kind::Player, false);
  auto* ro = actor.addComponentAs<RenderObjectsComponent>(ComponentsID::RenderObjects);
  ro->setChoosed(true);
  // A second owner of the ring, so it can be compared after the component that showed it is gone.
  auto ring = actor.PlayerChoosedImg;
  ASSERT_TRUE(ring);
  SceneNode* oldRoot = ro->getNode();
  EXPECT_EQ(ring->getParent(), oldRoot);
  // Taking the component away gives its root to the pool, and the actor's ro must not keep
  // pointing at it.
  actor.removeComponent(ComponentsID::RenderObjects);
  EXPECT_EQ(actor.ro, nullptr);
  // The pool hands the old root straight out again, as it would to another scene object. A ring
  // still attached to it would now be drawn there, so the child count must be 0.
  engine::RefPtr<SceneNode> reused = NodePool::allocNode();
  EXPECT_EQ(reused.get(), oldRoot);
  EXPECT_EQ(reused->getChildrenCount(), 0u);
  // Returned before the component is made again, so that the pool has it to give to the new root.
  NodePool::free(reused.get());
  auto* again = actor.addComponentAs<RenderObjectsComponent>(ComponentsID::RenderObjects);
  again->setChoosed(true);
  EXPECT_EQ(actor.PlayerChoosedImg, ring) << "the kept ring shows again";
  EXPECT_EQ(ring->getParent(), again->getNode());
  EXPECT_TRUE(ring->isVisible());
  again->setChoosed(false);
  EXPECT_FALSE(ring->isVisible());
}

// A scene that provides a shadow layer of its own, so shadows can be seen to live there and not
// under the actor's root.
struct Layers : RenderScene {
  engine::RefPtr<engine::Node> shadow = engine::Node::create();
  engine::Node* getShadowLayer() const override { return shadow.get(); }
};

// Parts follow the object, the draw order follows its height (saturating far off the map).
TEST_F(RenderObjects, PartsFollowTheObjectAndKeepTheirPlaceWhenReplaced) {
  auto layers = std::make_shared<Layers>();
  setRenderScene(layers);
  FakeActor actor(Kind::Player);
  // The recorder is taken off first; the component added next is then expected to put itself in as
  // ro.
  actor.ro = nullptr;
  auto* ro = actor.addComponentAs<RenderObjectsComponent>(ComponentsID::RenderObjects);
  EXPECT_EQ(actor.ro, ro);
  BaseRo* shadow = ro->createParts(Parts::Shadow);
  ASSERT_NE(shadow, nullptr);
  EXPECT_EQ(shadow->getParent(), layers->shadow.get());
  EXPECT_EQ(shadow->getNode()->getLocalZOrder(), RenderObjectConsts::ZOrders::Shadow);
  // The shadow hangs in another layer and inherits nothing from the actor's root, so each move has
  // to be passed on to it.
  ro->setPosition(300, 100.04);
  EXPECT_EQ(shadow->getNode()->getPosition(), engine::Vec2(300, 100.04f));
  ro->updateZOrder();
  // The order counts tenths of a pixel: 100.04 and 100.09 both give 1000, so nothing is due. 100.1
  // gives 1001 and marks the order as stale, and updateZOrder() then sets 100000 - 1001 = 98999.
  ro->setPosition(300, 100.09);
  EXPECT_FALSE(ro->isZOrderDirty());
  ro->setPosition(300, 100.1);
  EXPECT_TRUE(ro->isZOrderDirty());
  ro->updateZOrder();
  EXPECT_EQ(ro->getNode()->getLocalZOrder(), 100000 - 1001);
  // An actor on a cell far off the map (the server chooses cells) is drawn in
  // order: higher is further back, and the order saturates instead of wrapping.
  const double farCell = 32.0 * 2147483647.0;  // a 32-pixel cell near the int range's end
  struct Far {
    double y;
    // The far cell is about 6.9e10 px, far more than an int can hold, and 1e300 would not fit any
    // integer type. The last row returns to the map, 100000 - 10 * 10 = 99900, to show that a
    // saturated order does not stick.
    int order;
  } far[] = {{farCell, INT_MIN}, {-farCell, INT_MAX}, {1e300, INT_MIN}, {-1e300, INT_MAX}, {10, 100000 - 100}};
  for (const Far& c : far) {
    ro->setPosition(300, c.y);
    ro->updateZOrder();
    EXPECT_EQ(ro->getNode()->getLocalZOrder(), c.order) << c.y;
  }

  BaseRo* weapon = ro->createParts(Parts::Weapon, {3001});
  // Position, offset and visibility are all moved off their defaults, so the replacement can only
  // match by taking them over from the old part.
  weapon->setPosition(5, 6);
  weapon->setOffset(1, 2);
  weapon->setVisible(false);
  BaseRo* fresh = ro->replaceParts(Parts::Weapon, {3001});
  EXPECT_EQ(fresh->getParent(), ro->getNode());
  EXPECT_EQ(fresh->getPosition(), (std::pair<double, double>{5, 6}));
  EXPECT_EQ(fresh->getOffset(), (std::pair<double, double>{1, 2}));
  EXPECT_FALSE(fresh->isVisible());
  EXPECT_EQ(ro->createParts(Parts::Hair), nullptr);

  ro->createParts(Parts::HorseStand, {3001});
  ro->createParts(Parts::Body, {3001});
  ro->setAllPartVisible(false);
  EXPECT_TRUE(ro->getParts(Parts::HorseStand)->isVisible()) << "a rider's mount is left alone when not riding";
  EXPECT_FALSE(ro->getParts(Parts::Body)->isVisible());
  ro->setAllPartVisible(true);

  // The states play through the component on the model parts, mirrored on the left.
  actor.dirState->setState(StateConsts::Directions::Left);
  // The target (0, 320) lies to the left of the actor at (480, 320), in line with the facing set
  // above. The body has no picture of its own for left: it plays right and is flipped, hence the
  // scale of -1.
  actor.force(StateConsts::States::Move, {pointValue({0, 320})});
  auto* body = ro->getPartsAs<BodyRo>(Parts::Body);
  EXPECT_EQ(body->getLastAction(), Actions::Move);
  EXPECT_EQ(body->getLastDir(), StateConsts::Directions::Right);
  EXPECT_EQ(body->getFlipScale(), -1);
  // The shadow does not go with the root, being in another layer; the component has to release it
  // by itself.
  actor.removeComponent(ComponentsID::RenderObjects);
  EXPECT_EQ(layers->shadow->getChildrenCount(), 0u) << "the shadow went back to the pool";
}

// Heights, visibility while riding, rings, temporary effects, scale, the
// kept-resources mark and preloading, on one drawn actor.
TEST_F(RenderObjects, PartsTakeHeightScaleMarksAndRingsAsTheOwnerIs) {
  FakeActor actor(Kind::Player);
  // As above, the recorder makes room for the real component.
  actor.ro = nullptr;
  auto* ro = actor.addComponentAs<RenderObjectsComponent>(ComponentsID::RenderObjects);
  BaseRo* body = ro->replaceParts(Parts::Body, {3001});
  ASSERT_NE(body, nullptr);
  EXPECT_EQ(body->getParent(), ro->getNode()) << "a replace with no old part builds under the root";
  BaseRo* front = ro->createParts(Parts::HorseFront, {3001});
  BaseRo* stand = ro->createParts(Parts::HorseStand, {3001});
  BaseRo* title = ro->createParts(Parts::Title);

  ro->setHeight(30);
  EXPECT_EQ(body->getHeight(), 30);
  EXPECT_EQ(front->getHeight(), 0) << "the mount's front layer lifts only with needHorse";
  // Only the height is compared with the last call. Adding needHorse to an unchanged 30 is
  // therefore ignored, and the front layer follows at the next new height, 12.
  ro->setHeight(30, true);
  EXPECT_EQ(front->getHeight(), 0) << "the same height again changes nothing";
  ro->setHeight(12, true);
  EXPECT_EQ(front->getHeight(), 12);

  ro->setAllPartVisible(false);
  EXPECT_TRUE(stand->isVisible()) << "not riding: the mount is left as it is";
  // Riding is asked for at the moment of the call; the mount already made needs no other notice.
  actor.riding = true;
  ro->setAllPartVisible(false);
  EXPECT_FALSE(stand->isVisible()) << "riding: the mount hides with the rest";
  EXPECT_FALSE(body->isVisible());
  ro->setAllPartVisible(true);
  EXPECT_TRUE(stand->isVisible());

  BaseRo* shadow = ro->createParts(Parts::Shadow);
  ro->setOffsetScale(1.5, 0.5);
  // A later call replaces the earlier factors and does not multiply them: the result is 2 and not
  // 3, and the 0.5 is gone as well.
  ro->setOffsetScale(2, std::nullopt);
  EXPECT_FLOAT_EQ(shadow->getNode()->getScaleX(), 2);
  EXPECT_FLOAT_EQ(shadow->getNode()->getScaleY(), 2) << "every kind scales evenly by the first factor";
  EXPECT_FLOAT_EQ(title->getNode()->getScaleX(), 1) << "the title keeps its own scale";
  EXPECT_FLOAT_EQ(body->getNode()->getScaleX(), 1) << "a model takes its scale at its next play";
  // The play is what applies the waiting scale to a model. Code that changes the scale of a
  // standing model sees no effect until something is played on it.
  body->playAnimation(Actions::Stand, 6, true, {}, false, false);
  EXPECT_FLOAT_EQ(body->getNode()->getScaleX(), 2);
  EXPECT_FLOAT_EQ(body->getNode()->getScaleY(), 2) << "a model scales by the first factor alone";
  // The mark is put on the cached sets and not on the parts, so it is read back through the cache
  // by key.
  ro->setReservedForRemove(true);
  const int standKey = SplitModelAnimationRo::cacheKey(3001, Actions::Stand, false);
  ASSERT_NE(cache()->getAnimationSet(standKey), nullptr);
  EXPECT_TRUE(cache()->getAnimationSet(standKey)->isReservedForRemove());
  BaseRo* later = ro->createParts(Parts::Weapon, {3002});
  // Model 3002 is new here. Its set is created after the marking, and playing it does not mark it.
  later->playAnimation(Actions::Stand, 6, true, {}, false, false);
  const int laterKey = SplitModelAnimationRo::cacheKey(3002, Actions::Stand, false);
  ASSERT_NE(cache()->getAnimationSet(laterKey), nullptr);
  EXPECT_FALSE(cache()->getAnimationSet(laterKey)->isReservedForRemove()) << "only the present parts are marked";
  // The set was unmarked a moment ago, so it is the replacement that puts the mark on it. A plain
  // createParts() above did not.
  ro->replaceParts(Parts::Weapon, {3002});
  EXPECT_TRUE(cache()->getAnimationSet(laterKey)->isReservedForRemove()) << "a replaced part carries the mark";
  ro->removeParts(Parts::Weapon);
  ro->removeParts(Parts::Weapon);  // gone already: skipped
  // The weapon is gone by now and is skipped, while the mount still starts its load. The key
  // depends on the model and not on the part, so the set is found under 3001.
  ro->preLoadParts({Parts::Weapon, Parts::HorseStand}, {Actions::Move});
  const int runKey = SplitModelAnimationRo::cacheKey(3001, Actions::Move, false);
  EXPECT_NE(cache()->getAnimationSet(runKey), nullptr) << "a preloaded action starts loading without a play";
  EXPECT_FALSE(static_cast<SplitModelAnimationRo*>(stand)->getLastAction()) << "preloading plays nothing";

  // Asking with false only looks and creates nothing; the node comes into being with the first
  // front part below.
  EXPECT_EQ(ro->getFrontNode(false), nullptr) << "no front node before one is needed";
  BaseRo* front2 = ro->createFrontParts(Parts::WingRight, {3001});
  ASSERT_NE(ro->getFrontNode(false), nullptr);
  EXPECT_EQ(front2->getParent(), ro->getFrontNode(false));
  BaseRo* back = ro->createBackParts(Parts::SwimBody, {3001});
  EXPECT_EQ(back->getParent(), ro->getBackNode(false));
  engine::RefPtr<engine::Node> layer = engine::Node::create();
  // In an outside layer these nodes no longer inherit the root's position, so the object has to
  // move them along itself, which the next setPosition() shows.
  ro->setBackParent(layer.get());
  ro->setFrontParent(layer.get());
  EXPECT_EQ(ro->getBackNode(false)->getParent(), layer.get());
  EXPECT_EQ(ro->getFrontNode(false)->getParent(), layer.get());
  ro->setPosition(40, 60);
  EXPECT_EQ(ro->getFrontNode(false)->getPosition(), engine::Vec2(40, 60)) << "the front and back nodes follow";
  EXPECT_EQ(ro->getBackNode(false)->getPosition(), engine::Vec2(40, 60));
  // Null takes the node out of its layer but keeps it: getBackNode() still returns it, ready for
  // another parent.
  ro->setBackParent(nullptr);
  EXPECT_EQ(ro->getBackNode(false)->getParent(), nullptr);

  // Without a part the effect goes on the root. With one, as below, it hangs on that part's node
  // and its position is relative to the part.
  auto temp = ro->playTempEffect(1001);
  EXPECT_EQ(temp->getParent(), ro->getNode());
  EXPECT_EQ(temp->getNode()->getLocalZOrder(), RenderObjectConsts::ZOrders::Effect);
  auto onBody = ro->playTempEffect(1002, Parts::Body, 4, 5, true);
  EXPECT_EQ(onBody->getParent(), body->getNode());
  EXPECT_EQ(onBody->getPosition(), (std::pair<double, double>{4, 5}));

  struct Ring {
    Kind kind;
    bool boss;
    // An effect id passed by the caller; left empty, the ring is chosen from the owner's kind.
    // Both kinds of player share one ring, and a monster's depends on whether it is a boss.
    std::optional<int> given;
    int effect;
  } rings[] = {{Kind::Player, false, {}, 79863},
               {Kind::MainPlayer, false, {}, 79863},
               {Kind::Monster, false, {}, 99973},
               {Kind::Monster, true, {}, 99993},
               {Kind::Player, false, 79966, 79966}};
  for (const Ring& r : rings) {
    FakeActor other(r.kind);
    other.boss = r.boss;
    auto* oro = other.addComponentAs<RenderObjectsComponent>(ComponentsID::RenderObjects);
    // The effect is settled when the ring is first made. Choosing again later with 79966 only
    // shows the same ring, so a different effect would need a new ring.
    oro->setChoosed(true, r.given);
    auto ring = std::dynamic_pointer_cast<EffectAnimationRo>(other.PlayerChoosedImg);
    ASSERT_TRUE(ring);
    EXPECT_EQ(ring->getEffectId(), r.effect);
    EXPECT_EQ(ring->getParent(), oro->getNode());
    EXPECT_EQ(ring->getNode()->getAnchorPoint(), engine::Vec2(0.5f, 0.5f));
    oro->setChoosed(false);
    EXPECT_FALSE(ring->isVisible());
    oro->setChoosed(true, 79966);
    EXPECT_EQ(other.PlayerChoosedImg, ring);
    EXPECT_EQ(ring->getEffectId(), r.effect) << "a shown ring keeps its effect";
    EXPECT_TRUE(ring->isVisible());
    other.removeComponent(ComponentsID::RenderObjects);
  }
  actor.removeComponent(ComponentsID::RenderObjects);
}

// Where each model part sits in the stack: fixed at the parent call, or
// following the pose at each play; the wing's offset per direction and stage;
// the shadow body in the actor's own facing; nothing after destruction.
TEST_F(RenderObjects, ModelPartsTakeTheirPlaceInTheStackByPose) {
  namespace Dirs = StateConsts::Directions;
  namespace Z = RenderObjectConsts::ZOrders;
  engine::RefPtr<engine::Node> parent = engine::Node::create();

  BodyRo body(3001);
  body.setParent(parent.get(), 99);
  EXPECT_EQ(body.getNode()->getLocalZOrder(), Z::Body) << "the body's own order wins over the caller's";
  // Window plays have their own stacking, so the order from the scene must survive them even
  // though the pose changes.
  body.playInUI(Actions::Stand, Dirs::Up, true, {}, false, true);
  EXPECT_EQ(body.getNode()->getLocalZOrder(), Z::Body) << "a window play leaves the order";
  body.playAnimation(Actions::Move, Dirs::Up, true);
  EXPECT_EQ(body.getNode()->getLocalZOrder(), DynamicZOrderConsts::getZOrder(Actions::Move, Dirs::Up,
                                                                            DynamicZOrderConsts::Type::Body));

  WeaponRo weapon(3001);
  weapon.setParent(parent.get());
  EXPECT_EQ(weapon.getNode()->getLocalZOrder(), Z::Weapon);
  // Two opposite facings, each checked against the table: the weapon's place is worked out anew at
  // each play, not once when it is attached.
  for (int dir : {Dirs::Up, Dirs::Down}) {
    weapon.playAnimation(Actions::Stand, dir, true);
    EXPECT_EQ(weapon.getNode()->getLocalZOrder(),
              DynamicZOrderConsts::getZOrder(Actions::Stand, dir, DynamicZOrderConsts::Type::Weapon)) << dir;
  }

  WingRo wing(TestFrames::kWing);
  wing.setParent(parent.get(), 8);
  EXPECT_EQ(wing.getNode()->getLocalZOrder(), 8) << "the wing takes the caller's order until it plays";
  // The x offset comes from the table for the facing and stage 3, negated when the play is
  // mirrored; y is 0 in each row. Facing down there is no sideways offset.
  struct Row {
    int dir;
    bool flip;
    double x;
  } rows[] = {{Dirs::Right, false, StateConsts::WingFrongDirPos(Dirs::Right, 3)},
              {Dirs::Right, true, -StateConsts::WingFrongDirPos(Dirs::Right, 3)},
              {Dirs::RightUp, false, StateConsts::WingFrongDirPos(Dirs::RightUp, 3)},
              {Dirs::Down, false, 0}};
  for (const Row& r : rows) {
    // A value that no row expects, so a result of 0 proves that the play wrote the offset and did
    // not just leave it.
    wing.setOffset(5, 5);
    wing.playAnimation(Actions::Stand, r.dir, true, {}, false, true, r.flip);
    EXPECT_EQ(wing.getOffset(), (std::pair<double, double>{r.x, 0})) << r.dir << r.flip;
    EXPECT_EQ(wing.getNode()->getLocalZOrder(),
              DynamicZOrderConsts::getZOrder(Actions::Stand, r.dir, DynamicZOrderConsts::Type::WingLeft));
  }
  // If the table held 0 here, the mirrored and the plain row would agree and the test would prove
  // nothing about the sign.
  EXPECT_NE(StateConsts::WingFrongDirPos(Dirs::Right, 3), 0) << "the table gives stage 3 an offset facing right";

  FakeActor actor(Kind::Player);
  actor.dirState->setState(Dirs::Left);
  // The owner is passed in because this part reads the facing from it and ignores the direction of
  // the play.
  ShadowBodyRo shadow(2010991, &actor);
  shadow.setParent(parent.get(), 1);
  // Here the caller's order is added to the part's own, unlike the body, which throws it away.
  EXPECT_EQ(shadow.getNode()->getLocalZOrder(), Z::Shadow + 1);
  shadow.setAnimationFlip(true);
  // Right and a mirror are asked for, but the actor faces left, so the stored left picture is
  // expected. It needs no flip: this model has a slot for each direction, and slot 7 is index 6.
  shadow.playAnimation(Actions::Stand, Dirs::Right, true, {}, false, false, true);
  load();
  EXPECT_EQ(shadow.getAnimationNode()->getAnimationIndex(), 6) << "left is the shadow model's stored slot 7";
  EXPECT_EQ(shadow.getFlipScale(), 1) << "the shadow body is never mirrored";
  ShadowBodyRo loose(2010991, nullptr);
  loose.playAnimation(Actions::Stand, Dirs::Right, true);
  EXPECT_FALSE(loose.getLastAction()) << "without a facing to follow it plays nothing";

  // Keeps the caller's order through every play, whichever way it faces; its place in the stack is
  // decided by whoever attaches it.
  DefRo mount(3001);
  mount.setParent(parent.get(), 30);
  for (int dir : {Dirs::Up, Dirs::Down}) {
    mount.playAnimation(Actions::Stand, dir, true);
    EXPECT_EQ(mount.getNode()->getLocalZOrder(), 30);
  }
  // Its order is given at construction, and neither the parent call's 1 nor a pose replaces it.
  FigureRo spirit(3001, Z::HuanLing);
  spirit.setParent(parent.get(), 1);
  spirit.playAnimation(Actions::Stand, Dirs::Up, true);
  EXPECT_EQ(spirit.getNode()->getLocalZOrder(), Z::HuanLing);

  const size_t children = parent->getChildrenCount();
  mount.destroy();
  EXPECT_EQ(parent->getChildrenCount(), children - 1);
  engine::RefPtr<engine::Node> other = engine::Node::create();
  // Calls on a destroyed part are accepted and ignored, so a late order from a state or timer does
  // no harm; the last action stays what it was before.
  mount.setParent(other.get(), 3);
  mount.playAnimation(Actions::Move, Dirs::Up, true);
  EXPECT_EQ(other->getChildrenCount(), 0u) << "a destroyed part attaches nothing";
  EXPECT_EQ(mount.getLastAction(), Actions::Stand) << "and plays nothing";
}

// The split-download table names the models and effects fetched on demand.
TEST_F(RenderObjects, TheSplitDownloadTableNamesTheOnDemandModelsAndEffects) {
  const std::filesystem::path root = std::filesystem::temp_directory_path() / "k36-split-models";
  // Clears what an interrupted earlier run may have left, so the table read is the one written
  // here.
  std::filesystem::remove_all(root);
  // The root comes before tableFile(), which builds its path from it.
  ConfigManager::setTableRoot(root);
  std::filesystem::create_directories(ConfigManager::tableFile("fenbaoConfig").parent_path());
  {
    // The stream is a temporary that is closed at the end of the statement, so the file is
    // complete before the first lookup.
    std::ofstream(ConfigManager::tableFile("fenbaoConfig"))
        << "-- keys: record\n{\n  fenbao_map = {},\n  fenbao_model = { [3001] = true, [3002] = false },\n"
           "  fenbao_effect = { [70001] = true },\n}\n";
  }
  ModelFrames tables;
  EXPECT_TRUE(tables.isSplitPackageModel(3001));
  // An entry set to false counts the same as no entry at all, as for 3003.
  EXPECT_FALSE(tables.isSplitPackageModel(3002));
  EXPECT_FALSE(tables.isSplitPackageModel(3003));
  EXPECT_TRUE(isSplitPackageListed("fenbao_effect", 70001));
  EXPECT_FALSE(isSplitPackageListed("fenbao_effect", 3001)) << "each list names its own kind";
  // The table is kept once read. Dropping the module makes the next lookup go back to the file,
  // which is gone by then.
  ConfigManager::dropModule("config/fenbaoConfig");
  std::filesystem::remove_all(root);
  EXPECT_FALSE(tables.isSplitPackageModel(3001)) << "without the table every model comes whole";
  // The root is shared by the whole process, so the temporary one is withdrawn for the tests that
  // follow.
  ConfigManager::setTableRoot({});
}

// The base places its node at position + offset + height, moves between
// parents, flips by its x scale and answers false once destroyed; the round
// shadow keeps its own order; a sprite render object shows a named frame.
TEST_F(RenderObjects, TheBasePlacesItsNodeByPositionOffsetAndHeight) {
  auto ro = BaseRo::create();
  ro->setOffset(10, 5);
  ro->setHeight(30);
  ro->setPosition(100, 200);
  // x is 100 + 10 = 110 and y is 200 + 5 + 30 = 235: the height adds to y alone. getPosition()
  // still gives the bare 100 and 200, so reading it and setting it again does not add the offset
  // twice.
  EXPECT_EQ(ro->getNode()->getPosition(), engine::Vec2(110, 235));
  EXPECT_EQ(ro->getPosition(), (std::pair<double, double>{100, 200}));

  // Built directly and not through create(), this object has no node. Each call has to cope with
  // that, including the flip, which has nothing to act on.
  BaseRo bare;
  bare.setPosition(4, 5);
  bare.setHeight(6);
  EXPECT_EQ(bare.getPosition(), (std::pair<double, double>{4, 5})) << "without a node the values are only kept";
  EXPECT_EQ(bare.getHeight(), 6);
  bare.setAnimationFlip(true);
  EXPECT_FALSE(bare.isVisible());

  engine::RefPtr<engine::Node> p1 = engine::Node::create(), p2 = engine::Node::create();
  ro->setParent(p1.get(), 7);
  EXPECT_EQ(ro->getNode()->getLocalZOrder(), 7);
  // One call moves the node: it leaves the first parent before it joins the second, without a
  // detour through null.
  ro->setParent(p2.get());
  EXPECT_EQ(p1->getChildrenCount(), 0u);
  EXPECT_EQ(ro->getNode()->getParent(), p2.get());
  ro->setParent(nullptr);
  EXPECT_EQ(ro->getNode()->getParent(), nullptr);
  EXPECT_EQ(ro->getParent(), nullptr);

  // The 3 is there to be lost: a flip writes -1 or 1 and does not negate the present scale, so
  // clearing it gives 1 and not 3.
  ro->setScale(3);
  ro->setAnimationFlip(true);
  EXPECT_FLOAT_EQ(ro->getNode()->getScaleX(), -1) << "the flip resets the x scale to magnitude 1";
  ro->setAnimationFlip(false);
  EXPECT_FLOAT_EQ(ro->getNode()->getScaleX(), 1);
  ro->destroy();
  EXPECT_FALSE(ro->isVisible());
  EXPECT_EQ(ro->getNode(), nullptr);

  ShadowRo shadow;
  shadow.setParent(p1.get(), 99);
  EXPECT_EQ(shadow.getNode()->getLocalZOrder(), RenderObjectConsts::ZOrders::Shadow);
  auto* sprite = dynamic_cast<engine::Sprite*>(shadow.getNode());
  // Stops the test here if there is no sprite or picture, since the lines below read through the
  // pointer.
  ASSERT_TRUE(sprite && sprite->getTexture());
  EXPECT_EQ(sprite->getAnchorPoint(), engine::Vec2(0.5f, 0.5f));
  ShadowRo second;
  EXPECT_EQ(dynamic_cast<engine::Sprite*>(second.getNode())->getTexture(), sprite->getTexture())
      << "every shadow shares the one loaded picture";

  auto frame = SpriteRo::new_FrameName("ui/scene/shadow.png");
  ASSERT_TRUE(dynamic_cast<engine::Sprite*>(frame->getNode()));
  frame->setOpacity(128);
  EXPECT_EQ(frame->getNode()->getOpacity(), 128);
}

// The part table holds distinct part ids only; the mount's attach orders are
// given, and the wings get the mirror flag (they mirror their offset by it).
TEST_F(RenderObjects, PartIdsAreDistinctAndTheWingsAreMirroredByFlag) {
  const std::set<int> ids(Parts::All.begin(), Parts::All.end());
  // A repeated id would collapse in the set and make it smaller than 24. A new part needs its own
  // id and this number raised.
  EXPECT_EQ(ids.size(), 24u);
  for (int id : {Parts::HorseStand, Parts::HorseFront}) EXPECT_TRUE(RenderObjectConsts::ZOrders2().count(id)) << id;
  for (int id : {Parts::WingLeft, Parts::WingRight}) EXPECT_FALSE(RenderObjectConsts::BodyShow().count(id)) << id;
  EXPECT_GT(RenderObjectConsts::ZOrders2().at(Parts::HorseFront), RenderObjectConsts::ZOrders::Body)
      << "the mount's front layer draws over its rider";
}

// A temporary effect plays once on the root and lets itself go.
TEST_F(RenderObjects, ATemporaryEffectPlaysOnceAndLetsItselfGo) {
  write("config/effect.txt", "-- keys: id id\n{ [1001] = { id = 1001, frames = 2, delay = 0.1 } }\n");
  // Without this a table read earlier would still be in use and the row just written would not be
  // seen.
  ConfigManager::dropModule("config/effect");
  // Two frames of 10 by 10 px side by side in a 20 by 10 px picture; at 0.1 s each, one play takes
  // about 0.2 s.
  write("effect/1001/1001.csprite", "CSPRITE 1\nsize 20 10\nframe 0 0 10 10 0 0\nframe 10 0 10 10 0 0\n");
  FakeActor actor(Kind::Player);
  actor.ro = nullptr;
  auto* ro = actor.addComponentAs<RenderObjectsComponent>(ComponentsID::RenderObjects);
  // Attached to the scene, so that the frames run below reach the effect's node.
  ro->setParent(scene());
  auto temp = ro->playTempEffect(1001);
  ASSERT_TRUE(temp->hasRecord());
  EXPECT_EQ(temp->getParent(), ro->getNode());
  load();
  EXPECT_FALSE(temp->getAnimationNode()->isLooping()) << "played once";
  // At most 20 steps, 2 s in all and some ten times the length of the play. An effect that never
  // ends fails the check below and does not hang the test.
  for (int i = 0; i < 20 && !temp->isDestroyed(); ++i) {
    // Frames and game timers run on separate clocks, so both move by the same 0.1 s in each round.
    tick(0.1f);
    core::TimerManager::instance().update(0.1);
  }
  // The test's own pointer keeps the object readable after its release; the child count then shows
  // that its node has left the root.
  EXPECT_TRUE(temp->isDestroyed()) << "released after its one play";
  EXPECT_EQ(ro->getNode()->getChildrenCount(), 0u);
  actor.removeComponent(ComponentsID::RenderObjects);
  // Dropped again so that the effect row made here is not found by later tests.
  ConfigManager::dropModule("config/effect");
}

}  // namespace
