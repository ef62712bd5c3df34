// The special rings' controller: the login message sets all seven rings, an
// upgrade's answer only its own, and a relogin returns every ring to 0 and
// forgets the badge results while the model stays in place.
#include <gtest/gtest.h>

#include "app/GameMode.h"
#include "core/managers/ModelManager.h"
#include "platform/qv/WidgetManager.h"
#include "qvgame/ModuleDefine.h"
#include "qvgame/tejie/TeJieController.h"
#include "support/HeadlessHost.h"

namespace {

class TeJieControllerTest : public testhost::HeadlessTest {
 protected:
  void SetUp() override {
    qv::WidgetManager::getSingleton().addSearchPath(CLIENT_RES_DIR);
    game = core::create<GameMode>();
    game->init();
    game->initController(game::ModuleId::TeJie);
    ctrl = game::TeJieController::instance();
  }
  std::shared_ptr<GameMode> game;
  game::TeJieController* ctrl = nullptr;
};

TEST_F(TeJieControllerTest, MessagesSetTheirRingsAndAReloginClearsThemAll) {
  ASSERT_NE(ctrl, nullptr);
  ASSERT_NE(ctrl->model(), nullptr);
  EXPECT_EQ(ctrl->getTeJieData().size(), 7u);
  ctrl->storeRings({1, 2, 3, 4, 5, 6, 7}, {5, 0, 100, 1, 2, 3, 10}, 0);
  EXPECT_EQ(ctrl->levelOf(3), 100);
  EXPECT_TRUE(ctrl->checkIsActive(1));
  EXPECT_FALSE(ctrl->checkIsActive(2));
  ctrl->storeRings({2}, {1}, 1);
  EXPECT_EQ(ctrl->levelOf(2), 1);
  EXPECT_EQ(ctrl->levelOf(1), 5) << "rings outside the message keep their levels";
  EXPECT_FALSE(ctrl->checkRed(3)) << "at the cap";
  EXPECT_FALSE(ctrl->checkRed(7));
  EXPECT_EQ(ctrl->getRedItem(), 1) << "no badge lit";

  game::ModuleDefine::instance().leaveScene();
  core::ModelManager::instance().leaveScene();
  ASSERT_NE(ctrl->model(), nullptr) << "a relogin keeps the model";
  for (const auto& [ring, level] : ctrl->getTeJieData()) EXPECT_EQ(level, 0) << ring;
  EXPECT_EQ(ctrl->getTeJieData().size(), 7u);
}

}  // namespace
