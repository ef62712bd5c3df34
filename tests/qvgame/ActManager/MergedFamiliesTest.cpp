// The merged-server families on the shipped tables: which tabs each shows by
// merge count and merge day, the third week's discount lines, rich-man
// throws and multiple-recharge states, the second merge's dial and boss
// hours, the third merge's welfare-boss score and bounded lucky-pool lists,
// the second week's shovels, shares and treasury window, and the pages'
// wheel turn, puzzle sectors, tomb layout and group rows.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <vector>

#include "config/LuckyRechargeStages.h"
#include "config/ServerAgeFixture.h"
#include "core/RedDot/RedDotConfig.h"
#include "core/utils/Calendar.h"
#include "qvgame/ActManager/ActManagerController.h"
#include "qvgame/ActManager/constData/ActManagerConsts.h"
#include "qvgame/ActManager/view/ActTypeCZDZP.h"
#include "qvgame/ActManager/view/ActTypeGMTB.h"
#include "qvgame/ActManager/view/ActTypeHFLC.h"
#include "qvgame/ActManager/view/ActTypeHLPT.h"
#include "qvgame/ModuleDefine.h"
#include "qvgame/SecondMergeAct/SecondMergeActController.h"
#include "qvgame/ThirdMergeAct/ThirdMergeActController.h"
#include "qvgame/ThirdMergeSCWeek/ThirdMergeSCWeekController.h"
#include "qvgame/ThirdWeekAct/ThirdWeekActController.h"
#include "qvgame/global/model/GameData.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/global/model/SystemData.h"
#include "core/net/ScriptInit.h"
#include "core/net/NetMessage.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/mvc/Globals.h"
#include "tools/gameserver/MergedServerEvents.h"

namespace {

using core::Value;
namespace MT = GameConsts::MODULE_TYPE;

// Like its sibling for the first families, this fixture publishes controllers, moves the clock and
// writes records, but it counts time by merge number and merge day. The tests mix three kinds of
// question: static model rules asked with plain numbers, page records from buildMix, and badges.
// Stored badges need a judge call or a dispatched module event after a record changes; computed
// ones follow the clock and records at once.
class MergedFamiliesTest : public ServerAgeFixture {
 protected:
  // The shipped tables are selected before the runtime is rebuilt, and the activity manager is
  // created and initialised after that, before a test makes its families.
  void SetUp() override {
    ServerAgeFixture::SetUp();
    ConfigManager::setTableRoot(std::filesystem::path(CLIENT_RES_DIR) / "config");
    core::Runtime::rebuild();
    install();
    mgr = core::create<game::ActManagerController>(game::ModuleId::ActManager);
    mgr->init();
  }
  template <class C>
  std::shared_ptr<C> family(int id, const char* name) {
    // The controller is initialised before it is published, so those who look it up by name don't
    // meet a half-made one. The returned pointer is the same object.
    auto c = core::create<C>(id);
    c->init();
    game::Globals::instance().publish(name, c);
    return c;
  }
  // Merge day `mergeDay` of merge number `merges`, at `secs` after midnight.
  void at(int64_t mergeDay, int64_t merges, double secs = 12 * 3600) {
    // The server day is held at 100 so that merges can be dated back without passing the opening:
    // merge day 36, the furthest used, falls on server day 65.
    auto& g = game::GameData::instance();
    const int64_t day = 100;
    g.openTime = 20260301;
    const double openMidnight = static_cast<double>(game::GameData::stampOf(20260301));
    const double today = openMidnight + (day - 1) * 86400.0;
    // Zero stands for never merged and is written first, so a date from an earlier call doesn't
    // survive a move to merge day 0.
    g.mergeTime = 0;
    if (mergeDay > 0) {
      // Merge day 1 is today. Server day 100 is 8 June 2026, so merge day 8 dates the merge seven
      // days back and packs it as 20260601.
      const auto f = core::calendar::localFields(today - (mergeDay - 1) * 86400.0);
      g.mergeTime = f.year * 10000LL + f.month * 100 + f.day;
    }
    g.serverTime = today + secs;
    g.curHeartTime = static_cast<int64_t>(std::floor(clocks->wallSeconds()));
    // Cleared at each move, because the instance is shared by the calls of a test and values for
    // the former day could otherwise remain.
    g.openDay = 0;
    g.mergeDay = 0;
    g.curData = 0;
    // The merge count comes second here and the merge day third, the reverse of this method's own
    // parameters.
    age(day, merges, mergeDay);
    // The merge count is the server-wide record the server sends.
    auto& t = core::ScriptInit::instance().server2client();
    core::NetMessage m;
    // The message is tied to its row of the protocol table by name. The dereference relies on that
    // name being present.
    m.row = t.row(*t.idOf("systemdata_info"));
    m.id = m.row->id;
    m.values = {Value(int64_t{GameConsts::SYSTEM_TYPE::SYSTEMDATA_TYPE_MERGE_CONUT}), Value::array({Value(int64_t{1})}),
                Value::array({Value(merges)}), Value::array(), Value::array()};
    // The count goes through the same parser a server message would take, so code that reads the
    // system record agrees with what age() was told.
    game::SystemData::instance().parseSystemInfo(m);
  }
  void module(int64_t type, int64_t key, int64_t value) { game::MainPlayData::instance().setLocalModuleInfo(type, key, Value(value)); }
  std::shared_ptr<game::ActManagerController> mgr;
};

TEST_F(MergedFamiliesTest, EachFamilyShowsItsTabsByMergeCountAndDay) {
  auto week = family<game::ThirdWeekActController>(game::ModuleId::ThirdWeekAct, "ThirdWeekActController");
  auto second = family<game::SecondMergeActController>(game::ModuleId::SecondMergeAct, "SecondMergeActController");
  auto third = family<game::ThirdMergeActController>(game::ModuleId::ThirdMergeAct, "ThirdMergeActController");
  auto sc = family<game::ThirdMergeSCWeekController>(game::ModuleId::ThirdMergeSCWeek, "ThirdMergeSCWeekController");
  struct Case {
    int64_t merges, day;
    // True means the tab shows or the family runs. The rows sit inside and just past the spans:
    // with one merge the third week runs on days 8 and 15 and is over on day 36, and with three
    // merges the second-week family runs on day 8 but not on day 22.
    bool week5, week10, week28, weekRuns, second1, second4, third1, sc7, scRuns;
  } cases[] = {
      {0, 0, false, false, false, false, false, false, false, false, false},
      {1, 8, true, false, true, true, false, false, false, false, false},
      {1, 15, false, true, true, true, false, false, false, false, false},
      {1, 36, false, false, false, false, false, false, false, false, false},
      {2, 1, false, false, false, false, true, true, true, false, false},
      {2, 9, true, false, false, true, false, true, false, false, false},
      {2, 11, true, false, false, true, false, false, false, false, false},
      {3, 3, false, false, false, false, false, false, true, false, false},
      {3, 8, false, false, false, false, false, false, false, true, true},
      {3, 22, false, false, false, false, false, false, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "merge " << c.merges << " day " << c.day);
    // The case lists merges before the day, while at() takes the day first.
    at(c.day, c.merges);
    EXPECT_EQ(week->check_need_close(5), c.week5);
    EXPECT_EQ(week->check_need_close(10), c.week10);
    EXPECT_EQ(week->check_need_close(28), c.week28);
    EXPECT_EQ(week->checkThirdWeekAct(), c.weekRuns);
    EXPECT_EQ(second->check_need_close(1), c.second1);
    EXPECT_EQ(second->check_need_close(4), c.second4);
    EXPECT_FALSE(second->check_need_close(2)) << "the special rings never show";
    EXPECT_EQ(third->check_need_close(1), c.third1);
    EXPECT_EQ(sc->check_need_close(7), c.sc7);
    EXPECT_EQ(sc->checkThirdMergeScAct(), c.scRuns);
  }
  // The continuous recharges follow their own records, not the days.
  at(22, 3);
  // On this same day the table above has the family stopped, so whatever runs now is due to the
  // record.
  module(MT::MODULE_TYPE_CONTINUE_CHARGE_REBATE, 0, 20260601);
  // Writing the record is not enough: the controllers hear of it through the event. The event
  // names only the type, so the value is read from local data.
  core::EventBus::instance().dispatchEvent(core::Event::ModuleInfoChange, Value::table({{"type", Value(int64_t{MT::MODULE_TYPE_CONTINUE_CHARGE_REBATE})}}));
  EXPECT_TRUE(sc->check_need_close(3));
  EXPECT_TRUE(sc->checkThirdMergeScAct()) << "the lucky continuous recharge keeps the week running";
  EXPECT_FALSE(week->checkThirdWeekAct()) << "merge count 3: the third week is over whatever its flags";
}

TEST_F(MergedFamiliesTest, ThirdWeekRules) {
  using M = game::ThirdWeekActModel;
  // Each day has twelve rows, two lines of six, and a line shows the row after those bought,
  // stopping at its sixth. Day index 6 starts at 6 x 12 + 1 = 73 and 79; two and six bought give 3
  // and 12; nine bought still gives 6 and 12.
  struct Line {
    int64_t d, b1, b2, r1, r2;
  } lines[] = {{0, 0, 0, 1, 7}, {0, 2, 6, 3, 12}, {6, 0, 0, 73, 79}, {0, 9, 9, 6, 12}};
  for (const Line& l : lines) EXPECT_EQ(M::discountRows(l.d, l.b1, l.b2), std::make_pair(l.r1, l.r2)) << l.d << " " << l.b1;
  // 250 at 100 a throw makes two throws, the rest being dropped, less those used. A cost of zero
  // is answered before a division could take place.
  EXPECT_EQ(M::richManRemain(250, 100, 1), 1);
  EXPECT_EQ(M::richManRemain(250, 100, 3), 0) << "never below 0";
  EXPECT_EQ(M::richManRemain(250, 0, 0), 0) << "no cost per throw, no throws";
  // The first argument tells whether the reward was taken and outranks the second: taken is 3,
  // reached and open is 2. In the seven-day rule six days are short of the goal and give 1.
  EXPECT_EQ(M::multiDailyState(1, 1), 3);
  EXPECT_EQ(M::multiDailyState(0, 1), 2);
  EXPECT_EQ(M::multiSevenState(0, 7), 2);
  EXPECT_EQ(M::multiSevenState(0, 6), 1);
}

TEST_F(MergedFamiliesTest, ThirdWeekDiscountLineRecordAndStoredBadges) {
  auto week = family<game::ThirdWeekActController>(game::ModuleId::ThirdWeekAct, "ThirdWeekActController");
  at(8, 1);
  Value mix = week->model().buildMix(5);
  EXPECT_EQ(mix.get("configData").get(int64_t{1}).get("module_type_id").asInt(), 1);
  EXPECT_EQ(mix.get("configData").get(int64_t{2}).get("module_type_id").asInt(), 7);
  module(MT::MODULE_TYPE_SECOND_MERGE_EVENT, 4, 2);
  module(MT::MODULE_TYPE_SECOND_MERGE_EVENT, 5, 6);
  // The model works from its own copy of the record, so this must run before the page is built
  // again. Two and six purchases then move the lines from rows 1 and 7 to rows 3 and 12.
  week->model().updateMoudleData();
  mix = week->model().buildMix(5);
  EXPECT_EQ(mix.get("configData").get(int64_t{1}).get("module_type_id").asInt(), 3);
  EXPECT_EQ(mix.get("configData").get(int64_t{2}).get("module_type_id").asInt(), 12);
  // The recharge wheel's badge follows its draws; a deposit change recomputes the liveness gifts too.
  // The guidance's badge names of the pages answer as the family does, once its feature is open.
  const Value level = game::MainPlayData::instance().attr("level");
  // The level decides whether the named badge checks answer at all. The old one is kept above and
  // put back at the end, because the player's data is shared.
  game::MainPlayData::instance().setAttr("level", Value(30));
  // A named check has three answers: true, false, or empty when its feature isn't open. The tests
  // compare with the optional itself, so false and empty aren't confused.
  const auto stored = core::CheckFunction::find("checkThirdWeekRed19");
  const auto computed = core::CheckFunction::find("checkThirdWeekRed16");
  ASSERT_TRUE(stored && computed);
  // Tab 19 reads a stored flag, so it is evaluated once before the draw arrives to show that it
  // starts dark.
  week->judge_is_can_get_client(19);
  EXPECT_FALSE(week->check_red_dot(19));
  EXPECT_EQ(stored(), std::optional<bool>(false));
  module(MT::MODULE_TYPE_SECOND_MERGE_FOUR_WEEK, 21, 1);
  // Here the event does the recomputing, with no judge call, which also proves the family listens
  // for this record.
  core::EventBus::instance().dispatchEvent(core::Event::ModuleInfoChange,
                                           Value::table({{"type", Value(int64_t{MT::MODULE_TYPE_SECOND_MERGE_FOUR_WEEK})}}));
  EXPECT_TRUE(week->check_red_dot(19));
  EXPECT_EQ(stored(), std::optional<bool>(true)) << "the page's badge name answered a constant";
  // The computed rules of tabs 3 and later light only on merge days 15 to 21.
  module(MT::MODULE_TYPE_MERGE_THIRD_WEEK_EVENT, 4, 1);
  // Tab 16 is worked out at the call. The record is set already, and moving to merge day 16 is
  // enough to light it without a judge call.
  EXPECT_FALSE(week->check_thrid_week_red_dot(16)) << "day 8";
  EXPECT_EQ(computed(), std::optional<bool>(false));
  at(16, 1);
  EXPECT_TRUE(week->check_thrid_week_red_dot(16));
  EXPECT_EQ(computed(), std::optional<bool>(true));
  // Below the feature's level the pages ask nothing; the rebate page answers only while its programme runs.
  const auto rebate = core::CheckFunction::find("checkThirdWeekRed17");
  ASSERT_TRUE(rebate);
  // The programme's flag is cleared directly to show that at level 30 a stopped programme answers
  // false, whereas below the feature's level the same check answers nothing.
  week->is_xylc_open = false;
  EXPECT_EQ(rebate(), std::optional<bool>(false));
  game::MainPlayData::instance().setAttr("level", Value(20));
  EXPECT_EQ(stored(), std::nullopt);
  EXPECT_EQ(computed(), std::nullopt);
  EXPECT_EQ(rebate(), std::nullopt);
  game::MainPlayData::instance().setAttr("level", level);
}

// The value packs show the day's eight rows of their list and light while a
// group's free fourth row is due; the computed badges of the third week keep
// to merge days 15 to 21.
TEST_F(MergedFamiliesTest, ThirdWeekValuePacksByDayAndTheirFreeRowBadge) {
  auto week = family<game::ThirdWeekActController>(game::ModuleId::ThirdWeekAct, "ThirdWeekActController");
  // Each day shows the next eight rows counted from the list's first day. Tab 10 starts on merge
  // day 15, so day 21 begins at 6 x 8 + 1 = 49; tab 29 reaches the same row on day 28.
  const struct {
    int tab;
    int64_t mergeDay, merges, first;
  } packs[] = {{10, 15, 1, 1}, {10, 21, 1, 49}, {24, 29, 2, 1}, {29, 28, 1, 49}};
  for (const auto& p : packs) {
    at(p.mergeDay, p.merges);
    const Value rows = week->model().buildMix(p.tab).get("configData");
    // Checked with an assertion because row 8 is read below.
    ASSERT_EQ(rows.size(), 8u) << "tab " << p.tab << " day " << p.mergeDay;
    EXPECT_EQ(rows.get(int64_t{1}).get("module_type_id").asInt(), p.first) << "tab " << p.tab << " day " << p.mergeDay;
    EXPECT_EQ(rows.get(int64_t{8}).get("module_type_id").asInt(), p.first + 7);
  }
  // Tab 29 on merge day 28: group 2 with three purchases lights, group 1 with four does not.
  const int64_t F = MT::MODULE_TYPE_FIRST_MERGE_FOUR_WEEK;
  // Keys 3 and 4 count the purchases of the two groups. Four purchases mean the free row is
  // already taken, and two mean it isn't due yet, so the badge stays dark.
  module(F, 3, 4);
  module(F, 4, 2);
  week->judge_is_can_get_client(29);
  EXPECT_FALSE(week->check_red_dot(29));
  module(F, 4, 3);
  week->judge_is_can_get_client(29);
  EXPECT_TRUE(week->check_red_dot(29));
  // The eight rows are two groups of four, so row 5 is the first of group 2 and shows that group's
  // count of three.
  EXPECT_EQ(week->model().buildMix(29).get("moudleData").get(int64_t{5}).asInt(), 3);

  const int64_t T = MT::MODULE_TYPE_MERGE_THIRD_WEEK_EVENT;
  at(22, 1);
  // The count is made large so that it can't be the reason for a dark badge; merge day 22 alone
  // has to put it out.
  module(T, 3, 99);
  EXPECT_FALSE(week->check_thrid_week_red_dot(9)) << "merge day 22";
  EXPECT_FALSE(week->check_thrid_week_red_dot(10)) << "merge day 22";
}

TEST_F(MergedFamiliesTest, AMergeCountAtTheTopOfTheRangeFindsTheLastSettingsRowAtOnce) {
  // The settings rows are looked up by the nearest merge count at or below
  // the server's: a count near 2^63 must not walk down to the table's rows.
  auto week = family<game::ThirdWeekActController>(game::ModuleId::ThirdWeekAct, "ThirdWeekActController");
  // 1000 merges is already past the table, so these two rows are its last settings and serve as
  // the expected answer for the huge counts.
  at(8, 1000);
  const Value large = week->model().buildMix(12).get("baseData"), rich = week->model().buildMix(13).get("baseData");
  ASSERT_TRUE(large.isTable());
  ASSERT_TRUE(rich.isTable());
  // The first value is 2^62, and the second is the largest int64_t, where adding one would
  // overflow. Stepping down from either one at a time would not finish.
  for (int64_t merges : {int64_t{4611686018427387904}, INT64_MAX}) {
    SCOPED_TRACE(merges);
    at(8, merges);
    EXPECT_TRUE(week->model().buildMix(12).get("baseData") == large);
    EXPECT_TRUE(week->model().buildMix(13).get("baseData") == rich);
    auto& t = core::ScriptInit::instance().server2client();
    core::NetMessage draw;
    draw.row = t.row(*t.idOf("mj_treasure_reslut"));
    draw.id = draw.row->id;
    draw.values = {Value::array({Value(1), Value(2)})};
    // No expectation follows: the draw's result is handled under the same merge count, and the
    // test passes this step by returning from it.
    week->mj_treasure_reslut(draw);
  }
}

TEST_F(MergedFamiliesTest, ThirdWeekLaddersLeadWhereTheyAreReachedAndTheLuckyRechargeBadge) {
  auto week = family<game::ThirdWeekActController>(game::ModuleId::ThirdWeekAct, "ThirdWeekActController");
  at(16, 1);
  // A ladder's rows below target lead to one link; the liveness gifts' by the row.
  Value mix = week->model().buildMix(9);
  // A ladder has a single link for its rows, while the liveness gifts below have one per row,
  // since each gift is earned in a different place.
  EXPECT_EQ(mix.get("notEnoughLink").asString(), "@use,3,1002,0");
  EXPECT_EQ(mix.get("notEnoughText").get(int64_t{1}).asString(), "前往充值");
  EXPECT_EQ(mix.get("enoughEvent").asInt(), game::ActManagerConsts::HEFU_TWHD_ACT_TYPE_MODULE_TYPE);
  mix = week->model().buildMix(8);
  EXPECT_EQ(mix.get("notEnoughLinks").get(int64_t{2}).asString(), "@use,3,2100,1");
  EXPECT_EQ(mix.get("notEnoughLinks").get(int64_t{3}).asString(), "@use,3,1002,2");
  EXPECT_EQ(mix.get("enoughEvent").asInt(), game::ActManagerConsts::THIRD_WEEK_EVENT);
  // The crystal wheel and the rich man claim under their own events.
  EXPECT_EQ(week->model().buildMix(12).get("callEvent").asInt(), game::ActManagerConsts::HFCZ_ACT_TYPE_MODULE_TYPE);
  EXPECT_EQ(week->model().buildMix(13).get("callEvent").asInt(), game::ActManagerConsts::THIRD_WEEK_EVENT);
  // The lucky continuous recharge: a score reward reached and not taken, then today's tier.
  const int64_t L = MT::MODULE_TYPE_CONTINUE_CHARGE_REBATE;
  // Key 1 alone gives nothing to collect; the score in key 3 and today's recharge are what count.
  module(L, 1, 1);
  EXPECT_FALSE(game::ThirdWeekActModel::xylcRed());
  // Merged once: the first merge's stage (2) of the table, its track and tiers.
  const Value lucky = ConfigManager::getConfig("XYLCData");
  // Scores and charges are read from the table for stage 2, so the checks follow the shipped
  // numbers instead of repeating them.
  const int64_t firstScore = ConfigManager::luckyRechargeOfStage(lucky, "scoreInfo", 2).get(int64_t{1}).get("score").asInt();
  // The check is useful only if this stage's first reward lies above 50; otherwise using another
  // stage's track could pass unnoticed.
  ASSERT_GT(firstScore, 50) << "the stages' tracks differ";
  module(L, 3, firstScore - 1);
  EXPECT_FALSE(game::ThirdWeekActModel::xylcRed()) << "short of the merge stage's first reward";
  EXPECT_EQ(week->model().buildMix(17).get("scoreState").asInt(), 2);
  // Reaching the score exactly is enough, as one point less has just been shown to fall short.
  module(L, 3, firstScore);
  EXPECT_TRUE(game::ThirdWeekActModel::xylcRed()) << "the first score reward is reached";
  // Key 4 marks the score rewards taken. With the first taken and today's recharge still missing,
  // nothing is due.
  module(L, 4, 1);
  EXPECT_FALSE(game::ThirdWeekActModel::xylcRed()) << "taken";
  const int64_t charge = ConfigManager::luckyRechargeOfStage(lucky, "chargeCfg", 2).get(int64_t{1}).get("charge").asInt();
  // Key 4 of the deposit record is today's recharge. Set to just the first tier's charge, it
  // lights the badge by itself, until key 2 marks that tier as taken.
  module(MT::MODULE_TYPE_DEPOSIT, 4, charge);
  EXPECT_TRUE(game::ThirdWeekActModel::xylcRed()) << "today's recharge reaches the tier";
  module(L, 2, 1);
  EXPECT_FALSE(game::ThirdWeekActModel::xylcRed()) << "the tier is taken";
  // Its tab's flag is stored only while the programme runs.
  module(L, 2, 0);
  week->judge_is_can_get_client(17);
  EXPECT_FALSE(week->check_red_dot(17)) << "not running";
}

TEST_F(MergedFamiliesTest, MergeDialBossAndWelfareScore) {
  // Draws are counted whole before the used ones are taken off: 150 has earned a third draw and
  // 149 has not, so two used leave 1 and 0.
  EXPECT_EQ(game::SecondMergeActModel::drawsLeft(149, 2), 0);
  EXPECT_EQ(game::SecondMergeActModel::drawsLeft(150, 2), 1);
  // The hours are half open. The last second before 21:30 still reads 3, 21:30 itself reads 5, and
  // at 22:00 the state is already 4.
  at(3, 2, 21 * 3600 + 29 * 60 + 59);
  EXPECT_EQ(game::SecondMergeActModel::getTheBossStateByTime(), 3);
  EXPECT_EQ(game::SecondMergeActModel::getHaveBossCanKill(), 3);
  at(3, 2, 21 * 3600 + 30 * 60);
  EXPECT_EQ(game::SecondMergeActModel::getTheBossStateByTime(), 5);
  at(3, 2, 22 * 3600);
  EXPECT_EQ(game::SecondMergeActModel::getHaveBossCanKill(), 4);
  // 21:40 lies inside the boss's hours, so the answer 3 is due to the merge day alone.
  at(8, 2, 21 * 3600 + 40 * 60);
  EXPECT_EQ(game::SecondMergeActModel::getHaveBossCanKill(), 3) << "merge day 8 has no boss";
  // The pair is the score earned and the score left after spending: 12 less 10 leaves 2. In the
  // second case the score stops at its limit of 30, and with 40 spent the rest is 0 and not -10.
  EXPECT_EQ(game::ThirdMergeActModel::welfareScore(30, 95, 34, 10), std::make_pair(int64_t{12}, int64_t{2}));
  EXPECT_EQ(game::ThirdMergeActModel::welfareScore(30, 500, 0, 40), std::make_pair(int64_t{30}, int64_t{0}));
  // The two ids fit 5090000 + (merge - 1) x 10 + n. A first-merge request gets 0 and not an id
  // from that row.
  EXPECT_EQ(gameserver::MergedServerEvents::bossOf(2, 1), 5090011);
  EXPECT_EQ(gameserver::MergedServerEvents::bossOf(3, 7), 5090027);
  EXPECT_EQ(gameserver::MergedServerEvents::bossOf(1, 1), 0) << "the first merge's bosses are its own";
}

// The second merge's special rings keep their tab closed, yet their record is whole:
// skills, effects, offsets, the bought marks of keys 11 and 12 and the products' prices.
TEST_F(MergedFamiliesTest, TheSpecialRingsRecordNamesTheirPacksAndPrices) {
  auto second = family<game::SecondMergeActController>(game::ModuleId::SecondMergeAct, "SecondMergeActController");
  at(1, 2);
  // Only the second ring's key is set, which gives the marks 0 and 1 below and shows that the two
  // keys aren't swapped.
  module(MT::MODULE_TYPE_MERGE_SRV_ALL, 12, 1);
  second->model().updateMoudleData();
  const Value mix = second->model().buildMix(2);
  // Reads entries 1 and 2 of a field. The default of -1 keeps a missing entry apart from 0, which
  // is a real value among the bought marks.
  auto list = [&](const char* field) {
    std::vector<int64_t> out;
    for (int64_t i = 1; i <= 2; ++i) out.push_back(mix.get(field).get(i).asInt(-1));
    return out;
  };
  EXPECT_EQ(list("skillIdTab"), (std::vector<int64_t>{53005, 53006}));
  EXPECT_EQ(list("effectIdTab"), (std::vector<int64_t>{79884, 79885}));
  EXPECT_EQ(list("posYFixTab"), (std::vector<int64_t>{-65, -65}));
  EXPECT_EQ(list("get_tab_data"), (std::vector<int64_t>{0, 1}));
  EXPECT_EQ(list("pirce_tab"), (std::vector<int64_t>{68, 128}));
  EXPECT_EQ(list("rechargeTab"), (std::vector<int64_t>{71, 72}));
}

TEST_F(MergedFamiliesTest, TheLuckyPoolKeepsTheLatestTwentyOfEachList) {
  game::ThirdMergeActModel m;
  // One entry more than a list holds goes into both lists, so exactly one has to be dropped from
  // each.
  for (int64_t i = 1; i <= 21; ++i) {
    m.addMyRecord(Value::table({{"result", Value(i)}}));
    m.addServerRecord(Value::table({{"type", Value(int64_t{2})}, {"data", Value::array({Value(i)})}}));
  }
  ASSERT_EQ(m.myRecords().size(), 20u);
  // The list is kept oldest first, so after 21 entries the front is number 2.
  EXPECT_EQ(m.myRecords().front().get("result").asInt(), 2) << "the oldest went";
  ASSERT_EQ(m.serverRecords().size(), 20u);
  // Clearing touches the server's list alone; the two lists share a limit but not their life.
  m.clearServerRecords();
  EXPECT_TRUE(m.serverRecords().empty());
  EXPECT_EQ(m.myRecords().size(), 20u) << "the player's own results stay";
}

TEST_F(MergedFamiliesTest, SecondWeekShovelsSharesAndTreasury) {
  using M = game::ThirdMergeSCWeekModel;
  // One shovel for each full 10, less those used: 95 gives 9, and four used leave 5; 25 gives 2,
  // and one used leaves 1.
  EXPECT_EQ(M::shovels(95, 4), 5);
  EXPECT_EQ(M::shovels(25, 1), 1);
  // Shares are the full multiples of the need, up to the row's limit: 450 at 100 makes four but
  // stops at 3, while 250 makes two and stays below a limit of 5.
  EXPECT_EQ(M::shares(450, 100, 3), 3);
  EXPECT_EQ(M::shares(250, 100, 5), 2);
  EXPECT_EQ(M::shares(450, 0, 3), 0) << "a row without a need earns nothing";
  // The window's start never falls below 1, so 0 and 3 both begin there, while 9 of 10 begins at
  // 7.
  EXPECT_EQ(M::treasuryStart(3, 10), 1);
  EXPECT_EQ(M::treasuryStart(9, 10), 7);
  EXPECT_EQ(M::treasuryStart(0, 10), 1);
  auto sc = family<game::ThirdMergeSCWeekController>(game::ModuleId::ThirdMergeSCWeek, "ThirdMergeSCWeekController");
  at(8, 3);
  // Key 12 is the amount earned and key 11 the shovels used, the same numbers as in the rule
  // above, so the page has to show one shovel.
  module(MT::MODULE_TYPE_MERGE_THREE_SECOND_WEEK_TREASURE, 12, 25);
  module(MT::MODULE_TYPE_MERGE_THREE_SECOND_WEEK_TREASURE, 11, 1);
  const Value mix = sc->model().buildMix(7, sc->flags());
  EXPECT_EQ(mix.get("lycnum").asInt(), 1);
  EXPECT_EQ(mix.get("curFloor").asInt(), 1);
  EXPECT_EQ(mix.get("openIdxs").size(), 2u) << "floor 1 holds two boxes";
}

TEST_F(MergedFamiliesTest, PageRules) {
  // The wheel turns one to two turns; the first draw to slot 3 turns 360 + 2 x 360/7.
  EXPECT_NEAR(game::ActTypeCZDZP::turnDegrees(0, 3), 360 + 2 * 360.0 / 7, 1e-9);
  // The way from slot 5 to slot 2 runs forward through four slots after the full turn: 360 + 4 x
  // 360/7, about 565.7 degrees. The expression here is the same amount, written as two turns less
  // three slots.
  EXPECT_NEAR(game::ActTypeCZDZP::turnDegrees(5, 2), 720 - 4 * 360.0 / 7 + 360.0 / 7, 1e-9);
  EXPECT_EQ(game::ActTypeCZDZP::drawEvent(core::Value::table()), game::ActManagerConsts::HFHD_ACT_TYPE_MODULE_TYPE1);
  EXPECT_EQ(game::ActTypeCZDZP::drawEvent(core::Value::table({{"enoughEvent", core::Value(int64_t{7001})}})), 7001)
      << "a family's own draw goes under its event";
  // Seven equal sectors of about 51.4 degrees run clockwise from straight up, with y growing
  // upwards. Right is 90 degrees and falls in the second sector, down is 180 and in the fourth,
  // left is 270 and in the sixth; a touch just left of the top belongs to the seventh.
  struct Touch {
    double dx, dy;
    int piece;
  } touches[] = {{0, 40, 1}, {40, 0, 2}, {0, -40, 4}, {-40, 0, 6}, {-5, 40, 7}};
  for (const Touch& t : touches) EXPECT_EQ(game::ActTypeHLPT::pieceAt(t.dx, t.dy), t.piece) << t.dx << "," << t.dy;
  const auto two = game::ActTypeGMTB::boxLayout(2), five = game::ActTypeGMTB::boxLayout(5);
  ASSERT_EQ(two.size(), 2u);
  // The second number of a pair is the height, so two boxes on one centred row add up to zero.
  EXPECT_EQ(two[0].second + two[1].second, 0) << "two boxes: one row";
  ASSERT_EQ(five.size(), 5u);
  EXPECT_EQ(std::count_if(five.begin(), five.end(), [](const auto& p) { return p.second == 0; }), 2) << "two above, three below";
  // With three recharge days, a row already claimed is 2, a reached one is 1, and day 4 is 0.
  // These numbers aren't those of the multiple-recharge states tested above.
  EXPECT_EQ(game::ActTypeHFLC::rowState(3, 2, 1), 2);
  EXPECT_EQ(game::ActTypeHFLC::rowState(3, 3, 0), 1);
  EXPECT_EQ(game::ActTypeHFLC::rowState(3, 4, 0), 0);
  // Row ids run on through the groups in sevens; id 14 is the seventh day of group 2, not day 0.
  EXPECT_EQ(game::ActTypeHFLC::dayOf(14), 7);
  // Bits 0 and 1 mark days 1 and 2 as claimed, so the third day is still due. In the next case all
  // seven bits are set, and nine recharge days add nothing more to claim.
  EXPECT_TRUE(game::ActTypeHFLC::groupRed(3, 0b011));
  EXPECT_FALSE(game::ActTypeHFLC::groupRed(9, 0x7f)) << "only days 1 to 7 count";
  // The page's own event is the fallback and gives way to one named in the record.
  EXPECT_EQ(game::ActTypeHFLC::claimEvent(Value::table(), 55), 55);
  EXPECT_EQ(game::ActTypeHFLC::claimEvent(Value::table({{"enoughEvent", Value(int64_t{66})}}), 55), 66);
}

}  // namespace
