// The dungeons in the client booted as main boots it: the dungeon NPC's
// window leads into a material dungeon, whose waves the automatic fight
// kills; the reward is claimed and the way back leads to the town; the
// cleared dungeon is then swept. The map window shows the field boss as the
// server's kill states report it.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

#include "app/ClientBootFixture.h"
#include "core/UI.h"
#include "core/base/EventBus.h"
#include "platform/qv/LayoutCheck.h"
#include "platform/qv/WidgetManager.h"
#include "qvgame/RiChangFuBen/constData/RiChangFuBenConst.h"
#include "qvgame/RiChangFuBen/view/MaterialFuben.h"
#include "qvgame/RiChangFuBen/view/RCFubenBaseView.h"
#include "qvgame/bag/BagController.h"
#include "qvgame/boss/bossController.h"
#include "qvgame/fuben/FubenController.h"
#include "qvgame/fuben/view/FuBenEnterView.h"
#include "qvgame/fuben/view/RiChangFuBenView.h"
#include "qvgame/fuben/view/mainBestTreasurePanel.h"
#include "qvgame/fuben/view/mainFubenPanel.h"
#include "qvgame/global/model/constData/GameConsts.h"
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
    auto* window = dynamic_cast<game::RCFubenBaseView*>(core::UI::instance().getOpenedUI("RCFubenBaseView"));
    qv::Widget* tab = window ? window->widget("pageRBtn1") : nullptr;
    qv::Widget* badge = tab ? tab->getChild("red_dot") : nullptr;
    return badge && badge->isVisible();
  }
  // The material page's one button, on the dungeon tab selected.
  qv::Widget* enterButton() { return host.find("MaterialFuben/btn_enter"); }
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
  ASSERT_TRUE(until([&] { return enterButton() != nullptr; }, 3)) << "the window opened on no page";
  auto* window = dynamic_cast<game::RCFubenBaseView*>(core::UI::instance().getOpenedUI("RCFubenBaseView"));
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->titleShown(), "日常副本");
  ASSERT_NE(window->widget("pageRBtn1"), nullptr);
  EXPECT_EQ(window->widget("pageRBtn1")->getText(), "材料副本");
  EXPECT_EQ(enterButton()->getText(), "挑 战");
  EXPECT_TRUE(until([&] { return materialBadgeLit(); }, 10)) << "the material page's badge";
  server.clearReceived();
  ASSERT_TRUE(host.click("MaterialFuben/btn_enter"));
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

  // The material page opens on the dungeon left; its paid sweep asks before
  // anything is sent, and a refusal sends nothing.
  game::MaterialFuben* page = nullptr;
  ASSERT_TRUE(until([&] { return (page = dynamic_cast<game::MaterialFuben*>(core::UI::instance().getOpenedUI("MaterialFuben"))); }, 3));
  EXPECT_EQ(page->mapId(), kDungeon) << "the page opens on the dungeon left";
  ASSERT_TRUE(until([&] { return host.find("MaterialFuben/btn_enter")->getText() == "扫 荡"; }, 3));
  server.clearReceived();
  ASSERT_TRUE(host.click("MaterialFuben/btn_enter"));
  ASSERT_TRUE(until([&] { return opened("TipDialogView"); }, 3)) << "the page's paid sweep asks first";
  ASSERT_TRUE(host.click("TipDialogView/btnLeft"));
  ASSERT_TRUE(until([&] { return !opened("TipDialogView") && !host.find("TipDialogView"); }, 3))
      << "the refusal closes the question";
  ASSERT_TRUE(until([&] { return server.count("enter_material_fb") == 1; }, 5));
  EXPECT_EQ(server.count("user_sd_material_fb"), 0u) << "a refused sweep sends nothing";
  EXPECT_EQ(dungeons.used(roadRole, kDungeon), 1);
  core::UI::instance().close("RCFubenBaseView");

  // Swept: the second use costs diamonds, so the sweep asks first.
  ASSERT_NO_FATAL_FAILURE(talkToTheDungeonNpc());
  ASSERT_TRUE(until([&] { return enterButton() && enterButton()->getText() == "扫 荡"; }, 5));
  const int64_t diamonds = dungeons.diamonds(roadRole);
  server.clearReceived();
  ASSERT_TRUE(host.click("MaterialFuben/btn_enter"));
  ASSERT_TRUE(until([&] { return opened("TipDialogView"); }, 3)) << "a paid sweep asks first";
  EXPECT_EQ(server.count("user_sd_material_fb"), 0u);
  ASSERT_TRUE(host.click("TipDialogView/btnRight"));
  ASSERT_TRUE(until([&] { return bagCtrl->getItemCount(kShard) == before + 6; }, 5)) << "the sweep's items";
  EXPECT_TRUE(until([&] { return tips.fbResultWindow() != nullptr; }, 3)) << "the sweep's reward window";
  // Taking it plays the get effect of what the sweep gave.
  ASSERT_TRUE(tips.pressFbResult(2));
  EXPECT_TRUE(std::any_of(tips.effects().begin(), tips.effects().end(),
                          [](const auto& e) { return e.kind == "getItem" && e.id == kShard; }))
      << "no get effect on taking the sweep's reward";
  EXPECT_EQ(dungeons.used(roadRole, kDungeon), 2);
  // The server's price of the second use is taken; the sweep's own prize holds ingots too.
  EXPECT_EQ(dungeons.diamonds(roadRole), diamonds - 20 + dungeons.rewardOf(204010, 60)[3]);
  EXPECT_TRUE(until([&] { return enterButton() && !enterButton()->isEnabled(); }, 3)) << "no entries left";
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

// A dungeon's entry window from the daily dungeons' list of their guide: the
// entries left, the time limit and the grade's prizes; sweeping asks the
// privilege first and sends nothing without it; one press on enter leads in.
TEST_F(DungeonRoadTest, TheDungeonsEntryWindowShowsItsTermsAndLeadsIn) {
  ASSERT_NO_FATAL_FAILURE(bootIntoWorld());
  ASSERT_TRUE(server.placeRole(roadRole, 16, 5));
  core::EventBus::instance().dispatchEvent(core::Event::NPCClicked, Value(gameserver::Dungeons::kGuideNpc));
  ASSERT_TRUE(until([&] { return opened("RiChangFuBenView"); }, 10)) << "the guide opened no list";
  auto* hud = game::HudController::instance();
  ASSERT_TRUE(until([&] { return !hud->model().getCurEvents().empty(); }, 10)) << "the dialogue brought no events";
  ASSERT_TRUE(host.click("RiChangFuBenView/enterBtn"));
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

// The dungeon window opens on its material page: the player's
// own grade with its rewards (the item in the first tile), arrows that stop at the first and the last
// grade, and the challenge that names the grade and then leads in.
TEST_F(DungeonRoadTest, TheMaterialTabsGradePageBrowsesTheGradesAndLeadsIn) {
  ASSERT_NO_FATAL_FAILURE(bootIntoWorld());
  ASSERT_NO_FATAL_FAILURE(talkToTheDungeonNpc());
  auto page = [] { return dynamic_cast<game::MaterialFuben*>(core::UI::instance().getOpenedUI("MaterialFuben")); };
  ASSERT_TRUE(until([&] { return page() != nullptr; }, 10)) << "the material tab opened no page";
  EXPECT_EQ(page()->mapId(), kDungeon);
  EXPECT_EQ(host.find("MaterialFuben/lab_cur_jie")->getText(), "一阶");
  EXPECT_EQ(host.find("MaterialFuben/btn_enter")->getText(), "挑 战");
  EXPECT_EQ(host.find("MaterialFuben/item1/count")->getText(), "3") << "the grade's shards";
  EXPECT_NE(host.find("MaterialFuben/lab_condition2")->getText().find("2"), std::string::npos);
  for (const std::string& fault : qv::layoutFaults(*page()->ui(), qv::WidgetManager::getSingleton().getScreenSize()))
    ADD_FAILURE() << fault;
  ASSERT_TRUE(host.click("MaterialFuben/btn_left"));
  EXPECT_EQ(page()->grade(), 1) << "no grade below the first";
  for (int i = 0; i < 4; ++i) ASSERT_TRUE(host.click("MaterialFuben/btn_right"));
  EXPECT_EQ(page()->grade(), 3) << "no grade above the last";
  EXPECT_EQ(host.find("MaterialFuben/lab_cur_jie")->getText(), "三阶");
  EXPECT_NE(host.find("MaterialFuben/lab_condition1")->getText().find("2转"), std::string::npos);
  EXPECT_EQ(host.find("MaterialFuben/item1/count")->getText(), "5");
  // Back at the player's own grade the challenge names it and leads in.
  server.clearReceived();
  ASSERT_TRUE(host.click("MaterialFuben/btn_left"));
  ASSERT_TRUE(host.click("MaterialFuben/btn_left"));
  ASSERT_TRUE(host.click("MaterialFuben/btn_enter"));
  EXPECT_FALSE(opened("RCFubenBaseView")) << "the challenge closes the window";
  EXPECT_FALSE(opened("MaterialFuben"));
  ASSERT_TRUE(until([&] { return server.count("enter_material_fb") == 1; }, 10));
  EXPECT_EQ(server.received("enter_material_fb").at(0).args.at(0).asInt(), 0) << "the first grade opens at no reincarnation";
  ASSERT_TRUE(realTime([&] { return mapOfRole() == kDungeon && curMap() == kDungeon; }, 10)) << "not in the dungeon";
  EXPECT_EQ(server.count("task_event"), 1u) << "one press, one entry request";
}

// The daily dungeons' guide opens their list: the first dungeon with entries
// is ticked, a tapped row takes the tick and the entry opens its window; the
// sweep of everything left asks first, names the entries and sends each
// dungeon's entries left, which the stand-in judges and pays; with nothing
// left the sweep is refused before anything is sent.
class DungeonSweepAllRoadTest : public apptest::ClientBootFixture {
 protected:
  DungeonSweepAllRoadTest() : ClientBootFixture("sweepallacc", {0, "扫荡者", 11, 120, 1}) {}
  gameserver::Bag bag{server};
  gameserver::DailyTasks daily{server};
  gameserver::Dungeons dungeons{server, bag};
  static constexpr int64_t kScroll = 5190002;
  game::RiChangFuBenView* window() {
    return dynamic_cast<game::RiChangFuBenView*>(core::UI::instance().getOpenedUI("RiChangFuBenView"));
  }
  bool ticked(int row) {
    auto* box = dynamic_cast<qv::Checkbox*>(host.find("RiChangFuBenView/fbList/row" + std::to_string(row) + "/cb1"));
    return box && box->isChecked();
  }
  bool tipShown(const std::string& text) {
    for (const std::string& t : game::TipController::instance().floatingTips())
      if (t == text) return true;
    return false;
  }
};

TEST_F(DungeonSweepAllRoadTest, TheListTicksEntersAndSweepsEverythingLeft) {
  // A privilege member who has cleared every material dungeon once, with scrolls and diamonds.
  bag.put(roadRole, GameConsts::PACKAGE_TYPE::PACKAGE_TYPE_NORMAL, 20, kScroll, 20);
  for (const auto& d : dungeons.dungeons())
    if (d.kind == gameserver::Dungeons::kKindMaterial) dungeons.markCleared(roadRole, d.mapId);
  dungeons.setDiamonds(roadRole, 1000);
  ASSERT_NO_FATAL_FAILURE(bootIntoWorld());
  constexpr int64_t kPrivilege = GameConsts::MODULE_TYPE::MODULE_TYPE_PRIVILEGE;
  server.withWorld([&](gameserver::World&) {
    server.lockedModule(roadRole, kPrivilege).ints[game::RiChangFuBenView::kSweepPrivilege] = 4102444800;
    server.lockedSendModule(roadRole, kPrivilege);
  });
  ASSERT_TRUE(server.placeRole(roadRole, 16, 5));
  core::EventBus::instance().dispatchEvent(core::Event::NPCClicked, Value(gameserver::Dungeons::kGuideNpc));
  ASSERT_TRUE(until([&] { return window() != nullptr; }, 10)) << "the guide opened no list";
  auto* hud = game::HudController::instance();
  ASSERT_TRUE(until([&] { return !hud->model().getCurEvents().empty(); }, 10)) << "the dialogue brought no events";
  const std::vector<int64_t> maps = window()->maps();
  ASSERT_EQ(maps.size(), 6u);
  EXPECT_EQ(host.find("RiChangFuBenView/title")->getText(), "日常副本");
  const std::string row1 = host.find("RiChangFuBenView/fbList/row1/text")->getText();
  EXPECT_NE(row1.find("强化石副本"), std::string::npos) << row1;
  EXPECT_NE(row1.find("(剩"), std::string::npos) << row1;
  EXPECT_TRUE(ticked(1)) << "the first dungeon with entries is ticked";
  for (const std::string& fault : qv::layoutFaults(*window()->ui(), qv::WidgetManager::getSingleton().getScreenSize()))
    ADD_FAILURE() << fault;

  // A tapped row takes the tick; the entry opens that dungeon's window.
  ASSERT_TRUE(host.click("RiChangFuBenView/fbList/row3"));
  EXPECT_TRUE(ticked(3));
  EXPECT_FALSE(ticked(1));
  ASSERT_TRUE(host.click("RiChangFuBenView/enterBtn"));
  auto entry = [] { return dynamic_cast<game::FuBenEnterView*>(core::UI::instance().getOpenedUI("FuBenEnterView")); };
  ASSERT_TRUE(until([&] { return entry() != nullptr; }, 10)) << "no entry window";
  EXPECT_EQ(entry()->mapId(), maps[2]);
  core::UI::instance().close("FuBenEnterView");
  ASSERT_TRUE(until([&] { return entry() == nullptr; }, 10));

  // The sweep of everything left asks first and sends every dungeon's entries left.
  server.clearReceived();
  ASSERT_TRUE(host.click("RiChangFuBenView/btn_saodang"));
  ASSERT_TRUE(until([&] { return opened("TipDialogView"); }, 10)) << "the sweep asks first";
  auto& tips = game::TipController::instance();
  const std::string text = tips.dialog(tips.topConfirm())->text;
  EXPECT_NE(text.find("一键扫荡次数：12"), std::string::npos) << text;
  ASSERT_GT(window()->sweepPrice(), 0);
  EXPECT_NE(text.find("/" + std::to_string(12 * window()->sweepPrice()) + "<"), std::string::npos)
      << "every entry at the grade's price" << text;
  EXPECT_EQ(server.count("user_sd_material_fb"), 0u);
  ASSERT_TRUE(host.click("TipDialogView/btnRight"));
  ASSERT_TRUE(until([&] { return server.count("user_sd_material_fb") == 1; }, 10));
  const auto sent = server.received("user_sd_material_fb").at(0).args;
  EXPECT_EQ(sent.at(0).asInt(), 2);
  ASSERT_EQ(sent.at(1).size(), maps.size());
  for (size_t i = 0; i < maps.size(); ++i) {
    EXPECT_EQ(sent.at(1).get(static_cast<int64_t>(i) + 1).asInt(), maps[i]);
    EXPECT_EQ(sent.at(2).get(static_cast<int64_t>(i) + 1).asInt(), 2);
  }
  for (int64_t map : maps)
    EXPECT_TRUE(until([&] { return game::RiChangFuBenView::entriesLeft(map) == 0; }, 10)) << map;
  EXPECT_EQ(dungeons.used(roadRole, maps.back()), 2);
  EXPECT_TRUE(until([&] { return game::BagController::instance()->getItemCount(kScroll) == 20 - 10; }, 10))
      << "the stand-in took the entry items of the dungeons that ask one";
  const std::string after = host.find("RiChangFuBenView/fbList/row1/text")->getText();
  EXPECT_NE(after.find(">0<"), std::string::npos) << after;

  // Nothing left: refused before anything is sent.
  // The sweep's reward window goes first.
  EXPECT_TRUE(until([&] { return opened("TipFbResultView"); }, 10)) << "the sweep's reward window";
  core::UI::instance().close("TipFbResultView");
  ASSERT_TRUE(until([&] { return !opened("TipFbResultView"); }, 10));
  ASSERT_TRUE(host.click("RiChangFuBenView/btn_saodang"));
  EXPECT_TRUE(until([&] { return tipShown("没有可扫荡次数"); }, 10));
  EXPECT_FALSE(opened("TipDialogView"));
  EXPECT_EQ(server.count("user_sd_material_fb"), 1u);
}

}  // namespace
