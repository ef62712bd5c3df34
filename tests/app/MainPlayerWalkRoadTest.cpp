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

namespace {

class MainPlayerWalkRoadTest : public apptest::ClientBootFixture {
 protected:
  MainPlayerWalkRoadTest() : ClientBootFixture("walkacc", {0, "行者", 11, 30, 1}) {}

  // A ground point along a row from the player whose found path has a number
  // of steps within [least, most].
  std::optional<core::Point> groundWithSteps(size_t least, size_t most) {
    const core::Point here = scene::SceneView::instance()->getMainPlayer()->getPosition();
    for (int dy : {0, 1, -1, 2, -2})
      for (int dx = 1; dx <= 14; ++dx)
        for (int sign : {1, -1}) {
          const core::Point at{here.x + sign * dx * 48.0, here.y + dy * 32.0};
          FindPathUtil::FindResult r = FindPathUtil::areaFindPath(here.x, here.y, at.x, at.y, 0);
          if (r.ok && r.path.size() >= least && r.path.size() <= most) return r.path.steps.back().point;
        }
    return std::nullopt;
  }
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
    chat = hud ? dynamic_cast<game::HudChatView*>(hud->subView("HudChatView")) : nullptr;
    auto* view = scene::SceneView::instance();
    return chat && view && view->getMainPlayer() && game::MainPlayData::instance().isInScene;
  }));
  scene::MainPlayerSo* me = scene::SceneView::instance()->getMainPlayer();
  const auto idle = [&] { return !me->isPathMoving() && me->getStatesConsts() == StateConsts::States::Idle; };

  const std::optional<core::Point> near = groundWithSteps(2, 5);
  ASSERT_TRUE(near) << "no short walk around the start";
  tapGround(*near);
  ASSERT_TRUE(until([&] { return me->isPathMoving(); })) << "the tap did not walk";
  EXPECT_FALSE(chat->hasEffect(game::HudController::kEffectAutoWalk)) << "a walk of five steps shows no mark";
  ASSERT_TRUE(until(idle, 10));

  const std::optional<core::Point> far = groundWithSteps(7, 40);
  ASSERT_TRUE(far) << "no long walk around the start";
  const size_t movesBefore = server.received("move").size();
  tapGround(*far);
  ASSERT_TRUE(until([&] { return me->isPathMoving(); })) << "the tap did not walk";
  EXPECT_TRUE(chat->hasEffect(game::HudController::kEffectAutoWalk));
  ASSERT_TRUE(until(idle, 20)) << "the walk never ended";
  EXPECT_FALSE(chat->hasEffect(game::HudController::kEffectAutoWalk)) << "the mark outlived the walk";
  // One stop, the walk's last message.
  ASSERT_TRUE(until([&] {
    const auto moves = server.received("move");
    return moves.size() > movesBefore &&
           moves.back().args.at(1).asInt() == GameConsts::MOVE_MODE::MOVEMODE_STOP;
  }, 2)) << "the walk ended without its stop";
  int stops = 0;
  const auto moves = server.received("move");
  for (size_t i = movesBefore; i < moves.size(); ++i)
    stops += moves[i].args.at(1).asInt() == GameConsts::MOVE_MODE::MOVEMODE_STOP;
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
  game::SceneController::instance()->getMainPlayerVo()->setSceneSet(4, 1);
  ASSERT_TRUE(until([&] {
    auto* view = scene::SceneView::instance();
    auto* scene = game::SceneController::instance();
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
  for (engine::Node* layer : scene::SceneView::instance()->sceneNode()->getChildren())
    if (layer->getLocalZOrder() == RenderObjectConsts::SceneZOrders::BackEffect) back = layer;
  ASSERT_NE(back, nullptr);
  const auto footprints = [&] {
    int n = 0;
    for (engine::Node* c : back->getChildren())
      if (auto* a = dynamic_cast<AnimationNode*>(c); a && a->getAnimationSet() && a->getAnimationSet()->getKey() == 79911) ++n;
    return n;
  };
  EXPECT_EQ(footprints(), 0);
  const std::optional<core::Point> near = groundWithSteps(2, 5);
  ASSERT_TRUE(near) << "no short walk around the start";
  tapGround(*near);
  ASSERT_TRUE(until([&] { return scene::SceneView::instance()->getMainPlayer()->isPathMoving(); })) << "the tap did not walk";
  ASSERT_TRUE(until([&] { return footprints() > 0; }, 5)) << "the walk left no footprint";
}

}  // namespace
