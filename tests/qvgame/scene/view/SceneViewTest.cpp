// The scene view on the real scene model: objects announced by the model get
// scene objects, are drawn once the screen watcher reports them and the
// creation queue reaches them, are destroyed a frame's share at a time, follow
// the server's moves, and taps on the map walk, target and talk.
#include "qvgame/scene/view/SceneView.h"
#include "qvgame/scene/components/DirectionComponent.h"
#include "qvgame/scene/view/SceneViewFixture.h"

#include "platform/base/Clock.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "core/base/EventBus.h"
#include "core/managers/ConfigManager.h"
#include "platform/engine/Node.h"
#include "platform/native/SceneNode.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/scene/MoveProtocol.h"
#include "qvgame/scene/SceneWorldFixture.h"
#include "qvgame/scene/components/MoveComponent.h"
#include "qvgame/scene/components/RenderObjectsComponent.h"
#include "qvgame/scene/model/consts/StateConsts.h"
#include "qvgame/scene/model/vo/ActorVo.h"
#include "qvgame/scene/model/vo/MainPlayerVo.h"
#include "qvgame/scene/model/vo/NPCVo.h"
#include "qvgame/scene/model/vo/SceneInfoVo.h"
#include "qvgame/scene/scene_objects/MainPlayerSo.h"
#include "qvgame/scene/scene_objects/MonsterSo.h"
#include "qvgame/scene/scene_objects/NpcSo.h"
#include "qvgame/scene/scene_objects/SceneEffectSo.h"
#include "qvgame/scene/components/render_objects/base/EffectAnimationRo.h"
#include "qvgame/scene/model/consts/RenderObjectConsts.h"
#include "qvgame/scene/model/vo/MonsterVo.h"
#include <typeinfo>
#include "qvgame/scene/subcontroller/CreateController.h"
#include "qvgame/scene/view/map/MapView.h"
#include "platform/engine/Layer.h"
#include "qvgame/scene/view/skill/SkillView.h"
#include "qvgame/scene/components/ActorHost.h"
#include "qvgame/skill/SkillController.h"
#include "qvgame/skill/constData/SkillConsts.h"
#include "core/Audio.h"
#include "core/base/Layer.h"
#include "qvgame/scene/model/vo/SceneGraphVo.h"
#include "qvgame/scene/view/MainPlayerMapMover.h"
#include "core/managers/ResourceLoader.h"
#include "core/base/TextureCache.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/Director.h"
#include "platform/native/ResourceThreadPool.h"
#include "platform/engine/Sprite.h"
#include <filesystem>

namespace {

using core::Value;
using scene::SceneView;
namespace States = StateConsts::States;

// The main player is drawn at once; objects announced near it get their
// drawing one step per frame in index order, objects far away never.
TEST_F(SceneViewTest, ObjectsNearTheScreenAreDrawnOnePerFrameFarOnesNever) {
  ASSERT_TRUE(view->getMainPlayer());
  EXPECT_TRUE(me().getRo());
  EXPECT_TRUE(game::MainPlayData::instance().isInScene);
  ASSERT_TRUE(view->mapView());
  EXPECT_GT(view->mapView()->blockCount(), 0u);

  for (int i = 0; i < 10; ++i) addMonster(100 + i, 12 + i % 5, 8 + i / 5);
  addMonster(200, 75, 12);  // more than a screen away
  for (int i = 0; i < 10; ++i) EXPECT_FALSE(drawn(100 + i));
  for (int f = 1; f <= 10; ++f) {
    step();
    int n = 0;
    for (int i = 0; i < 10; ++i) n += drawn(100 + i);
    EXPECT_EQ(n, f) << "frame " << f;
  }
  step(5);
  EXPECT_TRUE(view->getActor(200));
  EXPECT_FALSE(drawn(200));
  EXPECT_EQ(view->createController().queued(), 0u);
}

// A player's body comes before any name, weapon or wing of anyone: with two
// players queued, both bodies are built first.
TEST_F(SceneViewTest, LowerCreationStepsOfAllObjectsComeFirst) {
  addPlayer(31, 12, 12);
  addPlayer(32, 13, 12);
  step();
  EXPECT_TRUE(drawn(31));
  EXPECT_FALSE(drawn(32));
  step();
  EXPECT_TRUE(drawn(32));
  // Name steps of both, then the weapon steps; a step with nothing to do costs no frame.
  step(6);
  EXPECT_EQ(view->createController().queued(), 0u);
}

// The frame-rate guard of the town maps: at 40 or below the later steps wait
// while a first-priority step waits (a body whose object is not there yet)
// and go on once none does, one build a frame, so a slow machine still shows
// its monsters; at 42 everything goes, with a tip after ten slow seconds past
// the tip time (once in 300 s); maps from 200 on never look at the rate.
TEST(CreateControllerTest, FrameRateGuard) {
  struct Case {
    int mapId;
    double fps;
    bool laterStepsGoPastAWaitingBody;
  };
  struct Fake : scene::BaseSo {
    std::vector<int>* built;
    Fake(std::shared_ptr<ObjectVo> v, std::vector<int>* b) : BaseSo(std::move(v)), built(b) {}
    std::vector<int> getCreateIndex() const override { return {1, 5}; }
    bool runCreateStep(int index, const scene::SceneLayers&) override { return built->push_back(index), true; }
  };
  for (const Case c : {Case{150, 38, false}, Case{150, 40, false}, Case{150, 42, true}, Case{250, 0, true},
                       Case{150, 0, false}}) {
    SCOPED_TRACE(::testing::Message() << "map " << c.mapId << " at " << c.fps);
    std::vector<int> built;
    std::vector<std::string> tips;
    int fpsReads = 0;
    double now = 1000;
    bool bodyThere = false;
    // A player (1) whose body waits for its object, a monster (2).
    Fake player(core::create<ObjectVo>(), &built), monster(core::create<ObjectVo>(), &built);
    scene::CreateController q({.soByAoi = [&](int64_t id) -> scene::BaseSo* {
                                 return id == 2 ? &monster : bodyThere ? &player : nullptr;
                               },
                               .voExists = [](int64_t) { return true; },
                               .mapId = [&] { return c.mapId; },
                               .fps = [&] { return ++fpsReads, c.fps; },
                               .serverTime = [&] { return now; },
                               .showTip = [&](const std::string& t) { tips.push_back(t); }});
    q.enterScene();
    EXPECT_EQ(q.tipTime(), 1020);
    q.updateCreatePart(1, scene::CreateIndex::PlayerBody);
    q.updateCreatePart(2, scene::CreateIndex::MonsterAll);
    q.updateCreatePart(2, scene::CreateIndex::PlayerName);
    q.update(0.1, {});
    q.update(0.1, {});
    const std::vector<int> none, past{2, 5}, bodyFirst{1, 2, 5}, bodyLast{2, 5, 1};
    EXPECT_EQ(built, c.laterStepsGoPastAWaitingBody ? past : none);
    // The body's object comes: the body first, then the rest, one a frame.
    bodyThere = true;
    for (int i = 0; i < 3; ++i) q.update(0.1, {});
    EXPECT_EQ(built, c.laterStepsGoPastAWaitingBody ? bodyLast : bodyFirst);
    EXPECT_EQ(q.queued(), 0u);
    if (c.mapId >= 200) { EXPECT_EQ(fpsReads, 0); }
    if (c.mapId == 150 && c.fps == 42) {
      now = 1021;
      for (int i = 0; i < 101; ++i) q.update(0.1, {});
      ASSERT_EQ(tips.size(), 1u);
      EXPECT_EQ(tips[0], "显示优化，已帮您调整到流畅模式");
      EXPECT_EQ(q.tipTime(), 1321);
      for (int i = 0; i < 200; ++i) q.update(0.1, {});
      EXPECT_EQ(tips.size(), 1u);
      q.enterScene();  // a later entry leaves the tip time alone
      EXPECT_EQ(q.tipTime(), 1321);
    }
  }
}

// The view feeds the queue the frame rate it measures, not a reading of 0:
// at 60 frames a second in a town map every step is built.
TEST_F(SceneViewTest, TheQueueReadsTheMeasuredFrameRate) {
  step(61);
  EXPECT_NEAR(view->fps(), 60, 1);
  addPlayer(31, 12, 12);
  step(4);
  EXPECT_EQ(view->createController().queued(), 0u);
}

// Removed objects vanish at once and are destroyed the next frame, a frame's
// share at a time (a burst of removals is freed within a few frames); leaving
// the map destroys the rest at once.
TEST_F(SceneViewTest, RemovalsAreDestroyedWithinAFewFrames) {
  // The frame's time budget is read from the clock services: a clock that
  // stands still keeps every frame within it, however slow the build, so the
  // count per frame is the one that shows.
  struct StillClocks {
    StillClocks() { platform::setClocks(std::make_shared<platform::ManualClocks>()); }
    ~StillClocks() { platform::setClocks(nullptr); }
  } still;
  addMonster(101, 12, 12);
  addMonster(102, 13, 12);
  step(3);
  ASSERT_TRUE(drawn(101) && drawn(102));
  auto* first = view->getActor(101);
  ASSERT_TRUE(first);
  model->removeEntity(101);
  model->removeEntity(102);
  EXPECT_FALSE(view->getActor(101));
  EXPECT_EQ(view->pendingRemovals(), 2u);
  step();
  EXPECT_EQ(view->pendingRemovals(), 0u);

  const size_t burst = 3 * scene::SceneView::kMaxRemovalsPerFrame + 1;
  for (size_t i = 0; i < burst; ++i) addMonster(int64_t(2000 + i), int(2 + i % 30), int(2 + i / 30 % 20));
  step(2);
  for (size_t i = 0; i < burst; ++i) model->removeEntity(int64_t(2000 + i));
  EXPECT_EQ(view->pendingRemovals(), burst);
  step();
  EXPECT_EQ(view->pendingRemovals(), burst - scene::SceneView::kMaxRemovalsPerFrame) << "a frame's share";
  step(3);
  EXPECT_EQ(view->pendingRemovals(), 0u);

  addMonster(103, 12, 12);
  model->removeEntity(103);
  EXPECT_EQ(view->pendingRemovals(), 1u);
  model->leaveScene();
  EXPECT_EQ(view->pendingRemovals(), 0u);
  EXPECT_EQ(view->objectCount(), 0u);
  EXPECT_FALSE(view->getMainPlayer());
}

// The world layer's owner may let it go before the view is torn down (a
// restart rebuilds the run after the director's scene is gone): the view
// keeps its layers and its drawn objects in them until it takes them out.
TEST_F(SceneViewTest, TheViewOutlivesTheWorldLayerItDrawsIn) {
  addMonster(101, 12, 12);
  addPlayer(102, 13, 12);
  addNpc(103, 14, 12);
  step(4);
  ASSERT_TRUE(drawn(101) && drawn(102) && drawn(103));
  std::exchange(world_, nullptr)->release();
  engine::AutoreleasePool::instance().drain();
  ASSERT_NE(view->rootNode(), nullptr);
  EXPECT_EQ(view->rootNode()->getParent(), nullptr);
  EXPECT_EQ(view->sceneObjectLayer()->getParent(), view->rootNode()) << "the layers stay in the world layer";
  EXPECT_FALSE(view->sceneObjectLayer()->getChildren().empty()) << "the drawn objects stay in their layer";
  model->leaveScene();
  EXPECT_EQ(view->objectCount(), 0u);
  view.reset();
}

// An object that enters and leaves the screen before the next frame is never
// handed to the queue; one that comes on screen later is drawn then.
TEST_F(SceneViewTest, WatcherHandsOverOnlyObjectsStillOnScreen) {
  addMonster(200, 60, 12);
  step(2);
  EXPECT_FALSE(drawn(200));
  // The server moves it next to the player and back within one frame.
  auto vo = model->getActor(200);
  vo->setBlock(centre(14, 12).x, centre(14, 12).y);
  EXPECT_FALSE(view->pendingEntries().empty());
  vo->setBlock(centre(60, 12).x, centre(60, 12).y);
  EXPECT_TRUE(view->pendingEntries().empty());
  step(2);
  EXPECT_FALSE(drawn(200));
  vo->setBlock(centre(14, 12).x, centre(14, 12).y);
  vo->setPosition(centre(14, 12).x, centre(14, 12).y);
  step(2);
  EXPECT_TRUE(drawn(200));
}

// At the map's edge the camera stops and the watched area follows the
// screen, not the player: an object on screen far from a player standing
// at the edge is drawn, one past the screen's far side and its margin is not.
TEST_F(SceneViewTest, AtTheMapsEdgeTheWatcherFollowsTheScreen) {
  auto vo = model->getMainPlayer();
  vo->setPosition(centre(1, 12).x, centre(1, 12).y);
  vo->setBlock(centre(1, 12).x, centre(1, 12).y);
  step();
  addMonster(201, 20, 12);  // 912 px from the player, on the screen that shows 0 to 1280
  addMonster(202, 32, 12);  // beyond the screen and its margin
  step(4);
  EXPECT_TRUE(drawn(201));
  EXPECT_FALSE(drawn(202));
}

// A tap where an NPC and a monster overlap goes to the NPC; a tap on the
// main player itself is a ground tap that walks.
TEST_F(SceneViewTest, TouchRoutingNpcFirstAndTheMainPlayerCountsAsGround) {
  addMonster(101, 14, 12);
  addNpc(10101, 14, 12);
  step(4);
  ASSERT_TRUE(drawn(101));
  std::vector<int64_t> npcClicks;
  core::EventBus::instance().addEventListener(core::Event::NPCClicked, core::HandlerKey::token(this),
                                              [&](const Value& v) { npcClicks.push_back(v.asInt()); });
  const core::Point npcAt = centre(14, 12);
  EXPECT_EQ(view->hitTest(touch(core::Event::Touch_began, {npcAt.x, npcAt.y + 10}).get("x").asNumber(),
                          touch(core::Event::Touch_began, {npcAt.x, npcAt.y + 10}).get("y").asNumber()),
            model->getNpc(10101)->getAoiObjID());
  // The finger going down on the NPC only marks it; the visit starts when
  // it is lifted there, and a finger lifted elsewhere visits nothing.
  view->onTouchMap(touch(core::Event::Touch_began, {npcAt.x, npcAt.y + 10}));
  EXPECT_FALSE(me().isPathMoving());
  view->onTouchMap(touch(core::Event::Touch_ended, centre(30, 30)));
  step(10);
  EXPECT_FALSE(me().isPathMoving());
  EXPECT_TRUE(npcClicks.empty());
  view->onTouchMap(touch(core::Event::Touch_began, {npcAt.x, npcAt.y + 10}));
  EXPECT_FALSE(me().isPathMoving());
  view->onTouchMap(touch(core::Event::Touch_ended, {npcAt.x, npcAt.y + 10}));
  EXPECT_TRUE(me().isPathMoving());  // walking over to the NPC
  step(200);
  EXPECT_EQ(npcClicks, (std::vector<int64_t>{10101}));
  EXPECT_FALSE(me().getTargetID() == 101);

  // On the main player: the ground under it.
  const core::Point here = me().getPosition();
  EXPECT_EQ(view->hitTest(touch(core::Event::Touch_began, here).get("x").asNumber(),
                          touch(core::Event::Touch_began, here).get("y").asNumber()),
            0);
  core::EventBus::instance().removeEventListener(core::Event::NPCClicked, core::HandlerKey::token(this));
}

// A tap on the ground walks the player along a found path to the nearest
// open cell there, through the gap of the wall.
TEST_F(SceneViewTest, GroundTapWalksAFoundPath) {
  const core::Point goal = centre(44, 5);
  tap(goal);
  EXPECT_TRUE(me().isPathMoving());
  step(60 * 30);
  EXPECT_FALSE(me().isPathMoving());
  EXPECT_EQ(me().getPosition(), goal);
  EXPECT_EQ(me().getStatesConsts(), States::Idle);
}

// While the player walks a path, the first ground tap only warns; a second
// within five seconds holds the map so that a drag stops the walk.
TEST_F(SceneViewTest, GroundTapDuringAWalkWarnsThenCancels) {
  step(60 * 6);
  ASSERT_TRUE(view->playerMoveTo(centre(30, 12).x, centre(30, 12).y));
  view->onTouchMap(touch(core::Event::Touch_began, centre(20, 20)));
  EXPECT_EQ(tips, (std::vector<std::string>{"再次点击地面取消挂机"}));
  EXPECT_FALSE(view->holdOnMapMove());
  view->onTouchMap(touch(core::Event::Touch_began, centre(20, 20)));
  EXPECT_TRUE(view->holdOnMapMove());
  EXPECT_EQ(tips.size(), 1u);
  view->onTouchMap(touch(core::Event::Touch_moved, centre(20, 21)));
  EXPECT_FALSE(me().isPathMoving());
  // More than five seconds later the next tap during a walk warns again.
  ASSERT_TRUE(view->playerMoveTo(centre(30, 12).x, centre(30, 12).y));
  frame(60 * 6);
  view->onTouchMap(touch(core::Event::Touch_began, centre(20, 20)));
  EXPECT_EQ(tips.size(), 2u);
}

// During automatic play the first ground tap warns and a second within five
// seconds stops it; every touch on the map stops the cart's route; the
// always-on skill check runs on odd frames with the frame's time.
TEST_F(SceneViewTest, GroundTapsDuringAutomaticPlayWarnThenStopIt) {
  step(60 * 6);
  autoOn = true;
  alwaysDts.clear();
  view->onTouchMap(touch(core::Event::Touch_began, centre(20, 20)));
  EXPECT_EQ(tips, (std::vector<std::string>{"再次点击地面取消挂机"}));
  EXPECT_EQ(autoStops, 0);
  view->onTouchMap(touch(core::Event::Touch_began, centre(20, 20)));
  EXPECT_EQ(autoStops, 1);
  EXPECT_EQ(escortStops, 2);
  step(4);
  EXPECT_EQ(alwaysDts, (std::vector<double>{1.0 / 60, 1.0 / 60}));
}

// Automatic play's walks tell whether the player already stood at the goal;
// the cached command runs on request only once the player is free.
TEST_F(SceneViewTest, AutomaticPlaysWalksAndTheCommandSlot) {
  std::vector<bool> arrivals;
  const core::Point here = me().getPosition();
  EXPECT_FALSE(view->mainPlayerWalkTo(here.x, here.y, [&](bool at) { arrivals.push_back(at); }, 0));
  EXPECT_TRUE(view->mainPlayerWalkTo(centre(14, 12).x, centre(14, 12).y, [&](bool at) { arrivals.push_back(at); }, 0));
  step(60 * 3);
  EXPECT_EQ(arrivals, (std::vector<bool>{true, false}));

  ASSERT_TRUE(view->playerMoveTo(centre(30, 12).x, centre(30, 12).y));
  step();
  int ran = 0;
  me().addCommandFunc([&] { ++ran; }, 10);
  EXPECT_FALSE(view->mainPlayerDoCommand()) << "the player walks";
  EXPECT_EQ(ran, 0);
  // The idle asked for mid-step waits for the step's end, then runs the command.
  view->mainPlayerIdle();
  EXPECT_EQ(ran, 0);
  step(60);
  EXPECT_EQ(me().getStatesConsts(), States::Idle);
  EXPECT_EQ(ran, 1);
  EXPECT_FALSE(view->mainPlayerDoCommand());
}

// A touch before the player is in the scene is ignored.
TEST_F(SceneViewTest, TouchBeforeThePlayerIsInTheSceneIsIgnored) {
  game::MainPlayData::instance().isInScene = false;
  tap(centre(20, 12));
  EXPECT_FALSE(me().isPathMoving());
}

// Server moves: another actor walks (or is placed at once on a teleport) and
// its blocked cell follows; the main player is placed only by a teleport,
// which is announced; a move for an actor without a scene object changes nothing.
TEST_F(SceneViewTest, ServerMovesAndTeleports) {
  addMonster(101, 14, 12);
  step(3);
  const core::Point a = centre(15, 12), far = centre(30, 12);
  view->onServerEntityMove(101, a.x, a.y, 2, 1);
  EXPECT_EQ(model->getActor(101)->getServerPosition(), a);
  step(60);
  EXPECT_EQ(model->getActor(101)->getPosition(), a);
  view->onServerEntityMove(101, far.x, far.y, 2, scene::MoveProtocol::MOVEMODE_TELEPORT);
  EXPECT_EQ(model->getActor(101)->getPosition(), far);
  EXPECT_EQ(model->getActor(101)->getServerPosition(), far);

  std::vector<Value> teleports;
  core::EventBus::instance().addEventListener(core::Event::MainPlayerTeleport, core::HandlerKey::token(this),
                                              [&](const Value& v) { teleports.push_back(v); });
  const core::Point before = me().getPosition();
  view->onServerEntityMove(7, far.x, far.y, 2, 1);
  EXPECT_EQ(me().getPosition(), before);
  view->onServerEntityMove(7, far.x, far.y + 32, 2, scene::MoveProtocol::MOVEMODE_TELEPORT);
  EXPECT_EQ(me().getPosition(), (core::Point{far.x, far.y + 32}));
  ASSERT_EQ(teleports.size(), 1u);
  EXPECT_EQ(teleports[0].get("x").asNumber(), far.x);
  core::EventBus::instance().removeEventListener(core::Event::MainPlayerTeleport, core::HandlerKey::token(this));

  EXPECT_FALSE(view->hasActor(999));
  view->onServerEntityMove(999, a.x, a.y, 2, 1);
  view->stopActor(999, 3);
}

// Another player who fell behind catches up: three queued points walk in
// 0.075, 0.1125 and 0.225 s; a monster's point two cells away is taken at once.
TEST_F(SceneViewTest, QueuedServerStepsCatchUp) {
  addPlayer(31, 12, 12);
  addMonster(101, 12, 14);
  step(6);
  auto* p = dynamic_cast<scene::ActorSo*>(view->getActor(31));
  ASSERT_TRUE(p);
  for (int gx : {13, 14, 15}) p->onServerMove(centre(gx, 12));
  step();
  EXPECT_NEAR(p->moveControl->getSpeed(), 0.075, 1e-9);
  view->onServerEntityMove(101, centre(14, 14).x, centre(14, 14).y, 2, 1);
  step();
  step();
  EXPECT_EQ(model->getActor(101)->getPosition(), centre(14, 14));
}

// The command slot: a command given while busy waits (the newest replacing
// the older) and runs once the player is free, unless its time ran out.
TEST_F(SceneViewTest, CommandSlotRunsTheNewestWhenFree) {
  ASSERT_TRUE(view->playerMoveTo(centre(14, 12).x, centre(14, 12).y));
  step();
  std::vector<int> ran;
  me().addCommandFunc([&] { ran.push_back(1); }, 10);
  me().addCommandFunc([&] { ran.push_back(2); }, 10);
  EXPECT_TRUE(ran.empty());
  step(60 * 3);
  EXPECT_EQ(ran, (std::vector<int>{2}));

  ASSERT_TRUE(view->playerMoveTo(centre(30, 12).x, centre(30, 12).y));
  step();
  me().addCommandFunc([&] { ran.push_back(3); }, 0.1);
  step(60 * 10);
  EXPECT_EQ(ran, (std::vector<int>{2}));
}

}  // namespace

namespace {

// The view operations the scene controller calls for fights: the target
// changes are announced once each (a head view's cancel quietly), a beat-back turns the actor and moves its
// blocking cell, and actors without a scene object are left alone.
TEST_F(SceneViewTest, TargetsAndBeatBacks) {
  addMonster(101, 14, 12);
  step(3);
  std::vector<Value> changes;
  core::EventBus::instance().addEventListener(core::Event::MainPlayerTargetChange, core::HandlerKey::token(this),
                                              [&](const Value& v) { changes.push_back(v); });
  view->setMainPlayerTargetId(101);
  view->setMainPlayerTargetId(101);
  EXPECT_EQ(view->mainPlayerTargetId(), 101);
  view->cancelMainPlayerTargetId(55);
  EXPECT_EQ(view->mainPlayerTargetId(), 101);
  view->cancelMainPlayerTargetId(101);
  EXPECT_EQ(view->mainPlayerTargetId(), 0);
  ASSERT_EQ(changes.size(), 1u) << "a cancel announces nothing";
  EXPECT_EQ(changes[0].asInt(), 101);
  view->setMainPlayerTargetId(101);
  view->resetMainPlayerTargetId();
  ASSERT_EQ(changes.size(), 3u);
  EXPECT_TRUE(changes[2].isNil()) << "a reset announces the target's loss";
  core::EventBus::instance().removeEventListener(core::Event::MainPlayerTargetChange, core::HandlerKey::token(this));

  const core::Point to = centre(16, 12);
  view->beatback(101, to.x, to.y, 6);
  EXPECT_EQ(model->getActor(101)->getServerPosition(), to);
  step(30);
  EXPECT_EQ(model->getActor(101)->getPosition(), to);
  view->beatback(999, to.x, to.y, 6);
  EXPECT_FALSE(view->hasActor(999));
}

// The combat presentation finds the displayed actors through the view: by
// actor id and by area-of-interest id, drawn or not, and nothing for an
// actor without a scene object. The main player's face carries its target.
TEST_F(SceneViewTest, TheCombatPresentationFindsTheDisplayedActors) {
  addMonster(101, 14, 12);
  addMonster(102, 75, 12);  // far away: never drawn
  step(3);
  scene::CombatView& combat = *view;
  scene::SkillActor* near = combat.getActorSo(101);
  ASSERT_NE(near, nullptr);
  EXPECT_EQ(near->getId(), 101);
  EXPECT_EQ(near->getPosition(), centre(14, 12));
  EXPECT_TRUE(near->hasRo());
  EXPECT_NE(near->getRoNode(), nullptr);
  EXPECT_GT(near->getCheckRect().size.height, 0);
  EXPECT_EQ(near->getTargetID(), std::nullopt) << "only the main player has a target";
  EXPECT_EQ(combat.getActorByAoiid(model->getActor(101)->getAoiObjID()), near);
  scene::SkillActor* far = combat.getActorSo(102);
  ASSERT_NE(far, nullptr);
  EXPECT_FALSE(far->hasRo());
  EXPECT_EQ(far->getRoNode(), nullptr);
  EXPECT_EQ(combat.getActorSo(999), nullptr);
  EXPECT_EQ(combat.getActorByAoiid(123456), nullptr);

  scene::SkillActor* mine = combat.getActorSo(7);
  ASSERT_NE(mine, nullptr);
  EXPECT_EQ(mine->getTargetID(), std::nullopt);
  view->setMainPlayerTargetId(101);
  EXPECT_EQ(mine->getTargetID(), 101);
  // The presentation's attack plays the attack state toward the point.
  near->doAttack(game::SkillConsts::MAGIC_NORMALATTACK, 7, centre(10, 12));
  EXPECT_TRUE(static_cast<scene::ActorSo*>(view->getActor(101))->isAttackState());

  model->removeEntity(101);
  EXPECT_EQ(combat.getActorSo(101), nullptr) << "a removed actor is no longer found";
}

// The setting that hides monsters holds for all of them: each loses body and
// shadow when it is re-applied, keeps its name, and gets its body back when
// the setting goes off; kinds without the switch answer false.
TEST_F(SceneViewTest, TheMonsterSettingTakesBodiesAndGivesThemBack) {
  addMonster(101, 14, 12);
  addMonster(102, 15, 12);
  addPlayer(31, 12, 12);
  step(4);
  ASSERT_TRUE(view->actorBodyShown(101));
  ASSERT_TRUE(view->actorBodyShown(102));
  EXPECT_TRUE(view->setActorShow(101, scene::ActorShowPart::Body, true));
  EXPECT_FALSE(view->actorBodyShown(101));
  EXPECT_TRUE(drawn(101)) << "the drawing with its name stays";
  EXPECT_TRUE(view->actorBodyShown(102)) << "not re-applied yet";
  view->reapplyShowState(102);
  EXPECT_FALSE(view->actorBodyShown(102));
  addMonster(103, 13, 10);
  step(3);
  EXPECT_TRUE(drawn(103));
  EXPECT_FALSE(view->actorBodyShown(103)) << "a monster coming into view follows the setting";
  EXPECT_TRUE(view->setActorShow(101, scene::ActorShowPart::Body, false));
  EXPECT_TRUE(view->actorBodyShown(101));
  view->reapplyShowState(102);
  EXPECT_TRUE(view->actorBodyShown(102));
  EXPECT_TRUE(view->setActorShow(31, scene::ActorShowPart::Body, false)) << "players have switches of their own";
  EXPECT_FALSE(view->setActorShow(101, scene::ActorShowPart::Wing, true));
  EXPECT_FALSE(view->setActorShow(999, scene::ActorShowPart::Body, true));
}

// The effect view is made with the layers on the first map entry and draws
// into the effect layers under and over the actors.
// The map's blocks: a move under one cell changes nothing; at the map's right
// edge the window grows leftwards and keeps as many columns as in the middle;
// the walk-grid drawing rules thirty lines each way.
TEST_F(SceneViewTest, TheMapBlocksFollowTheCameraAndKeepTheirWidthAtTheEdge) {
  scene::MapView* map = view->mapView();
  ASSERT_NE(map, nullptr);
  auto columns = [map] {
    std::set<int> cs;
    for (int c = 1; c <= map->maxBlockX(); ++c)
      for (int r = 1; r <= map->maxBlockY(); ++r)
        if (map->hasBlock(c, r)) cs.insert(c);
    return cs;
  };
  const double y = map->height() / 2;
  map->setMapPos(map->width() / 2, y);
  const std::set<int> middle = columns();
  ASSERT_FALSE(middle.empty());
  ASSERT_LT(static_cast<int>(middle.size()), map->maxBlockX()) << "the test map is wider than the window";
  map->setMapPos(map->width() / 2 + 10, y);
  EXPECT_EQ(columns(), middle) << "a move under one cell";
  map->setMapPos(map->width(), y);
  const std::set<int> edge = columns();
  EXPECT_EQ(edge.size(), middle.size()) << "the window keeps its width at the edge";
  EXPECT_EQ(*edge.rbegin(), map->maxBlockX());

  map->drawRect(core::Point{map->width() / 2, y});
  ASSERT_NE(map->ruledLines(), nullptr);
  EXPECT_EQ(map->ruledLines()->getFigures().size(), static_cast<size_t>(2 * scene::MapView::kRuledCells));
  map->drawRect(core::Point{map->width() / 2, y});
  EXPECT_EQ(map->ruledLines()->getFigures().size(), static_cast<size_t>(2 * scene::MapView::kRuledCells))
      << "a second drawing replaces the first";
}

// Every block shows its piece of the map's snapshot at once (the shipped
// underlay stands in for a map without one): the top-left block the top-left
// rectangle, stretched back to the block's size. A tile on the device is
// loaded and shown over it; a tile reported by the downloader is loaded for
// its resident block, the package's "0" loads nothing; a block let go before
// its tile arrives leaves no picture behind.
TEST_F(SceneViewTest, BlocksShowTheirSnapshotPieceUntilTheirTileArrives) {
  scene::MapView* map = view->mapView();
  ASSERT_NE(map, nullptr);
  ASSERT_NE(map->snapshot(), nullptr);
  const double kx = map->snapshotWidth() / map->width(), ky = map->snapshotHeight() / map->height();
  const double s = map->blockScale();
  int resident = 0;
  const scene::MapBlockRo* any = nullptr;
  for (int c = 1; c <= map->maxBlockX(); ++c)
    for (int r = 1; r <= map->maxBlockY(); ++r)
      if (const scene::MapBlockRo* b = map->block(c, r)) {
        ++resident;
        any = b;
        ASSERT_NE(b->snapshotPiece(), nullptr) << c << "," << r;
        const engine::Rect& rect = b->snapshotPiece()->getTextureRect();
        EXPECT_NEAR(rect.origin.x, (c - 1) * 256 * s * kx, 0.01);
        EXPECT_NEAR(rect.origin.y, (map->maxBlockY() - r) * 256 * s * ky, 0.01);
        EXPECT_NEAR(rect.size.width * b->snapshotPiece()->getScaleX(), 256 * s, 0.01);
        EXPECT_NEAR(rect.size.height * b->snapshotPiece()->getScaleY(), 256 * s, 0.01);
        EXPECT_EQ(b->tile(), nullptr) << "the test map ships no tiles";
      }
  ASSERT_GT(resident, 0);

  // Tiles on the device, in the test's resource folder.
  auto* fu = engine::FileUtils::getInstance();
  const std::string picture = fu->getStringFromFile("ui/other/d.png");
  ASSERT_FALSE(picture.empty());
  auto writeTile = [&](const std::string& url) { ASSERT_TRUE(fu->writeStringToFile(picture, (dir_ / "res" / url).string())); };
  // Loads run when the test lets them.
  ResourceThreadPool* pool = ResourceThreadPool::getInstance();
  struct Deterministic {
    ResourceThreadPool* pool;
    bool was;
    ~Deterministic() { pool->setDeterministic(was); }
  } deterministic{pool, pool->isDeterministic()};
  pool->setDeterministic(true);
  auto loadAll = [&] {
    pool->runQueued();
    engine::Director::getInstance()->drainMainThreadQueue();
  };
  auto arrived = [&](const scene::MapBlockRo* b) {
    loadAll();
    return b->tile() != nullptr;
  };

  const std::string reported = any->getUrl();
  writeTile(reported);
  fu->purgeCachedEntries();
  map->extDownloadCallback("0");
  step(3);
  EXPECT_EQ(any->tile(), nullptr) << "the package's end loads nothing";
  map->extDownloadCallback(reported);
  EXPECT_TRUE(arrived(any)) << "a downloaded tile shows on its block";

  // A fresh view of the map loads the tiles the device has.
  for (int c = 1; c <= map->maxBlockX(); ++c)
    for (int r = 1; r <= map->maxBlockY(); ++r) writeTile(map->blockUrl(c, r));
  fu->purgeCachedEntries();
  {
    scene::MapView fresh(model->getSceneInfo(), 640, 360);
    const scene::MapBlockRo* b = nullptr;
    for (int c = 1; c <= fresh.maxBlockX() && !b; ++c)
      for (int r = 1; r <= fresh.maxBlockY() && !b; ++r) b = fresh.block(c, r);
    ASSERT_NE(b, nullptr);
    EXPECT_TRUE(arrived(b));
  }
  // Let go while its tile is still loading: the picture is not kept.
  std::string pending;
  {
    scene::MapView gone(model->getSceneInfo(), 640, 360);
    for (int c = 1; c <= gone.maxBlockX() && pending.empty(); ++c)
      for (int r = 1; r <= gone.maxBlockY() && pending.empty(); ++r)
        if (const scene::MapBlockRo* b = gone.block(c, r); b && !b->tile()) pending = b->getUrl();
  }
  ASSERT_FALSE(pending.empty()) << "tiles load in the background";
  loadAll();
  EXPECT_FALSE(core::TextureCache::getTexture(pending)) << pending;
  fu->purgeCachedEntries();
}

TEST_F(SceneViewTest, TheEffectViewComesWithTheFirstMapEntry) {
  ASSERT_NE(view->skillView(), nullptr);
  const auto [back, front] = view->skillView()->getNode();
  EXPECT_EQ(back, view->layers().back);
  EXPECT_EQ(front, view->layers().front);
  // The actors' world answers the skill list's levels.
  auto skills = core::create<game::SkillController>(game::ModuleId::Skill);
  skills->init();
  writeTable("UserMagicData", "{}");
  writeTable("MagicTypeData", "-- keys: group\n{ [100] = { { id = 100, level = 1, distance = 1 }, { id = 100, level = 2, distance = 1 } } }");
  skills->model().updateSkill(Value::table({{"role_id", 7}, {"magic_type", 100}, {"magic_level", 2}, {"magic_exp", 0}, {"magic_cd", 0}}));
  EXPECT_EQ(scene::actorWorld().skillLevel(100), 2);
  EXPECT_EQ(scene::actorWorld().skillLevel(20001), std::nullopt);
  skills->withdraw();
}

// The main player's skill use: refusals in order (not learned, walking, the
// public cooldown, the skill's cooldown, too little mana), casts on himself
// and on places at once, and everything else through the range check, which
// reaches as far as the skill's first level says (1 to 8 cells).
class SceneViewSkillTest : public SceneViewTest {
 protected:
  void SetUp() override {
    SceneViewTest::SetUp();
    writeTable("MagicTypeData", "-- keys: group\n{"
               " [100] = { { id = 100, level = 1, distance = 1, use_mp = 0 } },"
               " [20001] = { { id = 20001, level = 1, distance = 4, use_mp = 10, cd_ms = 5000 } },"
               " [20002] = { { id = 20002, level = 1, distance = 12, use_mp = 0 } },"
               " [20003] = { { id = 20003, level = 1, distance = 0, use_mp = 0, target_flag = 1 } },"
               " [20004] = { { id = 20004, level = 1, distance = 0, use_mp = 0, flag = 1 } },"
               " [20005] = { { id = 20005, level = 1, distance = 0, use_mp = 0 } },"
               " [20006] = { { id = 20006, level = 1, use_mp = 0 } },"
               " [20007] = { { id = 20007, level = 1, distance = 5, use_mp = 0, flag = 1 } },"
               " [10006] = { { id = 10006, level = 1, distance = 3, use_mp = 0, cd_ms = 5000 } },"
               " [10010] = { { id = 10010, level = 1, distance = 2, use_mp = 0 } },"
               " [10014] = { { id = 10014, level = 1, distance = 3, use_mp = 0 } },"
               " [10015] = { { id = 10015, level = 1, distance = 3, use_mp = 0, sort = 4 } },"
               " [10016] = { { id = 10016, level = 1, distance = 3, use_mp = 0, sort = 5 } },"
               " [10017] = { { id = 10017, level = 1, distance = 0, use_mp = 0, flag = 1, sort = 7 } },"
               " [1190] = { { id = 1190, level = 1, distance = 4, use_mp = 0 } },"
               "}");
    writeTable("UserMagicData", "{}");
    skills = core::create<game::SkillController>(game::ModuleId::Skill);
    skills->init();
    for (int64_t id : {100, 20001, 20002, 20003, 20004, 20005, 20006, 20007, 10006, 10010, 10014, 10015, 10016, 10017, 1190})
      skills->model().updateSkill(Value::table({{"role_id", 7}, {"magic_type", id}, {"magic_level", 1}, {"magic_exp", 0}, {"magic_cd", 0}}));
    game::MainPlayData::instance().setAttr("mp", Value(50));
    addMonster(101, 14, 12);  // four cells east
    step(3);
  }
  void TearDown() override {
    skills->withdraw();
    SceneViewTest::TearDown();
  }
  std::shared_ptr<game::SkillController> skills;
};

TEST_F(SceneViewSkillTest, RefusalsComeFirstAndLeaveThePlayerAsHeWas) {
  struct Case {
    const char* what;
    int64_t skill;
    std::function<void()> arrange;
  };
  const Case cases[] = {
      {"not learned", 30001, [] {}},
      {"walking", 20001, [this] {
         ASSERT_TRUE(view->playerMoveTo(centre(10, 5).x, centre(10, 5).y));
         step(2);
       }},
      {"public cooldown", 20001, [] { game::MainPlayData::instance().setPublicCd(1200); }},
      {"own cooldown", 20001, [this] { skills->model().getSkillVo(20001)->setCd(); }},
      {"mana", 20001, [] { game::MainPlayData::instance().setAttr("mp", Value(9)); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.arrange();
    const auto answer = view->useSkill(c.skill, 101, std::nullopt);
    EXPECT_EQ(answer, std::optional<bool>(false));
    EXPECT_FALSE(me().isAttackState());
    EXPECT_EQ(view->mainPlayerTargetId(), 0);
    // Each case alone: the next one starts free of this one's condition.
    view->stopMainPlayerMove();
    game::MainPlayData::instance().setPublicCd(0);
    skills->model().getSkillVo(20001)->_cd = 0;
    game::MainPlayData::instance().setAttr("mp", Value(50));
    step(2);
  }
  EXPECT_EQ(view->useSkill(20001, 101, std::nullopt), std::nullopt) << "accepted once nothing stands in the way";
}

TEST_F(SceneViewSkillTest, SelfAndGroundCastsStartAtOnceOthersGoThroughTheRangeCheck) {
  const core::Point here = me().getPosition(), spot = centre(12, 9);
  // A self-only skill: cast on the player where he stands.
  EXPECT_EQ(view->useSkill(20003, 101, std::nullopt), std::optional<bool>(true));
  EXPECT_TRUE(me().isAttackState());
  me().doForceIdle();
  // A ground skill with a distance of 0 is cast at the feet, whatever point is given.
  EXPECT_EQ(view->useSkill(20004, 0, spot), std::optional<bool>(true));
  EXPECT_TRUE(me().isAttackState());
  me().doForceIdle();
  EXPECT_EQ(me().getPosition(), here);
  // Reach 4: the monster four cells away is attacked from here.
  EXPECT_EQ(view->useSkill(20001, 101, std::nullopt), std::nullopt);
  EXPECT_TRUE(me().isAttackState());
  EXPECT_EQ(view->mainPlayerTargetId(), 101);
  me().doForceIdle();
  view->resetMainPlayerTargetId();
  // The normal attack reaches one cell: the player walks to the monster first.
  EXPECT_EQ(view->useSkill(game::SkillConsts::MAGIC_NORMALATTACK, 101, std::nullopt), std::nullopt);
  EXPECT_TRUE(me().isPathMoving());
  EXPECT_EQ(view->mainPlayerTargetId(), 101);
  EXPECT_EQ(me().getRushTargetId(), 101) << "the walk to it is remembered";
}

// A ground skill used with neither a target nor a ground point (a key of
// the skill bar) lands in front of the player, in every facing: he keeps his
// facing instead of turning towards the map's corner.
TEST_F(SceneViewSkillTest, AGroundSkillWithoutTargetOrPointLandsInFrontOfThePlayer) {
  namespace D = StateConsts::Directions;
  for (int dir : {D::Right, D::Up, D::RightUp, D::Down}) {
    SCOPED_TRACE(dir);
    me().setDirState(dir);
    EXPECT_EQ(view->useSkill(20007, 0, std::nullopt), std::optional<bool>(true));
    EXPECT_TRUE(me().isAttackState());
    EXPECT_EQ(me().dirState->getDir(), dir) << "the cast faces where the player looked";
    me().doForceIdle();
    game::MainPlayData::instance().setPublicCd(0);
  }
}

// The warrior's thrust goes on while its own cooldown runs; another skill
// on cooldown is refused.
TEST_F(SceneViewSkillTest, TheWarriorsThrustIsNotHeldBackByItsOwnCooldown) {
  skills->model().getSkillVo(10006)->setCd();
  skills->model().getSkillVo(20001)->setCd();
  EXPECT_EQ(view->useSkill(20001, 101, std::nullopt), std::optional<bool>(false));
  EXPECT_NE(view->useSkill(game::SkillConsts::MAGICWARRIOR_LINE, 101, std::nullopt), std::optional<bool>(false));
  EXPECT_TRUE(me().isPathMoving()) << "the thrust walks into reach";
}

// A warrior's knock-back strikes and flame-dragon strike play at once where
// he stands, his combo-sort skills do nothing here; another profession's go
// through the range check (reach 3: the monster four cells away is walked
// to). The hot-blood strike plays and the cast goes on to the range check
// (which finds the monster in its reach of 4).
TEST_F(SceneViewSkillTest, WarriorStrikesPlayWhereHeStandsOthersWalkIntoReach) {
  struct Case {
    int64_t job, skill;
    std::optional<bool> answer;
    bool attacking, walking;
  } cases[] = {
      {1, 10015, true, true, false},         {2, 10015, std::nullopt, false, true},
      {1, game::SkillConsts::MAGICWARRIOR_YANLONG, true, true, false},
      {4, game::SkillConsts::MAGICWARRIOR_YANLONG, std::nullopt, false, true},
      {1, 10016, true, false, false},        {2, 10016, std::nullopt, false, true},
      {2, game::SkillConsts::MAGIC_RXWS_SKILL, std::nullopt, true, false},
  };
  auto& data = game::MainPlayData::instance();
  const int64_t job = data.job;
  const core::Point here = me().getPosition();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.job) + " casts " + std::to_string(c.skill));
    data.job = c.job;
    EXPECT_EQ(view->useSkill(c.skill, 101, std::nullopt), c.answer);
    EXPECT_EQ(me().isAttackState(), c.attacking);
    EXPECT_EQ(me().isPathMoving(), c.walking);
    view->stopMainPlayerMove();
    me().doForceIdle();
    me().vo().setPosition(here.x, here.y);
    me().updatePos();
    view->resetMainPlayerTargetId();
    data.setPublicCd(0);
    step(2);
  }
  data.job = job;
}

// A ground sweep of distance 0 lands on the tapped point (the player turns
// to it); a plain ground skill of distance 0 lands at his feet.
TEST_F(SceneViewSkillTest, AGroundSweepLandsOnThePointNotAtTheFeet) {
  namespace D = StateConsts::Directions;
  const core::Point here = me().getPosition();
  const core::Point north = {here.x, here.y + 3 * (centre(10, 13).y - centre(10, 12).y)};
  me().setDirState(D::Right);
  EXPECT_EQ(view->useSkill(20004, 0, north), std::optional<bool>(true));
  EXPECT_EQ(me().dirState->getDir(), D::Right) << "cast at the feet";
  me().doForceIdle();
  game::MainPlayData::instance().setPublicCd(0);
  EXPECT_EQ(view->useSkill(10017, 0, north), std::optional<bool>(true));
  EXPECT_NE(me().dirState->getDir(), D::Right) << "the sweep turns to the tapped point";
}

// The range check: a skill that cannot strike its own cell steps beside a
// target that stands on it; a line skill strikes only along a row, column or
// diagonal and walks next to a target off those lines.
TEST_F(SceneViewSkillTest, OverlapAndLineSkillsWalkBeforeTheyStrike) {
  const core::Point here = me().getPosition();
  const core::GridPos cell = model->getSceneInfo()->getGridByPixel(here.x, here.y);
  addMonster(102, cell.x, cell.y);        // on the player's own cell
  addMonster(103, cell.x + 1, cell.y + 2);  // in reach, off every line
  step(3);
  struct Case {
    int skill;
    int64_t target;
    bool walking;
  } cases[] = {
      {static_cast<int>(game::SkillConsts::MAGICWARRIOR_ZHURI), 102, true},
      {20001, 102, false},
      {static_cast<int>(game::SkillConsts::MAGICWARRIOR_LINE), 103, true},
      {20001, 103, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.skill) + " on " + std::to_string(c.target));
    EXPECT_EQ(view->checkDistance(c.skill, view->getMainPlayer(), c.target), std::optional<bool>(true));
    EXPECT_EQ(me().isPathMoving(), c.walking);
    EXPECT_EQ(me().isAttackState(), !c.walking);
    view->stopMainPlayerMove();
    me().doForceIdle();
    me().vo().setPosition(here.x, here.y);
    me().updatePos();
    step(2);
  }
}

TEST_F(SceneViewSkillTest, TheReachOfASkillIsItsFirstLevelsDistanceBetweenOneAndEight) {
  struct Case {
    int skill, reach;
  };
  for (const Case c : {Case{0, 1}, Case{100, 1}, Case{20001, 4}, Case{20002, 8}, Case{20005, 1}, Case{20006, 1},
                       Case{static_cast<int>(game::SkillConsts::MAGICWARRIOR_ZHURI), 2}})
    EXPECT_EQ(SceneView::skillReach(c.skill), c.reach) << c.skill;
  // The range check answers false for a target without a scene object.
  EXPECT_EQ(view->checkDistance(20001, view->getMainPlayer(), 999), std::optional<bool>(false));
}

}  // namespace

// A monster that dies frees its cell for the living at once, and only its
// own share of it: a second monster on the cell still blocks it, also after
// the corpse is gone; a dead player gets up again when his HP comes back.
// A map where monsters, players and NPCs block their cells.
class SceneViewBlockTest : public SceneViewTest {
 protected:
  void moreTables() override {
    writeTable("MapData", "{ [1001] = { id = 1001, mapdoc = \"wide\", type = 1, is_safe = 1, flag = 7, client_flag = 0 } }");
  }
};

TEST_F(SceneViewBlockTest, TheDeadFreeTheirCellOnceAndThePlayerGetsUpWithHitPoints) {
  addMonster(101, 14, 12);
  addMonster(102, 14, 12);
  addPlayer(300, 18, 12);
  step(6);
  SceneInfoVo& info = *model->getSceneInfo();
  const int before = info.blockCount(14, 12);
  ASSERT_EQ(before, 2);
  auto* dead = dynamic_cast<scene::ActorSo*>(view->getActor(101));
  ASSERT_TRUE(dead);
  dead->doDied();  // with hit points: nothing happens
  EXPECT_EQ(info.blockCount(14, 12), 2);
  std::dynamic_pointer_cast<ActorVo>(model->getActor(101))->setHp(0);
  dead->doDied();
  EXPECT_EQ(dead->getStatesConsts(), States::Died);
  EXPECT_EQ(info.blockCount(14, 12), 1);
  dead->doDied();
  model->removeEntity(101);
  step(6);
  EXPECT_EQ(info.blockCount(14, 12), 1);

  auto* player = dynamic_cast<scene::ActorSo*>(view->getActor(300));
  ASSERT_TRUE(player);
  const int playerCell = info.blockCount(18, 12);
  std::dynamic_pointer_cast<ActorVo>(model->getActor(300))->setHp(0);
  EXPECT_EQ(player->getStatesConsts(), States::Died);
  EXPECT_EQ(info.blockCount(18, 12), playerCell - 1);
  std::dynamic_pointer_cast<ActorVo>(model->getActor(300))->setHp(50);
  EXPECT_EQ(player->getStatesConsts(), States::Idle);
}

// The quest mark a tracker entry gives an NPC: the taker (and the giver of a
// lead-in quest) shows the quest's state, the giver of an ordinary quest the
// accept mark only; a state beyond 2 takes the mark away; a quest without a
// row and an NPC it does not name leave the mark alone. A drawn NPC shows it.
TEST_F(SceneViewTest, QuestMarksOfTheNpcsFollowTheirQuestsStates) {
  writeTable("TaskData",
             "-- keys: record\n{ tasks = { [100] = { pubNpc = 10101, subNpc = 10101 }, [101] = { pubNpc = 10101, subNpc = 10102 },"
             " [500000] = { pubNpc = 10101, subNpc = 10102 } } }");
  writeTable("ClientTask", "-- keys: id\n{ }");
  struct Case {
    int64_t npc, task;
    int state;
    std::optional<int> mark;
  } cases[] = {
      {10101, 100, 0, 0},     {10101, 100, 1, 1},     {10101, 100, 2, 2},     // gives and takes it
      {10101, 101, 0, 0},     {10101, 101, 1, 4},     {10101, 101, 2, 4},     // gives it
      {10102, 101, 0, 0},     {10102, 101, 2, 2},     {10102, 101, 3, 3},     // takes it
      {10101, 500000, 1, 1},  {10103, 101, 1, std::nullopt},                   // a lead-in quest; another NPC
      {10101, 999, 0, std::nullopt},                                           // no row
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.npc) + " " + std::to_string(c.task) + " " + std::to_string(c.state));
    EXPECT_EQ(scene::NpcSo::markFor(c.npc, c.task, c.state), c.mark);
  }
  addNpc(10101, 14, 12);
  step(4);
  scene::NpcSo* npc = scene::NpcSo::find(10101);
  ASSERT_TRUE(npc && npc->getRo());
  EXPECT_EQ(npc->hasState(), false);
  npc->upadteQuestionMarkImg(2);
  EXPECT_EQ(npc->hasState(), true);
  EXPECT_EQ(npc->questMark(), 2);
  npc->upadteQuestionMarkImg(4);
  EXPECT_EQ(npc->hasState(), false);
}

// A nearby line of an NPC plays the first talk sound of its entry in the
// map's scene record; an entry without sounds stays silent.
TEST_F(SceneViewTest, AnNpcsNearbyLinePlaysItsTalkSound) {
  writeTable("scene", "-- keys: id\n{ [1001] = { id = 1001, npc_list = { [10101] = { talkaudios = { \"npc_hello\", \"npc_bye\" } } } } }");
  addNpc(10101, 14, 12);
  step(4);
  scene::NpcSo* npc = scene::NpcSo::find(10101);
  ASSERT_TRUE(npc && npc->getRo());
  EXPECT_EQ(npc->playNpcAudioEffect(), "npc_hello");
  EXPECT_TRUE(view->actorSay(model->getNpc(10101)->getId(), "你好"));
  writeTable("scene", "-- keys: id\n{ [1001] = { id = 1001, npc_list = { [10101] = { talkaudios = { } } } } }");
  ConfigManager::dropModule("config/scene");
  EXPECT_EQ(npc->playNpcAudioEffect(), "");
}

namespace {

// With a ground skill chosen on the skill bar, a touch casts it where the
// finger lands and does nothing else: no walk at the end, no object touched,
// and the choice stays on.
TEST_F(SceneViewSkillTest, AGroundSkillChosenIsCastWhereTheFingerLandsAndNothingElse) {
  auto& data = game::MainPlayData::instance();
  data.goundSkillId = 20004;
  const core::Point here = me().getPosition();
  tap(centre(12, 9));
  EXPECT_TRUE(me().isAttackState());
  EXPECT_FALSE(me().isPathMoving()) << "the touch's end walks nowhere";
  EXPECT_FALSE(view->holdOnMapMove());
  me().doForceIdle();
  tap(view->actorVo(101)->getPosition());
  EXPECT_EQ(view->mainPlayerTargetId(), 0) << "the monster under the finger is not touched";
  step(60);
  EXPECT_EQ(me().getPosition(), here);
  EXPECT_EQ(data.goundSkillId, 20004);
  data.goundSkillId = 0;
}

// A vertical drag on the ground walks to where it ends; more than 10 pixels
// up asks to mount, which a map without riding refuses with its tip; a drag
// of exactly 10 pixels leaves the mount alone.
TEST_F(SceneViewTest, AnUpwardSwipeWalksAndAsksToMountUnlessTheMapForbidsIt) {
  step(6);
  model->getSceneInfo()->noRide = true;
  const core::Point from = centre(14, 12);
  const auto swipe = [&](double dy) {
    view->onTouchMap(touch(core::Event::Touch_began, from));
    view->onTouchMap(touch(core::Event::Touch_ended, {from.x, from.y + dy}));
  };
  swipe(10);
  EXPECT_TRUE(me().isPathMoving());
  EXPECT_TRUE(tips.empty());
  step(60 * 3);
  swipe(-30);
  EXPECT_TRUE(tips.empty()) << "getting off needs no riding map";
  step(60 * 3);
  swipe(30);
  EXPECT_TRUE(me().isPathMoving()) << "the walk starts all the same";
  EXPECT_EQ(tips, (std::vector<std::string>{"当前活动禁止乘骑"}));
}

}  // namespace

// Entering a map plays the map's music (or stops the music where the map has
// none) and lets the loads go first for the map's first 8 seconds.
class SceneViewMusicTest : public SceneViewTest {
 protected:
  void moreTables() override {
    writeTable("audio", "-- keys: record\n{ ui = { }, map = { [1] = \"214\", [1001] = \"forest\" } }");
    audio = core::create<core::Audio>();
    audio->playLoginMusic();
  }
  std::shared_ptr<core::Audio> audio;
};

TEST_F(SceneViewMusicTest, AMapEntryPlaysItsMusicAndHurriesTheLoadsForEightSeconds) {
  EXPECT_EQ(audio->mapMusicId, std::optional<std::string>("forest"));
  EXPECT_TRUE(ResourceLoader::isFastMode());
  frame(7 * 60);
  EXPECT_TRUE(ResourceLoader::isFastMode());
  frame(61);
  EXPECT_FALSE(ResourceLoader::isFastMode());
}

// An account switch drops the last role's walk to another map together with
// its drawn main player, so the next role is not walked by it.
class SceneViewExitTest : public SceneViewTest {
 protected:
  void moreTables() override {
    writeTable("PortalData", "{ [1001] = { map_id = 1001, target_map_id = 1002, posx = 78, posy = 12, name = \"东门\" } }");
    SceneGraphVo::setCellCentre([this](int, int gx, int gy) { return centre(gx, gy); });
    SceneGraphVo::setExitSource(portals);
  }
  void TearDown() override {
    SceneGraphVo::setCellCentre(nullptr);
    SceneGraphVo::setExitSource(portals);
    SceneViewTest::TearDown();
  }
  static Value portals(int mapId) { return ConfigManager::getConfig("PortalData", Value(mapId)); }
};

TEST_F(SceneViewExitTest, AnAccountSwitchDropsTheWalkToAnotherMap) {
  view->playerSnapMapMoveTo(1002, 200, 200, nullptr, 0);
  ASSERT_TRUE(view->mapMover().active());
  model->reset();
  EXPECT_FALSE(view->mapMover().active());
  EXPECT_EQ(view->getMainPlayer(), nullptr);
}

// The camera places the world layer by its logical position, as the root
// scene's layer keeps it: an offset laid on the layer (a shake) moves the
// drawing by that much and survives every camera move.
class SceneViewWorldLayerTest : public SceneViewTest {
 protected:
  void moreEnv(scene::SceneView::Env& env) override {
    layer = core::create<core::Layer>("sceneLayer");
    layer->retain();
    env.worldLayer = [this] { return layer->node(); };
    env.placeWorld = [this](double x, double y) { layer->setPosition(x, y); };
  }
  void TearDown() override {
    SceneViewTest::TearDown();
    layer->release();
  }
  std::shared_ptr<core::Layer> layer;
};

TEST_F(SceneViewWorldLayerTest, TheCameraMovesTheLogicalPositionAndKeepsTheOffset) {
  auto nodeAt = [this](double x, double y) {
    const engine::Vec2 n = layer->node()->getPosition();
    EXPECT_NEAR(n.x, x, 1e-3);
    EXPECT_NEAR(n.y, y, 1e-3);
  };
  step();
  const core::Layer::Point first = layer->getPosition();
  nodeAt(first.x, first.y);  // no offset: the node stands at the logical position
  layer->setOffset(3, -2);
  model->getMainPlayer()->setPosition(centre(30, 12).x, centre(30, 12).y);
  view->updateScenePos(true);
  const core::Layer::Point moved = layer->getPosition();
  EXPECT_LT(moved.x, first.x) << "the camera followed the player east";
  EXPECT_EQ(moved.y, first.y);
  nodeAt(moved.x + 3, moved.y - 2);
  layer->setOffset(0, 0);
  nodeAt(moved.x, moved.y);
}

namespace {

// A window's copy (a skill preview) is drawn at once inside the window's
// node, takes the place of the map's object of the same value object and is
// found by id like the map's objects; a pet gets none, a second value object
// under an id already held gets none and leaves the first in place, and the
// preview's removal takes the copy away.
TEST_F(SceneViewTest, WindowCopiesAreDrawnAtOnceInTheirNodeAndFoundById) {
  engine::Node* window = engine::Node::create();
  window->retain();
  model->addPlayer(Value::table({{"role_id", 5}, {"name", ""}, {"look", 11}, {"pos_x", 0}, {"pos_y", 0}, {"isUIModel", true}}));
  model->addMonster(Value::table({{"role_id", 6}, {"monster_type", 3001}, {"pos_x", 0}, {"pos_y", 0}, {"isUIModel", true}}));
  auto playerVo = view->actorVo(5), monsterVo = view->actorVo(6);
  ASSERT_TRUE(playerVo && monsterVo);
  const size_t objects = view->objectCount(), queued = view->createController().queued();
  scene::BaseSo* player = view->addUISo(playerVo, window);
  scene::BaseSo* monster = view->addUISo(monsterVo, window);
  ASSERT_TRUE(player && monster);
  EXPECT_EQ(view->objectCount(), objects) << "the copies stand in for the map's objects of the same value objects";
  EXPECT_EQ(view->getActor(5), player);
  EXPECT_EQ(view->getActor(6), monster);
  EXPECT_NE(view->getActorSo(6), nullptr) << "the presentation finds the copy by id";
  for (scene::BaseSo* so : {player, monster}) {
    ASSERT_TRUE(so->getRo());
    EXPECT_EQ(so->getRo()->getNode()->getParent(), window);
  }
  EXPECT_TRUE(view->actorBodyShown(6)) << "drawn at once, without the queue";
  EXPECT_EQ(view->createController().queued(), queued);
  EXPECT_EQ(typeid(*monster), typeid(scene::MonsterSo)) << "a window's monster is the plain kind";
  engine::Node* again = view->addUISo(6, window);
  ASSERT_TRUE(again) << "again by id: the copy is drawn anew";
  EXPECT_EQ(again, view->getActor(6)->getRo()->getNode());
  EXPECT_EQ(again->getParent(), window);

  model->addPet(Value::table({{"role_id", 8}, {"owner_id", 7}, {"owner_name", "阿青"}, {"level", 1}, {"pos_x", 11}, {"pos_y", 12}}));
  ASSERT_TRUE(view->actorVo(8));
  EXPECT_EQ(view->addUISo(view->actorVo(8), window), nullptr) << "pets have no window copy";
  EXPECT_EQ(view->addUISo(nullptr, window), nullptr);

  auto stray = core::create<MonsterVo>(Value::table({{"role_id", 9}, {"monster_type", 3001}}));
  auto other = core::create<MonsterVo>(Value::table({{"role_id", 10}, {"monster_type", 3001}}));
  other->aoiId = stray->getAoiObjID();  // an id the grid handed out again
  scene::BaseSo* first = view->addUISo(stray, window);
  ASSERT_TRUE(first);
  EXPECT_EQ(view->addUISo(other, window), nullptr) << "another value object's id is not taken over";
  EXPECT_EQ(view->getSoByAoiid(stray->getAoiObjID()), first);
  other->aoiId = 0;

  // The preview closes: its actors leave the model and their copies go.
  model->removeEntity(5);
  model->removeEntity(6);
  EXPECT_FALSE(view->getActor(5));
  EXPECT_FALSE(view->getActor(6));
  step(2);
  EXPECT_EQ(view->pendingRemovals(), 0u);
  EXPECT_EQ(window->getChildrenCount(), 1u) << "only the stray copy is left";
  model->leaveScene();
  EXPECT_EQ(window->getChildrenCount(), 0u);
  window->release();
}

// A map effect is static: it loses its effect when the main player walks out
// of sight and gets a fresh one when he comes back; a trap keeps its effect,
// made once, all along. Both loop in the first direction on the back layer,
// and their effect is what hiding an object hides.
class SceneViewMapEffectTest : public SceneViewTest {
 protected:
  void moreTables() override {
    writeTable("SceneEffectConfig", "{ [1001] = { { effect = 30007, effect_point = { { 12, 12 } } } } }");
    writeTable("TrapTypeData", "{ [5] = { look = 30005 } }");
  }
  template <class T>
  T* only() const {
    T* found = nullptr;
    for (const auto& [aoi, vo] : model->getAllEntity())
      if (auto* so = dynamic_cast<T*>(view->getSoByAoiid(aoi)); so && typeid(*so) == typeid(T)) found = so;
    return found;
  }
  void movePlayer(int gx, int gy) {
    auto vo = model->getMainPlayer();
    vo->setPosition(centre(gx, gy).x, centre(gx, gy).y);
    vo->setBlock(centre(gx, gy).x, centre(gx, gy).y);
  }
};

TEST_F(SceneViewMapEffectTest, MapEffectsRedrawWhenTheyComeBackTrapsKeepTheirs) {
  model->addTrap(Value::table({{"role_id", 9100}, {"owner_id", 31}, {"type", 5}, {"pos_x", 13}, {"pos_y", 12}}));
  step(4);
  auto* effect = only<scene::SceneEffectSo>();
  auto* trap = only<scene::SceneTrapSo>();
  ASSERT_TRUE(effect && trap);
  ASSERT_TRUE(effect->effect() && trap->effect());
  EXPECT_TRUE(effect->isStatic() && effect->isSceneEffectType());
  EXPECT_FALSE(trap->isStatic());
  EXPECT_TRUE(trap->isThingType());
  EXPECT_EQ(effect->effect()->getEffectId(), 30007);
  EXPECT_EQ(trap->effect()->getEffectId(), 30005);
  for (scene::SceneEffectSo* so : {effect, static_cast<scene::SceneEffectSo*>(trap)}) {
    EXPECT_EQ(so->effect()->getParent(), view->layers().back);
    const auto [x, y] = so->effect()->getPosition();
    EXPECT_EQ((core::Point{x, y}), so->vo().getPosition());
  }
  scene::EffectAnimationRo* trapEffect = trap->effect();

  movePlayer(70, 12);
  step(4);
  EXPECT_EQ(effect->effect(), nullptr) << "out of sight, the map effect lets its effect go";
  EXPECT_EQ(trap->effect(), trapEffect) << "the trap keeps its effect";
  movePlayer(10, 12);
  step(4);
  ASSERT_TRUE(effect->effect()) << "back in sight, drawn again";
  EXPECT_EQ(effect->effect()->getEffectId(), 30007);
  EXPECT_EQ(trap->effect(), trapEffect);

  // Hiding every object hides the effects too; a removed trap vanishes at once.
  view->setObjectRootVisible(effect->getAoiID(), false);
  EXPECT_FALSE(effect->effect()->getNode()->isVisible());
  view->setObjectRootVisible(effect->getAoiID(), true);
  EXPECT_TRUE(effect->effect()->getNode()->isVisible());
  model->removeEntity(9100);
  ASSERT_EQ(view->pendingRemovals(), 1u);
  EXPECT_FALSE(trapEffect->getNode()->isVisible()) << "hidden from the removal on";
}

}  // namespace

namespace {

// Gathering is the main player's state only: his request enters it with the
// object as target, another actor's changes nothing and tells nobody. Facing a target turns
// an actor by the four diagonals; with no target it keeps its facing.
TEST_F(SceneViewTest, GatheringIsTheMainPlayersAndFacingATargetUsesTheDiagonals) {
  addMonster(101, 14, 14);
  step(3);
  auto* monster = dynamic_cast<scene::ActorSo*>(view->getActor(101));
  ASSERT_TRUE(monster);
  bool told = false;
  monster->doGather(7, [&] { told = true; });
  EXPECT_EQ(monster->getStatesConsts(), States::Idle);
  EXPECT_FALSE(told);
  me().doGather(101, [&] { told = true; });
  EXPECT_EQ(me().getTargetID(), 101);
  EXPECT_TRUE(told) << "no gathering record here: the requester is told at once";

  me().setDirToTarget(monster);
  EXPECT_EQ(me().dirState->getDir(), StateConsts::Directions::RightDown) << "the monster stands east and lower on the map";
  monster->setDirToTarget(&me());
  EXPECT_EQ(monster->dirState->getDir(), StateConsts::Directions::LeftUp);
  monster->setDirToTarget(nullptr);
  EXPECT_EQ(monster->dirState->getDir(), StateConsts::Directions::LeftUp);
}

}  // namespace

namespace {

// A later map entry keeps the layers and the effect view of the first and
// makes a new map view and a new watcher; the main player comes back drawn
// at once, and objects near him are drawn again through the queue.
TEST_F(SceneViewTest, ALaterMapEntryKeepsTheLayersAndMakesANewMapViewAndWatcher) {
  addMonster(101, 12, 12);
  step(3);
  ASSERT_TRUE(drawn(101));
  const scene::SceneLayers layers = view->layers();
  scene::SkillView* effects = view->skillView();
  const size_t rootChildren = view->rootNode()->getChildrenCount();
  model->leaveScene();
  EXPECT_EQ(view->mapView(), nullptr);
  EXPECT_FALSE(view->getMainPlayer());
  model->setMainPlayerData(Value::table({{"role_id", 7}, {"name", "阿青"}, {"look", 11}, {"pos_x", 10}, {"pos_y", 12}}));
  model->enterScene(1001, centre(10, 12).x, centre(10, 12).y);
  EXPECT_EQ(view->layers().object, layers.object);
  EXPECT_EQ(view->layers().front, layers.front);
  EXPECT_EQ(view->layers().back, layers.back);
  EXPECT_EQ(view->layers().drop, layers.drop);
  EXPECT_EQ(view->skillView(), effects) << "one effect view for the process";
  ASSERT_NE(view->mapView(), nullptr) << "a new map view draws the map";
  EXPECT_EQ(view->rootNode()->getChildrenCount(), rootChildren) << "no second set of layers";
  ASSERT_TRUE(view->getMainPlayer());
  EXPECT_TRUE(view->getMainPlayer()->getRo()) << "the main player is drawn at once";
  addMonster(102, 12, 12);
  step(3);
  EXPECT_TRUE(drawn(102)) << "the new watcher reports what is near";
}

}  // namespace
