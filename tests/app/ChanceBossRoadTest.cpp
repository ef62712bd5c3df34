// A chance boss in the client booted as main boots it: the player is taken
// onto a chance map, its panel shows the boss, its description and the
// world's progress toward it; the progress filling brings the boss and the
// panel reads it standing; the player's automatic fight kills it, the
// progress starts again from zero, and the exit leads back to the town.
#include <gtest/gtest.h>

#include "app/ClientBootFixture.h"
#include "platform/qv/LayoutCheck.h"
#include "platform/qv/WidgetManager.h"
#include "platform/qv/Widgets.h"
#include "qvgame/AI/AIController.h"
#include "qvgame/AI/constData/AIConst.h"
#include "qvgame/boss/view/bossMapPanels.h"
#include "qvgame/fuben/FubenController.h"
#include "qvgame/scene/SceneController.h"
#include "tools/gameserver/ChanceBosses.h"

namespace {

constexpr int64_t kTown = 101, kChanceMap = 910, kBoss = 9900001;

class ChanceBossRoadTest : public apptest::ClientBootFixture {
 protected:
  ChanceBossRoadTest() : ClientBootFixture("chancebossacc", {0, "寻机者", 11, 85, 1}) {}
  gameserver::ChanceBosses chance{server};

  int64_t mapOfRole() { return server.placeOf(roadRole) ? server.placeOf(roadRole)->mapId : 0; }
  int64_t curMap() {
    auto* scene = game::SceneController::instance();
    return scene ? scene->getCurSceneId() : 0;
  }
  static std::string text(game::mainJYBossPanel* p, const char* name) {
    qv::Widget* w = p ? p->widget(name) : nullptr;
    return w ? w->getText() : std::string();
  }
  static int64_t shownValue(game::mainJYBossPanel* p) { return p && p->shown() ? p->shown()->value : -1; }
};

TEST_F(ChanceBossRoadTest, TheProgressBringsTheBossItFallsAndTheCountStartsAgain) {
  ASSERT_NO_FATAL_FAILURE(bootIntoWorld());
  int64_t need = 0;
  server.withWorld([&](gameserver::World& w) {
    need = chance.lockedNeed(kBoss);
    chance.lockedSetProgress(w, kBoss, need - 1);
  });
  ASSERT_GT(need, 1);

  // Onto the chance map: its panel shows the boss not yet come.
  server.withWorld([&](gameserver::World& w) { EXPECT_EQ(chance.lockedEnter(w, roadRole, kChanceMap), gameserver::Refusal::None); });
  ASSERT_TRUE(realTime([&] { return mapOfRole() == kChanceMap && curMap() == kChanceMap; }, 10)) << "not on the chance map";
  auto* fb = game::fubenController::instance();
  ASSERT_TRUE(until([&] { return dynamic_cast<game::mainJYBossPanel*>(fb->currentPanel()) != nullptr; }, 10))
      << "no chance-boss panel";
  auto* panel = dynamic_cast<game::mainJYBossPanel*>(fb->currentPanel());
  ASSERT_TRUE(until([&] { return shownValue(panel) == need - 1; }, 10)) << shownValue(panel);
  EXPECT_NE(text(panel, "s_bossName").find("(未刷新)"), std::string::npos) << text(panel, "s_bossName");
  EXPECT_EQ(text(panel, "progressTxt"), std::to_string(need - 1) + "/" + std::to_string(need));
  EXPECT_FALSE(text(panel, "s_dest").empty());
  EXPECT_EQ(text(panel, "mapName"), "机遇之地·炎谷");
  for (const std::string& fault : qv::layoutFaults(*panel->ui(), qv::WidgetManager::getSingleton().getScreenSize()))
    ADD_FAILURE() << fault;

  // The last of the progress comes: the boss stands and the panel says so.
  server.withWorld([&](gameserver::World& w) { chance.lockedSetProgress(w, kBoss, need); });
  ASSERT_TRUE(until([&] { return shownValue(panel) == need; }, 10));
  EXPECT_NE(text(panel, "s_bossName").find("(已刷新)"), std::string::npos) << text(panel, "s_bossName");
  EXPECT_EQ(text(panel, "progressTxt"), std::to_string(need) + "/" + std::to_string(need));
  auto* bar = dynamic_cast<qv::ProgressBar*>(panel->widget("progress"));
  ASSERT_NE(bar, nullptr);
  EXPECT_NEAR(bar->getPercent(), 100.0, 0.01);

  // The player's automatic fight kills it; the progress starts again.
  server.withWorld([&](gameserver::World& w) {
    for (auto& mo : w.mutableMap(static_cast<int>(kChanceMap))->monsters)
      if (mo.monsterType == kBoss) mo.hp = std::min<int64_t>(mo.hp, 200);
  });
  // The chance maps are fighting maps: the arrival switched automatic fighting on.
  EXPECT_EQ(game::AIController::getAIStata(), game::AI_STATA_KILLLMONSTER);
  ASSERT_TRUE(realTime([&] {
    bool standing = true;
    server.withWorld([&](gameserver::World&) { standing = chance.lockedStanding(kBoss); });
    return !standing;
  }, 60)) << "the chance boss was not killed";
  ASSERT_TRUE(until([&] { return shownValue(panel) == 0; }, 10)) << shownValue(panel);
  EXPECT_NE(text(panel, "s_bossName").find("(未刷新)"), std::string::npos);
  EXPECT_EQ(text(panel, "progressTxt"), "0/" + std::to_string(need));

  // The exit leads back to the town with one request; the panel closes.
  server.clearReceived();
  host.tapAt(panel->widget("exitBtn")->getWorldCenter());
  ASSERT_TRUE(realTime([&] { return mapOfRole() == kTown && curMap() == kTown; }, 10)) << "the way back";
  EXPECT_EQ(server.count("leave_map"), 1u);
  EXPECT_TRUE(until([&] { return fb->currentPanel() == nullptr; }, 10));
}

}  // namespace
