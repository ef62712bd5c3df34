// The tower window in the headless host, drawn from the tower record: the
// stage column's two sets and its marked row, the top layer's own pictures,
// the heaven and layer labels, the floor's power and rewards, the day's
// caption, and the refusals of the enter and daily buttons; closing the
// tower through the controller takes the lottery along.
#include <gtest/gtest.h>

#include "app/ClientWiring.h"
#include "app/GameMode.h"
#include "core/UI.h"
#include "core/base/EventBus.h"
#include "core/managers/ConfigManager.h"
#include "qvgame/ModuleDefine.h"
#include "qvgame/fuben/FubenController.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/tip/TipController.h"
#include "qvgame/tower/TowerRules.h"
#include "support/HeadlessHost.h"
#include "support/ScreenCapture.h"

namespace {

using core::Value;
constexpr int64_t kTower = GameConsts::MODULE_TYPE::MODULE_TYPE_MONSTER_TOWER;

class TowerWindowViewTest : public testhost::HeadlessTest {
 protected:
  void SetUp() override {
    game = core::create<GameMode>();
    game->init();
    wiring::installProductionWiring(*game);
    game->initController(game::ModuleId::FuBen);
    game::MainPlayData::instance().setModuleInfoToNil(kTower);
    core::UI::instance().open("fubenTTTView");
    host.tick(0.1);
  }
  void TearDown() override {
    for (const char* v : {"TttTurntable", "fubenTTTView"}) core::UI::instance().close(v);
    game::MainPlayData::instance().setModuleInfoToNil(kTower);
    host.tick(0.1);
  }
  // The server's tower record arrives.
  void record(int64_t highest, int64_t claimed) {
    auto& me = game::MainPlayData::instance();
    me.setLocalModuleInfo(kTower, game::tower::KEY_HIGHEST, Value(highest));
    me.setLocalModuleInfo(kTower, game::tower::KEY_DAY_CLAIMED, Value(claimed));
    core::EventBus::instance().dispatchEvent(core::Event::ModuleInfoChange, Value::table({{"type", Value(kTower)}}));
    host.tick(0.1);
  }
  std::string text(const std::string& path) {
    qv::Widget* w = host.find("fubenTTTView/" + path);
    return w ? w->getText() : "<missing " + path + ">";
  }
  static int64_t floors() { return static_cast<int64_t>(ConfigManager::getConfig("MonsterTowerData").size()); }
  std::shared_ptr<GameMode> game;
};

TEST_F(TowerWindowViewTest, TheStageColumnShowsTheSetOfTheNextFloorWithItsRowMarked) {
  ASSERT_GE(floors(), 11) << "the fixture needs a second heaven";
  struct Case {
    int64_t highest;
    std::string top, bottom;  // labels of rows 1 and 6
    int marked;               // the row marked
    std::string heaven, layer;
  } cases[] = {
      {0, "第6层", "第1层", 6, "1", "1"},   // nothing cleared: the first floor is next
      {5, "第6层", "第1层", 1, "1", "6"},   // layer 6 still the lower set
      {6, "第10层", "第5层", 4, "1", "7"},  // layer 7: the upper set, its fourth row
      {9, "第10层", "第5层", 1, "1", "10"},
      {10, "第6层", "第1层", 6, "2", "1"},  // the next heaven starts again at its first layer
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.highest);
    record(c.highest, 0);
    EXPECT_EQ(text("stage1"), c.top);
    EXPECT_EQ(text("stage6"), c.bottom);
    for (int i = 1; i <= 6; ++i)
      EXPECT_EQ(host.find("fubenTTTView/stage" + std::to_string(i) + "/mark")->isVisible(), i == c.marked) << i;
    EXPECT_EQ(text("heavenTxt1"), c.heaven);
    EXPECT_EQ(text("heavenTxt2"), c.heaven);
    EXPECT_EQ(text("layerTxt"), c.layer);
  }
  // The top layer draws its own stage picture and marker; the others the common ones.
  record(9, 0);
  EXPECT_TRUE(testhost::captureScreen("tower-window"));
  EXPECT_EQ(host.find("fubenTTTView/stage1/pic")->getPicture(), "a_ttt_tj.png");
  EXPECT_EQ(host.find("fubenTTTView/stage1/mark")->getPicture(), "a_ttt_tj_s.png");
  EXPECT_EQ(host.find("fubenTTTView/stage2/pic")->getPicture(), "a_ttt_ceng.png");
  EXPECT_EQ(host.find("fubenTTTView/stage2/mark")->getPicture(), "a_ttt_ceng_s.png");
}

TEST_F(TowerWindowViewTest, TheNextFloorsPowerAndRewardsAndTheTopFloorStays) {
  record(0, 0);
  const Value first = ConfigManager::getConfig("MonsterTowerData").get(int64_t{1});
  EXPECT_EQ(text("powerTxt"), "推荐战斗力:" + std::to_string(first.get("damage").asInt()));
  EXPECT_NE(text("bossTxt"), "");
  EXPECT_TRUE(host.find("fubenTTTView/award1/icon")->isVisible());
  // At the top the next floor stays the last one and its row is shown.
  const int64_t n = floors();
  record(n, 0);
  const Value last = ConfigManager::getConfig("MonsterTowerData").get(n);
  EXPECT_EQ(text("powerTxt"), "推荐战斗力:" + std::to_string(last.get("damage").asInt()));
  const game::tower::FloorName top = game::tower::convertTheShow(n);
  EXPECT_EQ(text("layerTxt"), std::to_string(top.layer));
}

TEST_F(TowerWindowViewTest, TheDayCaptionAndTheButtonsRefusalsFollowTheRecord) {
  auto& tips = game::TipController::instance();
  struct Case {
    int64_t highest, claimed;
    std::string caption;
  } cases[] = {{0, 0, "每日奖励"}, {0, 1, "每日奖励"}, {3, 0, "可领取"}, {3, 1, "明天0点可领取"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.highest * 10 + c.claimed);
    record(c.highest, c.claimed);
    EXPECT_EQ(text("dayBtn"), c.caption);
  }
  record(0, 0);
  tips.clear();
  ASSERT_TRUE(host.click("fubenTTTView/dayBtn"));
  EXPECT_EQ(tips.tips(), std::vector<std::string>{"通关任意层数,即可领取奖励"});
  record(floors(), 0);
  tips.clear();
  ASSERT_TRUE(host.click("fubenTTTView/enterBtn"));
  EXPECT_EQ(tips.tips(), std::vector<std::string>{"已通关最高层，无法继续挑战"});
  tips.clear();
}

TEST_F(TowerWindowViewTest, ClosingTheTowerTakesTheLotteryAlong) {
  core::UI::instance().open("TttTurntable");
  host.tick(0.1);
  ASSERT_TRUE(core::UI::instance().isOpened("TttTurntable"));
  game::fubenController::closeTTTView();
  host.tick(0.1);
  EXPECT_FALSE(core::UI::instance().isOpened("fubenTTTView"));
  EXPECT_FALSE(core::UI::instance().isOpened("TttTurntable"));
  game::fubenController::closeTTTView();  // nothing open: nothing happens
}

}  // namespace
