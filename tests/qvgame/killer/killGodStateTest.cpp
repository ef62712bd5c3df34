// The kill-god record as the controller reads it against its tables: the
// level rows of the job (current and next, the last one at the top), the
// opening rule of rebirth 10 and the tenth server day, the level-up and
// conversion badges, and the day's conversions with their refusals.
#include <gtest/gtest.h>

#include <string>

#include "core/managers/TableFixture.h"
#include "platform/engine/Ref.h"
#include "qvgame/ModuleDefine.h"
#include "qvgame/global/model/GameData.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/killer/killerController.h"
#include "qvgame/killer/model/killerModel.h"
#include "qvgame/mvc/Globals.h"

namespace {

using core::Value;
using game::killerController;
Value L(int64_t v) { return Value(static_cast<long long>(v)); }
constexpr int64_t kTurns = GameConsts::MODULE_TYPE::MODULE_TYPE_KILL_GOD_EXP_TURN;

// Runs the controller on small tables with round numbers, so that expected values can be worked
// out by hand. The tests write the record through the model and read it back mostly through the
// controller's static getters.
class KillGodStateTest : public TableFixture {
 protected:
  void SetUp() override {
    TableFixture::SetUp();
    // 100 levels; level n needs n * 10 energy and the combined level 10000 + n.
    std::string rows;
    // The three jobs get identical rows, so the results do not depend on the player's job.
    for (int l = 1; l <= 100; ++l) {
      const std::string e = "{ req_exp = " + std::to_string(l * 10) + ", req_level = " + std::to_string(10000 + l) +
                            ", attribute_id = " + std::to_string(l) + " }";
      rows += "[" + std::to_string(l) + "] = { [1] = " + e + ", [2] = " + e + ", [3] = " + e + " },\n";
    }
    writeTable("KillGodData", "-- keys: group\n{\n" + rows + "}");
    // The two bands meet between 79 and 80, and level 1000 lies outside both. The second one
    // leaves out day_times to exercise the default.
    writeTable("KillPowerData", R"(-- keys: list
{
  { id = 1, req_level = { 1, 79 }, day_times = 3, req_money = 10000, req_exp = 1, add_power = 100, item_type = 5 },
  { id = 2, req_level = { 80, 999 }, req_money = 20000, req_exp = 1, add_power = 200, item_type = 5 },
})");
    // rollback_level is the lowest level of rebirth 10; a conversion is refused at 60 and possible
    // from 61.
    writeTable("MetempsychosisData", R"(-- keys: group
{ [10] = { { job = 1, rollback_level = 60 }, { job = 2, rollback_level = 60 }, { job = 3, rollback_level = 60 } } })");
    ctrl = core::create<killerController>(game::ModuleId::killer);
    game::Globals::instance().publish("killerController", ctrl);
    ctrl->init();
    // The tests dereference model() without a check, so a missing model has to stop the test here.
    ASSERT_NE(model(), nullptr);
    // Rebirth 10, level 70 and server day 30 meet the opening rule, and the coins cover either
    // band's price, so each test only changes the condition it is about.
    setPlayer(10, 70, 1e9);
    game::GameData::instance().openDay = 30;
  }
  void TearDown() override {
    // The controller is withdrawn and unpublished first, and the pool is drained while ctrl still
    // holds it; only then is the last reference of the fixture given up. The server day is shared
    // state and goes back to 0 for other tests.
    ctrl->withdraw();
    game::Globals::instance().remove("killerController");
    engine::AutoreleasePool::instance().drain();
    ctrl.reset();
    game::GameData::instance().openDay = 0;
    TableFixture::TearDown();
  }
  game::killerModel* model() { return dynamic_cast<game::killerModel*>(ctrl->getModel()); }
  void record(int64_t level, int64_t energy) {
    model()->setKillerInfo(Value::table({{"uid", L(1)}, {"level", L(level)}, {"exp_value", L(energy)}}));
  }
  // moneyBind is set to 0 so that coins is the whole sum a price is compared with.
  static void setPlayer(int64_t rebirth, int64_t level, double coins) {
    auto& me = game::MainPlayData::instance();
    me.setAttr("metemLevel", L(rebirth));
    me.setAttr("level", L(level));
    me.setAttr("money", Value(coins));
    me.setAttr("moneyBind", Value(0.0));
  }
  std::shared_ptr<killerController> ctrl;
};

TEST_F(KillGodStateTest, LevelRowsStarsAndStagesFollowTheRecord) {
  // Ten stars make a stage, and a full stage shows 10 stars rather than 0 of the next: level 20 is
  // stage 2 with 10 stars, level 11 is stage 2 with 1. The next row is that of level + 1, so level
  // 20 needs 21 * 10 = 210.
  struct Case {
    int64_t level, stars, stage;
    bool current;
    int64_t nextExp;
  } cases[] = {
      {0, 0, 0, false, 10},      // nothing yet: the next row is level 1's
      {10, 10, 1, true, 110},
      {11, 1, 2, true, 120},
      {20, 10, 2, true, 210},
      {100, 10, 10, true, 1000},  // the top: the next row stays the last
      {105, 5, 10, false, 1000},  // past the table: the stage is capped, no row of its own
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    record(c.level, 0);
    EXPECT_EQ(killerController::get_kill_god_Level(), c.level);
    EXPECT_EQ(killerController::get_kill_god_Stars(), c.stars);
    EXPECT_EQ(killerController::get_kill_god_jie(), c.stage);
    EXPECT_EQ(model()->get_kill_god_jie(), c.stage);
    // Level 0 and level 105 have no row in the table, so there is no current config for them.
    EXPECT_EQ(killerController::getCurConfig().isTable(), c.current);
    EXPECT_EQ(killerController::getNextConfig().get("req_exp").asInt(), c.nextExp);
  }
  // 100 levels at ten to a stage.
  EXPECT_EQ(killerController::getMaxJie(), 10);
}

TEST_F(KillGodStateTest, OnlyAChangedLevelCountsAsChanged) {
  // The record starts at level 0, so 3 is a change.
  EXPECT_TRUE(model()->setKillerInfo(Value::table({{"level", L(3)}, {"exp_value", L(5)}})));
  EXPECT_FALSE(model()->setKillerInfo(Value::table({{"level", L(3)}, {"exp_value", L(50)}}))) << "only the energy moved";
  EXPECT_EQ(killerController::get_cur_energet(), 50);
  // The level falls from 3 to 0, which counts as a change; the explicit 0 that follows does not.
  EXPECT_TRUE(model()->setKillerInfo(Value::table())) << "an absent level reads as 0";
  EXPECT_FALSE(model()->setKillerInfo(Value::table({{"level", L(0)}})));
  EXPECT_EQ(killerController::get_kill_god_Level(), 0);
  EXPECT_EQ(killerController::get_cur_energet(), 0) << "an absent energy reads as 0";
}

TEST_F(KillGodStateTest, TheBadgesNeedTheOpeningRuleAndALevelBelowTheTop) {
  // Kill-god level 5 needs the energy of row 6, 6 * 10 = 60, so 59 leaves the level-up badge off.
  // The conversion badge does not look at the energy, but it also goes out once level 100 is
  // reached.
  struct Case {
    int64_t rebirth, level, day, kgLevel, energy;
    bool open, levelUp, convert;
  } cases[] = {
      {10, 70, 30, 5, 60, true, true, true},
      {10, 70, 30, 5, 59, true, false, true},      // energy one short
      {9, 999, 30, 5, 60, false, false, false},    // combined level 9999
      {12, 0, 9, 5, 60, false, false, false},      // server day 9
      {10, 70, 30, 100, 99999, true, false, false},  // the track is complete
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.rebirth << "/" << c.level << " day " << c.day << " kill-god " << c.kgLevel);
    setPlayer(c.rebirth, c.level, 1e9);
    game::GameData::instance().openDay = c.day;
    record(c.kgLevel, c.energy);
    EXPECT_EQ(killerController::isSysOpen(), c.open);
    EXPECT_EQ(ctrl->checkKillerRed(), c.levelUp);
    EXPECT_EQ(ctrl->checkExchageRed(), c.convert);
    EXPECT_FALSE(ctrl->checkGiftRed());
  }
}

TEST_F(KillGodStateTest, TheDaysConversionsAndTheirRefusals) {
  auto& me = game::MainPlayData::instance();
  record(5, 0);
  // Entry 1 counts the conversions used today and entry 2 the extra ones bought: 3 a day + 0
  // bought - 3 used leaves 0.
  me.setLocalModuleInfo(kTurns, 1, L(3));
  EXPECT_EQ(killerController::getLeftExchageCnt(), 0);
  // With no coins either, two refusals apply at once, so the code returned shows which is checked
  // first.
  setPlayer(10, 70, 0);
  auto check = killerController::isCanTranslate();
  EXPECT_EQ(check.code, 1) << "the count comes before the coins";
  EXPECT_EQ(check.text, "剩余转化次数不足");
  EXPECT_FALSE(ctrl->checkExchageRed());
  // Two bought turns lift the count to 3 + 2 - 3 = 2, and the missing coins become the reason.
  me.setLocalModuleInfo(kTurns, 2, L(2));
  EXPECT_EQ(killerController::getLeftExchageCnt(), 2);
  EXPECT_EQ(killerController::getVipHasBuyCnt(), 2);
  check = killerController::isCanTranslate();
  EXPECT_EQ(check.code, 2);
  EXPECT_EQ(check.text, "金币不足");
  // Coins and count are both sufficient now, which leaves the level as the only reason to refuse.
  setPlayer(10, 60, 1e9);
  check = killerController::isCanTranslate();
  EXPECT_EQ(check.code, 3) << "at the rebirth's lowest level";
  EXPECT_EQ(check.text, "等级不足，无法转化");
  setPlayer(10, 61, 1e9);
  EXPECT_TRUE(killerController::isCanTranslate().ok);
  // Level 80 falls in the band without day_times: 3 a day, plus the 2 bought, less the 3 used.
  setPlayer(10, 80, 1e9);
  const auto entries = killerController::getExchangeData();
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].get("add_power").asInt(), 200);
  EXPECT_EQ(killerController::getLeftExchageCnt(), 2);
  // No band for the level: an empty record, 3 a day at no coin cost.
  setPlayer(10, 1000, 0);
  EXPECT_TRUE(killerController::getPowerDataBylevel().isTable());
  EXPECT_EQ(killerController::getLeftExchageCnt(), 2);
  EXPECT_TRUE(killerController::isCanTranslate().ok);
}

}  // namespace
