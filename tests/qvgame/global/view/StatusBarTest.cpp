// The status bar over a small scene: rows for an actor's statuses with their
// countdown, the rebirth cooldown first for the main player, the height of
// at most three rows, the expiry of a row and the window closing with the
// last one.
#include "qvgame/hud/view/StatusBar.h"

#include <gtest/gtest.h>

#include "app/GameMode.h"
#include "core/UI.h"
#include "platform/qv/RichText.h"
#include "platform/qv/WidgetManager.h"
#include "qvgame/ModuleDefine.h"
#include "qvgame/global/model/GameData.h"
#include "qvgame/hud/HudController.h"
#include "qvgame/scene/model/vo/PlayerVo.h"
#include "qvgame/skill/SkillController.h"
#include "qvgame/skill/constData/SkillConsts.h"
#include "support/HeadlessHost.h"
#include "tests/qvgame/scene/SceneWorldFixture.h"

namespace {

using core::Value;
using game::StatusBar;

class StatusBarTest : public SceneWorld {
 protected:
  void SetUp() override {
    SceneWorld::SetUp();
    qv::WidgetManager::getSingleton().addSearchPath(CLIENT_RES_DIR);
    // The shipped tables, with the statuses, the rebirth skill and the map replaced.
    std::filesystem::copy(std::filesystem::path(CLIENT_RES_DIR) / "config", dir_,
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    writeTable("StatusData",
               "{ [1] = { id = 1, icon = \"s1.png\", name = \"中毒\", desc = \"d1\" },"
               "  [2] = { id = 2, icon = \"s2.png\", name = \"麻痹\", desc = \"d2\" },"
               "  [3] = { id = 3, icon = \"s3.png\", name = \"护盾\", desc = \"d3\" },"
               "  [4] = { id = 4, icon = \"s4.png\", name = \"金刚\", desc = \"d4\" },"
               "  [5] = { id = 5, name = \"无图\" },"
               "  [99999999999] = { id = 99999999999, icon = \"reborn.png\", name = \"重生冷却\", desc = \"d\" } }");
    writeTable("MagicTypeData", "{ [53001] = { name = \"重生\", cd_ms = 0 } }");
    writeTable("MapData", "{ [1002] = { id = 1002, mapdoc = \"field\", type = 2, is_safe = 0, flag = 0 } }");
    drawMap("field", {"........", "........"});
    game = core::create<GameMode>();
    game->init();
    game->initController(game::ModuleId::Skill);
    auto& player = game::MainPlayData::instance();
    player.playerId = 7;
    player.mapId = 1002;
    model->setMainPlayerData(Value::table({{"role_id", 7}, {"name", "我"}, {"look", 11}, {"pos_x", 1}, {"pos_y", 1}}));
    model->enterScene(1002, 0, 0);
    model->addPlayer(Value::table({{"role_id", 21}, {"name", "他"}, {"look", 22}, {"pos_x", 3}, {"pos_y", 1}}));
    frame(3);
    now = game::GameData::instance().getServerMillisecond();
  }
  void status(int64_t actor, int id, int64_t leftMs) {
    model->status_info(Value::table({{"role_id", actor}, {"status_id", id}, {"owner_id", 21}, {"timeout", now + leftMs - 50}}));
  }
  StatusBar* open(int64_t actor) {
    core::UI::instance().open("StatusBar");
    auto* bar = dynamic_cast<StatusBar*>(core::UI::instance().getOpenedUI("StatusBar"));
    if (bar) bar->setRoleID(actor);
    return bar;
  }
  bool isOpen() { return core::UI::instance().isOpened("StatusBar"); }
  // Seconds of the scheduler (and of the server clock), in frames.
  void pass(double seconds) {
    for (double t = 0; t < seconds - 1e-9; t += 0.1) core::TimerManager::instance().update(0.1);
  }
  testhost::HeadlessHost host;
  std::shared_ptr<GameMode> game;
  int64_t now = 0;
};

TEST_F(StatusBarTest, TheRebirthCooldownComesFirstForTheMainPlayerAndItsEndClosesTheWindow) {
  game::SkillController::instance()->model().updateSkill(
      Value::table({{"role_id", 7}, {"magic_type", game::SkillConsts::MAGIC_REBORN}, {"magic_level", 1}, {"magic_cd", now + 2500}}));
  StatusBar* bar = open(7);
  ASSERT_NE(bar, nullptr);
  ASSERT_EQ(bar->rows().size(), 1u);
  EXPECT_EQ(bar->rows().begin()->first, StatusBar::kRebirthStatusId);
  EXPECT_EQ(bar->timeText(StatusBar::kRebirthStatusId), "00:00:02");
  pass(1.1);  // the 1 s countdown ticked once
  EXPECT_EQ(bar->timeText(StatusBar::kRebirthStatusId), "00:00:01");
  pass(1.1);
  EXPECT_EQ(bar->timeText(StatusBar::kRebirthStatusId), "00:00:00");
  EXPECT_TRUE(isOpen());
  pass(1.1);
  EXPECT_FALSE(isOpen()) << "the cooldown ended and nothing else is listed";
}

// The rows stand in the order they came: the rebirth cooldown above the main
// player's other statuses, whatever their ids.
TEST_F(StatusBarTest, TheRebirthCooldownRowStandsAboveTheOtherStatuses) {
  status(7, 2, 60000);
  game::SkillController::instance()->model().updateSkill(
      Value::table({{"role_id", 7}, {"magic_type", game::SkillConsts::MAGIC_REBORN}, {"magic_level", 1}, {"magic_cd", now + 5000}}));
  StatusBar* bar = open(7);
  ASSERT_NE(bar, nullptr);
  ASSERT_EQ(bar->rows().size(), 2u);
  EXPECT_GT(bar->rows().at(StatusBar::kRebirthStatusId)->getPositionY(), bar->rows().at(2)->getPositionY());
  status(7, 1, 60000);
  ASSERT_EQ(bar->rows().size(), 3u);
  EXPECT_GT(bar->rows().at(2)->getPositionY(), bar->rows().at(1)->getPositionY()) << "a later status below";
}

TEST_F(StatusBarTest, RowsOfTheShownActorOnlyAtMostThreeHighAndAStatusWithoutIconIsLeftOut) {
  status(21, 1, 3725000);
  StatusBar* bar = open(21);
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->timeText(1), "01:02:05");
  status(7, 2, 60000);  // another actor
  status(21, 1, 60000);  // an id already shown
  EXPECT_EQ(bar->rows().size(), 1u);
  status(21, 5, 60000);
  EXPECT_EQ(bar->rows().size(), 1u) << "no icon in the table";
  status(21, 2, 60000);
  status(21, 3, 4000);
  status(21, 4, 60000);
  ASSERT_EQ(bar->rows().size(), 4u);
  const float rowH = bar->widget("baseItem")->getHeight();
  EXPECT_FLOAT_EQ(bar->widget("bg")->getHeight(), 3 * rowH + 16);
  EXPECT_FLOAT_EQ(bar->widget("statusList")->getHeight(), 3 * rowH);
  // The status of 4 s runs out: its row goes, three stay.
  pass(5);
  model->getPlayer(21)->update(0.25);
  EXPECT_EQ(bar->rows().count(3), 0u);
  EXPECT_EQ(bar->rows().size(), 3u);
  EXPECT_FLOAT_EQ(bar->widget("bg")->getHeight(), 3 * rowH + 16);
}

// A feature's own description of a status (the guild halo's explanation at
// the guild's level, rich text) stands in place of the table's, drawn as
// rich text; the other statuses keep the table's.
TEST_F(StatusBarTest, AStatusAFeatureDescribesShowsThatDescriptionAsRichText) {
  const std::string halo = "攻击提升<font color=\"#00ff00\">2%</font>";
  auto& own = game::HudController::services().statusText;
  own = [&](int64_t id) -> std::optional<std::string> { return id == 2 ? std::optional<std::string>(halo) : std::nullopt; };
  status(21, 1, 60000);
  status(21, 2, 60000);
  StatusBar* bar = open(21);
  ASSERT_NE(bar, nullptr);
  ASSERT_EQ(bar->rows().size(), 2u);
  auto* desc = dynamic_cast<qv::RichText*>(bar->rows().at(2)->getChild("descTxt"));
  ASSERT_NE(desc, nullptr) << "the description is not drawn as rich text";
  EXPECT_EQ(desc->getText(), halo);
  EXPECT_EQ(bar->rows().at(1)->getChild("descTxt")->getText(), "d1");
  own = nullptr;
}

}  // namespace
