// The novice maps in the client booted as main boots it. The trial's guide
// in the town leads onto the novice trial, whose panel shows the task's goal
// and its boss, fights the boss down (0/1, then 1/1 with the guide's word)
// and walks the player out through the portal, after which automatic play
// follows the main quest. The siege's captain leads onto the novice siege,
// where the map's own script and the panel fight the four defenders, each
// marked as the server names it, and walk the player out once the walls are
// clear; the script stops with the map and the main quest takes over.
#include <gtest/gtest.h>

#include "app/ClientBootFixture.h"
#include "core/UI.h"
#include "core/base/EventBus.h"
#include "platform/qv/LayoutCheck.h"
#include "platform/qv/WidgetManager.h"
#include "qvgame/AI/AIController.h"
#include "qvgame/AI/constData/AIConst.h"
#include "qvgame/fuben/FubenController.h"
#include "qvgame/fuben/view/mainXSLC.h"
#include "qvgame/fuben/view/mainXSLCSC.h"
#include "qvgame/hud/HudController.h"
#include "qvgame/scene/SceneController.h"
#include "tools/gameserver/NoviceMaps.h"

namespace {

using core::Value;
using gameserver::NoviceMaps;
constexpr int64_t kTown = 101;

class NoviceMapRoadTest : public apptest::ClientBootFixture {
 protected:
  NoviceMapRoadTest() : ClientBootFixture("noviceacc", {0, "新兵", 11, 60, 1}) {}
  NoviceMaps novice{server};

  int64_t mapOfRole() { return server.placeOf(roadRole) ? server.placeOf(roadRole)->mapId : 0; }
  int64_t curMap() {
    auto* scene = game::SceneController::instance();
    return scene ? scene->getCurSceneId() : 0;
  }
  template <class Panel>
  Panel* panel() {
    auto* fb = game::fubenController::instance();
    return fb ? dynamic_cast<Panel*>(fb->currentPanel()) : nullptr;
  }
  std::string text(const std::string& path) {
    qv::Widget* w = host.find(path);
    return w ? w->getText() : std::string("<none>");
  }
  // Beside the character, its window, and the way in it offers.
  void enterFrom(int64_t npc, int x, int y, int64_t map) {
    ASSERT_TRUE(server.placeRole(roadRole, x, y));
    core::EventBus::instance().dispatchEvent(core::Event::NPCClicked, Value(npc));
    ASSERT_TRUE(until([&] { return opened("activeEnter"); }, 10)) << "the character opened no window";
    ASSERT_TRUE(until([&] { return host.find("activeEnter/enterBtn") && host.find("activeEnter/enterBtn")->isEnabled(); }, 10))
        << "the character offered nothing";
    ASSERT_TRUE(host.click("activeEnter/enterBtn"));
    ASSERT_TRUE(realTime([&] { return mapOfRole() == map && curMap() == map; }, 10)) << "not on map " << map;
  }
  // Off the map, automatic play follows the main quest (or rests without one).
  void expectTheMainQuestFollows() {
    auto* hud = game::HudController::instance();
    const std::optional<int64_t> mainTask = hud ? hud->getMainTaskId() : std::nullopt;
    const int wanted = mainTask ? game::AI_STATA_TASK : game::AI_STATA_NONE;
    EXPECT_TRUE(until([&] { return game::AIController::aiState() == wanted; }, 10))
        << "automatic play after the map: " << game::AIController::aiState();
    if (mainTask) {
      EXPECT_EQ(game::AIController::aiData().get("task_id").asInt(), *mainTask);
    }
  }
};

TEST_F(NoviceMapRoadTest, TheTrialsBossFallsAndThePanelWalksThePlayerOutToTheMainQuest) {
  ASSERT_NO_FATAL_FAILURE(bootIntoWorld());
  ASSERT_NO_FATAL_FAILURE(enterFrom(NoviceMaps::kTrialNpc, 22, 27, NoviceMaps::kTrialMap));
  ASSERT_TRUE(until([&] { return panel<game::mainXSLC>() != nullptr; }, 10)) << "the trial opened no panel";
  auto* p = panel<game::mainXSLC>();
  EXPECT_EQ(p->bossName(), "山寨头目") << "the boss is the task's first requirement";
  EXPECT_EQ(text("mainXSLC/s_dest"), "击败山寨头目，再沿路走出试炼之地");
  EXPECT_EQ(text("mainXSLC/mapName"), "新手试炼");
  EXPECT_EQ(text("mainXSLC/s_name"), "山寨头目 (0/1)");
  EXPECT_EQ(text("mainXSLC/timeTxt"), "") << "the trial's countdown is not shown";
  EXPECT_FALSE(host.find("mainXSLC/exitBtn")->isVisible()) << "the trial is left by walking out";
  for (const std::string& fault : qv::layoutFaults(*p->ui(), qv::WidgetManager::getSingleton().getScreenSize()))
    ADD_FAILURE() << "mainXSLC: " << fault;

  // The panel fights on its own: the boss falls and the goal is reached.
  ASSERT_TRUE(realTime([&] { return !novice.bossStands(); }, 90)) << "the boss was not fought down";
  ASSERT_TRUE(until([&] { return text("mainXSLC/s_name") == "山寨头目 (1/1)"; }, 10)) << text("mainXSLC/s_name");
  ASSERT_TRUE(until([&] { return opened("guide_text_tip"); }, 10)) << "the guide said nothing";
  EXPECT_NE(text("guide_text_tip/s_guideTxt").find("山寨头目已被击败"), std::string::npos) << text("guide_text_tip/s_guideTxt");
  for (const std::string& fault : qv::layoutFaults(*core::UI::instance().getOpenedUI("guide_text_tip")->ui(),
                                                   qv::WidgetManager::getSingleton().getScreenSize()))
    ADD_FAILURE() << "guide_text_tip: " << fault;

  // With nothing left the player walks through the portal, back to the town.
  ASSERT_TRUE(realTime([&] { return mapOfRole() == kTown && curMap() == kTown; }, 60)) << "the player was not walked out";
  EXPECT_EQ(server.count("leave_map"), 0u) << "the way out is the portal";
  EXPECT_TRUE(until([&] { return panel<game::mainXSLC>() == nullptr; }, 10));
  expectTheMainQuestFollows();
}

TEST_F(NoviceMapRoadTest, TheSiegeMarksEachDefenderItsServerNamesAndLeadsOutOnceTheWallsAreClear) {
  ASSERT_NO_FATAL_FAILURE(bootIntoWorld());
  ASSERT_NO_FATAL_FAILURE(enterFrom(NoviceMaps::kSiegeNpc, 26, 27, NoviceMaps::kSiegeMap));
  ASSERT_TRUE(until([&] { return panel<game::mainXSLCSC>() != nullptr; }, 10)) << "the siege opened no panel";
  auto* p = panel<game::mainXSLCSC>();
  EXPECT_TRUE(opened("FubenEnterEffect")) << "the arrival curtain";
  const char* names[] = {"东门守将", "西门守将", "南门守将", "北门守将"};
  for (int i = 1; i <= 4; ++i)
    EXPECT_EQ(text("mainXSLCSC/lab" + std::to_string(i) + "/s_name"), std::string(names[i - 1]) + " (0/1)");
  EXPECT_EQ(text("mainXSLCSC/timeTxt"), "");
  EXPECT_FALSE(host.find("mainXSLCSC/exitBtn")->isVisible());
  for (const std::string& fault : qv::layoutFaults(*p->ui(), qv::WidgetManager::getSingleton().getScreenSize()))
    ADD_FAILURE() << "mainXSLCSC: " << fault;
  auto* fb = game::fubenController::instance();
  EXPECT_EQ(fb->specialScripts().specialId(), 423);
  EXPECT_TRUE(fb->specialScripts().running()) << "the siege's own script";

  // The script fights the walls clear; each defender's fall marks its label.
  ASSERT_TRUE(realTime([&] { return novice.defendersStanding() == 0; }, 120)) << novice.defendersStanding() << " stand";
  ASSERT_TRUE(until([&] {
    for (int64_t d : game::mainXSLCSC::kDefenders)
      if (!p->marked(d)) return false;
    return true;
  }, 10)) << "not every defender was marked";
  for (int i = 1; i <= 4; ++i)
    EXPECT_EQ(text("mainXSLCSC/lab" + std::to_string(i) + "/s_name"), std::string(names[i - 1]) + " (1/1)");
  EXPECT_EQ(fb->model().value(NoviceMaps::kSiegeMap, 1), 0) << "a marked defender is forgotten";

  ASSERT_TRUE(realTime([&] { return mapOfRole() == kTown && curMap() == kTown; }, 60)) << "the player was not walked out";
  EXPECT_TRUE(until([&] { return panel<game::mainXSLCSC>() == nullptr; }, 10));
  EXPECT_FALSE(fb->specialScripts().running()) << "the script ends with the map";
  expectTheMainQuestFollows();
}

}  // namespace
