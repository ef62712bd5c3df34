// The activity engine's first families on the shipped tables: today's goal
// (stages and tabs by server day, the daily-goal tiers, the wheel's draws,
// the treasure-hunt watch), the daily goal's treasure-hunt badge, the
// cross-server event's draws and history, the first merge's claim indices,
// tab windows and boss states, and the dragon boat's dates and claims.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "config/ServerAgeFixture.h"
#include "core/utils/Calendar.h"
#include "qvgame/ActManager/ActManagerController.h"
#include "qvgame/ActManager/constData/ActManagerConsts.h"
#include "qvgame/CrossServerAct/CrossServerActController.h"
#include "qvgame/DragonBoat/DragonBoatController.h"
#include "qvgame/JinRiMuBiao/JinRiMuBiaoController.h"
#include "qvgame/MeiRiMuBiao/MeiRiMuBiaoController.h"
#include "qvgame/MergeServerAct/MergeServerActController.h"
#include "qvgame/MergeServerAct/constData/MergeServerActConst.h"
#include "qvgame/ModuleDefine.h"
#include "qvgame/OpenServerAct/OpenServerActController.h"
#include "qvgame/SecondWeekAct/SecondWeekActController.h"
#include "qvgame/boss/bossController.h"
#include "qvgame/global/model/GameData.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/mvc/Globals.h"

namespace {

using core::Value;
namespace MT = GameConsts::MODULE_TYPE;
namespace MC = game::MergeServerActConst;

// Each test publishes one family's controller, moves the clock with at(), writes record keys with
// module() and then asks the controller what shows or lights. Some answers are worked out from the
// clock at the call; others are stored flags that change only after judge_is_can_get_client or
// onModuleChange has run. A new test must therefore recompute a stored flag after changing records
// and before reading its badge.
class EventFamiliesTest : public ServerAgeFixture {
 protected:
  // The base fixture goes first, and the table root is pointed at the shipped config before the
  // runtime is rebuilt. The activity manager is created last, so it initialises with those tables
  // selected.
  void SetUp() override {
    ServerAgeFixture::SetUp();
    // The shipped tables themselves.
    ConfigManager::setTableRoot(std::filesystem::path(CLIENT_RES_DIR) / "config");
    core::Runtime::rebuild();
    install();
    mgr = core::create<game::ActManagerController>(game::ModuleId::ActManager);
    mgr->init();
  }
  template <class C>
  std::shared_ptr<C> family(int id, const char* name) {
    // init() runs before publish(), so a lookup by name finds a controller that is already
    // initialised. The name has to be the one other code looks the family up by.
    auto c = core::create<C>(id);
    c->init();
    game::Globals::instance().publish(name, c);
    return c;
  }
  // Server day `day` since the opening (and `mergeDay` since a merge), at `secs` after that day's midnight.
  void at(int64_t day, double secs = 12 * 3600, int64_t mergeDay = 0, int64_t merges = 0) {
    // Day 1 is the opening day itself, so day 8 at noon is the opening midnight plus 7 x 86400 +
    // 43200 seconds.
    auto& g = game::GameData::instance();
    g.openTime = 20260301;
    g.mergeTime = mergeDay > 0 ? 20260301 + 0 : 0;
    const double openMidnight = static_cast<double>(game::GameData::stampOf(20260301));
    double now = openMidnight + (day - 1) * 86400.0 + secs;
    if (mergeDay > 0) {
      // The merge's midnight stands mergeDay - 1 days before today's.
      const double today = openMidnight + (day - 1) * 86400.0;
      // Merge day 1 is the day of the merge, hence the minus one. With day 40 and merge day 3,
      // today is 9 April 2026 and the merge's midnight is two days earlier, 7 April.
      const int64_t mergeMidnight = static_cast<int64_t>(today - (mergeDay - 1) * 86400.0);
      const auto f = core::calendar::localFields(static_cast<double>(mergeMidnight));
      // The date is packed as decimal yyyymmdd, the form openTime uses: 2026 x 10000 + 4 x 100 + 7
      // gives 20260407.
      g.mergeTime = f.year * 10000LL + f.month * 100 + f.day;
    }
    g.serverTime = now;
    // The server's time and the wall second at which it was set are written as a pair. Moving one
    // without the other would leave them describing different moments.
    g.curHeartTime = static_cast<int64_t>(std::floor(clocks->wallSeconds()));
    // Tests call at() several times on the one GameData instance, so these are zeroed at each
    // move; otherwise a value left from the former day could carry over.
    g.openDay = 0;
    g.mergeDay = 0;
    g.curData = 0;
    // The argument order differs from at(): age() takes the merge count before the merge day.
    age(day, merges, mergeDay);
  }
  // Writes one key of a record straight into the player's local data. Tests that read a stored
  // flag follow it with the controller's own recomputation.
  void module(int64_t type, int64_t key, int64_t value) { game::MainPlayData::instance().setLocalModuleInfo(type, key, Value(value)); }
  std::shared_ptr<game::ActManagerController> mgr;
};

TEST_F(EventFamiliesTest, TodaysGoalShowsItsTabsAndStagesByServerDay) {
  auto jrmb = family<game::JinRiMuBiaoController>(game::ModuleId::JinRiMuBiao, "JinRiMuBiaoController");
  struct Case {
    int64_t day;
    // Empty means no stage is running. Stage 1 is seen on day 7, stage 2 on days 9 and 11, stage 3
    // on days 14 and 16; the gaps at 8, 12, 13 and 17 have neither a stage nor tab 2.
    std::optional<int> stage;
    bool tab1, tab2, tab3;
  } cases[] = {{7, 1, true, true, true},  {8, {}, false, false, false}, {9, 2, false, true, false},
               {11, 2, false, true, false}, {12, {}, false, false, false}, {13, {}, false, false, false},
               {14, 3, false, true, false}, {16, 3, false, true, false}, {17, {}, false, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.day);
    at(c.day);
    EXPECT_EQ(game::JinRiMuBiaoController::getTheCZXBStage(), c.stage);
    // Despite its name, check_need_close answers true when the tab is to be shown.
    EXPECT_EQ(jrmb->check_need_close(1), c.tab1);
    EXPECT_EQ(jrmb->check_need_close(2), c.tab2);
    EXPECT_EQ(jrmb->check_need_close(3), c.tab3);
  }
  // The tabs show slots 5, 3 and 4; a slot's badge is timed by the tab that shows it.
  EXPECT_EQ(mgr->getRealIndexInConfig(game::ActManagerConsts::JRMB_ACT_TYPE, 1), 5);
  // This is the reverse of the lookup above: tabs 1, 2 and 3 show slots 5, 3 and 4, so slot 4
  // comes back as tab 3, whose window then times its badge.
  EXPECT_EQ(mgr->getTabOfSlot(game::ActManagerConsts::JRMB_ACT_TYPE, 4), 3);
  at(3);
  EXPECT_TRUE(mgr->getSlotOpenTime(game::ActManagerConsts::JRMB_ACT_TYPE, 4).first);
  at(8);
  EXPECT_FALSE(mgr->getSlotOpenTime(game::ActManagerConsts::JRMB_ACT_TYPE, 4).first) << "the wheel lasts seven days";
}

TEST_F(EventFamiliesTest, TheDailyGoalRowsFollowTheRecordedVipTier) {
  auto jrmb = family<game::JinRiMuBiaoController>(game::ModuleId::JinRiMuBiao, "JinRiMuBiaoController");
  at(3);
  // Reads the list anew at each call, so it sees the tier chosen by the record written just
  // before.
  auto firstId = [] { return game::JinRiMuBiaoController::getJRMBShowData().get(int64_t{1}).get("module_type_id").asInt(); };
  EXPECT_EQ(game::JinRiMuBiaoController::getJRMBShowData().size(), 9u);
  // Nine rows are shown per tier, and three tiers make 27 ids a day. Day 3 therefore begins after
  // 2 x 27 rows, at 55, and its next tiers begin at 64 and 73.
  EXPECT_EQ(firstId(), 2 * 27 + 1) << "no recorded VIP level: tier 1";
  const struct {
    int64_t vip, first;
  } tiers[] = {{8, 55}, {9, 64}, {10, 73}};
  for (const auto& t : tiers) {
    // Key 100 holds the recorded VIP level. Level 8 still reads tier 1, 9 reads tier 2 and 10
    // reads tier 3.
    module(MT::MODULE_TYPE_XXX_DALIY_TARGET, 100, t.vip);
    EXPECT_EQ(firstId(), t.first) << "VIP " << t.vip;
  }
  at(17);
  EXPECT_EQ(game::JinRiMuBiaoController::getJRMBShowData().size(), 0u);
  // Row 64 was found on day 3 but is not among day 17's goals; the lookup then answers a pair of
  // zeros instead of failing.
  EXPECT_EQ(game::JinRiMuBiaoController::getTargetById(64), std::make_pair(int64_t{0}, int64_t{0}));
  // Goals counted in module data need their record and key.
  at(3);
  module(MT::MODULE_TYPE_LOGIN_DAYS, 1, 4);
  const Value goal = game::JinRiMuBiaoController::getJRMBShowData().get(int64_t{1});
  // The progress comes from the record and key named in the argument, the target from the goal row
  // with the given id. The expected target is read from the same row, so a changed table number
  // doesn't break the test.
  auto [progress, target] = game::JinRiMuBiaoController::checkTargetFunc(Value::table(
      {{"funcType", Value(int64_t{1})}, {"id", goal.get("module_type_id")}, {"moduleId", Value(int64_t{MT::MODULE_TYPE_LOGIN_DAYS})}, {"key", Value(int64_t{1})}}));
  EXPECT_EQ(progress, 4);
  EXPECT_EQ(target, goal.get("condition_value").get(int64_t{1}).asInt());
  EXPECT_EQ(game::JinRiMuBiaoController::checkTargetFunc(Value::table({{"funcType", Value(int64_t{1})}})).first, 0) << "no record named";
  // A function type without a rule gives zero progress and zero target.
  EXPECT_EQ(game::JinRiMuBiaoController::checkTargetFunc(Value::table({{"funcType", Value(int64_t{99})}})), std::make_pair(int64_t{0}, int64_t{0}));
  (void)jrmb;
}

TEST_F(EventFamiliesTest, TheWheelsDrawsClaimBitsAndTheTreasureHuntWatch) {
  auto jrmb = family<game::JinRiMuBiaoController>(game::ModuleId::JinRiMuBiao, "JinRiMuBiaoController");
  at(2);
  // 299 is one short of the first draw and 300 earns it, so the boundary itself counts as reached.
  module(MT::MODULE_TYPE_LUXURY_PLATE, 10, 299);
  EXPECT_EQ(game::JinRiMuBiaoController::getTheHHZPNum().first, 0);
  module(MT::MODULE_TYPE_LUXURY_PLATE, 10, 300);
  EXPECT_EQ(game::JinRiMuBiaoController::getTheHHZPNum().first, 1);
  // The record holds 1, so row 1 is claimed by bit 0. Asking for 34 rows runs past a 32-bit mask:
  // a shift count that wrapped round at 32 would land on bit 0 again and show row 33 as claimed.
  const Value bits = game::JinRiMuBiaoController::getModuleViewData2(1, 34);
  EXPECT_EQ(bits.get(int64_t{1}).asInt(), 1);
  EXPECT_EQ(bits.get(int64_t{2}).asInt(), 0);
  EXPECT_EQ(bits.get(int64_t{33}).asInt(), 0) << "rows past 32 read unclaimed";
  // The watch: a first evaluation only records the count; a later change lights the badge until the page is built.
  module(MT::MODULE_TYPE_CHAO_ZHI_XUN_BAO_TIMES, 1, 5);
  jrmb->judge_is_can_get_client(3);
  EXPECT_FALSE(jrmb->check_red_dot(3)) << "5 hunts reach no row";
  // Neither 5 nor 6 hunts reach a row, so the badge that lights here can come only from the
  // changed count.
  module(MT::MODULE_TYPE_CHAO_ZHI_XUN_BAO_TIMES, 1, 6);
  jrmb->judge_is_can_get_client(3);
  EXPECT_TRUE(jrmb->check_red_dot(3)) << "the count moved: the page is not visited";
  jrmb->setCZXBClick();
  EXPECT_FALSE(jrmb->check_red_dot(3));
  module(MT::MODULE_TYPE_CHAO_ZHI_XUN_BAO_TIMES, 1, 10);
  // No judge call stands between the new count and the check: building the page recomputes the
  // badge itself. That is why it lights for a reached row instead of going out as it did at 6
  // hunts.
  jrmb->setCZXBClick();
  EXPECT_TRUE(jrmb->check_red_dot(3)) << "the first row is reached";
  // The page built after the count moved keeps the badge until it is built again (the claim's refresh).
  module(MT::MODULE_TYPE_CHAO_ZHI_XUN_BAO_TIMES, 2, 1);
  jrmb->judge_is_can_get_client(3);
  EXPECT_TRUE(jrmb->check_red_dot(3));
  jrmb->setCZXBClick();
  EXPECT_FALSE(jrmb->check_red_dot(3)) << "claimed";
  // dtor() is an ordinary method that resets the controller. The object lives on and may still be
  // asked.
  jrmb->dtor();
  EXPECT_FALSE(jrmb->check_red_dot(3));
}

TEST_F(EventFamiliesTest, TheDailyGoalsTreasureHuntBadgeIsFoundAfreshInItsPeriod) {
  auto mrmb = family<game::MeiRiMuBiaoController>(game::ModuleId::MeiRiMuBiao, "MeiRiMuBiaoController");
  at(10);
  EXPECT_EQ(game::MeiRiMuBiaoController::showWhichStage(), 1);
  // Stage rows 4, 5, 6 need 50, 100, 200 hunts; the claimed stages count up.
  module(MT::MODULE_TYPE_DAILY_TARGET_RANK, 3, 60);
  // This family takes the record's type number and recomputes the stored flag. With no stage
  // claimed, 60 hunts pass the 50 of the first stage.
  mrmb->onModuleChange(MT::MODULE_TYPE_DAILY_TARGET_RANK);
  EXPECT_TRUE(mrmb->check_red_dot(4));
  // Key 2 counts the stages claimed, so the next need becomes 100, and the 60 hunts in key 3 no
  // longer suffice until they rise to 120.
  module(MT::MODULE_TYPE_DAILY_TARGET_RANK, 2, 1);
  mrmb->onModuleChange(MT::MODULE_TYPE_DAILY_TARGET_RANK);
  EXPECT_FALSE(mrmb->check_red_dot(4)) << "stage 1 claimed, 100 hunts not reached";
  module(MT::MODULE_TYPE_DAILY_TARGET_RANK, 3, 120);
  mrmb->onModuleChange(MT::MODULE_TYPE_DAILY_TARGET_RANK);
  EXPECT_TRUE(mrmb->check_red_dot(4));
  // The day's reset of the hunt count takes the badge with it.
  module(MT::MODULE_TYPE_DAILY_TARGET_RANK, 3, 0);
  mrmb->onModuleChange(MT::MODULE_TYPE_DAILY_TARGET_RANK);
  EXPECT_FALSE(mrmb->check_red_dot(4));
  for (int slot : {2, 3, 5}) EXPECT_FALSE(mrmb->check_red_dot(slot));
  // Outside days 8 to 16 the badge is out whatever the flag.
  module(MT::MODULE_TYPE_DAILY_TARGET_RANK, 3, 120);
  mrmb->onModuleChange(MT::MODULE_TYPE_DAILY_TARGET_RANK);
  // The stored flag stays set from here on and isn't recomputed, so the clock alone decides. The
  // checks use the last second of day 7, the last second of day 16 and the first second of day 17.
  at(7, 86399);
  EXPECT_FALSE(mrmb->check_red_dot(4));
  at(16, 86399);
  EXPECT_TRUE(mrmb->check_red_dot(4));
  at(17, 0);
  EXPECT_FALSE(mrmb->check_red_dot(4));
  // Tab 2 only with a treasure-hunt stage.
  at(12);
  // On day 12 no treasure-hunt stage runs, so tab 2 is hidden while the period's first tab still
  // shows.
  EXPECT_FALSE(mrmb->check_need_close(2));
  EXPECT_TRUE(mrmb->check_need_close(1));
}

TEST_F(EventFamiliesTest, CrossServerDrawsAndTheWheelHistoryOncePerDraw) {
  auto cross = family<game::CrossServerActController>(game::ModuleId::CrossServerAct, "CrossServerActController");
  // Whole draws earned less draws used, never below zero: 4000 cents earn two and one used leaves
  // 1, while 2000 cents with three used give 0 and not -2.
  struct {
    int64_t cents, used, draws;
  } wheel[] = {{1999, 0, 0}, {2000, 0, 1}, {4000, 1, 1}, {2000, 3, 0}};
  for (const auto& w : wheel) {
    module(MT::MODULE_TYPE_CROSS_EVENT_2, 1, w.cents);
    module(MT::MODULE_TYPE_CROSS_EVENT_2, 2, w.used);
    EXPECT_EQ(game::CrossServerActController::getTheXYZPNum(), w.draws) << w.cents << "/" << w.used;
  }
  module(MT::MODULE_TYPE_DEPOSIT, 2, 15000);
  module(MT::MODULE_TYPE_CROSS_EVENT_2, 6, 0);
  EXPECT_EQ(game::CrossServerActController::getTheMRCZNum(), 10) << "at most ten a day";
  // One history entry per draw: a record re-sent for another key adds nothing.
  auto record = [](int64_t used, int64_t pos) {
    return Value::table({{"type", Value(int64_t{MT::MODULE_TYPE_CROSS_EVENT_2})},
                         {"IntValues", Value::table({{2, Value(used)}, {5, Value(pos)}})}});
  };
  // The record with no draws sets the starting count and adds no entry. The step from 0 to 1 adds
  // slot 4, and the same count sent again adds nothing.
  cross->updateModulData(record(0, 0));
  cross->updateModulData(record(1, 4));
  cross->updateModulData(record(1, 4));
  EXPECT_EQ(cross->getXyzpList().size(), 1u);
  // With the entry above this makes 32 draws, of which the latest 30 are kept. The last one, 32 %
  // 8 + 1 = 1, stands at the front.
  for (int64_t i = 2; i <= 32; ++i) cross->updateModulData(record(i, i % 8 + 1));
  EXPECT_EQ(cross->getXyzpList().size(), 30u);
  EXPECT_EQ(cross->getXyzpList().front(), 32 % 8 + 1) << "newest first";
  cross->dtor();
  EXPECT_TRUE(cross->getXyzpList().empty());
}

TEST_F(EventFamiliesTest, TheFirstMergeTabsBossStatesAndClaimIndices) {
  auto merge = family<game::MergeServerActController>(game::ModuleId::MergeServerAct, "MergeServerActController");
  // Row ids are folded into places 1 to n within their group, as (id - 1) % n + 1: 12 in sixes is
  // 6, 7 starts the next group at 1, and 9 in threes is 3. A plain remainder would give 0 for the
  // last place.
  EXPECT_EQ(game::MergeServerActController::claimIndex(12, 6), 6);
  EXPECT_EQ(game::MergeServerActController::claimIndex(7, 6), 1);
  EXPECT_EQ(game::MergeServerActController::claimIndex(9, 3), 3);
  // Never merged: nothing shows, no boss.
  at(40);
  EXPECT_FALSE(game::MergeServerActController::checkMergeServerAct());
  EXPECT_FALSE(merge->check_need_close(1));
  EXPECT_EQ(game::MergeServerActController::getHaveBossCanKill(), MC::BOSS_NOT_YET);
  // Merge day 3: the boss from 21:30 to 22:00 as the registry says.
  game::bossController::setBossState(MC::MERGE_SERVER_BOSS_ID(3), 0);
  at(40, 21 * 3600 + 29 * 60 + 59, 3, 1);
  EXPECT_TRUE(merge->check_need_close(1));
  EXPECT_EQ(game::MergeServerActController::getHaveBossCanKill(), MC::BOSS_NOT_YET);
  EXPECT_FALSE(merge->check_red_dot(MC::TAB_BOSS));
  at(40, 21 * 3600 + 30 * 60, 3, 1);
  EXPECT_EQ(game::MergeServerActController::getHaveBossCanKill(), MC::BOSS_CAN_KILL);
  EXPECT_TRUE(merge->check_red_dot(MC::TAB_BOSS)) << "the boss tab's badge is the boss's";
  EXPECT_EQ(mgr->getRealIndexInConfig(game::ActManagerConsts::HEFU_ACT_TYPE, MC::TAB_BOSS), MC::SLOT_BOSS);
  // Within the half hour the killed state outranks the clock. Once 22:00 comes the boss counts as
  // over, although this state is still set.
  game::bossController::setBossState(MC::MERGE_SERVER_BOSS_ID(3), 1);
  EXPECT_EQ(game::MergeServerActController::getHaveBossCanKill(), MC::BOSS_KILLED);
  at(40, 22 * 3600, 3, 1);
  EXPECT_EQ(game::MergeServerActController::getHaveBossCanKill(), MC::BOSS_OVER);
  // Days 8 to 10: only the continuous rebate.
  at(40, 12 * 3600, 9, 1);
  EXPECT_TRUE(merge->check_need_close(MC::TAB_CONTINUOUS));
  EXPECT_FALSE(merge->check_need_close(MC::TAB_LOGIN));
  // Claimed bits skip bit 0: 2 marks stage 1 only; today's recharge also recomputes the liveness gifts.
  at(40, 12 * 3600, 1, 1);
  module(MT::MODULE_TYPE_MERGE_SRV_ALL, 3, 7);
  module(MT::MODULE_TYPE_MERGE_SRV_ALL, 5, 2);
  merge->judge_is_can_get_client(MC::TAB_CONTINUOUS);
  EXPECT_TRUE(merge->check_red_dot(MC::TAB_CONTINUOUS)) << "stage 2 is reached and open";
  // 6 is bits 1 and 2, so stages 1 and 2 are both marked. The flag is stored, hence the judge call
  // after the write.
  module(MT::MODULE_TYPE_MERGE_SRV_ALL, 5, 6);
  merge->judge_is_can_get_client(MC::TAB_CONTINUOUS);
  EXPECT_FALSE(merge->check_red_dot(MC::TAB_CONTINUOUS)) << "both stages are claimed";
  module(MT::MODULE_TYPE_DEPOSIT, 4, 600);
  merge->onModuleChange(MT::MODULE_TYPE_DEPOSIT);
  EXPECT_TRUE(merge->check_red_dot(MC::TAB_LIVENESS)) << "a day's recharge gift became claimable";
  module(MT::MODULE_TYPE_MERGE_SRV_PER_DAY, 2, 2);
  merge->onModuleChange(MT::MODULE_TYPE_MERGE_SRV_PER_DAY);
  EXPECT_FALSE(merge->check_red_dot(MC::TAB_LIVENESS));
}

TEST_F(EventFamiliesTest, TheOpenServerSlotsAskTheWindowOfTheTabNumberedAsTheSlot) {
  auto open = family<game::OpenServerActController>(game::ModuleId::OpenServerAct, "OpenServerActController");
  // Both races have rows the character reaches and nothing claimed.
  auto& p = game::MainPlayData::instance();
  // Values this high make the rows reachable, so a dark badge in the cases below can be put down
  // to the window and not to the character.
  p.setAttr("level", Value(int64_t{999}));
  p.setAttr("metemLevel", Value(int64_t{99}));
  p.setAttr("fight", Value(int64_t{999999999}));
  struct Case {
    int64_t day;
    bool level, power;
  } cases[] = {
      {2, true, true},
      // Tab 10's window (four days) has closed: the power race's slot is dark though its rows wait.
      {5, true, false},
      {6, true, false},
  };
  for (const Case& c : cases) {
    at(c.day);
    // Both flags are recomputed on each day tried, so on days 5 and 6 slot 10 is dark because of
    // its window and not because of a stale flag.
    open->judge_is_can_get_client(9);
    open->judge_is_can_get_client(10);
    EXPECT_EQ(open->check_red_dot(9), c.level) << "day " << c.day;
    EXPECT_EQ(open->check_red_dot(10), c.power) << "day " << c.day;
  }
  // Numbers just outside the slots answer no badge instead of failing.
  EXPECT_FALSE(open->check_red_dot(0));
  EXPECT_FALSE(open->check_red_dot(11));
}

TEST_F(EventFamiliesTest, TheSecondWeeksLuxuryLadderAndDailyGoalsPageData) {
  auto week = family<game::SecondWeekActController>(game::ModuleId::SecondWeekAct, "SecondWeekActController");
  at(8);
  // The luxury ladder: row n claimed at bit n of key 2, its own day count, its own claim event.
  module(MT::MODULE_TYPE_MERGE_CONTINUE_CHARGE, 1, 3);
  module(MT::MODULE_TYPE_MERGE_CONTINUE_CHARGE, 2, 0b10);
  const Value lux = week->buildTab(12);
  const Value rows = lux.get("configData");
  // With a single row the checks on sorting below would prove nothing, and the claimed row could
  // not be told from the first.
  ASSERT_GT(rows.size(), 1u) << "the shipped luxury ladder has rows";
  EXPECT_EQ(lux.get("haveValue").asInt(), 3);
  EXPECT_EQ(lux.get("enoughEvent").asInt(), game::ActManagerConsts::HHLC_ACT_TYPE_MODULE_TYPE);
  EXPECT_EQ(lux.get("moudleData").get(1).asInt(), 1) << "row 1 is bit 1";
  EXPECT_EQ(lux.get("moudleData").get(2).asInt(), 0);
  EXPECT_EQ(lux.get("showConfigData").get("module_type_id").asInt(), 1) << "row 1 taken before sorting";
  EXPECT_NE(rows.get(1).get("module_type_id").asInt(), 1) << "the claimed row sorts last";
  EXPECT_EQ(rows.get(static_cast<int64_t>(rows.size())).get("module_type_id").asInt(), 1);
  // Day 8's goals: rows 1 to 3 under "第一天"; the recharge goal jumps to the recharge page.
  const Value goals = week->buildTab(6);
  EXPECT_EQ(goals.get("titleText").asString(), "第一天");
  ASSERT_EQ(goals.get("configData").size(), 3u);
  EXPECT_EQ(goals.get("notEnoughLinks").get(3).asString(), "@use,3,1002,1");
  EXPECT_EQ(goals.get("notEnoughText").get(3).asString(), "前往充值");
}

TEST_F(EventFamiliesTest, TheDragonBoatRunsOnItsDatesAndLightsForAReachedRow) {
  auto boat = family<game::DragonBoatController>(game::ModuleId::DragonBoat, "DragonBoatController");
  auto& g = game::GameData::instance();
  // The festival runs on calendar dates, not on server days, so this moves the clock to a date
  // directly and leaves the opening and merge dates alone.
  auto atStamp = [&](int64_t date, double secs) {
    g.serverTime = static_cast<double>(game::GameData::stampOf(date)) + secs;
    g.curHeartTime = static_cast<int64_t>(std::floor(clocks->wallSeconds()));
  };
  atStamp(20180614, 86399);
  EXPECT_FALSE(game::DragonBoatController::getDGIsOpen());
  atStamp(20180615, 0);
  EXPECT_TRUE(game::DragonBoatController::getDGIsOpen());
  // Both end dates belong to the festival: it opens with the first second of 15 June and is still
  // open in the last second of 19 June.
  atStamp(20180619, 86399);
  EXPECT_TRUE(game::DragonBoatController::getDGIsOpen());
  atStamp(20180620, 0);
  EXPECT_FALSE(game::DragonBoatController::getDGIsOpen());
  atStamp(20180616, 3600);
  // Claimed flags before any liveness: evaluated against liveness 0.
  boat->onModuleChange(Value::table({{"type", Value(int64_t{MT::MODULE_TYPE_DUANWU_FESTIVAL})}, {"IntValues", Value::table()}}));
  EXPECT_FALSE(boat->checkRedDot());
  // The liveness is carried by the event itself, at key 100, and is not written to local data
  // here. 60 reaches the rows at 30 and 60, and neither is claimed.
  boat->onModuleChange(Value::table({{"type", Value(int64_t{MT::MODULE_TYPE_LIVENESS})},
                                     {"IntValues", Value::table({{100, Value(int64_t{60})}})}}));
  EXPECT_TRUE(boat->checkRedDot());
  module(MT::MODULE_TYPE_DUANWU_FESTIVAL, 1, 1);
  module(MT::MODULE_TYPE_DUANWU_FESTIVAL, 2, 1);
  // The event's own values are empty, so the marks are found in the local data written above,
  // while the liveness of 60 is remembered from the event before.
  boat->onModuleChange(Value::table({{"type", Value(int64_t{MT::MODULE_TYPE_DUANWU_FESTIVAL})}, {"IntValues", Value::table()}}));
  EXPECT_FALSE(boat->checkRedDot()) << "30 and 60 claimed, 90 not reached";
  atStamp(20180620, 10);
  EXPECT_FALSE(boat->checkRedDot2());
  // The reset restores the whole entry highlight.
  boat->dtor();
  // dtor() works as a reset here too; the countdown stands at its full length again and not at
  // what was left of it.
  EXPECT_EQ(boat->effectSecondsLeft(), game::DragonBoatConst::EFFECT_SECONDS);
}

}  // namespace
