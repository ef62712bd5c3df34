// Cross-server play in the client booted as main boots it: the main
// screen's cross-server button opens the hub, whose camp page names the
// three camps and whose Dragon City tab shows the occupying guild and the
// prizes; the camp page's arena button opens the 3v3 arena, where the player makes a
// team that two of the server's own players join, starts the match, waits
// for the opponents, is sent to the cross server's fight map (whose panel
// follows the scores and towers), sees the result, comes home and claims
// the dan prize his new rank has earned. The hub's dragon tab shows the
// dragon hill's guardians and chests and takes the player onto the hill,
// whose panel's lines lead to a task keeper's panel and a land's guide, whose
// window takes the player onto the land whose panel names its guardian, and
// whose way home walks to the character that takes the player back; its challenge tab's god-domain page
// lists the god domain's bosses with their guide and takes the player across;
// a guild of the player's joins a Dragon City war across and holds the city.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "app/ClientBootFixture.h"
#include "config/AttributeConsts.h"
#include "config/ActivityHallData.h"
#include "config/ItemData.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "platform/qv/LayoutCheck.h"
#include "platform/qv/RichText.h"
#include "platform/qv/ScrollView.h"
#include "platform/qv/WidgetManager.h"
#include "qvgame/fuben/FubenController.h"
#include "qvgame/global/model/GameData.h"
#include "qvgame/global/TransportUtil.h"
#include "qvgame/hud/model/constData/HudDefine.h"
#include "qvgame/kuafu/view/kuafuViews.h"
#include "qvgame/kuafuAct/kuafuActController.h"
#include "qvgame/kuafuAct/view/main3V3Panel.h"
#include "qvgame/scene/SceneController.h"
#include "qvgame/viewBase/BaseBigView.h"
#include "tools/gameserver/Arena.h"
#include "tools/gameserver/Bag.h"
#include "tools/gameserver/CrossServer.h"
#include "tools/gameserver/BossMaps.h"
#include "tools/gameserver/BossNpcs.h"
#include "qvgame/boss/view/bossEnter.h"
#include "qvgame/boss/view/bossEnterMaYa.h"
#include "tools/gameserver/DragonHill.h"
#include "tools/gameserver/Dungeons.h"
#include "tools/gameserver/Guilds.h"
#include "qvgame/ShenLong/ShenLongController.h"
#include "qvgame/chat/ChatController.h"
#include "qvgame/ShenLong/view/mainSLSZBossPanel.h"
#include "qvgame/boss/bossController.h"
#include "qvgame/boss/view/bossPageShenYu.h"
#include "qvgame/boss/view/bossPages.h"
#include "qvgame/guild/GuildController.h"
#include "qvgame/kuafu/kuafuController.h"
#include "qvgame/kuafu/view/LongchengViews.h"
#include "qvgame/tip/TipController.h"
#include "core/base/EventBus.h"

namespace {

using core::Value;
using gameserver::Arena;

class CrossServerRoadTest : public apptest::ClientBootFixture {
 protected:
  CrossServerRoadTest() : ClientBootFixture("crossacc", {0, "跨服侠", 11, 80, 1}) {}
  static gameserver::GameServer::Options crossOptions() {
    gameserver::GameServer::Options o;
    o.serverId = 10001;
    o.mapTemplateId = 36002;
    return o;
  }
  void SetUp() override {
    ClientBootFixture::SetUp();
    cross.start();
    server.linkCross(cross);
    arena.rebirthsOf = [](int64_t) { return int64_t{3}; };
    group.rebirthsOf = arena.rebirthsOf;
    group.setCity({2, 77, 0, {}, "龙腾"});
  }
  void TearDown() override {
    ClientBootFixture::TearDown();
    cross.stop();
  }
  bool tap(qv::Widget* w) {
    if (!w) return false;
    host.tapAt(w->convertToWorldSpace(engine::Vec2(w->getWidth() / 2, w->getHeight() / 2)));
    return true;
  }
  template <class V = game::BaseBigView>
  V* window(const std::string& name) {
    return dynamic_cast<V*>(core::UI::instance().getOpenedUI(name));
  }
  int curMap() {
    auto* scene = game::SceneController::instance();
    return scene ? scene->getCurSceneId() : 0;
  }
  std::string text(const std::string& path) { return host.get(path).getText(); }
  // Where the chat window's button of list k stands when every list shows (its skin's place).
  static float chatListPlace(int k) { return 610.0f - 62.0f * static_cast<float>(k); }
  game::kuafuActController& arenaCtrl() { return *game::kuafuActController::instance(); }

  gameserver::GameServer cross{crossOptions()};
  gameserver::Bag bag{server};
  gameserver::CrossServer group{server, cross};
  Arena arena{server, cross};
  gameserver::Guilds guilds{server, bag};
  gameserver::Dungeons dungeons{server, bag};
  gameserver::BossMaps bossMaps{server, bag};
  gameserver::DragonHill hill{server};
  // The cross server's own boss maps and the guides of its main city.
  gameserver::Bag crossBag{cross};
  gameserver::BossMaps crossBossMaps{cross, crossBag, gameserver::BossMaps::Side::Cross};
  gameserver::BossNpcs crossBossNpcs{cross, crossBossMaps};

  // Across from the hub's cross-server boss page, on the main city with the camps known.
  void goAcross() {
    server.setMergeDate(20261101);
    ASSERT_NO_FATAL_FAILURE(bootWithRebirths());
    ASSERT_TRUE(until([&] { return game::GameData::instance().getServerMergetDay() > 0; }, 10));
    ASSERT_NO_FATAL_FAILURE(openHub());
    ASSERT_NO_FATAL_FAILURE(tapTab("kuafuBaseView", 2, "bossBaseKF"));
    ASSERT_TRUE(until([&] { return opened("bossPageGR"); }, 10));
    auto* page = dynamic_cast<game::bossPageGR*>(core::UI::instance().getOpenedUI("bossPageGR"));
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(until([&] { return page->widget("gotoBtn") && page->widget("gotoBtn")->isEnabled(); }, 10));
    ASSERT_TRUE(tap(page->widget("gotoBtn")));
    ASSERT_TRUE(realTime([&] { return game::GameData::instance().isKuaFu() && curMap() != 0; }, 20)) << "not across";
    ASSERT_TRUE(until([&] { return !game::kuafuController::getCampsInfo().empty(); }, 10)) << "no camps listed";
    if (opened("bossView")) core::UI::instance().close("bossView");
  }
  int acrossMap() { return cross.placeOf(roadRole) ? cross.placeOf(roadRole)->mapId : 0; }

  // A role of three reincarnations in the world, the hub opened from the map corner's button.
  void bootWithRebirths() {
    ASSERT_NO_FATAL_FAILURE(bootIntoWorld());
    server.push("role_attribute",
                {Value(roadRole), Value(int64_t{AttributeConsts::_ROLEATTRIB_METEM_LEVEL}), Value(int64_t{3})});
    ASSERT_TRUE(until([&] { return game::MainPlayData::instance().getmetemLevel() == 3; }, 10));
    if (opened("showSkillAndEquipTip")) core::UI::instance().close("showSkillAndEquipTip");
  }
  void openHub() {
    qv::Widget* hubButton = nullptr;
    ASSERT_TRUE(until([&] { return (hubButton = panelButton(8300)) != nullptr && hubButton->isVisible(); }, 10));
    if (!hubButton->isVisibleInTree()) {
      ASSERT_TRUE(host.click("menu"));
    }
    ASSERT_TRUE(until([&] { return hubButton->isVisibleInTree(); }, 10));
    ASSERT_TRUE(tap(hubButton));
    ASSERT_TRUE(until([&] { return opened("kuafuView"); }, 10)) << "the hub did not open";
  }
  // Tab `index` of an open tab window, and the page it opens.
  void tapTab(const std::string& windowName, int index, const std::string& page) {
    game::BaseBigView* w = window(windowName);
    ASSERT_TRUE(w) << windowName;
    auto& btns = w->pageBtns();
    ASSERT_TRUE(btns.count(index) && btns[index]->isVisible()) << windowName << " has no tab " << index << " of " << btns.size() << " " << (btns.count(index) ? btns[index]->getText() : std::string("-"));
    ASSERT_TRUE(tap(btns[index]));
    ASSERT_TRUE(until([&] { return opened(page); }, 10)) << page;
  }
};

TEST_F(CrossServerRoadTest, TheHubShowsTheCampsAndTheCityAndAThreeManTeamFightsAcrossAndClaimsItsPrize) {
  ASSERT_NO_FATAL_FAILURE(bootIntoWorld());
  server.push("role_attribute",
              {Value(roadRole), Value(int64_t{AttributeConsts::_ROLEATTRIB_METEM_LEVEL}), Value(int64_t{3})});
  ASSERT_TRUE(until([&] { return game::MainPlayData::instance().getmetemLevel() == 3; }, 10));
  if (opened("showSkillAndEquipTip")) core::UI::instance().close("showSkillAndEquipTip");

  // The hub from the main screen's cross-server button, among the map corner's menu buttons.
  qv::Widget* hubButton = nullptr;
  ASSERT_TRUE(until([&] { return (hubButton = panelButton(8300)) != nullptr && hubButton->isVisible(); }, 10))
      << "no cross-server button";
  if (!hubButton->isVisibleInTree()) {
    ASSERT_TRUE(host.click("menu"));
  }
  ASSERT_TRUE(until([&] { return hubButton->isVisibleInTree(); }, 10));
  ASSERT_TRUE(tap(hubButton));
  ASSERT_TRUE(until([&] { return opened("kuafuView"); }, 10)) << "the hub did not open";
  // Home server 1 holds camp 102; servers 2 and 3 the other two.
  EXPECT_EQ(text("kuafuView/s_name1"), "蚩尤[外服]");
  EXPECT_EQ(text("kuafuView/s_name2"), "九黎[外服]");
  EXPECT_EQ(text("kuafuView/s_name3"), "轩辕[本服]");
  EXPECT_EQ(text("kuafuView/s_btnName"), "进入跨服");
  expectOnScreen({"kuafuBaseView", "kuafuView"});

  // The Dragon City tab: the occupying guild under its camp, the next war, the prizes.
  auto* hub = window("kuafuBaseView");
  ASSERT_NE(hub, nullptr);
  ASSERT_TRUE(hub->pageBtns().count(5));
  ASSERT_TRUE(tap(hub->pageBtns()[5]));
  ASSERT_TRUE(until([&] { return opened("LongchengView"); }, 10));
  ASSERT_TRUE(until([&] { return text("LongchengView/s_guild_name") == "[蚩尤]龙腾"; }, 10))
      << text("LongchengView/s_guild_name");
  const std::string next = text("LongchengView/s_txt_time");
  EXPECT_TRUE(next == "活动中" || next.find("21时00分") != std::string::npos) << next;
  expectOnScreen({"kuafuBaseView", "LongchengView"});
  ASSERT_TRUE(host.click("LongchengView/btn_award"));
  ASSERT_TRUE(until([&] { return opened("LongchengAward"); }, 10));
  EXPECT_TRUE(host.get("LongchengAward/cz_aitem_1").isVisible());
  expectOnScreen({"LongchengAward"});
  ASSERT_TRUE(host.click("LongchengAward/closeBtn"));
  ASSERT_TRUE(until([&] { return !opened("LongchengAward"); }, 10));

  // The activities tab.
  ASSERT_TRUE(tap(hub->pageBtns()[3]));
  ASSERT_TRUE(until([&] { return opened("kuafuAct"); }, 10));
  EXPECT_EQ(text("kuafuAct/act1/name"), "跨服秘境");
  EXPECT_EQ(text("kuafuAct/act1/lab"), "每日21:00-22:00");
  expectOnScreen({"kuafuBaseView", "kuafuAct"});
  // An award of the row names its item and shows its tips when tapped.
  const core::Value firstPrize = ConfigManager::getActDataByLivenId(1, 11).get("prize_item").get(int64_t{1});
  EXPECT_EQ(text("kuafuAct/act1/award1/name"), ConfigManager::getItemName(firstPrize));
  ASSERT_TRUE(host.click("kuafuAct/act1/award1"));
  ASSERT_TRUE(until([&] { return opened("TipItemView"); }, 10)) << "no item tip for the activity's award";
  core::UI::instance().close("TipItemView");

  // The arena from the camp page's button; the hub closes behind it.
  ASSERT_TRUE(tap(hub->pageBtns()[1]));
  ASSERT_TRUE(until([&] { return opened("kuafuView") && host.get("kuafuView/btn_3v3").isVisibleInTree(); }, 10));
  ASSERT_TRUE(host.click("kuafuView/btn_3v3"));
  ASSERT_TRUE(until([&] { return opened("kuafuActPage3V3"); }, 10)) << "the arena did not open";
  ASSERT_TRUE(until([&] { return !arenaCtrl().get_arena_team_list().empty(); }, 10)) << "no open team listed";
  EXPECT_EQ(text("kuafuActPage3V3/row1/btn_action/lab"), "加入队伍");
  EXPECT_EQ(text("kuafuActPage3V3/lab_val_1"), "5/5");
  // Fights left light the arena's own tab.
  EXPECT_TRUE(until([&] {
    game::BaseBigView* battle = window("kuafuActBattle");
    return battle && battle->pageBtns().count(1) && battle->pageBtns()[1]->getChild("red_dot") != nullptr;
  }, 10)) << "the arena tab shows no badge";
  expectOnScreen({"kuafuActBaseView", "kuafuActBattle", "kuafuActPage3V3"});

  // A team of his own, which two of the server's players join.
  server.clearReceived();
  ASSERT_TRUE(host.click("kuafuActPage3V3/btn_action_2"));
  ASSERT_TRUE(until([&] { return arenaCtrl().hasMyteam() && arenaCtrl().get_myteam()->ids.size() == 3; }, 10))
      << "the team did not fill";
  EXPECT_EQ(server.count("arena_team_create"), 1u);
  ASSERT_TRUE(until([&] { return text("kuafuActPage3V3/btn_action_2/lab") == "队伍匹配"; }, 10));
  EXPECT_EQ(text("kuafuActPage3V3/row1/btn_action/lab"), "解散队伍");
  EXPECT_EQ(text("kuafuActPage3V3/row2/btn_action/lab"), "踢出队伍");
  // Each member's profession is his own, read from his look code.
  for (size_t n = 0; n < 3; ++n)
    EXPECT_EQ(text("kuafuActPage3V3/row" + std::to_string(n + 1) + "/lab_prof"),
              std::string(GameConsts::JOB_NAME(arenaCtrl().get_myteam()->looks[n] / 10)))
        << "member " << n + 1;
  EXPECT_FALSE(host.get("kuafuActPage3V3/btn_action_1").isEnabled()) << "no quick match in a team";

  // The match: the arena window gives way to the waiting window, which shows both teams.
  ASSERT_TRUE(host.click("kuafuActPage3V3/btn_action_2"));
  ASSERT_TRUE(until([&] { return opened("KuaFu3V3EnterView"); }, 10)) << "no waiting window";
  EXPECT_FALSE(opened("kuafuActBaseView"));
  ASSERT_TRUE(until([&] { return !host.get("KuaFu3V3EnterView/head_2_1/wenhao").isVisible(); }, 10))
      << "the opponents never showed";
  EXPECT_FALSE(host.get("KuaFu3V3EnterView/btn_action").isEnabled()) << "no cancel once matched";
  expectOnScreen({"KuaFu3V3EnterView"});

  // Across to the fight map, whose panel follows the fight.
  ASSERT_TRUE(realTime([&] { return game::GameData::instance().isKuaFu() && curMap() == Arena::kFightMap; }, 20))
      << "not on the fight map";
  EXPECT_FALSE(opened("KuaFu3V3EnterView")) << "the arrival ends the wait";
  // The chat on a cross server has no nearby and no private list.
  {
    auto& chat = game::ChatController::instance();
    if (!chat.window() || !chat.window()->panelOut()) chat.showChatWin();
    ASSERT_TRUE(chat.window() && chat.window()->panelOut());
    EXPECT_TRUE(host.get("chatView/ch1").isVisible());
    EXPECT_FALSE(host.get("chatView/ch4").isVisible());
    EXPECT_FALSE(host.get("chatView/ch5").isVisible());
    EXPECT_EQ(host.get("chatView/ch6").getPositionY(), chatListPlace(4)) << "the shown lists' buttons close up";
    chat.window()->slideIn();
  }
  ASSERT_TRUE(until([&] { return opened("main3V3Panel"); }, 10));
  ASSERT_TRUE(realTime([&] { return opened("main3V3Panel") && text("main3V3Panel/en_tower") == "1/3"; }, 10))
      << text("main3V3Panel/en_tower");
  EXPECT_EQ(text("main3V3Panel/my_score"), "20");
  EXPECT_EQ(text("main3V3Panel/my_tower"), "3/3");

  // The result.
  ASSERT_TRUE(realTime([&] { return opened("kuafu3V3Jiesuan"); }, 15)) << "no result";
  ASSERT_TRUE(until([&] { return host.get("kuafu3V3Jiesuan/main").isVisible(); }, 10));
  EXPECT_TRUE(host.get("kuafu3V3Jiesuan/win_my").isVisible());
  EXPECT_FALSE(host.get("kuafu3V3Jiesuan/lose_my").isVisible());
  EXPECT_EQ(text("kuafu3V3Jiesuan/score_my"), "30");
  EXPECT_TRUE(host.get("kuafu3V3Jiesuan/row1/mvp").isVisible());
  EXPECT_FALSE(host.get("kuafu3V3Jiesuan/row4/star_1").isVisible());
  expectOnScreen({"kuafu3V3Jiesuan"});
  ASSERT_TRUE(until([&] { return arenaCtrl().get_arena_info().level == 1; }, 10));
  EXPECT_EQ(arenaCtrl().get_arena_info().times, 1);

  // Home again; the dan prize his first small level earned.
  ASSERT_TRUE(realTime([&] { return !game::GameData::instance().isKuaFu() && curMap() != 0 &&
                                    curMap() != Arena::kFightMap; }, 20))
      << "never came home";
  // The result window counts down and closes by itself.
  ASSERT_TRUE(realTime([&] { return !opened("kuafu3V3Jiesuan"); }, 15)) << "the result stayed";
  game::TransportUtil::instance().split_event_by_str("@use,3,36000,1");
  ASSERT_TRUE(until([&] { return opened("kuafuActPage3V3"); }, 10));
  ASSERT_TRUE(until([&] { return text("kuafuActPage3V3/lab_val_1") == "4/5"; }, 10));
  ASSERT_TRUE(host.click("kuafuActPage3V3/menuBtn2"));
  ASSERT_TRUE(until([&] { return opened("kuafu3V3DanView"); }, 10));
  EXPECT_TRUE(host.get("kuafu3V3DanView/row1/red").isVisible());
  EXPECT_FALSE(host.get("kuafu3V3DanView/row2/red").isVisible()) << "the second dan needs small level 10";
  expectOnScreen({"kuafu3V3DanView"});
  server.clearReceived();
  ASSERT_TRUE(host.click("kuafu3V3DanView/row1/icon"));
  ASSERT_TRUE(until([&] { return host.get("kuafu3V3DanView/row1/get").isVisible(); }, 10)) << "the claim never showed";
  EXPECT_FALSE(host.get("kuafu3V3DanView/row1/red").isVisible());
  EXPECT_EQ(server.count("take_arena_dan_prize"), 1u);
  EXPECT_EQ(arena.record(roadRole).flag1, 2) << "row 1 is bit 1";
  EXPECT_EQ(arena.fights(), 1);
}

TEST_F(CrossServerRoadTest, TheHubsDragonTabShowsTheHillAndItsChallengeTakesThePlayerOntoTheHill) {
  // Cross-server play is not running: the home server's hill is in force.
  group.setActivities({102});
  ASSERT_NO_FATAL_FAILURE(bootWithRebirths());
  const int home = curMap();
  ASSERT_NO_FATAL_FAILURE(openHub());
  ASSERT_NO_FATAL_FAILURE(tapTab("kuafuBaseView", 4, "SLSZView"));
  ASSERT_TRUE(until([&] { return text("SLSZView/boss1/nameLab") == "守山青龙"; }, 10)) << text("SLSZView/boss1/nameLab");
  // Every guardian stands on its land: the server's boss states say so.
  ASSERT_TRUE(until([&] { return text("SLSZView/boss4/timeLab").find("已刷新") != std::string::npos; }, 10))
      << text("SLSZView/boss4/timeLab");
  EXPECT_EQ(text("SLSZView/boss2/timeLab2"), "每天14:00刷新");
  // The hill's badge: a guardian may be fought now.
  ASSERT_TRUE(until([&] { return game::ShenLongController::instance()->getSLSZRed(); }, 10));
  EXPECT_EQ(text("SLSZView/finalBoss/nameLab"), "神龙");
  EXPECT_TRUE(host.get("SLSZView/finalBoss/rImg").isVisible());
  EXPECT_FALSE(host.get("SLSZView/finalBoss/lock").isVisible());
  EXPECT_TRUE(host.get("SLSZView/awardItem3").isVisible());
  EXPECT_FALSE(host.get("SLSZView/awardItem4").isVisible()) << "three prizes";
  expectOnScreen({"kuafuBaseView", "SLSZBaseView", "SLSZView"});

  // The treasure page and its chest line; its challenge goes onto the hill.
  ASSERT_NO_FATAL_FAILURE(tapTab("SLSZBaseView", 2, "SLBZView"));
  EXPECT_NE(text("SLBZView/timeLab").find("宝箱刷新时间："), std::string::npos) << text("SLBZView/timeLab");
  expectOnScreen({"kuafuBaseView", "SLSZBaseView", "SLBZView"});
  server.clearReceived();
  ASSERT_TRUE(host.click("SLBZView/gotoBtn"));
  ASSERT_TRUE(realTime([&] { return curMap() == gameserver::DragonHill::kHill; }, 10)) << "not on the hill";
  EXPECT_EQ(server.count("enterDragonHill"), 1u);
  EXPECT_FALSE(opened("kuafuBaseView")) << "the hub closes behind the way in";

  // The hill's panel: its characters, the day's three tasks with their progress.
  ASSERT_TRUE(until([&] { return opened("mainSLSZPanel") && host.find("mainSLSZPanel/line7"); }, 10));
  EXPECT_EQ(text("mainSLSZPanel/exitBtn"), "返回本服");
  EXPECT_NE(text("mainSLSZPanel/line1").find("跨服龙岭守卫"), std::string::npos) << text("mainSLSZPanel/line1");
  EXPECT_NE(text("mainSLSZPanel/line1").find("(0/3)"), std::string::npos) << text("mainSLSZPanel/line1");
  EXPECT_NE(text("mainSLSZPanel/line4").find("风之领地"), std::string::npos) << text("mainSLSZPanel/line4");
  EXPECT_NE(text("mainSLSZPanel/line7").find("电之领地"), std::string::npos) << text("mainSLSZPanel/line7");
  expectOnScreen({"mainSLSZPanel"});

  // A task's line walks the player to its keeper, whose panel shows the task.
  ASSERT_NO_FATAL_FAILURE(tapLink("mainSLSZPanel/line1", "120003"));
  ASSERT_TRUE(realTime([&] { return opened("HudDragonTask"); }, 20)) << "the task keeper's panel did not open";
  EXPECT_NE(text("HudDragonTask/progress").find("0/3"), std::string::npos) << text("HudDragonTask/progress");
  expectOnScreen({"HudDragonTask"});
  ASSERT_TRUE(host.click("HudDragonTask/btnClose"));
  ASSERT_TRUE(until([&] { return !opened("HudDragonTask"); }, 10));

  // A land's line walks to its guide, whose window leads onto the land.
  server.clearReceived();
  ASSERT_NO_FATAL_FAILURE(tapLink("mainSLSZPanel/line4", "120006"));
  ASSERT_TRUE(realTime([&] { return opened("activeEnter"); }, 20))
      << "no window of the land's guide; talks " << server.count("trigger_npc") << " at " << host.get("mainSLSZPanel/line4").getText();
  EXPECT_EQ(text("activeEnter/title"), "风之领地");
  ASSERT_TRUE(until([&] { return host.get("activeEnter/enterBtn").isEnabled(); }, 10)) << "the guide offers no way";
  expectOnScreen({"activeEnter"});
  ASSERT_TRUE(host.click("activeEnter/enterBtn"));
  ASSERT_TRUE(realTime([&] { return curMap() == gameserver::DragonHill::kFirstLand; }, 10)) << "not on the land";

  // The land's panel: its guardian, its daily time, what killing it brings.
  ASSERT_TRUE(until([&] { return opened("mainSLSZBossPanel"); }, 10));
  ASSERT_TRUE(until([&] { return text("mainSLSZBossPanel/bossName").find("守山青龙") != std::string::npos; }, 10));
  EXPECT_EQ(text("mainSLSZBossPanel/refreshLab"), "每日10:00");
  EXPECT_EQ(text("mainSLSZBossPanel/tips"), "击杀守山青龙即可刷新神龙泡点");
  expectOnScreen({"mainSLSZBossPanel"});
  server.clearReceived();
  ASSERT_TRUE(host.click("mainSLSZBossPanel/exitBtn"));
  ASSERT_TRUE(realTime([&] { return curMap() == gameserver::DragonHill::kHill; }, 10)) << "not back on the hill";
  EXPECT_EQ(server.count("enterDragonHill"), 1u);

  // The panel's way home walks to the home character, whose window takes the player back.
  ASSERT_TRUE(until([&] { return opened("mainSLSZPanel"); }, 10));
  ASSERT_TRUE(host.click("mainSLSZPanel/exitBtn"));
  ASSERT_TRUE(realTime([&] { return opened("activeEnter") && text("activeEnter/title") == "回城使者"; }, 20))
      << "no window of the home character";
  EXPECT_EQ(text("activeEnter/enterBtn"), "回到本服");
  ASSERT_TRUE(host.click("activeEnter/enterBtn"));
  ASSERT_TRUE(realTime([&] { return curMap() == home; }, 10)) << "not back where the player came from";

  // The hill's own window, as the hill's character on the cross server's main city opens it.
  game::TransportUtil::instance().split_event_by_str("@use,3,13100,1");
  ASSERT_TRUE(until([&] { return opened("ShenLongView") && opened("SLSZView"); }, 10)) << "no dragon-hill window";
  ASSERT_TRUE(until([&] { return text("SLSZView/boss3/nameLab") == "守山朱雀"; }, 10));
  expectOnScreen({"ShenLongView", "SLSZBaseView", "SLSZView"});
}

TEST_F(CrossServerRoadTest, TheGodDomainPageListsItsBossesWithTheirGuideAndTakesThePlayerAcrossAndTheWayHomeCharacterBack) {
  // A server merged a month ago, on which cross-server play runs.
  server.setMergeDate(20261101);
  ASSERT_NO_FATAL_FAILURE(bootWithRebirths());
  ASSERT_TRUE(until([&] { return game::GameData::instance().getServerMergetDay() > 0; }, 10));
  ASSERT_NO_FATAL_FAILURE(openHub());
  ASSERT_NO_FATAL_FAILURE(tapTab("kuafuBaseView", 2, "bossBaseKF"));
  ASSERT_NO_FATAL_FAILURE(tapTab("bossBaseKF", 4, "bossPageShenYu"));
  auto* page = dynamic_cast<game::bossPageShenYu*>(core::UI::instance().getOpenedUI("bossPageShenYu"));
  ASSERT_NE(page, nullptr);
  ASSERT_EQ(page->rows().size(), 2u) << "the first page of the god domain";
  EXPECT_EQ(page->selected(), 1);
  EXPECT_TRUE(host.get("bossPageShenYu/row1/select").isVisible());
  EXPECT_EQ(text("bossPageShenYu/lab_desc_time"), "每日12:15、18:15、21:15刷新");
  EXPECT_NE(text("bossPageShenYu/needLevel").find("3转"), std::string::npos) << text("bossPageShenYu/needLevel");
  ASSERT_TRUE(until([&] { return text("bossPageShenYu/s_frush_time").find("已刷新") != std::string::npos; }, 10))
      << text("bossPageShenYu/s_frush_time");
  ASSERT_TRUE(host.click("bossPageShenYu/row2"));
  ASSERT_TRUE(until([&] { return page->selected() == 2; }, 10));
  EXPECT_FALSE(host.get("bossPageShenYu/row1/select").isVisible());
  EXPECT_EQ(text("bossPageShenYu/lab_desc_time"), "每日12:30、18:30、21:30刷新");
  expectOnScreen({"kuafuBaseView", "bossBaseKF", "bossPageShenYu"});

  // The guide lists the three bosses.
  ASSERT_TRUE(host.click("bossPageShenYu/btn_ggonglue"));
  ASSERT_TRUE(until([&] { return opened("bossShenYuGL"); }, 10));
  EXPECT_EQ(text("bossShenYuGL/cell3/name"), "神域魔尊");
  EXPECT_EQ(text("bossShenYuGL/cell1/txt_dandu"), "普通");
  expectOnScreen({"bossShenYuGL"});
  ASSERT_TRUE(host.click("bossShenYuGL/closeBtn"));
  ASSERT_TRUE(until([&] { return !opened("bossShenYuGL"); }, 10));

  // The challenge from home asks for the cross server and closes the hub.
  server.clearReceived();
  ASSERT_TRUE(host.click("bossPageShenYu/gotoBtn"));
  ASSERT_TRUE(until([&] { return server.count("enter_cross_server") == 1u; }, 10));
  EXPECT_FALSE(opened("kuafuBaseView"));
  ASSERT_TRUE(realTime([&] { return game::GameData::instance().isKuaFu() && curMap() != 0; }, 20)) << "not across";

  // The main city's way home walks to the way-home character, whose window takes the player back.
  ASSERT_TRUE(until([&] { return opened("mainKFZCPanel"); }, 10));
  // The main city lists the god domain the player just came through, as its boss area stands open.
  ASSERT_TRUE(game::bossController::check_boss_sy());
  ASSERT_TRUE(until([&] { return host.find("mainKFZCPanel/link3") != nullptr; }, 5));
  EXPECT_NE(text("mainKFZCPanel/link3").find("神域BOSS"), std::string::npos) << text("mainKFZCPanel/link3");
  ASSERT_TRUE(host.click("mainKFZCPanel/exitBtn"));
  ASSERT_TRUE(realTime([&] { return opened("activeEnter"); }, 20)) << "no window of the way-home character";
  EXPECT_EQ(text("activeEnter/title"), "回城使者");
  EXPECT_EQ(text("activeEnter/enterBtn"), "回到本服");
  EXPECT_TRUE(host.get("activeEnter/enterBtn").isEnabled());
  expectOnScreen({"activeEnter"});
  ASSERT_TRUE(host.click("activeEnter/enterBtn"));
  ASSERT_TRUE(realTime([&] { return !game::GameData::instance().isKuaFu() && curMap() != 0; }, 20)) << "never came home";
}

// The challenge tab's holy-land list: its bosses stand across, so from home
// the challenge asks for the cross server and closes the hub.
TEST_F(CrossServerRoadTest, TheHolyLandBossListTakesThePlayerAcross) {
  server.setMergeDate(20261101);
  ASSERT_NO_FATAL_FAILURE(bootWithRebirths());
  ASSERT_TRUE(until([&] { return game::GameData::instance().getServerMergetDay() > 0; }, 10));
  ASSERT_NO_FATAL_FAILURE(openHub());
  ASSERT_NO_FATAL_FAILURE(tapTab("kuafuBaseView", 2, "bossBaseKF"));
  ASSERT_TRUE(until([&] { return opened("bossPageGR"); }, 10));
  auto* page = dynamic_cast<game::bossPageGR*>(core::UI::instance().getOpenedUI("bossPageGR"));
  ASSERT_NE(page, nullptr);
  ASSERT_TRUE(until([&] { return page->widget("entry1") && page->widget("entry1")->isVisible(); }, 10))
      << "the list is empty";
  if (qv::Widget* caption = page->widget("kfdestImg"))
    EXPECT_FALSE(caption->isVisible()) << "the holy land's list names no caption";
  ASSERT_TRUE(page->widget("gotoBtn")->isEnabled()) << page->widget("needLevel")->getText();
  expectOnScreen({"kuafuBaseView", "bossBaseKF", "bossPageGR"});
  server.clearReceived();
  ASSERT_TRUE(tap(page->widget("gotoBtn")));
  ASSERT_TRUE(until([&] { return server.count("enter_cross_server") == 1u; }, 10));
  EXPECT_EQ(server.count("enter_boss_map"), 0u) << "no entry asked of the home server";
  EXPECT_FALSE(opened("kuafuBaseView"));
  ASSERT_TRUE(realTime([&] { return game::GameData::instance().isKuaFu() && curMap() != 0; }, 20)) << "not across";
}

// Across, a forbidden land's guide names the camp that owns the land: the
// home server's own camp in green, another server's in red with the
// invader's penalty, and no cost line beside it.
TEST_F(CrossServerRoadTest, AForbiddenLandsGuideNamesItsOwningCamp) {
  ASSERT_NO_FATAL_FAILURE(goAcross());

  struct Guide {
    int64_t npc;
    int cellX;
    std::string camp;
    bool own;
  };
  const Guide guides[] = {{90011, 34, "轩辕", true}, {90009, 28, "九黎", false}};
  for (const Guide& g : guides) {
    SCOPED_TRACE(g.npc);
    ASSERT_TRUE(cross.placeRole(roadRole, g.cellX, 21));
    core::EventBus::instance().dispatchEvent(core::Event::NPCClicked, Value(g.npc));
    ASSERT_TRUE(realTime([&] { return opened("bossEnter"); }, 10)) << "the guide opened no entry window";
    const std::string line = text("bossEnter/serverId");
    EXPECT_TRUE(host.get("bossEnter/serverId").isVisible());
    EXPECT_NE(line.find("归属区服："), std::string::npos) << line;
    EXPECT_NE(line.find(g.camp), std::string::npos) << line;
    EXPECT_EQ(line.find("入侵攻防减少50%") == std::string::npos, g.own) << line;
    EXPECT_FALSE(host.get("bossEnter/s_need").isVisible()) << "a camp's land shows no cost line";
    expectOnScreen({"bossEnter"});
    ASSERT_TRUE(host.click("bossEnter/btnClose"));
    ASSERT_TRUE(until([&] { return !opened("bossEnter"); }, 3));
  }
}

// Across, the main city's boss guides offer the floors a player of three
// reincarnations reaches, the last one first: the holy domain's floor is
// asked of the cross server as a boss map, a camp's forbidden land with the
// cross-server entry; each leads onto its floor. The martial-saint palace's
// guide shows its floors with the one the reincarnations reach marked, and
// its entry is the guide's own dialogue event.
TEST_F(CrossServerRoadTest, TheMainCitysBossGuidesLeadOntoTheirFloors) {
  crossBossMaps.rebirthsOf = [](int64_t) { return int64_t{3}; };
  ASSERT_NO_FATAL_FAILURE(goAcross());
  const int city = acrossMap();
  struct Guide {
    int64_t npc;
    int cellX;
    std::vector<int64_t> floors;
    int row;              // the row tapped before entering
    std::string message;  // the entry asked of the cross server
    std::string first;    // the first floor's name
  };
  const Guide guides[] = {{90001, 4, {901, 902, 903, 904}, 2, "enter_boss_map", "圣域一层"},
                          {90009, 28, {1003, 1004, 1005, 1006}, 4, "enterCrossBossMap", "九黎禁地一层"}};
  for (const Guide& g : guides) {
    SCOPED_TRACE(g.npc);
    ASSERT_TRUE(cross.placeRole(roadRole, g.cellX, 21));
    core::EventBus::instance().dispatchEvent(core::Event::NPCClicked, Value(g.npc));
    ASSERT_TRUE(realTime([&] { return opened("bossEnter"); }, 10)) << "the guide opened no entry window";
    auto* view = dynamic_cast<game::bossEnter*>(core::UI::instance().getOpenedUI("bossEnter"));
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->shown(), g.floors);
    EXPECT_EQ(view->chosen(), 4) << "the last floor first";
    EXPECT_NE(text("bossEnter/mapList/row1").find(g.first), std::string::npos)
        << text("bossEnter/mapList/row1");
    auto box = [&](int row) {
      return dynamic_cast<qv::Checkbox*>(host.find("bossEnter/mapList/row" + std::to_string(row) + "/cbBtn"));
    };
    ASSERT_NE(box(4), nullptr);
    EXPECT_TRUE(box(4)->isChecked());
    EXPECT_TRUE(host.get("bossEnter/fightStart").isEnabled());
    expectOnScreen({"bossEnter"});
    ASSERT_TRUE(tap(host.find("bossEnter/mapList/row" + std::to_string(g.row))));
    EXPECT_EQ(view->chosen(), g.row);
    EXPECT_TRUE(box(g.row)->isChecked());
    EXPECT_EQ(box(4)->isChecked(), g.row == 4);
    cross.clearReceived();
    ASSERT_TRUE(tap(host.find("bossEnter/fightStart")));
    const int64_t floor = g.floors[static_cast<size_t>(g.row - 1)];
    ASSERT_TRUE(realTime([&] { return acrossMap() == floor && curMap() == floor; }, 10)) << "not on the floor";
    EXPECT_FALSE(opened("bossEnter")) << "the entry closes the window";
    EXPECT_EQ(cross.count(g.message), 1u);
    EXPECT_EQ(cross.count("enter_boss_map") + cross.count("enterCrossBossMap"), 1u) << "one entry asked";
    EXPECT_EQ(game::bossController::getBossEnter(g.npc), floor);
    // Back to the main city by the floor's way out, once the stay has begun.
    ASSERT_TRUE(until([&] { return game::bossController::mapTimeout(floor) > 0; }, 10)) << "no stay told";
    auto* fb = game::fubenController::instance();
    ASSERT_TRUE(until([&] { return fb && fb->currentPanel(); }, 10)) << "no panel on the floor";
    ASSERT_TRUE(tap(fb->currentPanel()->widget("exitBtn")));
    ASSERT_TRUE(realTime([&] { return acrossMap() == city && curMap() == city; }, 10))
        << "not back in the city: " << acrossMap() << " " << curMap() << " " << city;
  }

  // Eight reincarnations: a camp's nine forbidden floors, never entered from
  // this guide, the list brought down to the last of them, which stands
  // inside the list's view. (The holy domain's guide keeps the floor entered
  // from it: its second row.)
  cross.push("role_attribute", {Value(roadRole), Value(int64_t{AttributeConsts::_ROLEATTRIB_METEM_LEVEL}), Value(int64_t{8})});
  ASSERT_TRUE(until([&] { return game::MainPlayData::instance().getmetemLevel() == 8; }, 10));
  // The features the reincarnations open announce themselves first.
  if (until([&] { return opened("guide_force_open"); }, 2)) core::UI::instance().close("guide_force_open");
  ASSERT_TRUE(cross.placeRole(roadRole, 31, 21));
  core::EventBus::instance().dispatchEvent(core::Event::NPCClicked, Value(int64_t{90010}));
  ASSERT_TRUE(realTime([&] { return opened("bossEnter"); }, 10));
  auto* land = dynamic_cast<game::bossEnter*>(core::UI::instance().getOpenedUI("bossEnter"));
  ASSERT_NE(land, nullptr);
  ASSERT_EQ(land->shown().size(), 9u);
  EXPECT_EQ(land->chosen(), 9);
  auto* list = dynamic_cast<qv::ListView*>(host.find("bossEnter/mapList"));
  ASSERT_NE(list, nullptr);
  EXPECT_GT(list->getScrollOffset(), 0.0f) << "the list stays at its top";
  qv::Widget* last = host.find("bossEnter/mapList/row9");
  ASSERT_NE(last, nullptr);
  const float listBottom = list->getWorldCenter().y - list->getHeight() / 2, listTop = listBottom + list->getHeight();
  EXPECT_GE(last->getWorldCenter().y, listBottom) << "the default floor lies below the list";
  EXPECT_LE(last->getWorldCenter().y, listTop) << "the default floor lies above the list";
  expectOnScreen({"bossEnter"});
  ASSERT_TRUE(host.click("bossEnter/btnClose"));
  ASSERT_TRUE(until([&] { return !opened("bossEnter"); }, 3));

  // The palace's guide: its three floors, the third marked for eight reincarnations.
  ASSERT_TRUE(cross.placeRole(roadRole, 7, 21));
  core::EventBus::instance().dispatchEvent(core::Event::NPCClicked, Value(int64_t{90002}));
  ASSERT_TRUE(realTime([&] { return opened("bossEnterMaYa"); }, 10)) << "the palace's guide opened no window";
  auto* palace = dynamic_cast<game::bossEnterMaYa*>(core::UI::instance().getOpenedUI("bossEnterMaYa"));
  ASSERT_NE(palace, nullptr);
  EXPECT_EQ(palace->marked(), 3) << "7 reincarnations or more";
  EXPECT_NE(text("bossEnterMaYa/pgv1/floor1/label").find("武圣宫1层（4转或以下）"), std::string::npos) << text("bossEnterMaYa/pgv1/floor1/label");
  EXPECT_NE(text("bossEnterMaYa/pgv1/floor3/label").find("武圣宫3层（7转或以上）"), std::string::npos);
  expectOnScreen({"bossEnterMaYa"});
  cross.clearReceived();
  ASSERT_TRUE(tap(host.find("bossEnterMaYa/enterBtn")));
  ASSERT_TRUE(realTime([&] { return acrossMap() == 940 && curMap() == 940; }, 10)) << "not in the palace";
  EXPECT_EQ(cross.count("task_event"), 1u);
  EXPECT_EQ(cross.count("enter_boss_map") + cross.count("enterCrossBossMap"), 0u);
}

TEST_F(CrossServerRoadTest, AGuildJoinsTheDragonCityWarAcrossAndHoldsTheCityAtItsEnd) {
  group.rebirthsOf = [](int64_t) { return gameserver::CrossServer::kRebirths; };
  group.setCity({});
  ASSERT_NO_FATAL_FAILURE(bootWithRebirths());
  server.push("role_attribute", {Value(roadRole), Value(int64_t{AttributeConsts::_ROLEATTRIB_METEM_LEVEL}),
                                 Value(gameserver::CrossServer::kRebirths)});
  ASSERT_TRUE(until([&] { return game::MainPlayData::instance().getmetemLevel() == gameserver::CrossServer::kRebirths; }, 10));
  // A guild of the player's own, founded with the coins and the VIP level it asks.
  server.withWorld([&](gameserver::World& w) {
    if (auto* p = w.mutablePlayerByRole(roadRole)) p->money = 3000000;
  });
  server.push("role_attribute", {Value(roadRole), Value(int64_t{AttributeConsts::_ROLEATTRIB_MONEY}), Value(int64_t{3000000})});
  server.push("role_attribute", {Value(roadRole), Value(int64_t{AttributeConsts::_ROLEATTRIB_VIP_LEVEL}), Value(int64_t{1})});
  ASSERT_TRUE(until([&] { return game::MainPlayData::instance().getVip() == 1; }, 10));
  core::Network::instance().sendMsg("create_guild", {Value("龙门")});
  ASSERT_TRUE(until([&] { return game::GuildController::getUserGuildID() > 0; }, 10)) << "no guild";

  // No war yet: the city page's way in is refused with the server's words.
  ASSERT_NO_FATAL_FAILURE(openHub());
  ASSERT_NO_FATAL_FAILURE(tapTab("kuafuBaseView", 5, "LongchengView"));
  expectOnScreen({"kuafuBaseView", "LongchengView"});
  ASSERT_TRUE(host.click("LongchengView/btn_go"));
  ASSERT_TRUE(until([&] { return server.count("join_cross_dragon_city") == 1u; }, 10));
  ASSERT_TRUE(until([&] {
    const auto tips = game::TipController::instance().tips();
    return std::find(tips.begin(), tips.end(), "龙城争锋尚未开始") != tips.end();
  }, 10)) << "the refusal was not shown";
  EXPECT_FALSE(game::GameData::instance().isKuaFu());

  // The war, started now: the way in takes the player across onto the city.
  ASSERT_TRUE(group.startWar(600));
  if (!opened("LongchengView")) {
    ASSERT_NO_FATAL_FAILURE(openHub());
    ASSERT_NO_FATAL_FAILURE(tapTab("kuafuBaseView", 5, "LongchengView"));
  }
  ASSERT_TRUE(host.click("LongchengView/btn_go"));
  ASSERT_TRUE(realTime([&] { return game::GameData::instance().isKuaFu() &&
                                    curMap() == gameserver::CrossServer::kCityMap; }, 20))
      << "not on the Dragon City map";
  ASSERT_TRUE(until([&] { return game::kuafuController::get_cdc_rank_info().size() == 1; }, 10)) << "no ranking";
  EXPECT_EQ(game::kuafuController::get_cdc_rank_info()[0].name, "龙门");
  // The city's panel: nobody holds the city yet, the statue stands.
  ASSERT_TRUE(until([&] { return opened("mainLongChengPanel"); }, 10)) << "no Dragon City panel";
  EXPECT_EQ(text("mainLongChengPanel/s_lc_txt"), "虚位以待");
  EXPECT_NE(text("mainLongChengPanel/txt_btn").find("摧毁雕像"), std::string::npos) << text("mainLongChengPanel/txt_btn");
  EXPECT_FALSE(host.get("mainLongChengPanel/txt_tips").isVisible());
  expectOnScreen({"mainLongChengPanel"});

  // Its end, brought near: the result names the player's guild the winner, and the city is its.
  ASSERT_TRUE(group.endWarIn(1));
  ASSERT_TRUE(realTime([&] { return opened("LongchengJiesuan"); }, 20)) << "no result";
  auto* result = dynamic_cast<game::LongchengJiesuan*>(core::UI::instance().getOpenedUI("LongchengJiesuan"));
  ASSERT_NE(result, nullptr);
  EXPECT_TRUE(result->won());
  ASSERT_TRUE(until([&] { return host.find("LongchengJiesuan/row1") != nullptr; }, 10));
  EXPECT_NE(text("LongchengJiesuan/row1/name").find("龙门"), std::string::npos) << text("LongchengJiesuan/row1/name");
  EXPECT_TRUE(host.get("LongchengJiesuan/row1/win_flag").isVisible());
  expectOnScreen({"LongchengJiesuan"});
  ASSERT_TRUE(until([&] { return text("mainLongChengPanel/s_lc_txt") == "龙门"; }, 10)) << text("mainLongChengPanel/s_lc_txt");
  EXPECT_FALSE(group.warRunning());
  EXPECT_EQ(group.city().name, "龙门");
  EXPECT_EQ(group.city().guild, game::GuildController::getUserGuildID());
}

}  // namespace
