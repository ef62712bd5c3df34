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
#include "core/utils/Calendar.h"
#include "qvgame/global/model/GameData.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/global/model/SystemData.h"
#include "qvgame/global/model/constData/GameConsts.h"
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

// The merge boss of the day: its row by merge count and merge day; the
// notice stands while the boss does, until the end of its window (the start
// plays no part), and the badge only inside [start, end).
TEST_F(BossNoticeTest, TheMergeBossNoticeStandsUntilItsWindowsEndAndItsBadgeOnlyInsideIt) {
  auto mergeCount = [](int64_t count) {
    auto& t = core::ScriptInit::instance().server2client();
    core::NetMessage m;
    m.row = t.row(*t.idOf("systemdata_info"));
    m.id = m.row->id;
    m.values = {L(GameConsts::SYSTEM_TYPE::SYSTEMDATA_TYPE_MERGE_CONUT), ints({1}), ints({count}), Value::array(),
                Value::array()};
    game::SystemData::instance().parseSystemInfo(m);
  };
  core::calendar::Fields day;
  day.year = 2026, day.month = 12, day.day = 29, day.hour = day.min = day.sec = 0;
  const int64_t midnight = core::calendar::localEpoch(day);
  auto& gd = game::GameData::instance();
  auto* boss = game::bossController::instance();
  struct Case {
    int64_t count, mergeDay, hhmmss, state;
    bool shown, badge;
  } cases[] = {
      {0, 0, 213500, 0, false, false},  // never merged: no row
      {2, 8, 213500, 0, false, false},  // no row for the eighth day
      {2, 3, 100000, 0, true, false},   // the morning of the day: shown, no badge yet
      {2, 3, 213000, 0, true, true},
      {2, 3, 215959, 0, true, true},
      {2, 3, 220000, 0, true, false},   // the end itself: still shown, the badge is off
      {2, 3, 220001, 0, false, false},
      {2, 3, 213500, 1, false, false},  // killed
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.count) + "/" + std::to_string(c.mergeDay) + " at " + std::to_string(c.hhmmss));
    mergeCount(c.count);
    const int64_t at = midnight + c.hhmmss / 10000 * 3600 + c.hhmmss / 100 % 100 * 60 + c.hhmmss % 100;
    gd.heart_beat(at * 1000);
    gd.mergeDay = c.mergeDay;
    gd.mergeTime = c.mergeDay ? 20261227 : 0;
    const auto today = game::bossController::getTodayBossConfig();
    EXPECT_EQ(today.has_value(), c.mergeDay == 3);
    if (today) {
      EXPECT_EQ(today->bossId, 9190310);
      flush({today->bossId}, {c.state}, {kBearMap});
    }
    boss->evaluateBossNotice();
    EXPECT_EQ(boss->getIsShowBossNotice(), c.shown);
    EXPECT_EQ(boss->getHaveBossCanKill(), c.badge);
  }
  mergeCount(0);
  gd.mergeDay = gd.mergeTime = 0;
}

}  // namespace
