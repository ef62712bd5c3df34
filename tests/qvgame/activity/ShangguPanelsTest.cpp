// The ancient battlefield's panels in the headless host: a floor's points
// against the way up and its boss's kill state, the hub's beasts with the
// shortest return count and the timer that stops and starts again, and a
// beast floor's states, which the boss feature hears of.
#include <gtest/gtest.h>

#include "config/WorldData.h"
#include "core/utils/Color.h"
#include "qvgame/ModuleDefine.h"
#include "qvgame/activity/view/shangguPanels.h"
#include "qvgame/boss/bossController.h"
#include "tests/qvgame/activity/PanelTestSupport.h"

namespace {

using core::Value;
using game::shangguFloors;
using panelsupport::ints;
constexpr int64_t kFloor3 = 275;

class ShangguPanelsTest : public panelsupport::InstancePanelTest {
 protected:
  void SetUp() override {
    boot({game::ModuleId::Hud, game::ModuleId::FuBen, game::ModuleId::boss});
    game::bossController::clear();
  }
  void TearDown() override { closeAll({"mainShangguZC", "mainShangguZC2", "mainShangguZC3"}); }
};

TEST_F(ShangguPanelsTest, AFloorShowsItsPointsAgainstTheWayUpAndItsBossState) {
  enter(kFloor3);
  auto* panel = dynamic_cast<game::mainShangguZC*>(fb()->currentPanel());
  ASSERT_NE(panel, nullptr);
  const std::string name =
      ConfigManager::getMonster(shangguFloors::bossOf(kFloor3).get("monsterId")).get("name").toText();
  EXPECT_NE(text("mainShangguZC/boss1").find(name), std::string::npos);
  struct Case {
    std::vector<int64_t> types, values;
    const char* points;
    bool green, dead;
  };
  const Case cases[] = {
      {{2}, {499}, "499/500", false, false},
      {{2}, {500}, "500/500", true, false},
      {{2, 4}, {620, 1}, "620/500", true, true},
      {{3}, {now() + 60}, "620/500", true, true},  // without value 4 the kill state stays
      {{4}, {0}, "620/500", true, false},
  };
  for (const Case& c : cases) {
    Value t = Value::array(), v = Value::array();
    for (int64_t n : c.types) t.push(Value(n));
    for (int64_t n : c.values) v.push(Value(n));
    mapParam(kFloor3, t, v);
    EXPECT_EQ(text("mainShangguZC/jifen"), c.points);
    EXPECT_EQ(host.find("mainShangguZC/jifen")->getTextColour() == core::Color::rgb(0, 255, 0), c.green) << c.points;
    EXPECT_EQ(panel->bossDead(), c.dead) << c.points;
    EXPECT_EQ(text("mainShangguZC/boss1").find("已击杀") != std::string::npos, c.dead) << c.points;
    // The boss feature hears of the floor's boss: 1 killed, 0 standing.
    EXPECT_EQ(game::bossController::getCanNotKillBossById(shangguFloors::bossOf(kFloor3).get("monsterId").asInt()),
              c.dead ? 1 : 0)
        << c.points;
  }
  EXPECT_EQ(shangguFloors::guideOf(273), 27301);
  EXPECT_EQ(shangguFloors::guideOf(282), 28201);
  EXPECT_EQ(shangguFloors::guideOf(985), 0);
}

TEST_F(ShangguPanelsTest, TheHubShowsTheShortestReturnThenWhatIsLeftAndStartsAgain) {
  enter(shangguFloors::kHubMap);
  auto* hub = dynamic_cast<game::mainShangguZC2*>(fb()->currentPanel());
  ASSERT_NE(hub, nullptr);
  for (int i = 1; i <= 4; ++i) EXPECT_NE(text("mainShangguZC2/boss" + std::to_string(i)).find("(已刷新)"), std::string::npos);
  // Beasts of 986 and 988 return in 90 and 30 s; 988's is dead.
  mapParam(986, ints({3}), ints({now() + 90}));
  mapParam(988, ints({3, 4}), ints({now() + 30, 1}));
  EXPECT_EQ(text("mainShangguZC2/refreshTxt"), shangguFloors::refreshText(29));
  EXPECT_NE(text("mainShangguZC2/boss3").find("(已击杀)"), std::string::npos) << "dead while its return is pending";
  EXPECT_EQ(text("mainShangguZC2/boss1").find("(已刷新)"), std::string::npos) << "counting: no state";
  EXPECT_EQ(shangguFloors::portalOf(988), 28303);
  for (int i = 0; i < 29; ++i) hub->countDown();
  EXPECT_FALSE(hub->pending(988).has_value());
  // What is left of the longer count (each update ran one step of all counts).
  EXPECT_EQ(text("mainShangguZC2/refreshTxt"), shangguFloors::refreshText(59));
  for (int i = 0; i < 59; ++i) hub->countDown();
  EXPECT_EQ(text("mainShangguZC2/refreshTxt"), "");
  EXPECT_FALSE(hub->ticking());
  EXPECT_NE(text("mainShangguZC2/boss1").find("(已刷新)"), std::string::npos);
  EXPECT_NE(text("mainShangguZC2/boss3").find("(已击杀)"), std::string::npos);
  // A later return stamp starts the count again.
  mapParam(987, ints({3}), ints({now() + 10}));
  EXPECT_TRUE(hub->ticking());
  EXPECT_EQ(text("mainShangguZC2/refreshTxt"), shangguFloors::refreshText(9));
  // A map outside the hub's four is not its business.
  mapParam(275, ints({3, 4}), ints({now() + 500, 1}));
  EXPECT_FALSE(hub->pending(275).has_value());
}

TEST_F(ShangguPanelsTest, ABeastFloorShowsOneLineAndItsStates) {
  enter(986);
  auto* panel = dynamic_cast<game::mainShangguZC3*>(fb()->currentPanel());
  ASSERT_NE(panel, nullptr);
  EXPECT_FALSE(panel->widget("boss2")->isVisible());
  EXPECT_FALSE(panel->widget("boss4")->isVisible());
  mapParam(986, ints({3, 4}), ints({now() + 120, 1}));
  EXPECT_TRUE(panel->bossDead());
  EXPECT_NE(panel->widget("boss1")->getText().find("(已击杀)"), std::string::npos);
  EXPECT_EQ(panel->widget("refreshTxt")->getText(), shangguFloors::refreshText(119));
  for (int i = 0; i < 119; ++i) panel->countDown();
  EXPECT_EQ(panel->widget("refreshTxt")->getText(), "");
  EXPECT_FALSE(panel->pending().has_value());
  // It stands again: the server's return stamp has passed.
  mapParam(986, ints({3, 4}), ints({now() - 1, 0}));
  EXPECT_FALSE(panel->bossDead());
  EXPECT_NE(panel->widget("boss1")->getText().find("(已刷新)"), std::string::npos);
}

}  // namespace
