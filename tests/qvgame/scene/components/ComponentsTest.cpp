// The component system and the facing, movement, map region and state
// animation components.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/UIUtil.h"
#include "core/base/Event.h"
#include "core/managers/ConfigManager.h"
#include "core/base/EventBus.h"
#include "core/base/KernelFixture.h"
#include "qvgame/scene/components/ComponentsID.h"
#include "qvgame/scene/components/Footprints.h"
#include "qvgame/scene/components/MapRegionComponent.h"
#include "qvgame/scene/model/consts/RenderObjectConsts.h"
#include "qvgame/scene/components/FakeActor.h"

namespace {

using namespace scene_test;
using namespace StateConsts;
using core::Value;
using scene::ComponentsID::MountStates;

constexpr double kDt = 1.0 / 64;

// Registers the components as well as the world, because the container test uses the factory
// directly, without a FakeActor.
class SceneComponents : public kernel_test::KernelFixture {
 protected:
  void SetUp() override {
    KernelFixture::SetUp();
    world = std::make_shared<FakeWorld>();
    scene::setActorWorld(world);
    scene::initComponents();
  }
  void TearDown() override {
    scene::setActorWorld(nullptr);
    KernelFixture::TearDown();
  }
  std::shared_ptr<FakeWorld> world;
};

// A component that counts its destructions. The count is static, so it outlives the component and
// the container, and a test has to reset it before use.
struct Counter : scene::BaseComponent {
  CLIENT_CLASS(Counter, scene::BaseComponent, "test.scene.Counter")
 public:
  static inline int destroyed = 0;
  void dtor() { ++destroyed; }
};

TEST_F(SceneComponents, ContainerHoldsOnePerIdAndFailsOnUnknownIds) {
  scene::ComponentsContainer c;
  EXPECT_EQ(c.getComponent(scene::ComponentsID::Direction), nullptr);
  c.removeComponent(scene::ComponentsID::Direction);
  try {
    // No maker is registered for MountStates, so the add throws, and the check after the catch
    // shows that nothing was left in the container. FAIL() returns from the test instead of
    // throwing, so the catch does not swallow it.
    c.addComponent(MountStates);
    FAIL();
  } catch (const std::exception& e) {
    EXPECT_STREQ(e.what(), "组件名称未注册");
  }
  EXPECT_FALSE(c.hasComponents());
  try {
    scene::ComponentsFactory::registerComponent(scene::ComponentsID::Direction, {});
    FAIL();
  } catch (const std::exception& e) {
    EXPECT_STREQ(e.what(), "组件不能重复注册");
  }
  constexpr int kCounter = 900;
  // The factory rejects an id it already holds, so a test repeated in the same process would throw
  // here without the check.
  if (!scene::ComponentsFactory::isRegistered(kCounter))
    scene::ComponentsFactory::registerComponent(kCounter, scene::ComponentsFactory::makerOf<Counter>());
  Counter::destroyed = 0;
  // The container owns its components, so this raw pointer is valid only until the same id is
  // added again.
  auto* first = c.addComponent(kCounter).get();
  EXPECT_EQ(dynamic_cast<Counter*>(first)->getOwner(), &c);
  auto* second = c.addComponent(kCounter).get();
  EXPECT_EQ(Counter::destroyed, 1) << "a component added over a held id replaces it";
  EXPECT_EQ(c.getComponent(kCounter), second);
  c.removeComponent(kCounter);
  // A second removal finds nothing and does nothing: the count is 2, one for the replacement and
  // one for the first removal.
  c.removeComponent(kCounter);
  EXPECT_EQ(Counter::destroyed, 2);
  c.addComponent(kCounter);
}

TEST_F(SceneComponents, StateMachineRecordsItsIdsAndDestroysItsStates) {
  FakeActor a(Kind::Player);
  EXPECT_EQ(a.states->getPreStateID(), -1) << "after the first change";
  a.force(States::Move, {scene::pointValue({480, 320})});
  EXPECT_EQ(a.states->getPreStateID(), States::Idle);
  // Holding the shared pointer keeps the state object alive after the actor's components are
  // destroyed, so its flag can still be read.
  auto idle = a.states->getState(States::Idle);
  a.destroyActorComponents();
  EXPECT_TRUE(idle->isDestroyed());
}

TEST_F(SceneComponents, FacingsAreDrawnInFiveDirectionsAndMirrored) {
  FakeActor a;
  auto* d = a.dirState;
  std::vector<Value> events;
  d->addEventListener(scene::DirectionComponent::Events::DirectionChanged, core::HandlerKey::unique(),
                      [&](const Value& v) { events.push_back(v); });
  struct Row {
    int dir, view;
    bool flip;
  };
  // Each row names a facing other than the one before it, since only a change is announced; that
  // is how eight rows give eight events. The left side has no view of its own: Left is shown as
  // Right mirrored.
  const Row rows[] = {{Directions::Up, Directions::Up, false},           {Directions::RightUp, Directions::RightUp, false},
                      {Directions::Right, Directions::Right, false},     {Directions::Down, Directions::Down, false},
                      {Directions::LeftDown, Directions::RightDown, true}, {Directions::Left, Directions::Right, true},
                      {Directions::LeftUp, Directions::RightUp, true},   {Directions::RightDown, Directions::RightDown, false}};
  for (Row r : rows) {
    d->setState(r.dir);
    EXPECT_EQ(d->getViewDir(), r.view) << r.dir;
    EXPECT_EQ(d->getViewFlipX(), r.flip) << r.dir;
  }
  EXPECT_EQ(events.size(), 8u);
  d->setState(Directions::RightDown);
  d->setState(Directions::None);
  EXPECT_EQ(events.size(), 8u) << "the same facing and None announce nothing";
  d->setState(Directions::Left);
  // Switching the mirror off keeps the view direction: Left is still drawn as Right, only
  // unmirrored.
  d->setCanFlipX(false);
  EXPECT_EQ(d->getViewDir(), Directions::Right);
  EXPECT_FALSE(d->getViewFlipX());
  d->setCanFlipX(true);
  EXPECT_TRUE(d->getViewFlipX());
  // A facing set under the lock is dropped, not stored for later, so after unlocking the actor
  // still looks left.
  d->setLock(true);
  d->setState(Directions::Up);
  d->setLock(false);
  EXPECT_EQ(d->getDir(), Directions::Left);
}

TEST_F(SceneComponents, MoveStepsFollowTheSchedulerAndTheGrace) {
  FakeActor a(Kind::MainPlayer);
  int moved = 0;
  core::EventBus::instance().addEventListener(core::Event::MainPlayerMove, core::HandlerKey::unique(), [&] { ++moved; });
  int calls = 0;
  a.moveControl->moveTo(MoveType::Move, a.vo.pos, 0.3, [&] { ++calls; });
  EXPECT_EQ(calls, 1) << "a zero-length step completes at once";
  EXPECT_EQ(moved, 1);
  EXPECT_TRUE(world->sent.empty());

  struct Row {
    double speed;
    std::optional<double> delay;
    double expected;
  };
  // Without a delay the duration is held between 0 and 1.0 s. A delay is added to it, and the
  // limit is then 0.5 s: 0.3 + 0.1 gives 0.4, while 0.6 + 0.1 would be 0.7 and is cut to 0.5.
  for (Row r : {Row{1.5, {}, 1.0}, Row{-1, {}, 0.0}, Row{0.3, 0.1, 0.4}, Row{0.6, 0.1, 0.5}}) {
    world->moveDelay = r.delay;
    a.moveControl->moveTo(MoveType::Move, {a.vo.pos.x + 48, a.vo.pos.y}, r.speed, {}, false, false, true);
    EXPECT_NEAR(a.moveControl->getSpeed(), r.expected, 1e-12) << r.speed;
  }
  world->moveDelay.reset();
  world->sent.clear();
  world->mapId = scene::MoveComponent::kArenaMapId;
  a.moveControl->moveTo(MoveType::Move, {a.vo.pos.x + 48, a.vo.pos.y}, 0.3, {}, false, false, true);
  EXPECT_TRUE(world->sent.empty()) << "the arena sends no steps";

  // A half-way step is half-way; arrival puts the actor on the target.
  const core::Point start = a.vo.pos;
  // The step covers 64 pixels in 0.5 s, so 16 ticks, 0.25 s, make 32 pixels and the next 16 end
  // it. The move time goes back to 0 at arrival.
  a.moveControl->moveTo(MoveType::Move, {start.x + 64, start.y}, 0.5, {});
  for (int i = 0; i < 16; ++i) tick({&a}, kDt);
  EXPECT_NEAR(a.vo.pos.x, start.x + 32, 1e-9);
  EXPECT_NEAR(a.moveControl->getMoveTime(), 0.25, 1e-9);
  for (int i = 0; i < 16; ++i) tick({&a}, kDt);
  EXPECT_EQ(a.vo.pos.x, start.x + 64);
  EXPECT_EQ(a.moveControl->getMoveTime(), 0);
}

TEST_F(SceneComponents, EachStepLeavesTheActorsFootprintAtItsStart) {
  // The seal table of the toolkit fixtures: seal 3 leaves effect 79101.
  ConfigManager::setTableRoot(std::filesystem::path(CLIENT_TEST_DIR) / "fixtures/ui/tables");
  engine::RefPtr<engine::Node> layer(engine::Node::create());
  // The hooks are global and hand out a plain pointer to a layer owned by this test, so they are
  // reset at the end, before the layer is released.
  core::UIUtil::backEffectLayerSource() = [n = layer.get()] { return n; };
  scene::footprintOf() = [](const scene::ActorHost& h) { return static_cast<const FakeActor&>(h).vo.zujiId; };
  auto footprints = [&] {
    std::vector<engine::Vec2> at;
    for (engine::Node* c : layer->getChildren()) at.push_back(c->getPosition());
    return at;
  };
  FakeActor walker(Kind::Player), plain(Kind::Player);
  walker.vo.zujiId = 3;
  walker.moveControl->moveTo(MoveType::Move, walker.vo.pos, 0.3, {});
  EXPECT_TRUE(footprints().empty()) << "a step of no length leaves none";
  const core::Point start = walker.vo.pos;
  walker.moveControl->moveTo(MoveType::Move, {start.x + 48, start.y}, 0.3, {});
  // The footprint lies where the step begins, not where it leads, and 13 higher in y than the
  // actor's position.
  EXPECT_EQ(footprints(), (std::vector<engine::Vec2>{{static_cast<float>(start.x), static_cast<float>(start.y + 13)}}));
  plain.moveControl->moveTo(MoveType::Move, {plain.vo.pos.x + 48, plain.vo.pos.y}, 0.3, {});
  walker.vo.zujiId = 99;  // a seal type the table does not hold
  // No tick has run, so the walker is still at start and this step has a length; just the unknown
  // seal keeps it from leaving a footprint.
  walker.moveControl->moveTo(MoveType::Move, {start.x + 96, start.y}, 0.3, {});
  EXPECT_EQ(footprints().size(), 1u) << "no footprint without a seal, nor for an unknown one";
  core::UIUtil::backEffectLayerSource() = nullptr;
  scene::footprintOf() = nullptr;
  ConfigManager::setTableRoot({});
}

TEST_F(SceneComponents, AWalkerGoesIdleOnlyAfterTheGrace) {
  FakeActor a;
  // A step of 0.25 s takes 16 ticks. The state outlasts the movement by a grace of 0.1 s: 6 more
  // ticks are 0.09375 s and keep Move, the seventh makes 0.109375 s and ends it.
  a.force(States::Move, {scene::pointValue({a.vo.pos.x + 48, a.vo.pos.y}), Value(), 0.25});
  for (int i = 0; i < 16; ++i) tick({&a}, kDt);
  EXPECT_FALSE(a.moveControl->isMoving());
  EXPECT_EQ(a.cur(), States::Move);
  for (int i = 0; i < 6; ++i) tick({&a}, kDt);
  EXPECT_EQ(a.cur(), States::Move) << "0.094 s after the step";
  tick({&a}, kDt);
  EXPECT_EQ(a.cur(), States::Idle) << "more than 0.1 s after the step";
  EXPECT_FALSE(a.moveControl->isWalking());
}

// A mask whose content each test supplies as a function. f must be set before the first lookup,
// because calling an empty std::function throws.
struct MaskGrid : scene::MapMaskSource {
  std::function<std::optional<int>(double, double)> f;
  std::optional<int> getGridMaskData(double x, double y) const override { return f(x, y); }
};

TEST_F(SceneComponents, MapRegionLooksUpAfterThirtyPixelsAndAnnouncesSafety) {
  auto mask = std::make_shared<MaskGrid>();
  // The codes combine bits: 4 marks a safe zone and 2 a translucent one, so 6 is both. Going
  // right, the code passes from 6 to 2 to 0, and left of 0 there is no data at all.
  mask->f = [](double x, double) -> std::optional<int> {
    if (x < 0) return std::nullopt;
    return x < 100 ? 6 : x < 200 ? 2 : 0;
  };
  FakeActor a(Kind::MainPlayer);
  a.vo.pos = {50, 50};
  auto* r = a.addComponentAs<scene::MapRegionComponent>(scene::ComponentsID::MapRegion, {Value(mask)});
  std::vector<Value> safe;
  core::EventBus::instance().addEventListener(core::Event::SafeChange, core::HandlerKey::unique(),
                                              [&](const Value& v) { safe.push_back(v); });
  int enter = 0, leave = 0;
  r->addEventListener(scene::MapRegionComponent::Events::EnterTransparent, core::HandlerKey::unique(), [&] { ++enter; });
  r->addEventListener(scene::MapRegionComponent::Events::LeaveTransparent, core::HandlerKey::unique(), [&] { ++leave; });
  // The first update looks the mask up without any distance walked. It sets the safe flag
  // silently, but translucence is announced.
  r->update(kDt);
  EXPECT_TRUE(r->isInSafe());
  EXPECT_TRUE(r->isInTranslucence());
  EXPECT_EQ(enter, 1);
  EXPECT_TRUE(safe.empty()) << "starting inside a safe zone announces nothing";
  a.vo.pos = {80, 50};
  r->update(kDt);
  // Code 2 keeps the translucent bit and loses the safe one, so one event goes out for safety and
  // none for translucence.
  a.vo.pos = {150, 50};
  r->update(kDt);
  ASSERT_EQ(safe.size(), 1u);
  EXPECT_EQ(safe[0].get("result"), Value(false));
  EXPECT_EQ(leave, 0) << "code 6 to code 2 stays translucent";
  a.vo.pos = {180, 50};
  r->update(kDt);
  a.vo.pos = {181, 50};
  r->update(kDt);
  EXPECT_TRUE(r->isInTranslucence()) << "30 pixels do not look up";
  a.vo.pos = {250, 50};
  r->update(kDt);
  EXPECT_EQ(leave, 1);
  a.vo.pos = {-50, 50};
  r->update(kDt);
  EXPECT_FALSE(r->isInSafe());
  EXPECT_FALSE(r->getMask().has_value());
}

// Another player's safe zone is followed only while the nearby-players list
// is shown; a new drawing looks the mask up without announcing anything.
TEST_F(SceneComponents, MapRegionFollowsOtherPlayersOnlyWhileTheListIsShown) {
  auto mask = std::make_shared<MaskGrid>();
  mask->f = [](double x, double) -> std::optional<int> { return x < 100 ? 4 : 0; };
  bool listShown = false;
  // The hook is static and refers to a local of this test, so it is reset on the last line.
  scene::MapRegionComponent::setShowPkHook([&] { return listShown; });
  FakeActor a(Kind::Player);
  a.vo.pos = {150, 50};
  auto* r = a.addComponentAs<scene::MapRegionComponent>(scene::ComponentsID::MapRegion, {Value(mask)});
  std::vector<Value> safe;
  const core::HandlerKey key = core::HandlerKey::unique();
  core::EventBus::instance().addEventListener(core::Event::SafeChange, key, [&](const Value& v) { safe.push_back(v); });
  r->update(kDt);
  EXPECT_TRUE(safe.empty()) << "the list is hidden";
  a.vo.pos = {50, 50};
  // This lookup sets the flag but leaves the announced value alone, and that value is still unset
  // when the actor walks out later.
  r->onCreateRo();
  EXPECT_TRUE(r->isInSafe()) << "a new drawing looks the mask up at once";
  EXPECT_TRUE(safe.empty()) << "and announces nothing";
  listShown = true;
  r->update(kDt);  // inside: the value stays unset, nothing to announce
  EXPECT_TRUE(safe.empty());
  a.vo.pos = {150, 50};
  r->update(kDt);
  ASSERT_EQ(safe.size(), 1u) << "the unset value counts as inside";
  EXPECT_EQ(safe[0].get("result"), Value(false));
  EXPECT_EQ(safe[0].get("id"), Value(static_cast<long long>(a.getId())));
  a.vo.pos = {50, 50};
  r->update(kDt);
  ASSERT_EQ(safe.size(), 2u);
  EXPECT_EQ(safe[1].get("result"), Value(true));
  core::EventBus::instance().removeEventListener(core::Event::SafeChange, key);
  scene::MapRegionComponent::setShowPkHook(nullptr);
}

TEST_F(SceneComponents, StateAnimationReplaysTheBodyActionOnATurn) {
  FakeActor a;
  a.parts.plays.clear();
  a.dirState->setState(Directions::Up);
  EXPECT_TRUE(a.parts.plays.empty() == false) << "idle stands looping from the start";
  // The component remembers the last body action and its loop flag, and a turn plays them again
  // for the new facing. The callback is left out of the replay; otherwise one attack could report
  // its end twice.
  a.playBodyPartStateAnimation(Actions::Atk1, false, [] {});
  a.parts.plays.clear();
  a.parts.ends.clear();
  a.dirState->setState(Directions::Left);
  ASSERT_EQ(a.parts.plays.size(), 1u);
  EXPECT_EQ(a.parts.plays[0].action, Actions::Atk1);
  EXPECT_FALSE(a.parts.plays[0].loop);
  EXPECT_EQ(a.parts.plays[0].dir, Directions::Right);
  EXPECT_TRUE(a.parts.plays[0].flip);
  EXPECT_TRUE(a.parts.ends.empty()) << "the first request's callback is not carried";

  a.playDoubleHitPartStateAnimation(Actions::Atk4);
  a.parts.plays.clear();
  a.dirState->setState(Directions::Down);
  EXPECT_EQ(a.parts.plays[0].action, Actions::Atk1) << "a combo does not change the remembered body action";

  // Not drawn: nothing plays, the last request is what a later turn replays.
  a.ro = nullptr;
  // Without parts to play on, the request is still remembered, so the first turn after a drawing
  // appears shows the right action.
  a.playBodyPartStateAnimation(Actions::Move, true);
  a.ro = &a.parts;
  a.parts.plays.clear();
  a.dirState->setState(Directions::Up);
  EXPECT_EQ(a.parts.plays[0].action, Actions::Move);
  a.parts.plays.clear();
  a.moveControl->moveTo(MoveType::Move, {0, 0}, 0.5, {});
  EXPECT_TRUE(a.parts.plays.size() <= 2u);
  for (const Play& p : a.parts.plays) EXPECT_TRUE(p.parts.empty() || p.action == Actions::Move);
}

}  // namespace
