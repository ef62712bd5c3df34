// The boss refresh notice: one per flush, for the first boss that stands
// again, is not muted and may be challenged; never for the first report of
// a standing boss, nor for a boss outside the boss maps.
#include <gtest/gtest.h>

#include "app/ClientWiring.h"
#include "app/GameMode.h"
#include "core/UI.h"
#include "core/net/NetMessage.h"
#include "core/net/ScriptInit.h"
#include "qvgame/ModuleDefine.h"
#include "qvgame/boss/bossController.h"
#include "qvgame/boss/view/hudBossNotice.h"
#include "qvgame/global/model/MainPlayData.h"
#include "support/HeadlessHost.h"

namespace {

using core::Value;
Value L(int64_t n) { return Value(static_cast<long long>(n)); }
Value ints(std::initializer_list<int64_t> v) {
  Value a = Value::array();
  for (int64_t n : v) a.push(L(n));
  return a;
}
core::NetMessage message(const std::string& name, std::vector<Value> values) {
  const auto& table = core::ScriptInit::instance().server2client();
  core::NetMessage m;
  m.id = table.idOf(name).value_or(0);
  m.row = table.row(m.id);
  m.values = std::move(values);
  return m;
}
constexpr int64_t kBearMap = 1905, kBear = 9190801, kOther = 9190802, kField = 102, kFieldBoss = 1020301;

class BossNoticeTest : public testhost::HeadlessTest {
 protected:
  void SetUp() override {
    game = core::create<GameMode>();
    game->init();
    wiring::installProductionWiring(*game);
    for (int id : {game::ModuleId::Hud, game::ModuleId::boss}) game->initController(id);
    game::MainPlayData::instance().setAttr("level", Value(85));
  }
  void TearDown() override { core::UI::instance().close("hudBossNotice"); }
  void flush(std::initializer_list<int64_t> ids, std::initializer_list<int64_t> times, std::initializer_list<int64_t> maps) {
    game::bossController::instance()->battle_boss_flush(message("battle_boss_flush", {ints(ids), ints(times), ints(maps)}));
    host.tick(0.05);
  }
  game::hudBossNotice* notice() {
    return dynamic_cast<game::hudBossNotice*>(core::UI::instance().getOpenedUI("hudBossNotice"));
  }
  std::shared_ptr<GameMode> game;
};

TEST_F(BossNoticeTest, OnlyABossStandingAgainIsNoticedOncePerFlush) {
  flush({kBear, kFieldBoss}, {0, 0}, {kBearMap, kField});
  EXPECT_EQ(notice(), nullptr) << "the first report of standing bosses";
  flush({kBear, kOther, kFieldBoss}, {1, 5000000000, 1}, {kBearMap, kBearMap, kField});
  EXPECT_EQ(notice(), nullptr) << "bosses down";
  flush({kFieldBoss, kBear, kOther}, {0, 0, 0}, {kField, kBearMap, kBearMap});
  ASSERT_NE(notice(), nullptr);
  EXPECT_EQ(notice()->monsterId(), kBear) << "the field boss is no boss map's; the first of the others";
  core::UI::instance().close("hudBossNotice");
  host.tick(0.05);
  // Muted in the notice record: nothing.
  flush({kBear}, {1}, {kBearMap});
  game::MainPlayData::instance().parseModuleInfo(
      message("module_info", {L(1), L(111), ints({kBear}), ints({1}), Value::array(), Value::array()}));
  flush({kBear}, {0}, {kBearMap});
  EXPECT_EQ(notice(), nullptr) << "muted";
}

TEST_F(BossNoticeTest, ABossAboveThePlayersLevelIsNotOffered) {
  game::MainPlayData::instance().setAttr("level", Value(70));  // the bear valley asks 80
  flush({kBear}, {1}, {kBearMap});
  flush({kBear}, {0}, {kBearMap});
  EXPECT_EQ(notice(), nullptr);
  EXPECT_FALSE(game::bossController::checkCanDo(kBearMap, kBear));
  game::MainPlayData::instance().setAttr("level", Value(80));
  EXPECT_TRUE(game::bossController::checkCanDo(kBearMap, kBear));
  EXPECT_FALSE(game::bossController::checkCanDo(kField, kFieldBoss)) << "no boss map";
}

}  // namespace
