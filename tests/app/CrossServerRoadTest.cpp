// Cross-server play in the client booted as main boots it: the main
// screen's cross-server button opens the hub, whose camp page names the
// three camps and whose Dragon City tab shows the occupying guild and the
// prizes; the camp page's arena button opens the 3v3 arena, where the player makes a
// team that two of the server's own players join, starts the match, waits
// for the opponents, is sent to the cross server's fight map (whose panel
// follows the scores and towers), sees the result, comes home and claims
// the dan prize his new rank has earned.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/ClientBootFixture.h"
#include "config/AttributeConsts.h"
#include "platform/qv/LayoutCheck.h"
#include "platform/qv/WidgetManager.h"
#include "qvgame/fuben/FubenController.h"
#include "qvgame/global/model/GameData.h"
#include "qvgame/hud/TransportUtil.h"
#include "qvgame/hud/model/constData/HudDefine.h"
#include "qvgame/kuafu/view/kuafuViews.h"
#include "qvgame/kuafuAct/kuafuActController.h"
#include "qvgame/kuafuAct/view/main3V3Panel.h"
#include "qvgame/scene/SceneController.h"
#include "qvgame/viewBase/BaseBigView.h"
#include "tools/gameserver/Arena.h"
#include "tools/gameserver/Bag.h"
#include "tools/gameserver/CrossServer.h"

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
  // The map corner's menu button of a feature, or null.
  qv::Widget* panelButton(int sysId) {
    for (int i = 1; i <= 12; ++i)
      if (qv::Widget* b = host.find("panelBtn" + std::to_string(i)); b && b->getIntParam("sys_id") == sysId) return b;
    return nullptr;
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
  void expectOnScreen(std::initializer_list<const char*> views) {
    std::vector<const qv::Widget*> shown;
    for (const char* name : views)
      if (core::View* v = core::UI::instance().getOpenedUI(name); v && v->ui()) shown.push_back(v->ui());
    for (const std::string& fault : qv::layoutFaults(shown, qv::WidgetManager::getSingleton().getScreenSize()))
      ADD_FAILURE() << fault;
  }
  int curMap() {
    auto* scene = game::SceneController::instance();
    return scene ? scene->getCurSceneId() : 0;
  }
  std::string text(const std::string& path) { return host.get(path).getText(); }
  game::kuafuActController& arenaCtrl() { return *game::kuafuActController::instance(); }

  gameserver::GameServer cross{crossOptions()};
  gameserver::Bag bag{server};
  gameserver::CrossServer group{server, cross};
  Arena arena{server, cross};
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
  ASSERT_TRUE(hub->pageBtns().count(3));
  ASSERT_TRUE(tap(hub->pageBtns()[3]));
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
  ASSERT_TRUE(tap(hub->pageBtns()[2]));
  ASSERT_TRUE(until([&] { return opened("kuafuAct"); }, 10));
  EXPECT_EQ(text("kuafuAct/act1/name"), "跨服秘境");
  EXPECT_EQ(text("kuafuAct/act1/lab"), "每日21:00-22:00");
  expectOnScreen({"kuafuBaseView", "kuafuAct"});

  // The arena from the camp page's button; the hub closes behind it.
  ASSERT_TRUE(tap(hub->pageBtns()[1]));
  ASSERT_TRUE(until([&] { return opened("kuafuView") && host.get("kuafuView/btn_3v3").isVisibleInTree(); }, 10));
  ASSERT_TRUE(host.click("kuafuView/btn_3v3"));
  ASSERT_TRUE(until([&] { return opened("kuafuActPage3V3"); }, 10)) << "the arena did not open";
  ASSERT_TRUE(until([&] { return !arenaCtrl().get_arena_team_list().empty(); }, 10)) << "no open team listed";
  EXPECT_EQ(text("kuafuActPage3V3/row1/btn_action/lab"), "加入队伍");
  EXPECT_EQ(text("kuafuActPage3V3/lab_val_1"), "5/5");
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

}  // namespace
