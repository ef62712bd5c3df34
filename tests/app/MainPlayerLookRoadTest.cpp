// The main player's look in the world, in the client booted as main boots it
// against the stand-in game server: the scene draws the own character by the
// scene display set, as it draws every player; the character screens' own
// settings hide parts only in those screens.
#include <gtest/gtest.h>

#include "app/ClientBootFixture.h"
#include "platform/engine/FileUtils.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/scene/SceneController.h"
#include "qvgame/scene/components/RenderObjectsComponent.h"
#include "qvgame/scene/components/render_objects/base/SplitModelAnimationRo.h"
#include "qvgame/scene/model/consts/RenderObjectConsts.h"
#include "qvgame/scene/model/vo/MainPlayerVo.h"
#include "qvgame/scene/scene_objects/MainPlayerSo.h"
#include "qvgame/scene/view/SceneView.h"

namespace {

namespace Parts = RenderObjectConsts::Parts;

class MainPlayerLookRoadTest : public apptest::ClientBootFixture {
 protected:
  MainPlayerLookRoadTest() : ClientBootFixture("lookacc", {0, "照镜", 11, 30, 1}) {}

  apptest::GeneratedArtFirst art_;  // the figures load their parts

  long long wingShown() {
    auto* view = scene::SceneView::instance();
    scene::MainPlayerSo* me = view ? view->getMainPlayer() : nullptr;
    if (!me || !me->getRo()) return -1;
    auto* ro = me->getRo()->getPartsAs<scene::SplitModelAnimationRo>(Parts::WingLeft);
    return ro ? ro->getRealConfigId() : 0;
  }
};

TEST_F(MainPlayerLookRoadTest, TheSceneDrawsTheOwnWingByTheSceneDisplaySetNotByTheCharacterScreens) {
  ASSERT_NO_FATAL_FAILURE(bootIntoWorld());
  ASSERT_TRUE(until([&] {
    auto* scene = game::SceneController::instance();
    auto* view = scene::SceneView::instance();
    return scene && scene->getMainPlayerVo() && view && view->getMainPlayer() && view->getMainPlayer()->getRo() &&
           game::MainPlayData::instance().isInScene;
  }));
  auto vo = game::SceneController::instance()->getMainPlayerVo();
  // The character screens hide the wing (their own settings record, key 3).
  game::MainPlayData::instance().setLocalModuleInfo(GameConsts::MODULE_TYPE::MODULE_TYPE_PLAYER_SET, 3,
                                                    core::Value(int64_t{1}));
  vo->setWing(30001);
  EXPECT_EQ(vo->getViewWingModelId(), 0) << "the character screens do not hide the wing";
  EXPECT_TRUE(until([&] { return wingShown() == 30001; }))
      << "the world hid the own wing by the character screens' setting (shown: " << wingShown() << ")";
  // The scene display set's wing switch hides it in the world.
  vo->setSceneSet(3, 1);
  EXPECT_TRUE(until([&] { return wingShown() == 0; })) << "the scene display set did not hide the own wing";
  ASSERT_TRUE(until([&] {
    auto rec = server.module(roadRole, GameConsts::MODULE_TYPE::MODULE_TYPE_SCENESET);
    return rec && rec->ints.count(3) && rec->ints.at(3) == 1;
  })) << "the server did not keep the wing switch";
}

}  // namespace
