// The boss entries in the client booted as main boots it. A boss NPC's
// talk opens its entry window, whose enter button sends the dialogue's
// entry event once and leads to the NPC's boss map; the automatic fight
// kills the boss and the map's panel leads back to the town. The
// experience bosses' page challenges the next level on its own map, and a
// level cleared is then swept for the boss's items.
#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>

#include "app/ClientBootFixture.h"
#include "config/AttributeConsts.h"
#include "config/ItemData.h"
#include "core/RedDot/RedDotManager.h"
#include "core/UI.h"
#include "core/utils/Calendar.h"
#include "core/base/EventBus.h"
#include "platform/qv/WidgetManager.h"
#include "qvgame/bag/BagController.h"
#include "qvgame/boss/bossController.h"
#include "qvgame/boss/view/bossEnter.h"
#include "qvgame/boss/view/bossEnterMaYa.h"
#include "qvgame/boss/view/bossEnterView2.h"
#include "qvgame/boss/view/hudBossNotice.h"
#include "qvgame/boss/view/bossEnterView.h"
#include "qvgame/yabiao/yabiaoController.h"
#include "qvgame/boss/view/bossMapPanels.h"
#include "qvgame/tip/TipController.h"
#include "platform/qv/LayoutCheck.h"
#include "qvgame/boss/view/bossPageJY.h"
#include "qvgame/boss/view/bossViews.h"
#include "qvgame/fuben/FubenController.h"
#include "qvgame/global/model/GameData.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/hud/HudController.h"
#include "qvgame/hud/model/constData/HudDefine.h"
#include "tools/gameserver/Bag.h"
#include "tools/gameserver/BossMaps.h"
#include "tools/gameserver/BossNpcs.h"
#include "tools/gameserver/DragonHill.h"
#include "tools/gameserver/Dungeons.h"
#include "tools/gameserver/ExpBosses.h"

namespace {

using core::Value;
constexpr int64_t kTown = 101, kNpc = 10340, kBossMap = 1905, kBoss = 9190801;
constexpr int64_t kExpMap = gameserver::ExpBosses::kMap;

class BossEntryRoadTest : public apptest::ClientBootFixture {
 protected:
  BossEntryRoadTest() : ClientBootFixture("bossentryacc", {0, "闯关者", 11, 85, 1}) {}
  gameserver::Bag bag{server};
  gameserver::Dungeons dungeons{server, bag};
  gameserver::BossMaps bossMaps{server, bag};
  gameserver::ExpBosses expBosses{server, bag, bossMaps};
  gameserver::BossNpcs bossNpcs{server, bossMaps};
  gameserver::DragonHill hill{server};

  int64_t mapOfRole() { return server.placeOf(roadRole) ? server.placeOf(roadRole)->mapId : 0; }
  int64_t curMap() {
    auto* scene = game::SceneController::instance();
    return scene ? scene->getCurSceneId() : 0;
  }
  game::bossEnterView* entryWindow() {
    return dynamic_cast<game::bossEnterView*>(core::UI::instance().getOpenedUI("bossEnterView"));
  }
  game::bossPageJY* expPage() {
    auto* v = dynamic_cast<game::bossPageJY*>(core::UI::instance().getOpenedUI("bossPageJY"));
    return v && v->isShow() ? v : nullptr;
  }
  game::bossBaseView* window() {
    return dynamic_cast<game::bossBaseView*>(core::UI::instance().getOpenedUI("bossView"));
  }
  // The bosses on a map fall to a blow or two.
  void weaken(int64_t mapId) {
    server.withWorld([&](gameserver::World& w) {
      for (auto& mo : w.mutableMap(static_cast<int>(mapId))->monsters) mo.hp = std::min<int64_t>(mo.hp, 200);
    });
  }
  // A tap on the widget as a finger gives it: what lies on top there takes it.
  bool tap(qv::Widget* w) {
    if (!w) return false;
    qv::Widget* hit = nullptr;
    auto reaches = [&] {
      hit = qv::WidgetManager::getSingleton().hitWidget(w->getWorldCenter());
      for (qv::Widget* h = hit; h; h = h->getParentWidget())
        if (h == w) return true;
      return false;
    };
    if (!until(reaches, 3)) {
      ADD_FAILURE() << "a tap on " << w->getName() << " reaches " << (hit ? hit->getName() : "nothing");
      return false;
    }
    host.tapAt(w->getWorldCenter());
    return true;
  }
  int64_t expRecord(int64_t key) {
    return game::MainPlayData::instance().getModuleData(gameserver::ExpBosses::kRecord).get(key).asInt();
  }
};

TEST_F(BossEntryRoadTest, TalkToTheBossNpcEnterKillTheBossAndLeave) {
  ASSERT_NO_FATAL_FAILURE(bootIntoWorld());
  ASSERT_TRUE(server.placeRole(roadRole, 23, 7));
  core::EventBus::instance().dispatchEvent(core::Event::NPCClicked, Value(kNpc));
  ASSERT_TRUE(until([&] { return entryWindow() != nullptr; }, 5)) << "the NPC opened no entry window";
  auto* hud = game::HudController::instance();
  ASSERT_TRUE(until([&] { return !hud->model().getCurEvents().empty(); }, 5)) << "the dialogue brought no events";
  game::bossEnterView* view = entryWindow();
  EXPECT_EQ(view->mapId(), kBossMap);
  EXPECT_TRUE(view->refusal().empty()) << view->refusal();
  qv::Widget* line = host.find("bossEnterView/s_limitDest");
  ASSERT_NE(line, nullptr);
  EXPECT_NE(line->getText().find("需要等级："), std::string::npos) << line->getText();

  // While a cart is escorted the window keeps the player on the road.
  constexpr int64_t kCarriage = GameConsts::MODULE_TYPE::MODULE_TYPE_CARRIAGE;
  auto escort = [&](int64_t cart) {
    server.withWorld([&](gameserver::World&) {
      server.lockedModule(roadRole, kCarriage).ints[game::yabiaoConst::Module_Key_CurCarId] = cart;
      server.lockedSendModule(roadRole, kCarriage);
    });
    ASSERT_TRUE(until([&] { return game::yabiaoController::isCarrigingCar() == cart; }, 5));
  };
  ASSERT_NO_FATAL_FAILURE(escort(77));
  server.clearReceived();
  ASSERT_TRUE(host.click("bossEnterView/enterBtn"));
  EXPECT_TRUE(until([&] {
    const auto tips = game::TipController::instance().floatingTips();
    return std::find(tips.begin(), tips.end(), "正在押镖中") != tips.end();
  }, 3));
  EXPECT_TRUE(opened("bossEnterView"));
  EXPECT_EQ(server.count("task_event"), 0u) << "nothing is asked while escorting";
  ASSERT_NO_FATAL_FAILURE(escort(0));

  // One press, one request: the dialogue's entry event, no direct entry beside it.
  weaken(kBossMap);
  server.clearReceived();
  ASSERT_TRUE(host.click("bossEnterView/enterBtn"));
  EXPECT_FALSE(opened("bossEnterView")) << "the entry closes the window";
  ASSERT_TRUE(realTime([&] { return mapOfRole() == kBossMap && curMap() == kBossMap; }, 10)) << "not on the boss map";
  EXPECT_EQ(server.count("task_event"), 1u);
  EXPECT_EQ(server.count("enter_boss_map"), 0u);
  EXPECT_EQ(bossNpcs.entries(), 1);

  // The map's panel turns the automatic fight on; the boss falls.
  auto* fb = game::fubenController::instance();
  ASSERT_TRUE(until([&] { return fb->currentPanel() != nullptr; }, 5)) << "no boss panel";
  auto* panel = dynamic_cast<game::mainKFBossPanel*>(fb->currentPanel());
  ASSERT_NE(panel, nullptr);
  ASSERT_TRUE(realTime([&] { return game::bossController::getCanNotKillBossById(kBoss) > 2; }, 60))
      << "the boss was not killed";

  server.clearReceived();
  ASSERT_TRUE(tap(panel->widget("exitBtn")));
  ASSERT_TRUE(realTime([&] { return mapOfRole() == kTown && curMap() == kTown; }, 10)) << "the way back";
  EXPECT_EQ(server.count("leave_map"), 1u);
}

// The floors' NPC: its window lists the floors open to the player, the
// last chosen first; a tap chooses another, and the enter button asks for
// that floor alone.
TEST_F(BossEntryRoadTest, TheFloorsNpcEntersTheFloorChosenWithOneRequest) {
  ASSERT_NO_FATAL_FAILURE(bootIntoWorld());
  ASSERT_TRUE(server.placeRole(roadRole, 23, 7));
  core::EventBus::instance().dispatchEvent(core::Event::NPCClicked, Value(int64_t{10341}));
  ASSERT_TRUE(until([&] { return opened("bossEnter"); }, 5)) << "the NPC opened no floor window";
  auto* view = dynamic_cast<game::bossEnter*>(core::UI::instance().getOpenedUI("bossEnter"));
  ASSERT_NE(view, nullptr);
  ASSERT_EQ(view->shown(), (std::vector<int64_t>{kBossMap, 1924}));
  EXPECT_EQ(view->chosen(), 2) << "the last floor first";
  // The NPC's row: its awards with their counts and the default title picture.
  ASSERT_NE(host.find("bossEnter/s_startItem_1"), nullptr) << "no award strip";
  EXPECT_TRUE(host.find("bossEnter/s_startItem_1")->isVisible());
  EXPECT_EQ(host.find("bossEnter/s_startItem_1/count")->getText(), "5");
  EXPECT_EQ(host.find("bossEnter/s_startItem_2"), nullptr) << "one award, one tile";
  EXPECT_EQ(host.find("bossEnter/imgTitle")->getPicture(), "ui/title/jzlx.png");
  expectOnScreen({"bossEnter"});
  ASSERT_TRUE(tap(host.find("bossEnter/mapList/row1")));
  EXPECT_EQ(view->chosen(), 1);
  EXPECT_NE(host.find("bossEnter/s_need")->getText().find("需要灭魔令"), std::string::npos);
  server.clearReceived();
  ASSERT_TRUE(tap(host.find("bossEnter/fightStart")));
  EXPECT_FALSE(opened("bossEnter")) << "the entry closes the window";
  ASSERT_TRUE(realTime([&] { return mapOfRole() == kBossMap && curMap() == kBossMap; }, 10)) << "not on the floor";
  EXPECT_EQ(server.count("enter_boss_map"), 1u);
  EXPECT_EQ(server.count("task_event"), 0u) << "no dialogue event beside the entry";
}

// The town's guide of the first dragon-hill land: its window names the
// land, reads "已刷新" while the land's boss stands and counts down to the
// boss's next daily spawn once it falls; the enter button asks for the land.
TEST_F(BossEntryRoadTest, TheDragonLandGuideCountsDownToItsBossAndEntersTheLand) {
  constexpr int64_t kGuide = 80006, kLand = 801, kLandBoss = 9142501;
  ASSERT_NO_FATAL_FAILURE(bootIntoWorld());
  ASSERT_TRUE(until([&] { return game::bossController::getCanNotKillBossById(kLandBoss) == 0; }, 10))
      << "the land's boss was never reported standing";
  ASSERT_TRUE(server.placeRole(roadRole, 7, 10));
  core::EventBus::instance().dispatchEvent(core::Event::NPCClicked, Value(kGuide));
  ASSERT_TRUE(until([&] { return opened("bossEnter"); }, 5)) << "the guide opened no entry window";
  auto* view = dynamic_cast<game::bossEnter*>(core::UI::instance().getOpenedUI("bossEnter"));
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->dragonBoss(), kLandBoss);
  EXPECT_EQ(view->shown(), (std::vector<int64_t>{kLand}));
  EXPECT_EQ(view->chosen(), 1);
  qv::Widget* line = host.find("bossEnter/s_need");
  ASSERT_NE(line, nullptr);
  EXPECT_NE(line->getText().find("已刷新"), std::string::npos) << line->getText();
  EXPECT_NE(host.find("bossEnter/mapList/row1")->getText().find("神龙山庄"), std::string::npos);

  // The boss falls: the line counts down to the next spawn of its day's row.
  server.withWorld([&](gameserver::World& w) {
    for (auto& mo : w.mutableMap(static_cast<int>(kLand))->monsters)
      if (mo.monsterType == kLandBoss) {
        mo.alive = false;
        mo.respawnAtMs = w.lastTick() + 3600 * 1000;
      }
  });
  ASSERT_TRUE(until([&] { return line->getText().find("刷新时间:") != std::string::npos; }, 5)) << line->getText();
  const int64_t respawn = game::bossEnter::dragonRespawn()(kLandBoss);
  ASSERT_GT(respawn, 0);
  const std::string first = line->getText();
  EXPECT_TRUE(until([&] { return line->getText() != first; }, 3)) << "the countdown stands still";
  const int64_t now = static_cast<int64_t>(game::GameData::instance().getServerTime());
  EXPECT_TRUE(until([&] {
    return line->getText() == game::bossEnter::dragonLine(respawn, static_cast<int64_t>(game::GameData::instance().getServerTime()));
  }, 2)) << line->getText() << " at " << now;

  server.clearReceived();
  ASSERT_TRUE(tap(host.find("bossEnter/fightStart")));
  EXPECT_FALSE(opened("bossEnter")) << "the entry closes the window";
  ASSERT_TRUE(realTime([&] { return mapOfRole() == kLand && curMap() == kLand; }, 10)) << "not on the land";
  EXPECT_EQ(server.count("enter_boss_map"), 1u);
  EXPECT_EQ(game::bossController::getBossEnter(kGuide), kLand);
  // A boss map though it is, the land keeps the dragon hill's own panel.
  EXPECT_TRUE(until([&] { return opened("mainSLSZBossPanel"); }, 5));
  EXPECT_FALSE(opened("mainKFBossPanel"));
}

// The town's other boss guides list the maps of their groups that the
// player can enter: the snow region's and the soul refining's first floors
// are open to any level-80 player, the star lodge's only once its lodge is
// reached (the road's player has none, and the button stays off); the
// official-rank guide says its bosses are not open on an unmerged server.
TEST_F(BossEntryRoadTest, TheTownsBossGuidesListTheirOpenFloors) {
  ASSERT_NO_FATAL_FAILURE(bootIntoWorld());
  struct Guide {
    int64_t npc;
    int x, y;  // a cell beside the guide
    std::vector<int64_t> floors;
  };
  const Guide guides[] = {{20410, 31, 2, {521}}, {80011, 13, 2, {720}}, {80010, 4, 2, {}}};
  for (const Guide& g : guides) {
    SCOPED_TRACE(g.npc);
    ASSERT_TRUE(server.placeRole(roadRole, g.x, g.y));
    core::EventBus::instance().dispatchEvent(core::Event::NPCClicked, Value(g.npc));
    ASSERT_TRUE(until([&] { return opened("bossEnter"); }, 5)) << "the guide opened no entry window";
    auto* view = dynamic_cast<game::bossEnter*>(core::UI::instance().getOpenedUI("bossEnter"));
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->shown(), g.floors);
    EXPECT_EQ(view->dragonBoss(), 0);
    EXPECT_EQ(host.get("bossEnter/fightStart").isEnabled(), !g.floors.empty());
    ASSERT_TRUE(host.click("bossEnter/btnClose"));
    ASSERT_TRUE(until([&] { return !opened("bossEnter"); }, 3));
  }

  ASSERT_TRUE(server.placeRole(roadRole, 23, 1));
  server.clearReceived();
  core::EventBus::instance().dispatchEvent(core::Event::NPCClicked, Value(int64_t{80012}));
  EXPECT_TRUE(until([&] {
    const auto tips = game::TipController::instance().floatingTips();
    return std::find(tips.begin(), tips.end(), "官职BOSS尚未开放，敬请期待。") != tips.end();
  }, 3));
  EXPECT_EQ(server.count("trigger_npc"), 0u) << "no talk asked for bosses not open";
  EXPECT_FALSE(opened("bossEnter"));

  // A floor listed is entered as it stands.
  ASSERT_TRUE(server.placeRole(roadRole, 31, 2));
  core::EventBus::instance().dispatchEvent(core::Event::NPCClicked, Value(int64_t{20410}));
  ASSERT_TRUE(until([&] { return opened("bossEnter"); }, 5));
  server.clearReceived();
  ASSERT_TRUE(tap(host.find("bossEnter/fightStart")));
  ASSERT_TRUE(realTime([&] { return mapOfRole() == 521 && curMap() == 521; }, 10)) << "not on the snow region's floor";
  EXPECT_EQ(server.count("enter_boss_map"), 1u);
}

TEST_F(BossEntryRoadTest, ChallengeTheExperienceBossThenSweepTheLevelCleared) {
  ASSERT_NO_FATAL_FAILURE(bootIntoWorld());
  ASSERT_TRUE(until([&] { return host.find("bossBtn") != nullptr; }, 5));
  auto openExpPage = [&] {
    ASSERT_TRUE(host.click("bossBtn"));
    ASSERT_TRUE(until([&] { return window() != nullptr; }, 3)) << "the boss button opened no window";
    ASSERT_TRUE(tap(window()->pageBtns()[1]));
    auto* tabs = window()->currentTabWindow();
    ASSERT_NE(tabs, nullptr);
    ASSERT_TRUE(tap(tabs->pageBtns()[6]));
    ASSERT_TRUE(until([&] { return expPage() != nullptr; }, 3)) << "no experience-boss page";
  };
  ASSERT_NO_FATAL_FAILURE(openExpPage());
  game::bossPageJY* page = expPage();
  EXPECT_EQ(page->selected(), 1) << "nothing cleared: the first level";
  // The ladder: the first level open with its state, the second locked
  // behind a reincarnation, its tap telling so and choosing nothing.
  ASSERT_EQ(game::MainPlayData::instance().getmetemLevel(), 0);
  EXPECT_TRUE(page->widget("entry1")->getChild("state")->isVisible());
  EXPECT_EQ(page->widget("entry1")->getChild("state")->getPicture(), "kjb_boss.png");
  EXPECT_FALSE(page->widget("entry1")->getChild("suo")->isVisible());
  EXPECT_TRUE(page->widget("entry2")->getChild("suo")->isVisible());
  EXPECT_FALSE(page->widget("entry2")->getChild("state")->isVisible());
  EXPECT_EQ(page->widget("entry2")->getChild("name")->getText(), "1转解锁");
  EXPECT_FALSE(page->widget("s_level")->isVisible()) << "the first boss asks no reincarnation";
  ASSERT_TRUE(tap(page->widget("entry2")));
  {
    const auto& said = game::TipController::instance().tips();
    EXPECT_NE(std::find(said.begin(), said.end(), "1转解锁"), said.end());
  }
  EXPECT_EQ(page->selected(), 1) << "a locked level is not chosen";
  qv::Widget* button = page->widget("gotoBtn");
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->getText(), "挑 战");

  server.clearReceived();
  ASSERT_TRUE(tap(button));
  EXPECT_FALSE(opened("bossView")) << "the challenge closes the window";
  ASSERT_TRUE(realTime([&] { return mapOfRole() == kExpMap && curMap() == kExpMap; }, 10)) << "not on the boss's map";
  EXPECT_EQ(server.count("enter_personal_exp_boss_map"), 1u);
  EXPECT_EQ(server.count("enter_boss_map"), 0u);
  ASSERT_TRUE(until([&] { return expRecord(1) == 1; }, 5)) << "the challenge is counted";

  // The map's panel: the boss not yet killed, no experience yet.
  auto* fb = game::fubenController::instance();
  ASSERT_TRUE(until([&] { return dynamic_cast<game::mainExpBossPanel*>(fb->currentPanel()) != nullptr; }, 10))
      << "no experience-boss panel";
  auto* panel = dynamic_cast<game::mainExpBossPanel*>(fb->currentPanel());
  EXPECT_NE(panel->widget("s_fbdest")->getText().find("击杀经验BOSS(0/1)"), std::string::npos);
  EXPECT_EQ(panel->widget("expValue")->getText(), "0");
  for (const std::string& fault : qv::layoutFaults(*panel->ui(), qv::WidgetManager::getSingleton().getScreenSize()))
    ADD_FAILURE() << fault;

  // The player turns the automatic fight on; the boss falls, the panel shows
  // the experience it gave and the result, and the map closes, taking the result with it.
  weaken(kExpMap);
  ASSERT_TRUE(host.click("guajiBtn"));
  ASSERT_TRUE(realTime([&] { return expRecord(2) == 1; }, 60)) << "the experience boss was not killed";
  ASSERT_TRUE(until([&] { return panel->killed() && panel->total() > 0; }, 10)) << panel->total();
  EXPECT_NE(panel->widget("s_fbdest")->getText().find("(1/1)"), std::string::npos);
  EXPECT_EQ(panel->widget("expValue")->getText(), std::to_string(panel->total()));
  EXPECT_EQ(expRecord(gameserver::ExpBosses::kExpGained), panel->total());
  auto& tips = game::TipController::instance();
  ASSERT_TRUE(until([&] { return tips.fbResultWindow() != nullptr; }, 10)) << "no result after the kill";
  ASSERT_EQ(tips.fbResultWindow()->entries.size(), 1u);
  EXPECT_EQ(tips.fbResultWindow()->entries[0].item_type, 7);
  EXPECT_EQ(tips.fbResultWindow()->entries[0].count, static_cast<double>(panel->total()));
  EXPECT_EQ(tips.fbResultWindow()->rightText, "退出");
  ASSERT_TRUE(realTime([&] { return mapOfRole() == kTown && curMap() == kTown; }, 15)) << "the way back";
  EXPECT_TRUE(until([&] { return fb->currentPanel() == nullptr && tips.fbResultWindow() == nullptr; }, 10));

  // The level cleared is swept once the wait is over: its items, one request.
  server.withWorld([&](gameserver::World&) {
    server.lockedModule(roadRole, gameserver::ExpBosses::kRecord).ints[gameserver::ExpBosses::kWaitUntil] = 0;
    server.lockedSendModule(roadRole, gameserver::ExpBosses::kRecord);
  });
  ASSERT_TRUE(until([&] { return expRecord(3) == 0; }, 3));
  ASSERT_NO_FATAL_FAILURE(openExpPage());
  page = expPage();
  ASSERT_TRUE(until([&] { return page->selected() == 1 && page->widget("gotoBtn")->getText() == "扫 荡"; }, 3))
      << page->selected();
  EXPECT_EQ(page->widget("entry1")->getChild("state")->getPicture(), "kjb_boss2.png") << "the highest level cleared";
  auto* bagCtrl = game::BagController::instance();
  const auto gains = expBosses.sweepGains(1);
  ASSERT_FALSE(gains.empty());
  const int64_t item = gains.begin()->first, count = gains.begin()->second;
  const int64_t before = bagCtrl->getItemCount(item);
  server.clearReceived();
  ASSERT_TRUE(tap(page->widget("gotoBtn")));
  host.tapAt(page->widget("gotoBtn")->getWorldCenter());
  ASSERT_TRUE(until([&] { return bagCtrl->getItemCount(item) == before + count; }, 5)) << "the sweep's items";
  EXPECT_EQ(server.count("saodang_personalExpBoss"), 1u) << "one press, one request";
  EXPECT_TRUE(until([&] { return expRecord(1) == 2; }, 3));
  EXPECT_EQ(mapOfRole(), kTown) << "a sweep does not leave the town";
}

// A temple NPC's window marks the floor the reincarnations reach and asks
// the entry items; with them held one press sends the dialogue's event,
// which takes the items and leads onto the temple's map.
TEST_F(BossEntryRoadTest, TheTempleWindowMarksTheFloorAndTakesTheEntryItems) {
  constexpr int64_t kTempleNpc = 10342, kTempleMap = 1926, kToken = 5022005;
  bossMaps.rebirthsOf = [](int64_t) { return 1; };
  bag.put(roadRole, GameConsts::PACKAGE_TYPE::PACKAGE_TYPE_NORMAL, 20, kToken, 2);
  ASSERT_NO_FATAL_FAILURE(bootIntoWorld());
  ASSERT_TRUE(server.placeRole(roadRole, 27, 7));
  core::EventBus::instance().dispatchEvent(core::Event::NPCClicked, Value(kTempleNpc));
  auto window = [] { return dynamic_cast<game::bossEnterMaYa*>(core::UI::instance().getOpenedUI("bossEnterMaYa")); };
  ASSERT_TRUE(until([&] { return window() != nullptr; }, 5)) << "the NPC opened no temple window";
  auto* hud = game::HudController::instance();
  ASSERT_TRUE(until([&] { return !hud->model().getCurEvents().empty(); }, 5)) << "the dialogue brought no events";
  EXPECT_EQ(window()->marked(), 1) << "no reincarnation on the client: the first floor";
  ASSERT_NE(host.find("bossEnterMaYa/pgv1/floor3/label"), nullptr) << "every floor listed";
  EXPECT_EQ(host.find("bossEnterMaYa/pgv1/floor4/label"), nullptr) << "the Maya temple has three floors";
  EXPECT_NE(host.find("bossEnterMaYa/pgv1/floor1/label")->getText().find("人·玛雅神殿（3转或以下）"), std::string::npos);
  EXPECT_NE(host.find("bossEnterMaYa/pgv1/floor1/label")->getText().find("#00ff00"), std::string::npos);
  ASSERT_TRUE(until([&] { return window()->refusal().empty(); }, 3)) << window()->refusal();
  // The award tiles show their items' tips.
  ASSERT_TRUE(host.find("bossEnterMaYa/item1")->isVisible());
  ASSERT_TRUE(host.click("bossEnterMaYa/item1"));
  const auto* awardTip = game::TipController::instance().itemTipWindow();
  ASSERT_NE(awardTip, nullptr) << "a tapped award shows no tip";
  EXPECT_GT(awardTip->item_type, 0);
  game::TipController::instance().closeItemTip();
  host.tick(0.05);
  EXPECT_NE(host.find("bossEnterMaYa/s_limitDest")->getText().find("2/2"), std::string::npos)
      << host.find("bossEnterMaYa/s_limitDest")->getText();
  server.clearReceived();
  ASSERT_TRUE(host.click("bossEnterMaYa/enterBtn"));
  EXPECT_FALSE(opened("bossEnterMaYa")) << "the entry closes the window";
  ASSERT_TRUE(realTime([&] { return mapOfRole() == kTempleMap && curMap() == kTempleMap; }, 10)) << "not in the temple";
  EXPECT_EQ(server.count("task_event"), 1u) << "one press, one request";
  EXPECT_EQ(bag.countOf(roadRole, kToken), 0) << "the server took the entry items";
}

// A gated NPC's window: its map asks VIP 3, which a new role lacks; the
// press offers recharging and sends nothing, the server never sees a try.
TEST_F(BossEntryRoadTest, TheGatedWindowOffersRechargingAndSendsNothing) {
  constexpr int64_t kGateNpc = 10224;
  ASSERT_NO_FATAL_FAILURE(bootIntoWorld());
  ASSERT_TRUE(server.placeRole(roadRole, 12, 7));
  core::EventBus::instance().dispatchEvent(core::Event::NPCClicked, Value(kGateNpc));
  auto window = [] { return dynamic_cast<game::bossEnterView2*>(core::UI::instance().getOpenedUI("bossEnterView2")); };
  ASSERT_TRUE(until([&] { return window() != nullptr; }, 5)) << "the NPC opened no entry window";
  auto* hud = game::HudController::instance();
  ASSERT_TRUE(until([&] { return !hud->model().getCurEvents().empty(); }, 5)) << "the dialogue brought no events";
  const std::string line = host.find("bossEnterView2/s_limitDest")->getText();
  EXPECT_NE(line.find("VIP等级："), std::string::npos) << line;
  EXPECT_EQ(window()->verdict().code, game::bossEnterView2::kVipForLevelNpc);
  server.clearReceived();
  ASSERT_TRUE(host.click("bossEnterView2/enterBtn"));
  ASSERT_TRUE(until([&] { return opened("TipDialogView"); }, 3)) << "the recharge prompt";
  EXPECT_TRUE(opened("bossEnterView2")) << "a refused press keeps the window";
  until([] { return false; }, 0.3);
  EXPECT_EQ(server.count("task_event"), 0u) << "nothing sent";
}

// The reincarnation temple's guard lists the temple's floors where the
// condition line stands, the first marked for a player not reborn, offers
// its entry item, and stands its enter button alone in the middle.
TEST_F(BossEntryRoadTest, TheTempleGuardListsItsFloorsAndCentresTheEnterButton) {
  constexpr int64_t kTempleNpc = game::bossEnterView::kTempleNpc, kTemple = 1937, kToken = 5190002;
  bag.put(roadRole, GameConsts::PACKAGE_TYPE::PACKAGE_TYPE_NORMAL, 20, kToken, 1);
  ASSERT_NO_FATAL_FAILURE(bootIntoWorld());
  ASSERT_TRUE(server.placeRole(roadRole, 29, 11));
  core::EventBus::instance().dispatchEvent(core::Event::NPCClicked, Value(kTempleNpc));
  ASSERT_TRUE(until([&] { return entryWindow() != nullptr; }, 5)) << "the guard opened no entry window";
  auto* hud = game::HudController::instance();
  ASSERT_TRUE(until([&] { return !hud->model().getCurEvents().empty(); }, 5)) << "the dialogue brought no events";
  ASSERT_TRUE(until([&] { return entryWindow()->refusal().empty(); }, 3)) << entryWindow()->refusal();
  EXPECT_EQ(entryWindow()->markedFloor(), 1);
  for (int i = 1; i <= 6; ++i) {
    SCOPED_TRACE(i);
    qv::Widget* row = host.find("bossEnterView/zs" + std::to_string(i));
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(row->isVisible());
    const std::string text = row->getChild("dest")->getText();
    EXPECT_NE(text.find(i == 1 ? "#00ff00" : "#a0a0a0"), std::string::npos) << text;
    EXPECT_EQ(row->getChild("mark")->isVisible(), i == 1);
  }
  EXPECT_NE(host.find("bossEnterView/zs2/dest")->getText().find("转生神殿二层（3转~4转）"), std::string::npos);
  EXPECT_EQ(host.find("bossEnterView/s_limitDest")->getText(), "") << "the floors take the condition line's place";
  EXPECT_TRUE(host.find("bossEnterView/buyBtn")->isVisible()) << "the temple always offers its item";
  EXPECT_FALSE(host.find("bossEnterView/btn_saodang")->isVisible());
  EXPECT_FALSE(host.find("bossEnterView/viptequan")->isVisible());
  qv::Widget* enter = host.find("bossEnterView/enterBtn");
  EXPECT_FLOAT_EQ(enter->getPosition().x, host.find("bossEnterView")->getWidth() / 2) << "one centred button";
  for (const std::string& fault :
       qv::layoutFaults(*core::UI::instance().getOpenedUI("bossEnterView")->ui(), qv::WidgetManager::getSingleton().getScreenSize()))
    ADD_FAILURE() << fault;
  server.clearReceived();
  ASSERT_TRUE(host.click("bossEnterView/enterBtn"));
  ASSERT_TRUE(realTime([&] { return mapOfRole() == kTemple && curMap() == kTemple; }, 10)) << "not in the temple";
  EXPECT_EQ(server.count("task_event"), 1u);
  EXPECT_EQ(bag.countOf(roadRole, kToken), 0) << "the server took the entry item";
}

// The red-moon temple's NPCs: before the server merges, the third floor's
// guard refuses with its own text however many diamonds the player holds,
// and nothing reaches the server; the first floor's priest lets a player
// with diamonds enough in, and the server takes the floor's diamonds.
TEST_F(BossEntryRoadTest, TheRedMoonGuardsRefuseBeforeTheMergeAndTakeTheirDiamonds) {
  constexpr int64_t kThirdFloorNpc = 42601, kFirstFloorNpc = 10222, kFirstFloor = 1931;
  int64_t diamonds = 500;
  auto tellDiamonds = [&] {
    server.push("role_attribute", {Value(roadRole), Value(int64_t{AttributeConsts::_ROLEATTRIB_GOLD}), Value(diamonds)});
  };
  bossMaps.diamondsOf = [&](int64_t) { return diamonds; };
  bossMaps.payDiamonds = [&](gameserver::FeatureContext& ctx, int64_t n) {
    diamonds -= n;
    ctx.send("role_attribute", {Value(roadRole), Value(int64_t{AttributeConsts::_ROLEATTRIB_GOLD}), Value(diamonds)});
  };
  ASSERT_NO_FATAL_FAILURE(bootIntoWorld());
  tellDiamonds();
  ASSERT_TRUE(until([&] { return game::MainPlayData::instance().attr("gold").asNumber() == 500; }, 5));
  auto window = [] { return dynamic_cast<game::bossEnterView2*>(core::UI::instance().getOpenedUI("bossEnterView2")); };
  auto talkTo = [&](int64_t npc, int x, int y) {
    ASSERT_TRUE(server.placeRole(roadRole, x, y));
    core::EventBus::instance().dispatchEvent(core::Event::NPCClicked, Value(npc));
    ASSERT_TRUE(until([&] { return window() != nullptr && window()->npcId() == npc; }, 5)) << "no entry window for " << npc;
    auto* hud = game::HudController::instance();
    ASSERT_TRUE(until([&] { return !hud->model().getCurEvents().empty(); }, 5)) << "the dialogue brought no events";
  };
  ASSERT_NO_FATAL_FAILURE(talkTo(kThirdFloorNpc, 35, 12));
  const std::string line = host.find("bossEnterView2/s_limitDest")->getText();
  EXPECT_NE(line.find("钻石:"), std::string::npos) << line;
  EXPECT_NE(line.find("500/300"), std::string::npos) << line;
  server.clearReceived();
  ASSERT_TRUE(host.click("bossEnterView2/enterBtn"));
  EXPECT_TRUE(until([&] {
    const auto tips = game::TipController::instance().floatingTips();
    return std::find(tips.begin(), tips.end(), "合服后开启赤月3层") != tips.end();
  }, 3));
  EXPECT_TRUE(opened("bossEnterView2")) << "a refused press keeps the window";
  until([] { return false; }, 0.3);
  EXPECT_EQ(server.count("task_event"), 0u) << "nothing sent";
  window()->close();
  ASSERT_TRUE(until([&] { return !opened("bossEnterView2"); }, 3));

  ASSERT_NO_FATAL_FAILURE(talkTo(kFirstFloorNpc, 29, 14));
  EXPECT_EQ(window()->verdict().code, game::bossEnterView2::kNone);
  EXPECT_TRUE(window()->verdict().text.empty()) << window()->verdict().text;
  server.clearReceived();
  ASSERT_TRUE(host.click("bossEnterView2/enterBtn"));
  ASSERT_TRUE(realTime([&] { return mapOfRole() == kFirstFloor && curMap() == kFirstFloor; }, 10)) << "not on the first floor";
  EXPECT_EQ(server.count("task_event"), 1u) << "one press, one request";
  EXPECT_EQ(diamonds, 400) << "the server took the floor's diamonds";
  EXPECT_TRUE(until([&] { return game::MainPlayData::instance().attr("gold").asNumber() == 400; }, 5));
}

// The back hall's guard names its VIP level: below it the press says so
// and sends nothing. The trial valley's guard names its level and its
// token; without the token the press names what is missing in plain words
// (the line shows the name in its colour) and sends nothing.
TEST_F(BossEntryRoadTest, TheVipAndTokenGuardsRefuseWithWhatIsMissing) {
  constexpr int64_t kVipNpc = 10226, kTrialNpc = 10227, kToken = 5190002;
  ASSERT_NO_FATAL_FAILURE(bootIntoWorld());
  auto window = [] { return dynamic_cast<game::bossEnterView2*>(core::UI::instance().getOpenedUI("bossEnterView2")); };
  auto talkTo = [&](int64_t npc, int x, int y) {
    ASSERT_TRUE(server.placeRole(roadRole, x, y));
    core::EventBus::instance().dispatchEvent(core::Event::NPCClicked, Value(npc));
    ASSERT_TRUE(until([&] { return window() != nullptr && window()->npcId() == npc; }, 5)) << "no entry window for " << npc;
    auto* hud = game::HudController::instance();
    ASSERT_TRUE(until([&] { return !hud->model().getCurEvents().empty(); }, 5)) << "the dialogue brought no events";
  };
  auto tipped = [](const char* text) {
    const auto tips = game::TipController::instance().floatingTips();
    return std::find(tips.begin(), tips.end(), text) != tips.end();
  };
  ASSERT_NO_FATAL_FAILURE(talkTo(kVipNpc, 23, 22));
  const std::string vipLine = host.find("bossEnterView2/s_limitDest")->getText();
  EXPECT_NE(vipLine.find("进入条件:"), std::string::npos) << vipLine;
  EXPECT_NE(vipLine.find("V0/V2"), std::string::npos) << vipLine;
  EXPECT_EQ(window()->verdict().code, game::bossEnterView2::kVip);
  server.clearReceived();
  ASSERT_TRUE(host.click("bossEnterView2/enterBtn"));
  EXPECT_TRUE(until([&] { return tipped("VIP等级不足"); }, 3));
  EXPECT_TRUE(opened("bossEnterView2")) << "a refused press keeps the window";
  until([] { return false; }, 0.3);
  EXPECT_EQ(server.count("task_event"), 0u) << "nothing sent";
  window()->close();
  ASSERT_TRUE(until([&] { return !opened("bossEnterView2"); }, 3));

  ASSERT_NO_FATAL_FAILURE(talkTo(kTrialNpc, 29, 27));
  const std::string line = host.find("bossEnterView2/s_limitDest")->getText();
  EXPECT_NE(line.find("1.需要等级："), std::string::npos) << line;
  EXPECT_NE(line.find("0/1"), std::string::npos) << line;
  EXPECT_NE(line.find("<font"), std::string::npos) << "the cost's name in its colour: " << line;
  const std::string refusal = window()->verdict().text;
  ASSERT_NE(refusal.find("不足"), std::string::npos) << refusal;
  server.clearReceived();
  ASSERT_TRUE(host.click("bossEnterView2/enterBtn"));
  auto lastTip = [] {
    const auto tips = game::TipController::instance().floatingTips();
    return tips.empty() ? std::string() : tips.back();
  };
  ASSERT_TRUE(until([&] { return lastTip().find("不足") != std::string::npos; }, 3)) << lastTip();
  EXPECT_EQ(lastTip().find('<'), std::string::npos) << "a tip draws no markup: " << lastTip();
  EXPECT_NE(lastTip().find(ConfigManager::getItemName(Value(kToken))), std::string::npos) << lastTip();
  EXPECT_TRUE(opened("bossEnterView2"));
  until([] { return false; }, 0.3);
  EXPECT_EQ(server.count("task_event"), 0u) << "nothing sent";
  EXPECT_EQ(bag.countOf(roadRole, kToken), 0);
}

// A boss of a boss map that stands again pops the refresh notice, whose
// button opens the boss window; the first report of standing bosses at
// login pops nothing.
TEST_F(BossEntryRoadTest, ABossStandingAgainPopsTheRefreshNotice) {
  ASSERT_NO_FATAL_FAILURE(bootIntoWorld());
  ASSERT_TRUE(until([&] { return game::bossController::getCanNotKillBossById(kBoss) == 0; }, 10)) << "the boss states";
  until([] { return false; }, 0.3);
  EXPECT_FALSE(opened("hudBossNotice")) << "no notice for the login's report";
  auto setBoss = [&](bool alive) {
    server.withWorld([&](gameserver::World& w) {
      for (auto& mo : w.mutableMap(static_cast<int>(kBossMap))->monsters)
        if (mo.monsterType == kBoss) {
          if (!alive) mo.alive = false;
          mo.respawnAtMs = alive ? w.lastTick() : w.lastTick() + 3600 * 1000;
        }
    });
  };
  setBoss(false);
  ASSERT_TRUE(until([&] { return game::bossController::getCanNotKillBossById(kBoss) > 2; }, 5));
  EXPECT_FALSE(opened("hudBossNotice"));
  setBoss(true);
  ASSERT_TRUE(until([&] { return opened("hudBossNotice"); }, 5)) << "no refresh notice";
  auto* notice = dynamic_cast<game::hudBossNotice*>(core::UI::instance().getOpenedUI("hudBossNotice"));
  ASSERT_NE(notice, nullptr);
  EXPECT_EQ(notice->monsterId(), kBoss);
  EXPECT_NE(host.find("hudBossNotice/s_dest")->getText().find("已刷新"), std::string::npos);
  ASSERT_TRUE(host.click("hudBossNotice/btnGo"));
  EXPECT_TRUE(until([&] { return opened("bossView"); }, 3)) << "the notice leads to the boss window";
  EXPECT_FALSE(opened("hudBossNotice"));
}

// On a merged server the day's merge boss shows its button on the main
// screen's panel while it stands: "已刷新" inside its window, the hour it
// stands before; a tap follows the day's link to the boss window, and the
// button goes once the boss is down.
TEST_F(BossEntryRoadTest, TheMergeBossNoticeStandsInItsWindowAndLeadsToTheBossWindow) {
  constexpr int64_t kMergeCount = 5013, kMergeBoss = 9190301;  // the first merge's first day
  constexpr int64_t kNoticeBadge = 11250;
  // Today's midnight by the clock of the day the client reckons in.
  core::calendar::Fields day = core::calendar::localFields(static_cast<double>(server.clockMillis() / 1000));
  day.hour = day.min = day.sec = 0;
  const int64_t midnight = core::calendar::localEpoch(day) * 1000;
  // Merged today; the clock stands at 21:00, before the boss's window.
  server.setMergeDate(day.year * 10000 + day.month * 100 + day.day);
  gameserver::ModuleRecord merges;
  merges.ints[1] = 1;
  server.setSystemData(kMergeCount, merges);
  server.setClockMillis(midnight + 21 * 3600 * 1000);
  ASSERT_NO_FATAL_FAILURE(bootIntoWorld());
  auto noticeButton = [&]() -> qv::Widget* {
    qv::Widget* panel = host.find("btnPanel");
    if (!panel) return nullptr;
    for (qv::Widget* b : panel->getChildWidgets())
      if (b->getIntParam("id") == game::HudDefine::MOUDLE_BS_NOTICE) return b;
    return nullptr;
  };
  auto text = [&] {
    qv::Widget* b = noticeButton();
    // The state stands on the button's caption.
    qv::Widget* lab = b ? b->getChild("lab") : nullptr;
    return lab && lab->isVisible() ? lab->getText() : std::string();
  };
  ASSERT_NE(noticeButton(), nullptr);
  EXPECT_FALSE(noticeButton()->isVisible()) << "no standing boss reported yet";
  auto flush = [&](int64_t time) {
    server.push("battle_boss_flush", {Value::array({Value(kMergeBoss)}), Value::array({Value(time)}),
                                      Value::array({Value(kBossMap)})});
  };
  flush(0);
  ASSERT_TRUE(until([&] { return noticeButton()->isVisible(); }, 10)) << "the notice's button";
  EXPECT_TRUE(until([&] { return text() == "21:30刷新"; }, 10)) << text();
  EXPECT_EQ(noticeButton()->getPicture(), "icon/main/hfboss_1.png");
  // Inside the window the boss is up.
  server.setClockMillis(midnight + (21 * 3600 + 40 * 60) * 1000);
  server.push("heart_beat", {Value(server.clockMillis())});  // as it answers the client's next beat
  EXPECT_TRUE(until([&] { return text() == "已刷新"; }, 10)) << text();
  EXPECT_TRUE(game::bossController::instance()->getHaveBossCanKill());
  // The button's badge follows the boss that may be killed now.
  EXPECT_TRUE(until([] {
    const core::RedDotManager::Row* row = core::RedDotManager::instance().row(kNoticeBadge);
    return row && row->result;
  }, 10)) << "no badge on the notice";
  qv::Widget* b = noticeButton();
  host.tapAt(b->convertToWorldSpace(engine::Vec2(b->getWidth() / 2, b->getHeight() / 2)));
  ASSERT_TRUE(until([&] { return opened("bossView"); }, 10)) << "the day's link leads to the boss window";
  for (const std::string& fault : qv::layoutFaults(*core::UI::instance().getOpenedUI("bossView")->ui(),
                                                   qv::WidgetManager::getSingleton().getScreenSize()))
    ADD_FAILURE() << fault;
  // Killed, the notice goes.
  flush(1);
  EXPECT_TRUE(until([&] { return !noticeButton()->isVisible(); }, 10));
  EXPECT_FALSE(game::bossController::instance()->getHaveBossCanKill());
}

}  // namespace
