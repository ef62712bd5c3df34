// The legend-title event in the client booted as main boots it, against the
// stand-in game server: the town's legend envoy opens the event window;
// without a recharge today its challenge leads to the recharge page and asks
// nothing of the server; a recharge moves the bars and lights the challenge,
// the two prize buttons take the title and the diamonds, and the challenge
// takes the player onto the legend boss map, where the panel lists the
// stage's bosses and its exit leads back. The day's entry is then used: the
// challenge stays grey.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/ClientBootFixture.h"
#include "core/base/EventBus.h"
#include "platform/qv/LayoutCheck.h"
#include "platform/qv/Widgets.h"
#include "qvgame/fuben/FubenController.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/scene/SceneController.h"
#include "qvgame/velkarnch/view/mainLegendBossPanel.h"
#include "qvgame/velkarnch/view/velkarnchenghao.h"
#include "tools/gameserver/Bag.h"
#include "tools/gameserver/ItemShop.h"
#include "tools/gameserver/LegendBoss.h"
#include "tools/gameserver/Purse.h"
#include "tools/gameserver/Recharge.h"
#include "tools/gameserver/Titles.h"

namespace {

namespace MT = GameConsts::MODULE_TYPE;
constexpr int64_t kTown = 101, kMap = gameserver::LegendBoss::kMap;

class LegendTitleRoadTest : public apptest::ClientBootFixture {
 protected:
  LegendTitleRoadTest() : ClientBootFixture("legendacc", {0, "传奇客", 11, 120, 1}) {}
  game::velkarnchenghao* window() {
    return dynamic_cast<game::velkarnchenghao*>(core::UI::instance().getOpenedUI("velkarnchenghao"));
  }
  void openFromEnvoy() {
    core::EventBus::instance().dispatchEvent(core::Event::NPCClicked, core::Value(game::velkarnchConst::Envoy));
    ASSERT_TRUE(until([&] { return window() != nullptr; }, 10)) << "the envoy opened no event window";
  }
  bool ownsTitle(int64_t id) {
    const auto owned = titles.of(roadRole);
    return std::any_of(owned.begin(), owned.end(), [&](const gameserver::Titles::Owned& t) { return t.id == id; });
  }
  double bar(int n) {
    auto* b = dynamic_cast<qv::ProgressBar*>(host.find("velkarnchenghao/s_upLevelPb_" + std::to_string(n)));
    return b ? b->getValue() : -1;
  }
  int64_t mapOfRole() { return server.placeOf(roadRole) ? server.placeOf(roadRole)->mapId : 0; }
  int64_t curMap() {
    auto* scene = game::SceneController::instance();
    return scene ? scene->getCurSceneId() : 0;
  }
  gameserver::Bag bag{server};
  gameserver::ItemShop shop{bag};
  gameserver::Recharge recharge{server, bag, shop};
  gameserver::Titles titles{server};
  gameserver::LegendBoss legend{server, titles, shop};
  gameserver::Purse purse{shop};
};

TEST_F(LegendTitleRoadTest, TheEnvoysEventTakesThePrizesAndEntersTheBossMapOnceADayAfterARecharge) {
  ASSERT_NO_FATAL_FAILURE(bootIntoWorld());
  if (opened("showSkillAndEquipTip")) core::UI::instance().close("showSkillAndEquipTip");
  ASSERT_TRUE(server.placeRole(roadRole, 31, 18));
  ASSERT_NO_FATAL_FAILURE(openFromEnvoy());
  std::vector<const qv::Widget*> views{window()->ui()};
  for (const std::string& fault : qv::layoutFaults(views, qv::WidgetManager::getSingleton().getScreenSize())) ADD_FAILURE() << fault;
  EXPECT_EQ(window()->shownTitles(), (std::array<int64_t, 3>{15, 16, 17}));
  ASSERT_TRUE(until([&] { return host.get("velkarnchenghao/s_login_t1/day").getText() == "累计充值10元"; }, 10));
  EXPECT_NE(host.get("velkarnchenghao/s_attrdes1").getText().find("杀怪经验：30%"), std::string::npos);
  EXPECT_FALSE(host.get("velkarnchenghao/flashImg").isVisible());
  EXPECT_FALSE(host.get("velkarnchenghao/s_login_t1/hasget").isVisible());

  // No recharge today: the challenge leads to the recharge page and asks nothing.
  ASSERT_TRUE(host.click("velkarnchenghao/tiaozhanBtn"));
  ASSERT_TRUE(until([&] { return opened("tequanBaseView"); }, 10)) << "no recharge page";
  host.tick(0.3);
  EXPECT_EQ(server.count("enter_legend_boss_map"), 0u);
  core::UI::instance().close("tequanBaseView");
  ASSERT_TRUE(until([&] { return !opened("tequanBaseView"); }, 10));

  // A 30 yuan recharge: the bars move, the first title is reached, the challenge lights.
  ASSERT_TRUE(recharge.credit(roadRole, "legend-1", 2, 30));
  ASSERT_TRUE(until([&] { return bar(2) == 20; }, 10)) << "the bars did not follow the recharge";
  EXPECT_EQ(bar(1), 10);
  EXPECT_EQ(bar(3), 0);
  EXPECT_TRUE(host.get("velkarnchenghao/s_login_t1/hasget").isVisible());
  EXPECT_FALSE(host.get("velkarnchenghao/s_login_t2/hasget").isVisible());
  EXPECT_TRUE(host.get("velkarnchenghao/flashImg").isVisible());

  // The prizes: the first title, then its diamonds once.
  ASSERT_TRUE(host.click("velkarnchenghao/btn_yb"));
  ASSERT_TRUE(until([&] { return ownsTitle(15); }, 10)) << "the title was not granted";
  EXPECT_FALSE(ownsTitle(16));
  const int64_t bound = purse.boundIngots(roadRole);
  ASSERT_TRUE(host.click("velkarnchenghao/btn_zs"));
  ASSERT_TRUE(until([&] { return purse.boundIngots(roadRole) == bound + gameserver::LegendBoss::kDiamondsPerTitle; }, 10));
  ASSERT_TRUE(host.click("velkarnchenghao/btn_zs"));
  ASSERT_TRUE(until([&] { return server.count("take_title_event_prize") == 3; }, 10));
  host.tick(0.3);
  EXPECT_EQ(purse.boundIngots(roadRole), bound + gameserver::LegendBoss::kDiamondsPerTitle) << "the diamonds were paid twice";

  // The challenge: onto the boss map, the window closed, the stage's bosses on the panel.
  ASSERT_TRUE(host.click("velkarnchenghao/tiaozhanBtn"));
  ASSERT_TRUE(realTime([&] { return mapOfRole() == kMap && curMap() == kMap; }, 10)) << "not on the legend boss map";
  EXPECT_FALSE(opened("velkarnchenghao"));
  EXPECT_EQ(server.count("enter_legend_boss_map"), 1u);
  std::vector<int64_t> standing;
  server.withWorld([&](gameserver::World& w) { standing = legend.lockedStanding(w); });
  std::sort(standing.begin(), standing.end());
  const core::Value stage = legend.stageRow(gameserver::GameServer::dayOfDate(server.startDate(), server.clockMillis()));
  std::vector<int64_t> staged;
  for (size_t i = 1; i <= stage.get("boss").size(); ++i)
    staged.push_back(stage.get("boss").get(static_cast<int64_t>(i)).get("monsterId").asInt());
  std::sort(staged.begin(), staged.end());
  ASSERT_EQ(staged.size(), 2u);
  EXPECT_EQ(standing, staged) << "the bosses of the server's stage stand on the map";
  auto* fb = game::fubenController::instance();
  ASSERT_TRUE(until([&] { return dynamic_cast<game::mainLegendBossPanel*>(fb->currentPanel()) != nullptr; }, 10))
      << "no panel on the legend boss map";
  auto* panel = dynamic_cast<game::mainLegendBossPanel*>(fb->currentPanel());
  ASSERT_EQ(panel->markers().size(), 2u);
  EXPECT_EQ(panel->markers()[0].bossId, stage.get("boss").get(int64_t{1}).get("monsterId").asInt());
  EXPECT_FALSE(panel->markers()[0].name.empty());
  for (const std::string& fault : qv::layoutFaults(*panel->ui(), qv::WidgetManager::getSingleton().getScreenSize()))
    ADD_FAILURE() << fault;
  ASSERT_TRUE(until([&] {
    return game::MainPlayData::instance().getModuleData(MT::MODULE_TYPE_LEGEND_BOSS).get(int64_t{11}).asInt() == 1;
  }, 10));

  // The exit leads back.
  ASSERT_TRUE(panel->widget("exitBtn")->isVisible());
  host.tapAt(panel->widget("exitBtn")->getWorldCenter());
  ASSERT_TRUE(realTime([&] { return mapOfRole() == kTown && curMap() == kTown; }, 10)) << "the way back";

  // Today's entry is used: the challenge is grey and its highlight hidden.
  if (opened("showSkillAndEquipTip")) core::UI::instance().close("showSkillAndEquipTip");
  ASSERT_TRUE(server.placeRole(roadRole, 31, 18));
  ASSERT_NO_FATAL_FAILURE(openFromEnvoy());
  EXPECT_FALSE(host.get("velkarnchenghao/tiaozhanBtn").isEnabled());
  EXPECT_TRUE(host.get("velkarnchenghao/tiaozhanBtn").isGrey());
  EXPECT_FALSE(host.get("velkarnchenghao/flashImg").isVisible());
}

// The server judges the entry itself: a request without today's recharge,
// or a second one the same day, takes nobody anywhere.
TEST_F(LegendTitleRoadTest, TheServerRefusesAnEntryWithoutTodaysRechargeAndASecondEntry) {
  ASSERT_NO_FATAL_FAILURE(bootIntoWorld());
  core::Network::instance().sendMsg("enter_legend_boss_map", {});
  ASSERT_TRUE(until([&] { return server.count("enter_legend_boss_map") == 1; }, 10));
  host.tick(0.3);
  EXPECT_NE(mapOfRole(), kMap);
  ASSERT_TRUE(recharge.credit(roadRole, "legend-2", 1, 6));
  core::Network::instance().sendMsg("enter_legend_boss_map", {});
  ASSERT_TRUE(realTime([&] { return mapOfRole() == kMap; }, 10)) << "6 yuan today lets the player in";
  game::fubenController::instance()->leaveMap();
  ASSERT_TRUE(realTime([&] { return mapOfRole() != kMap; }, 10));
  core::Network::instance().sendMsg("enter_legend_boss_map", {});
  ASSERT_TRUE(until([&] { return server.count("enter_legend_boss_map") == 3; }, 10));
  host.tick(0.3);
  EXPECT_NE(mapOfRole(), kMap) << "a second entry the same day";
}

}  // namespace
