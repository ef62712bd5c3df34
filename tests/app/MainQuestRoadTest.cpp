// A new role's main line as a player finds it: the first login lists the
// first main quest in the tracker, marked "[主线]" with its target; out in
// the field, a tap on the row runs the quest (walk to the wolves, kill the one
// asked for); back in the town the row's tap walks to the trainer and the
// stand-in takes the quest in.
#include <gtest/gtest.h>

#include "app/ClientBootFixture.h"
#include "platform/qv/Widget.h"
#include "qvgame/AI/AIController.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/hud/HudController.h"
#include "qvgame/hud/view/HudTaskView.h"
#include "qvgame/scene/SceneController.h"
#include "qvgame/scene/view/SceneView.h"
#include "core/net/Network.h"
#include "tools/gameserver/Tasks.h"

namespace {

constexpr int64_t kFirstMain = 100101;
constexpr int64_t kToTown = 3;  // the field camp's teleport back to the town

class MainQuestRoadTest : public apptest::ClientBootFixture {
 protected:
  MainQuestRoadTest() : ClientBootFixture("mainquestacc", {0, "新人甲", 11, 1, 1}) {}
  // The pet's forced opening, which a new role's first login brings, is behind
  // this role: its modal window would stand over the tracker.
  void SetUp() override {
    ClientBootFixture::SetUp();
    gameserver::ModuleRecord guides = server.module(roadRole, GameConsts::MODULE_TYPE::MODULE_TYPE_GUIDE_TAG).value_or(gameserver::ModuleRecord{});
    guides.ints[300] = 1;
    server.setModule(roadRole, GameConsts::MODULE_TYPE::MODULE_TYPE_GUIDE_TAG, guides);
  }
  game::HudTaskView* tracker() {
    auto* hud = game::HudController::instance();
    return hud ? hud->getActivityParent() : nullptr;
  }
  std::string labelOf(qv::Widget* row, const char* name) {
    qv::Widget* w = row ? row->getChild(name) : nullptr;
    return w ? w->getText() : std::string();
  }
};

TEST_F(MainQuestRoadTest, ANewRolesTrackerShowsTheFirstMainQuestAndItsTapRunsItToTheHandIn) {
  ASSERT_NO_FATAL_FAILURE(bootIntoWorld());
  ASSERT_TRUE(until([&] { return tracker() && tracker()->rowText(kFirstMain); }))
      << "a new role's tracker lists no main quest";
  ASSERT_TRUE(server.tasks().held(roadRole, kFirstMain).has_value());

  qv::Widget* titleBg = tracker()->rowGraphic(kFirstMain)->getChild("title_bg");
  ASSERT_NE(titleBg, nullptr);
  EXPECT_EQ(labelOf(titleBg, "title"), "[主线]");
  const std::string goal = labelOf(tracker()->rowText(kFirstMain), "dest");
  EXPECT_NE(goal.find("野狼"), std::string::npos) << "the target is named: " << goal;
  EXPECT_EQ(goal.find("寻找"), std::string::npos) << goal;
  EXPECT_NE(labelOf(tracker()->rowText(kFirstMain), "num").find("0/1"), std::string::npos);

  // Out through the town's teleport to the field's camp.
  ASSERT_NO_FATAL_FAILURE(teleportToField(2002));
  ASSERT_TRUE(until([&] { return tracker() && tracker()->rowText(kFirstMain); }));
  const engine::Rect r = tracker()->rowText(kFirstMain)->getWorldRect();
  host.tapAt(engine::Vec2(r.getMidX(), r.getMidY()));
  EXPECT_EQ(game::AIController::getAIStata(), game::AI_STATA_TASK);
  EXPECT_TRUE(until([&] {
    auto held = server.tasks().held(roadRole, kFirstMain);
    return held && held->reached;
  }, 240)) << "the run never killed the wolf; the role stands on map " << server.placeOf(roadRole)->mapId << " at ("
             << server.placeOf(roadRole)->x << ", " << server.placeOf(roadRole)->y << "), automatic play "
             << game::AIController::getAIStata();
  // Back in the town (its teleport of the field's camp), the row's tap walks
  // to the trainer, whose main-line dialogue takes the quest in.
  auto* scene = game::SceneController::instance();
  core::Network::instance().sendMsg("teleport_event", {core::Value(int64_t{kToTown})});
  ASSERT_TRUE(until([&] {
    return scene->getCurSceneId() == 101 && scene->getMainPlayerVo() && scene::SceneView::instance() &&
           scene::SceneView::instance()->getMainPlayer();
  })) << "the town teleport never reached the town";
  ASSERT_TRUE(until([&] { return tracker() && tracker()->rowText(kFirstMain); }));
  const engine::Rect back = tracker()->rowText(kFirstMain)->getWorldRect();
  host.tapAt(engine::Vec2(back.getMidX(), back.getMidY()));
  EXPECT_TRUE(until([&] { return server.tasks().finished(roadRole).count(kFirstMain) != 0; }, 120))
      << "the quest was never handed in at the trainer; the role stands at (" << server.placeOf(roadRole)->x << ", "
      << server.placeOf(roadRole)->y << ")";
}

}  // namespace
