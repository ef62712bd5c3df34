// The boss-map panels as the instance controller opens them on a map: the
// cross-server boss's state counting down to its respawn stamp on its own
// and the countdown kept unseen; the token counter's colours; the
// official-rank panel's centred countdown; the forbidden land's rewards,
// weekly refresh and teleport exit; the welfare boss's kill told by the map's
// state only after the entry's half second; the VIP floors' drops by job and
// the exit closed once the VIP boss time is over; the guild boss ladder's
// last row.
#include <gtest/gtest.h>

#include "core/UI.h"
#include "core/base/EventBus.h"
#include "core/managers/ConfigManager.h"
#include "qvgame/ModuleDefine.h"
#include "qvgame/boss/bossController.h"
#include "qvgame/boss/view/bossMapPanels.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "tests/qvgame/activity/PanelTestSupport.h"

namespace {

using core::Value;
using panelsupport::ints;

constexpr int64_t kCrossMap = 1905, kCrossBoss = 9190801;
constexpr int64_t kWelfareMap = 515, kWelfareBoss = 9190901;
constexpr int64_t kForbiddenMap = 1913, kForbiddenBoss = 9191401;
constexpr int64_t kVipMap = 1917;

class bossMapPanelsFlowTest : public panelsupport::InstancePanelTest {
 protected:
  void SetUp() override {
    boot({game::ModuleId::Hud, game::ModuleId::FuBen, game::ModuleId::boss});
    game::bossController::clear();
  }
  void TearDown() override {
    closeAll({"mainKFBossPanel", "mainGZBossPanel", "mainJDBossPanel", "mainFLBOSSPanel", "mainVipBossPanel"});
  }
  template <class T>
  T* panel() {
    return dynamic_cast<T*>(fb()->currentPanel());
  }
};

TEST_F(bossMapPanelsFlowTest, ACrossServerBossCountsDownToItsStampAndStandsWithoutANewMessage) {
  enter(kCrossMap);
  auto* p = panel<game::mainKFBossPanel>();
  ASSERT_NE(p, nullptr);
  ASSERT_EQ(p->bossId(), kCrossBoss);
  EXPECT_EQ(text("mainKFBossPanel/bossName").rfind("山谷巨熊 Lv.", 0), 0u) << "the marker's name";
  EXPECT_EQ(text("mainKFBossPanel/owner"), "公共");
  game::bossController::setBossState(kCrossBoss, now() + 90);
  host.advance(1.05);
  const std::string first = p->stateShown();
  EXPECT_TRUE(first.find("00:01:29") != std::string::npos || first.find("00:01:30") != std::string::npos) << first;
  EXPECT_NE(first.find("#ff0000"), std::string::npos) << first;
  host.advance(2);
  EXPECT_NE(p->stateShown(), first) << "the state counts down each second";
  host.advance(90);
  EXPECT_NE(p->stateShown().find("已刷新"), std::string::npos) << p->stateShown();
  EXPECT_NE(p->stateShown().find("#00ff00"), std::string::npos) << p->stateShown();
  // The stay's countdown runs, unseen.
  game::bossController::instance()->boss_map_timeout(
      panelsupport::message("boss_map_timeout", {Value(kCrossMap), Value(now() + 600)}));
  host.advance(1.1);
  EXPECT_GT(p->countdownLeft(), 500);
  EXPECT_EQ(p->timeText(), "");
}

TEST_F(bossMapPanelsFlowTest, TheTokenCounterAndTheOwnerLine) {
  bool enough = true;
  EXPECT_EQ(game::mainKFBossPanel::tokenText(3, Value::table({{"spend_num", 5}}), &enough), "3/5");
  EXPECT_FALSE(enough);
  EXPECT_EQ(game::mainKFBossPanel::tokenText(3, Value(), &enough), "3/100");
  EXPECT_FALSE(enough);
  EXPECT_EQ(game::mainKFBossPanel::tokenText(5, Value::table({{"spend_num", 5}}), &enough), "5/5");
  EXPECT_TRUE(enough);
  EXPECT_EQ(game::mainKFBossPanel::tokenText(0, Value::table({{"other", 1}}), &enough), "0/0") << "a row without the field asks none";
  // No map has a server slot: every map is common ground, whoever holds the camps.
  for (int64_t map : {int64_t{720}, int64_t{724}, int64_t{1180}, int64_t{1186}, kCrossMap})
    EXPECT_EQ(game::mainKFBossPanel::ownerText(map, {{101, 7}, {102, 8}}, 7), "公共") << map;
  EXPECT_EQ(game::mainGZBossPanel::countdownText(90), "<font align='center'>01:30</font>");
  EXPECT_EQ(game::mainGZBossPanel::countdownText(-5), "<font align='center'>00:00</font>");
}

TEST_F(bossMapPanelsFlowTest, TheForbiddenLandShowsItsRewardsAndItsWeeklyRefresh) {
  enter(kForbiddenMap);
  auto* p = panel<game::mainJDBossPanel>();
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->bossId(), kForbiddenBoss);
  EXPECT_FALSE(host.find("mainJDBossPanel/timeTxt")->isVisible()) << "the countdown is hidden";
  const Value awards = ConfigManager::getConfig("JinDiData", "awards");
  ASSERT_GT(awards.size(), 0u);
  for (size_t i = 1; i <= awards.size() + 1; ++i) {
    qv::Widget* cell = p->widget("award_" + std::to_string(i));
    if (i <= awards.size()) {
      ASSERT_NE(cell, nullptr) << i;
      EXPECT_TRUE(cell->isVisible()) << i;
    } else {
      EXPECT_TRUE(cell == nullptr || !cell->isVisible()) << "one cell per award";
    }
  }
  // Standing: "已刷新"; killed: the time to the next weekly refresh point.
  game::bossController::setBossState(kForbiddenBoss, 0);
  core::EventBus::instance().dispatchEvent(core::Event::Battle_BossFrush, Value());
  EXPECT_EQ(p->stamp(), 0);
  EXPECT_NE(text("mainJDBossPanel/bossState").find("已刷新"), std::string::npos);
  game::bossController::setBossState(kForbiddenBoss, 1);
  core::EventBus::instance().dispatchEvent(core::Event::Battle_BossFrush, Value());
  host.advance(1.05);
  EXPECT_GT(p->stamp(), now());
  EXPECT_NE(text("mainJDBossPanel/bossState").find("时"), std::string::npos) << text("mainJDBossPanel/bossState");
  EXPECT_NE(text("mainJDBossPanel/bossState").find("#ff0000"), std::string::npos);
  EXPECT_EQ(game::mainJDBossPanel::stateText(now() + 90061, now()), "<font color='#ff0000'>01天01时01分01秒</font>");
  EXPECT_EQ(game::mainJDBossPanel::stateText(now() + 61, now()), "<font color='#ff0000'>00时01分01秒</font>");
  EXPECT_EQ(game::mainJDBossPanel::stateText(0, now()), "<font color='#00ff00'>已刷新</font>");
  // The exit teleports back and closes itself.
  ASSERT_TRUE(host.click("mainJDBossPanel/exitBtn"));
  EXPECT_FALSE(host.find("mainJDBossPanel/exitBtn")->isEnabled());
}

TEST_F(bossMapPanelsFlowTest, TheWelfareBossFallsWithTheMapsStateOnlyAfterTheEntry) {
  enter(kWelfareMap);
  auto* p = panel<game::mainFLBOSSPanel>();
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(text("mainFLBOSSPanel/s_dest"), "福利首领·金<font color='#ff0000'>(0/1)</font>");
  EXPECT_EQ(game::bossController::getCanNotKillBossById(kWelfareBoss), 0) << "the boss is set standing";
  EXPECT_FALSE(host.find("mainFLBOSSPanel/timeTxt")->isVisible());
  const Value rewards = ConfigManager::getConfig("FLBossData", Value(kWelfareMap));
  for (int k = 1; k <= game::mainFLBOSSPanel::kRewards; ++k)
    EXPECT_EQ(host.find("mainFLBOSSPanel/reward" + std::to_string(k))->isVisible(), rewards.get(int64_t{k}).isTable()) << k;
  // The state that comes with the move onto the map is no kill.
  mapParam(kWelfareMap, ints({1}), ints({0}));
  host.advance(0.3);
  EXPECT_FALSE(p->killed());
  EXPECT_NE(text("mainFLBOSSPanel/s_dest").find("(0/1)"), std::string::npos);
  host.advance(0.4);
  mapParam(kWelfareMap, ints({1}), ints({0}));
  EXPECT_TRUE(p->killed());
  EXPECT_EQ(text("mainFLBOSSPanel/s_dest"), "福利首领·金<font color='#00ff00'>(1/1)</font>") << "at once";
  EXPECT_EQ(game::bossController::getCanNotKillBossById(kWelfareBoss), 0);
  host.advance(0.3);
  mapParam(kWelfareMap, ints({1}), ints({0}));  // a second arrival restarts the delay
  host.advance(0.3);
  EXPECT_EQ(game::bossController::getCanNotKillBossById(kWelfareBoss), 0);
  host.advance(0.3);
  EXPECT_EQ(game::bossController::getCanNotKillBossById(kWelfareBoss), 1) << "killed half a second later";
}

TEST_F(bossMapPanelsFlowTest, TheVipFloorsShowTheirDropsByJobAndCloseTheExitWhenTheTimeIsOver) {
  const struct {
    int64_t map, job;
    std::vector<int64_t> items;
  } cases[] = {{425, 1, {1011150, 1021151, 4070101}}, {428, 2, {1012150, 1022151, 4070101}},
               {426, 4, {1014170, 1024172, 4050204}}, {426, 1, {1011170, 1021172, 4050204}},
               {425, 3, {}},  {kVipMap, 1, {}}, {407, 1, {1002051, 4010002, 5042001}}};
  game::GameData::instance().openDay = 3;  // the legend event's first stage
  for (const auto& c : cases) EXPECT_EQ(game::mainVipBossPanel::itemsOf(c.map, c.job), c.items) << c.map << " " << c.job;
  for (int64_t floor : {int64_t{425}, int64_t{426}, int64_t{428}, kVipMap}) EXPECT_TRUE(game::mainVipBossPanel::isVipFloor(floor)) << floor;
  EXPECT_FALSE(game::mainVipBossPanel::isVipFloor(kCrossMap));

  // A floor entered after the VIP time has passed: the exit closes at once.
  auto& me = game::MainPlayData::instance();
  me.setLocalModuleInfo(GameConsts::MODULE_TYPE::MODULE_TYPE_VIP_BOSS, 0, Value(now() - 5));
  enter(kVipMap);
  ASSERT_NE(panel<game::mainVipBossPanel>(), nullptr);
  EXPECT_FALSE(host.find("mainVipBossPanel/exitBtn")->isEnabled());
  for (int k = 1; k <= 3; ++k) EXPECT_FALSE(host.find("mainVipBossPanel/item_" + std::to_string(k))->isVisible()) << k;
  closeAll({"mainVipBossPanel"});
  fb()->onMapChange(Value::table({{"mapId", Value(1001)}}));

  // Entered with time left: the countdown runs to it and closes the exit there.
  me.setLocalModuleInfo(GameConsts::MODULE_TYPE::MODULE_TYPE_VIP_BOSS, 0, Value(now() + 3));
  enter(kVipMap);
  auto* p = panel<game::mainVipBossPanel>();
  ASSERT_NE(p, nullptr);
  host.advance(1.1);
  EXPECT_TRUE(host.find("mainVipBossPanel/exitBtn")->isEnabled());
  EXPECT_GT(p->countdownLeft(), 0);
  host.advance(3.5);
  EXPECT_FALSE(host.find("mainVipBossPanel/exitBtn")->isEnabled());
}

TEST(bossGuildPanelTest, TheLadderShowsTheRowBeforeItsLastContinuingOne) {
  const struct {
    int64_t next, rows, row;
  } cases[] = {{1, 21, 1}, {19, 21, 19}, {20, 21, 20}, {21, 21, 20}, {25, 21, 20}, {0, 21, 1}, {3, 0, 0}, {1, 1, 1}};
  for (const auto& c : cases) EXPECT_EQ(game::mainGuildBossPanel::rowFor(c.next, c.rows), c.row) << c.next << "/" << c.rows;
}

}  // namespace
