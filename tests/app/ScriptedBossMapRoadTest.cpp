// The map of several bosses in the client booted as main boots it: the
// player is taken onto the map, its panel lists the bosses "(0/1)", the
// panel leads the player from boss to boss and the automatic fight kills
// each; every death turns its row "(1/1)". The map has no portal, so the exit
// stays; it leads back to the town and the player goes on with the main quest.
#include <gtest/gtest.h>

#include "app/ClientBootFixture.h"
#include "platform/qv/LayoutCheck.h"
#include "platform/qv/WidgetManager.h"
#include "qvgame/AI/AIController.h"
#include "qvgame/AI/constData/AIConst.h"
#include "qvgame/boss/view/bossMapPanels.h"
#include "qvgame/fuben/FubenController.h"
#include "qvgame/hud/HudController.h"
#include "qvgame/scene/SceneController.h"
#include "tools/gameserver/ScriptedBossMap.h"

namespace {

constexpr int64_t kTown = 101, kMap = gameserver::ScriptedBossMap::kMap;

class ScriptedBossMapRoadTest : public apptest::ClientBootFixture {
 protected:
  ScriptedBossMapRoadTest() : ClientBootFixture("xsbossacc", {0, "闯窟者", 11, 85, 1}) {}
  gameserver::ScriptedBossMap bossMap{server};

  int64_t mapOfRole() { return server.placeOf(roadRole) ? server.placeOf(roadRole)->mapId : 0; }
  int64_t curMap() {
    auto* scene = game::SceneController::instance();
    return scene ? scene->getCurSceneId() : 0;
  }
  static std::string row(game::mainXSBossPanel* p, int i) {
    qv::Widget* w = p ? p->widget("boss" + std::to_string(i)) : nullptr;
    return w && w->isVisible() ? w->getText() : std::string();
  }
};

TEST_F(ScriptedBossMapRoadTest, ThePanelLeadsFromBossToBossAndMarksEachDeath) {
  ASSERT_NO_FATAL_FAILURE(bootIntoWorld());
  server.withWorld([&](gameserver::World& w) {
    EXPECT_EQ(bossMap.lockedEnter(w, roadRole), gameserver::Refusal::None);
    for (auto& mo : w.mutableMap(static_cast<int>(kMap))->monsters) mo.hp = std::min<int64_t>(mo.hp, 150);
  });
  ASSERT_TRUE(realTime([&] { return mapOfRole() == kMap && curMap() == kMap; }, 10)) << "not on the boss map";
  auto* fb = game::fubenController::instance();
  ASSERT_TRUE(until([&] { return dynamic_cast<game::mainXSBossPanel*>(fb->currentPanel()) != nullptr; }, 10))
      << "no panel on the boss map";
  auto* panel = dynamic_cast<game::mainXSBossPanel*>(fb->currentPanel());
  ASSERT_EQ(panel->markers().size(), 3u);
  for (int i = 1; i <= 3; ++i) {
    EXPECT_NE(row(panel, i).find(panel->markers()[static_cast<size_t>(i - 1)].name + "(0/1)"), std::string::npos) << row(panel, i);
    EXPECT_EQ(row(panel, i).rfind("击杀：", 0), 0u) << row(panel, i);
  }
  EXPECT_EQ(row(panel, 4), "") << "a fourth row without a boss is hidden";
  EXPECT_EQ(panel->widget("timeTxt")->getText(), "");
  ASSERT_TRUE(panel->widget("exitBtn")->isVisible()) << "a map without a portal keeps its exit";
  for (const std::string& fault : qv::layoutFaults(*panel->ui(), qv::WidgetManager::getSingleton().getScreenSize()))
    ADD_FAILURE() << fault;

  // The panel leads the player to each boss in turn; every death marks its row.
  ASSERT_TRUE(realTime([&] {
    for (const auto& m : panel->markers())
      if (!panel->killed(m.bossId)) return false;
    return true;
  }, 90)) << "not every boss fell";
  std::vector<int64_t> standing;
  server.withWorld([&](gameserver::World& w) { standing = bossMap.lockedStanding(w); });
  EXPECT_TRUE(standing.empty()) << standing.size() << " bosses still stand";
  for (int i = 1; i <= 3; ++i) {
    EXPECT_NE(row(panel, i).find("(1/1)"), std::string::npos) << row(panel, i);
    EXPECT_NE(row(panel, i).find("#00ff00"), std::string::npos) << row(panel, i);
  }

  // The exit leads back with one request; the player goes on with the main quest.
  server.clearReceived();
  host.tapAt(panel->widget("exitBtn")->getWorldCenter());
  ASSERT_TRUE(realTime([&] { return mapOfRole() == kTown && curMap() == kTown; }, 10)) << "the way back";
  EXPECT_EQ(server.count("leave_map"), 1u);
  EXPECT_TRUE(until([&] { return fb->currentPanel() == nullptr; }, 10));
  auto* hud = game::HudController::instance();
  const std::optional<int64_t> mainTask = hud ? hud->getMainTaskId() : std::nullopt;
  const int wanted = mainTask ? game::AI_STATA_TASK : game::AI_STATA_NONE;
  EXPECT_TRUE(until([&] { return game::AIController::aiState() == wanted; }, 10))
      << "the fight did not end with the map: " << game::AIController::aiState();
  if (mainTask) {
    EXPECT_EQ(game::AIController::aiData().get("task_id").asInt(), *mainTask);
  }
}

}  // namespace
