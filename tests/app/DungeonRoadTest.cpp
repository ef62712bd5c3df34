// The dungeons in the client booted as main boots it: the dungeon NPC's
// window leads into a material dungeon, whose waves the automatic fight
// kills; the reward is claimed and the way back leads to the town; the
// cleared dungeon is then swept. The map window shows the field boss as the
// server's kill states report it.
#include <gtest/gtest.h>

#include <limits>

#include "app/ClientBootFixture.h"
#include "core/UI.h"
#include "core/base/EventBus.h"
#include "platform/qv/LayoutCheck.h"
#include "platform/qv/WidgetManager.h"
#include "qvgame/RiChangFuBen/constData/RiChangFuBenConst.h"
#include "qvgame/bag/BagController.h"
#include "qvgame/boss/bossController.h"
#include "qvgame/fuben/FubenController.h"
#include "qvgame/fuben/view/FuBenEnterView.h"
#include "qvgame/fuben/view/mainBestTreasurePanel.h"
#include "qvgame/fuben/view/mainFubenPanel.h"
#include "qvgame/hud/HudController.h"
#include "qvgame/tip/TipController.h"
#include "tools/gameserver/Bag.h"
#include "tools/gameserver/DailyTasks.h"
#include "tools/gameserver/Dungeons.h"

namespace {

using core::Value;
constexpr int64_t kDungeon = 1951, kTown = 101, kField = 102;
constexpr int64_t kShard = 4100102;  // the dungeon's reward item at a first grade
constexpr int64_t kFieldBoss = 1020301;

class DungeonRoadTest : public apptest::ClientBootFixture {
 protected:
  DungeonRoadTest() : ClientBootFixture("dungeonacc", {0, "探险者", 11, 60, 1}) {}
  gameserver::Bag bag{server};
  gameserver::DailyTasks daily{server};
  gameserver::Dungeons dungeons{server, bag};

  int64_t mapOfRole() { return server.placeOf(roadRole) ? server.placeOf(roadRole)->mapId : 0; }
  int64_t curMap() {
    auto* scene = game::SceneController::instance();
    return scene ? scene->getCurSceneId() : 0;
  }
  // The badge on the material page's tab of the dungeon window.
  bool materialBadgeLit() {
    qv::Widget* badge = host.find("RCFubenBaseView/title/red_dot");
    return badge && badge->isVisible();
  }
  qv::Widget* rowButton(int row) { return host.find("RCFubenBaseView/row" + std::to_string(row) + "/btn"); }
  // Beside the dungeon NPC, then a talk that opens its window.
  void talkToTheDungeonNpc() {
    ASSERT_TRUE(server.placeRole(roadRole, 20, 7));
    core::EventBus::instance().dispatchEvent(core::Event::NPCClicked, Value(gameserver::Dungeons::kNpc));
    ASSERT_TRUE(until([&] { return opened("RCFubenBaseView"); }, 5)) << "the NPC opened no window";
    auto* hud = game::HudController::instance();
    ASSERT_TRUE(until([&] { return !hud->model().getCurEvents().empty(); }, 5)) << "the dialogue brought no events";
  }
};

TEST_F(DungeonRoadTest, TalkEnterKillTheWavesClaimGoBackAndSweep) {
  ASSERT_NO_FATAL_FAILURE(bootIntoWorld());
  // The tracker offers the daily dungeons while one can be entered.
  auto* hudCtrl = game::HudController::instance();
  const int64_t trackerRow = game::RiChangFuBenConst::MRTASK_ID;
  EXPECT_TRUE(until([&] { return hudCtrl->getTaskById(trackerRow).has_value(); }, 5)) << "no tracker row";
  ASSERT_NO_FATAL_FAILURE(talkToTheDungeonNpc());
  ASSERT_NE(rowButton(1), nullptr);
  EXPECT_EQ(rowButton(1)->getText(), "挑 战");
  EXPECT_TRUE(until([&] { return materialBadgeLit(); }, 10)) << "the material page's badge";
  server.clearReceived();
  ASSERT_TRUE(host.click("RCFubenBaseView/row1/btn"));
  EXPECT_FALSE(opened("RCFubenBaseView")) << "the challenge closes the window";
  ASSERT_TRUE(realTime([&] { return mapOfRole() == kDungeon && curMap() == kDungeon; }, 10)) << "not in the dungeon";
  EXPECT_EQ(server.count("task_event"), 1u) << "one press, one entry request";

  // The tracking panel stands under the task panel with the dungeon's countdown.
  auto* fb = game::fubenController::instance();
  ASSERT_TRUE(until([&] { return fb->currentPanel() != nullptr; }, 5)) << "no tracking panel";
  EXPECT_TRUE(game::fubenController::isInFuben());
  auto* panel = dynamic_cast<game::mainFubenPanel*>(fb->currentPanel());
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(until([&] { return panel->timeText().rfind("剩余时间：", 0) == 0; }, 3)) << panel->timeText();

  // The automatic fight kills both waves; the reward window follows.
  auto& tips = game::TipController::instance();
  ASSERT_TRUE(realTime([&] { return tips.fbResultWindow() != nullptr && opened("TipFbResultView"); }, 90))
      << "the waves were not cleared";
  ASSERT_TRUE(panel->finished());
  auto* bagCtrl = game::BagController::instance();
  const int64_t before = bagCtrl->getItemCount(kShard);
  ASSERT_TRUE(host.click("TipFbResultView/btnRight"));
  ASSERT_TRUE(realTime([&] { return mapOfRole() == kTown && curMap() == kTown; }, 10)) << "the way back";
  EXPECT_TRUE(until([&] { return bagCtrl->getItemCount(kShard) == before + 3; }, 5)) << "the claimed reward";
  EXPECT_EQ(server.count("submit_day_task"), 1u);
  EXPECT_EQ(server.count("leave_map"), 1u);
  EXPECT_FALSE(game::fubenController::isInFuben());
  EXPECT_EQ(fb->currentPanel(), nullptr);
  EXPECT_TRUE(dungeons.cleared(roadRole, kDungeon));
  EXPECT_TRUE(until([&] { return opened("RCFubenBaseView"); }, 5)) << "back to the dungeon NPC's window";

  // Swept: the second use costs diamonds, so the sweep asks first.
  ASSERT_NO_FATAL_FAILURE(talkToTheDungeonNpc());
  ASSERT_TRUE(until([&] { return rowButton(1) && rowButton(1)->getText() == "扫 荡"; }, 5));
  const int64_t diamonds = dungeons.diamonds(roadRole);
  server.clearReceived();
  ASSERT_TRUE(host.click("RCFubenBaseView/row1/btn"));
  ASSERT_TRUE(until([&] { return opened("TipDialogView"); }, 3)) << "a paid sweep asks first";
  EXPECT_EQ(server.count("user_sd_material_fb"), 0u);
  ASSERT_TRUE(host.click("TipDialogView/btnRight"));
  ASSERT_TRUE(until([&] { return bagCtrl->getItemCount(kShard) == before + 6; }, 5)) << "the sweep's items";
  EXPECT_TRUE(until([&] { return tips.fbResultWindow() != nullptr; }, 3)) << "the sweep's reward window";
  EXPECT_EQ(dungeons.used(roadRole, kDungeon), 2);
  // The server's price of the second use is taken; the sweep's own prize holds ingots too.
  EXPECT_EQ(dungeons.diamonds(roadRole), diamonds - 20 + dungeons.rewardOf(204010, 60)[3]);
  EXPECT_TRUE(until([&] { return rowButton(1) && !rowButton(1)->isEnabled(); }, 3)) << "no entries left";
  EXPECT_TRUE(until([&] { return !hudCtrl->getTaskById(trackerRow).has_value(); }, 3))
      << "nothing left to enter: the tracker row goes";
  EXPECT_TRUE(until([&] { return !materialBadgeLit(); }, 10)) << "nothing left to enter: the badge goes out";
}

// The field boss's death and respawn reach the client's kill-state table,
// which the map window's boss marker follows.
TEST_F(DungeonRoadTest, TheMapWindowShowsTheFieldBossAsTheServerReportsIt) {
  ASSERT_NO_FATAL_FAILURE(bootIntoWorld());
  ASSERT_TRUE(until([&] { return server.count("query_battle_boss") == 1; }, 10)) << "the start-up boss query";
  ASSERT_TRUE(until([&] { return game::bossController::getCanNotKillBossById(kFieldBoss) == 0; }, 5));
  ASSERT_NO_FATAL_FAILURE(teleportToField(2003));
  // The boss falls; the server's respawn stamp is far ahead.
  server.withWorld([&](gameserver::World& w) {
    for (auto& mo : w.mutableMap(kField)->monsters)
      if (mo.monsterType == kFieldBoss) {
        mo.alive = false;
        mo.respawnAtMs = w.lastTick() + 3600 * 1000;
      }
  });
  ASSERT_TRUE(until([&] { return game::bossController::getCanNotKillBossById(kFieldBoss) > 2; }, 5));
  ASSERT_TRUE(host.click("click_expand"));
  ASSERT_TRUE(until([&] { return opened("mapBaseView"); }, 3));
  ASSERT_TRUE(until([&] { return host.find("mapbg/boss1") != nullptr; }, 3));
  EXPECT_FALSE(host.find("mapbg/boss1")->isEnabled()) << "a killed boss's marker is greyed";
  core::UI::instance().close("mapBaseView");
  // It stands again.
  server.withWorld([&](gameserver::World& w) {
    for (auto& mo : w.mutableMap(kField)->monsters)
      if (mo.monsterType == kFieldBoss) mo.respawnAtMs = w.lastTick();
  });
  ASSERT_TRUE(until([&] { return game::bossController::getCanNotKillBossById(kFieldBoss) == 0; }, 5));
  until([] { return false; }, 0.3);
  ASSERT_TRUE(host.click("click_expand"));
  ASSERT_TRUE(until([&] { return host.find("mapbg/boss1") != nullptr; }, 3));
  EXPECT_TRUE(host.find("mapbg/boss1")->isEnabled());
}

}  // namespace

namespace {

// The treasure hall: its keeper's entry window shows the hall's prizes and
// takes the keeper's offer with one press; the hall's panel tallies what
// falls, and once its task is done the reward window shows the tally; its
// button picks up and leads back to the town.
TEST_F(DungeonRoadTest, TheTreasureKeeperLeadsInThePanelTalliesTheDropsAndTheClaimLeadsBack) {
  constexpr int64_t kKeeper = gameserver::Dungeons::kTreasureNpc, kHall = 44010;
  ASSERT_NO_FATAL_FAILURE(bootIntoWorld());
  ASSERT_TRUE(server.placeRole(roadRole, 14, 5));
  core::EventBus::instance().dispatchEvent(core::Event::NPCClicked, Value(kKeeper));
  auto window = [] { return dynamic_cast<game::FuBenEnterView*>(core::UI::instance().getOpenedUI("FuBenEnterView")); };
  ASSERT_TRUE(until([&] { return window() != nullptr; }, 10)) << "the keeper opened no entry window";
  auto* hud = game::HudController::instance();
  ASSERT_TRUE(until([&] { return !hud->model().getCurEvents().empty(); }, 10)) << "the dialogue brought no events";
  EXPECT_EQ(host.find("FuBenEnterView/title")->getText(), "藏宝殿");
  EXPECT_EQ(window()->prizes(), (std::vector<int64_t>{4100102, 5190002}));
  EXPECT_TRUE(host.find("FuBenEnterView/awardList/award2")->isVisible());
  EXPECT_FALSE(host.find("FuBenEnterView/awardList/award3")->isVisible());
  EXPECT_FALSE(host.find("FuBenEnterView/buyBtn")->isVisible());
  for (const std::string& fault : qv::layoutFaults(*window()->ui(), qv::WidgetManager::getSingleton().getScreenSize()))
    ADD_FAILURE() << fault;

  server.clearReceived();
  ASSERT_TRUE(host.click("FuBenEnterView/enterBtn"));
  EXPECT_FALSE(opened("FuBenEnterView")) << "the entry closes the window";
  ASSERT_TRUE(realTime([&] { return mapOfRole() == kHall && curMap() == kHall; }, 10)) << "not in the treasure hall";
  EXPECT_EQ(server.count("task_event"), 1u) << "one press, one entry request";

  auto* fb = game::fubenController::instance();
  game::mainBestTreasurePanel* panel = nullptr;
  ASSERT_TRUE(until([&] { return (panel = dynamic_cast<game::mainBestTreasurePanel*>(fb->currentPanel())) != nullptr; }, 10))
      << "no treasure-hall panel";
  EXPECT_TRUE(until([&] { return panel->widget("s_bossName")->getText().find("击杀怪物(0/6)") != std::string::npos; }, 10))
      << panel->widget("s_bossName")->getText();
  for (const std::string& fault : qv::layoutFaults(*panel->ui(), qv::WidgetManager::getSingleton().getScreenSize()))
    ADD_FAILURE() << fault;

  // The automatic fight clears the hall; the reward window shows what fell.
  auto& tips = game::TipController::instance();
  ASSERT_TRUE(realTime([&] { return tips.fbResultWindow() != nullptr && opened("TipFbResultView"); }, 90))
      << "the hall was not cleared";
  EXPECT_TRUE(panel->finished());
  EXPECT_NE(panel->widget("s_bossName")->getText().find("击杀怪物(6/6)"), std::string::npos);
  EXPECT_EQ(tips.fbResultWindow()->entries.size(), panel->tally().size());
  server.clearReceived();
  ASSERT_TRUE(host.click("TipFbResultView/btnRight"));
  ASSERT_TRUE(realTime([&] { return mapOfRole() == kTown && curMap() == kTown; }, 10)) << "the way back";
  EXPECT_EQ(server.count("leave_map"), 1u);
  EXPECT_EQ(server.count("submit_day_task"), 0u) << "the hall's prize is what fell";
  EXPECT_EQ(dungeons.used(roadRole, kHall), 1);
}

}  // namespace

namespace {

// A dungeon's entry window from its name in the NPC's window: the entries
// left, the time limit and the grade's prizes; sweeping asks the privilege
// first and sends nothing without it; one press on enter leads in.
TEST_F(DungeonRoadTest, TheDungeonsEntryWindowShowsItsTermsAndLeadsIn) {
  ASSERT_NO_FATAL_FAILURE(bootIntoWorld());
  ASSERT_NO_FATAL_FAILURE(talkToTheDungeonNpc());
  ASSERT_TRUE(host.click("RCFubenBaseView/row1/name"));
  auto window = [] { return dynamic_cast<game::FuBenEnterView*>(core::UI::instance().getOpenedUI("FuBenEnterView")); };
  ASSERT_TRUE(until([&] { return window() != nullptr; }, 10)) << "no entry window";
  EXPECT_EQ(window()->mapId(), kDungeon);
  EXPECT_EQ(host.find("FuBenEnterView/title")->getText(), "强化石副本");
  const std::string terms = host.find("FuBenEnterView/dest")->getText();
  EXPECT_NE(terms.find("2/2"), std::string::npos) << terms;
  EXPECT_NE(terms.find("10分钟"), std::string::npos) << terms;
  EXPECT_EQ(window()->prizes().front(), kShard);
  EXPECT_EQ(host.find("FuBenEnterView/awardList/award1/num")->getText(), "3");
  for (const std::string& fault : qv::layoutFaults(*window()->ui(), qv::WidgetManager::getSingleton().getScreenSize()))
    ADD_FAILURE() << fault;

  server.clearReceived();
  ASSERT_TRUE(host.click("FuBenEnterView/btn_saodang"));
  ASSERT_TRUE(until([&] { return opened("TipDialogView"); }, 10)) << "the privilege prompt";
  auto& tips = game::TipController::instance();
  EXPECT_NE(tips.dialog(tips.topConfirm())->text.find("成为特权会员"), std::string::npos);
  EXPECT_EQ(server.count("user_sd_material_fb"), 0u);
  tips.closeConfirm(tips.topConfirm());
  ASSERT_TRUE(until([&] { return !opened("TipDialogView"); }, 10));
  ASSERT_TRUE(host.click("FuBenEnterView/enterBtn"));
  EXPECT_FALSE(opened("FuBenEnterView")) << "the entry closes the window";
  ASSERT_TRUE(realTime([&] { return mapOfRole() == kDungeon && curMap() == kDungeon; }, 10)) << "not in the dungeon";
  EXPECT_EQ(server.count("task_event"), 1u) << "one press, one entry request";
}

}  // namespace
