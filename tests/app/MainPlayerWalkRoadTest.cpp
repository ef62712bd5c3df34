// The main player's walks in the client booted as main boots it, against the
// stand-in game server: a tap on the ground far away shows the main screen's
// auto-walk mark until the walk's stop goes out; a short walk shows none. A
// player whose display set carries a dragon seal leaves its footprint.
#include <gtest/gtest.h>

#include "app/ClientBootFixture.h"
#include "platform/native/AnimationNode.h"
#include "platform/native/SceneNode.h"
#include "qvgame/scene/model/consts/RenderObjectConsts.h"
#include "qvgame/scene/model/vo/MainPlayerVo.h"
#include "qvgame/scene/SceneController.h"
#include "core/utils/FindPathUtil.h"
#include "qvgame/hud/HudController.h"
#include "qvgame/hud/view/HudChatView.h"
#include "qvgame/scene/model/consts/StateConsts.h"
#include "qvgame/scene/scene_objects/MainPlayerSo.h"
#include "qvgame/scene/view/SceneView.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/scene/model/SceneModel.h"
#include "qvgame/scene/model/vo/SceneInfoVo.h"
#include "qvgame/skill/SkillController.h"
#include "qvgame/skill/constData/SkillConsts.h"
#include "tools/gameserver/World.h"

namespace {

// Both helpers read the main player through SceneView without a null check, so a test calls them
// after bootIntoWorld and a wait that has seen the player.
class MainPlayerWalkRoadTest : public apptest::ClientBootFixture {
 protected:
  MainPlayerWalkRoadTest() : ClientBootFixture("walkacc", {0, "行者", 11, 30, 1}) {}

  // A ground point along a row from the player whose found path has a number
  // of steps within [least, most].
  std::optional<core::Point> groundWithSteps(size_t least, size_t most) {
    // The search starts from where the player stands now, so the same limits can give another
    // point after each walk.
    const core::Point here = scene::SceneView::instance()->getMainPlayer()->getPosition();
    for (int dy : {0, 1, -1, 2, -2})
      for (int dx = 1; dx <= 14; ++dx)
        for (int sign : {1, -1}) {
          // Probes go out in offsets of 48 by 32, the player's own row first, near before far and
          // right before left. From (480, 320), dx 2, sign -1 and dy 1 probe (384, 352).
          const core::Point at{here.x + sign * dx * 48.0, here.y + dy * 32.0};
          FindPathUtil::FindResult r = FindPathUtil::areaFindPath(here.x, here.y, at.x, at.y, 0);
          // The result is the path's own last step, not the probed point. Keep least at 1 or more,
          // because back() needs a step to read.
          if (r.ok && r.path.size() >= least && r.path.size() <= most) return r.path.steps.back().point;
        }
    return std::nullopt;
  }
  // Takes a point in the object layer's coordinates, as getPosition and the path steps give it,
  // and converts it to world space for the host's tap.
  void tapGround(core::Point at) {
    auto* layer = scene::SceneView::instance()->sceneObjectLayer();
    host.tapAt(layer->convertToWorldSpace(engine::Vec2(static_cast<float>(at.x), static_cast<float>(at.y))));
  }
};

TEST_F(MainPlayerWalkRoadTest, ALongTappedWalkShowsTheAutoWalkMarkUntilItsStop) {
  ASSERT_NO_FATAL_FAILURE(bootIntoWorld());
  game::HudChatView* chat = nullptr;
  ASSERT_TRUE(until([&] {
    auto* hud = game::HudController::instance();
    // The cast gives null while the view is absent or of another type, which keeps the wait going;
    // once it ends, chat is set for the checks below.
    chat = hud ? dynamic_cast<game::HudChatView*>(hud->subView("HudChatView")) : nullptr;
    auto* view = scene::SceneView::instance();
    return chat && view && view->getMainPlayer() && game::MainPlayData::instance().isInScene;
  }));
  scene::MainPlayerSo* me = scene::SceneView::instance()->getMainPlayer();
  // Both conditions are needed: the path has to be finished and the player's state has to be back
  // to Idle.
  const auto idle = [&] { return !me->isPathMoving() && me->getStatesConsts() == StateConsts::States::Idle; };

  // Two to five steps stay below the mark's limit and the later seven to forty lie above it; a
  // path of six is not tried here.
  const std::optional<core::Point> near = groundWithSteps(2, 5);
  ASSERT_TRUE(near) << "no short walk around the start";
  tapGround(*near);
  ASSERT_TRUE(until([&] { return me->isPathMoving(); })) << "the tap did not walk";
  EXPECT_FALSE(chat->hasEffect(game::HudController::kEffectAutoWalk)) << "a walk of five steps shows no mark";
  ASSERT_TRUE(until(idle, 10));

  // Searched after the short walk has ended, since the path is measured from the player's new
  // place.
  const std::optional<core::Point> far = groundWithSteps(7, 40);
  ASSERT_TRUE(far) << "no long walk around the start";
  // Taken before the tap, so the short walk's own messages, its stop included, stay out of the
  // count below.
  const size_t movesBefore = server.received("move").size();
  tapGround(*far);
  ASSERT_TRUE(until([&] { return me->isPathMoving(); })) << "the tap did not walk";
  EXPECT_TRUE(chat->hasEffect(game::HudController::kEffectAutoWalk));
  ASSERT_TRUE(until(idle, 20)) << "the walk never ended";
  // Read at once, without another wait: the mark has to be gone by the time the player is idle.
  // The stop message gets its own wait below.
  EXPECT_FALSE(chat->hasEffect(game::HudController::kEffectAutoWalk)) << "the mark outlived the walk";
  // One stop, the walk's last message.
  ASSERT_TRUE(until([&] {
    const auto moves = server.received("move");
    // The size check comes first, so back() never reads an empty list or takes the short walk's
    // stop for this one.
    return moves.size() > movesBefore &&
           moves.back().args.at(1).asInt() == GameConsts::MOVE_MODE::MOVEMODE_STOP;
  }, 2)) << "the walk ended without its stop";
  int stops = 0;
  const auto moves = server.received("move");
  // Each comparison adds 1 or 0. With 6 messages before the tap and 10 now, entries 6 to 9 are
  // counted.
  for (size_t i = movesBefore; i < moves.size(); ++i)
    stops += moves[i].args.at(1).asInt() == GameConsts::MOVE_MODE::MOVEMODE_STOP;
  // The last message is already known to be a stop, so a total of one also means none went out in
  // the middle of the walk.
  EXPECT_EQ(stops, 1);
}

TEST_F(MainPlayerWalkRoadTest, ASealInTheDisplaySetLeavesItsFootprintsOnTheWalk) {
  // The display settings' footprint page puts seal kind 1 into the footprint
  // key of the display set (the page's tick), whose footprint is effect
  // 79911 of the shipped tables; the server keeps it.
  ASSERT_NO_FATAL_FAILURE(bootIntoWorld());
  ASSERT_TRUE(until([&] {
    auto* scene = game::SceneController::instance();
    return scene && scene->getMainPlayerVo() && game::MainPlayData::instance().isInScene;
  }));
  // Key 4 with value 1 is followed to two places before the walk: zujiId on the player's vo, then
  // the same key in the server's record.
  game::SceneController::instance()->getMainPlayerVo()->setSceneSet(4, 1);
  ASSERT_TRUE(until([&] {
    auto* view = scene::SceneView::instance();
    auto* scene = game::SceneController::instance();
    // The vo is fetched anew on each poll, with null checks, instead of being held across the
    // wait.
    auto vo = scene ? scene->getMainPlayerVo() : nullptr;
    auto* hud = game::HudController::instance();
    return hud && hud->subView("HudChatView") && view && view->getMainPlayer() &&
           game::MainPlayData::instance().isInScene && vo && vo->details().zujiId == 1;
  })) << "the display set's seal did not reach the main player";
  ASSERT_TRUE(until([&] {
    auto rec = server.module(roadRole, GameConsts::MODULE_TYPE::MODULE_TYPE_SCENESET);
    return rec && rec->ints.count(4) && rec->ints.at(4) == 1;
  })) << "the server did not keep the seal";
  engine::Node* back = nullptr;
  // The layer is found by its z-order among the scene node's children; back stays null if none has
  // it, and the assert then ends the test.
  for (engine::Node* layer : scene::SceneView::instance()->sceneNode()->getChildren())
    if (layer->getLocalZOrder() == RenderObjectConsts::SceneZOrders::BackEffect) back = layer;
  ASSERT_NE(back, nullptr);
  const auto footprints = [&] {
    int n = 0;
    // Other node types and animation nodes without a set are skipped, so n counts just the nodes
    // whose set has this key.
    for (engine::Node* c : back->getChildren())
      if (auto* a = dynamic_cast<AnimationNode*>(c); a && a->getAnimationSet() && a->getAnimationSet()->getKey() == 79911) ++n;
    return n;
  };
  // A zero count before the tap ties the footprints found later to the walk.
  EXPECT_EQ(footprints(), 0);
  const std::optional<core::Point> near = groundWithSteps(2, 5);
  ASSERT_TRUE(near) << "no short walk around the start";
  tapGround(*near);
  ASSERT_TRUE(until([&] { return scene::SceneView::instance()->getMainPlayer()->isPathMoving(); })) << "the tap did not walk";
  ASSERT_TRUE(until([&] { return footprints() > 0; }, 5)) << "the walk left no footprint";
}

}  // namespace

namespace {

// The warrior's charge and leap: the cast goes out at once and holds the
// player where he stands; the server's message names the cell, and the
// player flies there and stands again. The stand-in carries him along his
// facing and agrees cell for cell.
TEST_F(MainPlayerWalkRoadTest, TheChargeAndTheLeapWaitForTheServersCellAndFlyThere) {
  namespace SC = game::SkillConsts;
  namespace States = StateConsts::States;
  ASSERT_NO_FATAL_FAILURE(bootIntoWorld());
  ASSERT_TRUE(until([&] {
    auto* view = scene::SceneView::instance();
    auto* sc = game::SkillController::instance();
    return view && view->getMainPlayer() && game::MainPlayData::instance().isInScene && sc &&
           sc->model().getSkillVo(SC::MAGICWARRIOR_RUSH) && sc->model().getSkillVo(SC::MAGICWARRIOR_JUMP);
  })) << "the warrior did not learn the charge and the leap";
  scene::SceneView* view = scene::SceneView::instance();
  scene::MainPlayerSo* me = view->getMainPlayer();
  // Copies the role's cell out of the server's world inside the callback; (-1, -1) means the role
  // was not found there.
  const auto serverCell = [&] {
    std::pair<int, int> c{-1, -1};
    server.withWorld([&](gameserver::World& w) {
      if (const auto* p = w.playerByRole(roadRole)) c = {p->cell.x, p->cell.y};
    });
    return c;
  };
  // Turns a server cell into scene pixels, so it can be compared with the player's position.
  const auto pixelOf = [&](std::pair<int, int> c) {
    return game::SceneController::instance()->model()->getSceneInfo()->getPixelByGrid(c.first, c.second);
  };
  struct Case {
    int64_t skill;
    int state;
    const char* message;
  };
  // The cases run in order on one player, so the leap starts from where the charge ended.
  for (const Case& c : {Case{SC::MAGICWARRIOR_RUSH, States::Rush, "rush"}, Case{SC::MAGICWARRIOR_JUMP, States::Jump, "jump"}}) {
    SCOPED_TRACE(c.message);
    // The shared cooldown left by the charge has to run out, and the player has to stand still,
    // before the next cast and its snapshots.
    ASSERT_TRUE(until([&] {
      return !game::MainPlayData::instance().isPublicCd() && me->getStatesConsts() == States::Idle && !me->isMoveState();
    }, 5));
    const core::Point from = me->getPosition();
    const auto before = serverCell();
    const size_t casts = server.received("magic_attack").size();
    // An empty optional fails here just as false does; the steps below need a cast that was
    // accepted.
    ASSERT_EQ(view->useSkill(c.skill, 0, std::nullopt), std::optional<bool>(true));
    // No wait stands between the cast and these two checks, so they see the player as useSkill
    // left him.
    EXPECT_EQ(me->getStatesConsts(), c.state) << "the cast holds the player";
    EXPECT_TRUE(me->getPosition() == from) << "nothing moves before the server answers";
    ASSERT_TRUE(until([&] { return server.received("magic_attack").size() > casts; }));
    EXPECT_EQ(server.received("magic_attack").back().args.at(3).asInt(), c.skill);
    ASSERT_TRUE(until([&] { return me->getStatesConsts() == States::Idle && !me->isMoveState(); }, 3))
        << "the player never stood again";
    EXPECT_NE(serverCell(), before) << "the stand-in did not carry the player";
    const core::Point end = pixelOf(serverCell());
    // Each axis may differ by one pixel: for an end.x of 720, 719 to 721 pass.
    EXPECT_NEAR(me->getPosition().x, end.x, 1);
    EXPECT_NEAR(me->getPosition().y, end.y, 1);
  }
}

}  // namespace
