// The tower panel reads each map message as events of the floor's fight,
// the first of the whole tower cleared, a loss, a cleared floor: a loss
// recommends ways to grow stronger and nothing else, also when the same
// message says the floor was cleared; a cleared floor settles after its
// delay; a cleared tower does neither.
#include <gtest/gtest.h>

#include "app/ClientWiring.h"
#include "app/GameMode.h"
#include "core/UI.h"
#include "core/net/NetMessage.h"
#include "core/net/ScriptInit.h"
#include "qvgame/ModuleDefine.h"
#include "qvgame/fuben/FubenController.h"
#include "qvgame/tip/TipController.h"
#include "qvgame/tower/view/mainTTTPanel.h"
#include "support/HeadlessHost.h"

namespace {

using core::Value;
constexpr int64_t kTower = 420, kTown = 101;

Value ints(std::initializer_list<int64_t> v) {
  Value a = Value::array();
  for (int64_t n : v) a.push(Value(static_cast<long long>(n)));
  return a;
}

class TowerPanelEventsTest : public testhost::HeadlessTest {
 protected:
  void SetUp() override {
    game = core::create<GameMode>();
    game->init();
    wiring::installProductionWiring(*game);
    for (int id : {game::ModuleId::Hud, game::ModuleId::FuBen}) game->initController(id);
  }
  void TearDown() override {
    goTo(kTown);
    core::UI::instance().close("wanfaRecommendView");
    host.tick(0.1);
  }
  static game::fubenController* fb() { return game::fubenController::instance(); }
  void goTo(int64_t mapId) {
    fb()->onMapChange(Value::table({{"mapId", Value(static_cast<long long>(mapId))}}));
    host.tick(0.05);
  }
  void mapValues(std::initializer_list<int64_t> keys, std::initializer_list<int64_t> values) {
    const auto& table = core::ScriptInit::instance().server2client();
    const auto id = table.idOf("map_param");
    ASSERT_TRUE(id.has_value());
    core::NetMessage m;
    m.id = *id;
    m.row = table.row(*id);
    m.values = {Value(static_cast<long long>(kTower)), ints(keys), ints(values), ints({}), Value::array()};
    fb()->map_param(m);
  }
  std::shared_ptr<GameMode> game;
};

TEST_F(TowerPanelEventsTest, ALossRecommendsAndOutweighsAClearedFloor) {
  struct Case {
    const char* what;
    std::initializer_list<int64_t> keys, values;
    bool recommended, settled;
  } cases[] = {
      {"lost", {3}, {1}, true, false},
      {"lost and cleared together", {3, 4}, {1, 1}, true, false},
      {"cleared", {4}, {1}, false, true},
      {"the whole tower cleared", {6, 3, 4}, {1, 1, 1}, false, false},
  };
  auto& tips = game::TipController::instance();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    goTo(kTower);
    ASSERT_NE(dynamic_cast<game::mainTTTPanel*>(fb()->currentPanel()), nullptr);
    mapValues(c.keys, c.values);
    EXPECT_EQ(core::UI::instance().isOpened("wanfaRecommendView"), c.recommended);
    // The settlement waits its delay (3.6 s below floor 36).
    EXPECT_EQ(tips.fbResultWindow(), nullptr);
    for (int i = 0; i < 40; ++i) host.tick(0.1);
    EXPECT_EQ(tips.fbResultWindow() != nullptr, c.settled);
    if (tips.fbResultWindow()) tips.closeFbGetTipsA();
    core::UI::instance().close("wanfaRecommendView");
    goTo(kTown);
  }
}

}  // namespace
