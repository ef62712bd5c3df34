// The activity hall's schedule and liveness: today's limited-time rows with
// today's stamps, rebuilt at the day change; the announcement cursor over
// ended rows, priority take-overs and the last second of a row; the chests
// by today's points and claim marks, the seventh included; the daily page's
// bars, order and chest items; the realm page's award previews.
#include <gtest/gtest.h>

#include <vector>

#include "../../core/utils/ClockFixture.h"
#include "core/base/EventBus.h"
#include "qvgame/ModuleDefine.h"
#include "qvgame/activehall/activehallController.h"
#include "qvgame/activehall/constData/activehallConst.h"
#include "qvgame/activehall/view/activityNew.h"
#include "qvgame/activehall/view/ziyuanMJView.h"
#include "config/ActivityHallData.h"
#include "core/managers/ConfigManager.h"
#include "qvgame/global/model/GameData.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/global/model/constData/GameConsts.h"

namespace {

using core::Value;
namespace C = game::activehallConst;
namespace MT = GameConsts::MODULE_TYPE;
constexpr int64_t kMidnight0315 = 1773504000;  // Sunday 2026-03-15 00:00 UTC+8
constexpr int64_t kWorldBoss = 2;              // every day 12:00:00-12:30:00

class ActivehallTest : public testing_clock::ClockTest {
 protected:
  void SetUp() override {
    ClockTest::SetUp();
    at(kMidnight0315 + 10 * 3600);
    auto& gd = game::GameData::instance();
    gd.openStamp = kMidnight0315 - 9 * 86400;
    gd.openDay = 10;
    ctrl = core::create<game::activehallController>(game::ModuleId::activehall);
    ctrl->init();
  }
  void TearDown() override {
    ctrl->withdraw();
    ctrl.reset();
    ClockTest::TearDown();
  }
  // The server's heartbeat at `seconds` (the device clock follows).
  void at(int64_t seconds) {
    clocks->setWall(static_cast<double>(seconds));
    game::GameData::instance().heart_beat(seconds * 1000);
  }
  const game::ScheduleRow* row(int64_t id) {
    for (const auto& r : ctrl->model().schedule())
      if (r.id == id) return &r;
    return nullptr;
  }
  std::shared_ptr<game::activehallController> ctrl;
};

TEST_F(ActivehallTest, TheScheduleIsTodaysAndFollowsTheDayChange) {
  ctrl->convertData();
  ASSERT_NE(row(kWorldBoss), nullptr);
  EXPECT_EQ(row(kWorldBoss)->startTamp, kMidnight0315 + 12 * 3600);
  EXPECT_EQ(row(kWorldBoss)->endTamp, kMidnight0315 + 12 * 3600 + 1800);
  EXPECT_EQ(row(kWorldBoss)->openStr, "12:00-12:30");
  EXPECT_EQ(row(10), nullptr) << "the guild war runs on Tuesdays and Fridays";

  // Monday: the day change rebuilds the schedule with Monday's stamps and rows.
  int changes = 0;
  core::EventBus::instance().addEventListener(core::Event::IsOtherDayChange, core::HandlerKey::token(&changes),
                                              [&](const Value&) { ++changes; });
  at(kMidnight0315 + 86400 + 60);
  core::EventBus::instance().removeEventListener(core::Event::IsOtherDayChange, core::HandlerKey::token(&changes));
  ASSERT_EQ(changes, 1);
  EXPECT_EQ(ctrl->model().scheduleDay(), kMidnight0315 + 86400);
  ASSERT_NE(row(kWorldBoss), nullptr);
  EXPECT_EQ(row(kWorldBoss)->startTamp, kMidnight0315 + 86400 + 12 * 3600);
  EXPECT_EQ(ctrl->model().cursor(), 0u);
}

TEST_F(ActivehallTest, TheAnnouncementFollowsTheClockAndKeepsTheLastSecond) {
  const int64_t noon = kMidnight0315 + 12 * 3600;
  at(noon);
  EXPECT_FALSE(ctrl->getLatestActiveData().has_value()) << "nothing is announced before the schedule is built";
  EXPECT_FALSE(ctrl->checkActIsOpen(kWorldBoss));
  EXPECT_FALSE(ctrl->getSachengData().has_value());
  ctrl->convertData();
  struct Case {
    int64_t t;
    int status;  // 0: nothing
  } cases[] = {
      {noon - C::kShowLead - 1, 0},
      {noon - C::kShowLead, C::Activity_Status_NotBegin},
      {noon - 1, C::Activity_Status_NotBegin},
      {noon, C::Activity_Status_Begin},
      {noon + 1800, C::Activity_Status_Begin},  // the end second still runs
  };
  for (const Case& c : cases) {
    at(c.t);
    const auto a = ctrl->getLatestActiveData();
    EXPECT_EQ(a ? a->status : 0, c.status) << c.t - noon;
    if (a) {
      EXPECT_EQ(a->row.id, kWorldBoss);
    }
  }
  // Past its end the first call moves the cursor, tells its new position and
  // announces nothing; the next call looks at the next row.
  std::vector<int64_t> told;
  core::EventBus::instance().addEventListener(core::Event::ActivityHall_ActiveChange, core::HandlerKey::token(&told),
                                              [&](const Value& v) { told.push_back(v.asInt()); });
  at(noon + 1801);
  const size_t before = ctrl->model().cursor();
  EXPECT_FALSE(ctrl->getLatestActiveData().has_value());
  EXPECT_EQ(ctrl->model().cursor(), before + 1);
  ASSERT_EQ(told.size(), 1u);
  EXPECT_EQ(told[0], static_cast<int64_t>(before + 2)) << "the new 1-based position";
  const auto next = ctrl->getLatestActiveData();
  EXPECT_TRUE(!next || next->row.id != kWorldBoss);
  core::EventBus::instance().removeEventListener(core::Event::ActivityHall_ActiveChange, core::HandlerKey::token(&told));
}

TEST(ActivehallModelTest, EndedRowsAndTakeOversMoveTheCursorOneStepPerCall) {
  game::activehallModel m;
  auto r = [](int64_t id, int64_t start, int64_t end, int64_t prio) {
    game::ScheduleRow s;
    s.id = id;
    s.startTamp = start;
    s.endTamp = end;
    s.priority = prio;
    return s;
  };
  m.setSchedule({r(1, 1000, 5000, 1), r(2, 2000, 3000, 9), r(3, 6000, 7000, 1), r(4, 6500, 6600, 1)}, 1);
  EXPECT_EQ(m.latest(1500)->row.id, 1);
  // Row 2 comes within its lead with a higher priority: this call moves on and
  // announces nothing, the next announces row 2; row 1 is never announced again.
  bool moved = false;
  EXPECT_FALSE(m.latest(2000 - C::kShowLead, &moved).has_value());
  EXPECT_TRUE(moved);
  EXPECT_EQ(m.latest(2000 - C::kShowLead, &moved)->row.id, 2);
  EXPECT_FALSE(moved);
  EXPECT_EQ(m.latest(2500)->status, C::Activity_Status_Begin);
  EXPECT_FALSE(m.latest(3001, &moved).has_value());
  EXPECT_TRUE(moved) << "row 2 ended";
  EXPECT_FALSE(m.latest(3500, &moved).has_value()) << "row 1 was left behind";
  EXPECT_FALSE(moved) << "row 3 is not near yet";
  EXPECT_EQ(m.latest(5800)->row.id, 3);
  // Equal priority: row 3 stays announced through row 4's lead and start.
  EXPECT_EQ(m.latest(6550)->row.id, 3);
  // Two ended rows are passed one per call.
  EXPECT_FALSE(m.latest(8000).has_value());
  EXPECT_EQ(m.cursor(), 3u);
  EXPECT_FALSE(m.latest(8000).has_value());
  EXPECT_EQ(m.cursor(), 4u);
  EXPECT_FALSE(m.latest(8000, &moved).has_value());
  EXPECT_FALSE(moved) << "past the last row nothing moves";
  EXPECT_TRUE(m.checkActIsOpen(3, 6000 - C::kOpenLead));
  EXPECT_FALSE(m.checkActIsOpen(3, 6000 - C::kOpenLead - 1));
  EXPECT_FALSE(m.checkActIsOpen(3, 7000));
}

TEST(ActivehallModelTest, LivenessFiguresAreKeptByTypeAndEmptiedAtReset) {
  game::activehallModel m;
  EXPECT_TRUE(m.getHuoyueData(MT::MODULE_TYPE_LIVENESS).empty());
  m.setHuoyueData(MT::MODULE_TYPE_LIVENESS, {{100, 35}, {101, 1}});
  EXPECT_EQ(m.getHuoyueData(MT::MODULE_TYPE_LIVENESS).at(100), 35);
  EXPECT_TRUE(m.getHuoyueData(MT::MODULE_TYPE_LIVENESS_CTL).empty());
  m.reset();
  EXPECT_TRUE(m.getHuoyueData(MT::MODULE_TYPE_LIVENESS).empty());
}

// Sunday 10:00: the siege (row 8) by the server's age, rows 6 and 7 on all
// days but the siege's first, any other row by its weekdays; the list keeps
// its order and gets today's stamps.
TEST_F(ActivehallTest, TodaysStateOfEachRowFollowsTheServersAgeAndTheWeekday) {
  auto& gd = game::GameData::instance();
  const int64_t noon = kMidnight0315 + 12 * 3600;
  auto row = [](int64_t id, int64_t start, int64_t end, Value days) {
    return Value::table({{"id", Value(id)}, {"time_start", Value(start)}, {"time_end", Value(end)}, {"time_day", days}});
  };
  const Value sundays = Value::array({Value(int64_t{7})}), mondays = Value::array({Value(int64_t{1})});
  struct Case {
    int64_t openDay, mergeDay;
    int siege, siegeMonday, six, seven, other, otherMonday;
  } cases[] = {
      {4, 0, 2, 2, 4, 4, 2, 4},   // the siege's first day, whatever its weekdays
      {3, 0, 4, 4, 2, 2, 2, 4},   // too young for the siege
      {5, 0, 2, 4, 2, 2, 2, 4},   // past day 4: by the weekdays
      {5, 3, 4, 4, 2, 2, 2, 4},   // merged three days ago: no siege
      {9, 6, 2, 2, 4, 4, 2, 4},   // the merge's sixth day brings the siege back
      {9, 7, 2, 4, 2, 2, 2, 4},
  };
  for (const Case& c : cases) {
    gd.openDay = c.openDay;
    gd.mergeDay = c.mergeDay;
    const Value rows = Value::array({row(8, 120000, 130000, sundays), row(8, 120000, 130000, mondays),
                                     row(6, 120000, 130000, mondays), row(7, 120000, 130000, mondays),
                                     row(2, 120000, 130000, Value::array({Value(int64_t{0})})),
                                     row(3, 120000, 130000, mondays)});
    const Value out = game::activehallController::getTheActSortData(rows);
    ASSERT_EQ(out.size(), 6u);
    const int want[] = {c.siege, c.siegeMonday, c.six, c.seven, c.other, c.otherMonday};
    for (int64_t i = 1; i <= 6; ++i)
      EXPECT_EQ(rows.get(i).get("sortId").asInt(), want[i - 1]) << "day " << c.openDay << " merge " << c.mergeDay << " row " << i;
    EXPECT_EQ(rows.get(int64_t{1}).get("startTamp").asInt(), noon);
    EXPECT_EQ(rows.get(int64_t{1}).get("endTamp").asInt(), noon + 3600);
  }
  gd.mergeDay = 0;
  gd.openDay = 10;
  // Running from the start to the second before the end, then ended.
  const Value r = Value::array({row(2, 100000, 110000, Value::array({Value(int64_t{0})}))});
  struct At {
    int64_t t;
    int sortId;
  } ats[] = {{9 * 3600 + 3599, 2}, {10 * 3600, 1}, {11 * 3600 - 1, 1}, {11 * 3600, 3}};
  for (const At& a : ats) {
    at(kMidnight0315 + a.t);
    game::activehallController::getTheActSortData(r);
    EXPECT_EQ(r.get(int64_t{1}).get("sortId").asInt(), a.sortId) << a.t;
  }
}

// activiStatus counts both ends as running; checkActIsOpen opens 180 s early
// and closes at the end second.
TEST_F(ActivehallTest, TheStatusOfTimesOfDayAndTheEntryWindowOfARow) {
  ctrl->convertData();
  const int64_t start = kMidnight0315 + 12 * 3600, end = start + 1800;
  struct Case {
    int64_t t;
    int status;
    bool open;
  } cases[] = {{start - 181, 2, false}, {start - 180, 2, true}, {start, 1, true}, {end - 1, 1, true}, {end, 1, false}, {end + 1, 3, false}};
  for (const Case& c : cases) {
    at(c.t);
    EXPECT_EQ(game::activehallController::activiStatus(Value(int64_t{120000}), Value("123000")), c.status) << c.t - start;
    EXPECT_EQ(ctrl->checkActIsOpen(kWorldBoss), c.open) << c.t - start;
  }
  // A time before 10:00 reads the same as text with its leading zero and as a
  // five-digit number.
  at(kMidnight0315 + 9 * 3600 + 3100);
  EXPECT_EQ(game::activehallController::activiStatus(Value("093000"), Value(int64_t{235959})), 1);
  EXPECT_EQ(game::activehallController::activiStatus(Value(int64_t{93000}), Value(int64_t{235959})), 1);
  EXPECT_EQ(game::activehallController::activiStatus(Value("095200"), Value(int64_t{235959})), 2);
}

TEST_F(ActivehallTest, TheAnnouncementDotNeedsLevel100) {
  ctrl->convertData();
  at(kMidnight0315 + 12 * 3600 + 60);  // the world boss runs
  auto& mp = game::MainPlayData::instance();
  mp.setAttr("level", Value(int64_t{99}));
  EXPECT_FALSE(ctrl->checkRed());
  mp.setAttr("level", Value(int64_t{100}));
  EXPECT_TRUE(ctrl->checkRed());
}

TEST_F(ActivehallTest, PrizesByRowOrLivenessIdTheSameDayAndTheBossEndedActivities) {
  using H = game::activehallController;
  EXPECT_EQ(H::getAwardById(kWorldBoss, C::Activity_Type_Limit).get(int64_t{1}).asInt(), 1415011);
  EXPECT_EQ(H::getAwardById(kWorldBoss, C::Activity_Type_Limit).size(), 2u);
  EXPECT_EQ(H::getAwardByLivenessId(8, C::Activity_Type_Limit).size(), 2u);
  EXPECT_EQ(H::getAwardById(14, C::Activity_Type_Daily).size(), 1u);
  EXPECT_EQ(H::getAwardById(kWorldBoss, C::Activity_Type_Daily).size(), 0u) << "the row is not of that category";
  EXPECT_EQ(H::getAwardById(999, C::Activity_Type_Limit).size(), 0u);
  EXPECT_TRUE(H::isSameDay(Value()));
  EXPECT_TRUE(H::isSameDay(Value(int64_t{0})));
  EXPECT_TRUE(H::isSameDay(Value("20260315235959")));
  EXPECT_FALSE(H::isSameDay(Value("20260314235959")));
  EXPECT_EQ(H::specialAct(8), std::optional<int64_t>(241));
  EXPECT_FALSE(H::specialAct(1).has_value());
}

TEST_F(ActivehallTest, ChestsFollowTodaysPointsAndClaimMarksUpToTheSeventh) {
  using Chest = game::activehallController::Chest;
  auto& mp = game::MainPlayData::instance();
  mp.setLocalModuleInfo(MT::MODULE_TYPE_LIVENESS, C::Module_Key_CurHuoYue, Value(int64_t{250}));
  for (int tier = 1; tier <= 6; ++tier)
    mp.setLocalModuleInfo(MT::MODULE_TYPE_LIVENESS, C::Module_Key_CurHuoYue + tier, Value(int64_t{1}));
  EXPECT_EQ(game::activehallController::chestNeed(7), 250);
  EXPECT_EQ(game::activehallController::chestState(6), Chest::Claimed);
  EXPECT_EQ(game::activehallController::chestState(7), Chest::Claimable);
  EXPECT_TRUE(game::activehallController::checkRed2()) << "the seventh chest waits";
  mp.setLocalModuleInfo(MT::MODULE_TYPE_LIVENESS, C::Module_Key_CurHuoYue + 7, Value(int64_t{1}));
  EXPECT_FALSE(game::activehallController::checkRed2());
  // A new day's record: below the first tier.
  mp.setModuleInfoToNil(MT::MODULE_TYPE_LIVENESS);
  mp.setLocalModuleInfo(MT::MODULE_TYPE_LIVENESS, C::Module_Key_CurHuoYue, Value(int64_t{19}));
  EXPECT_EQ(game::activehallController::chestState(1), Chest::Locked);
  EXPECT_FALSE(ctrl->takeActivePrize(1)) << "no request for a chest not reached";
  EXPECT_FALSE(ctrl->takeActivePrize(8));
}

TEST(ZiyuanMJTest, EntriesLeftAreOneFreeAndOneMoreAfterARechargeToday) {
  struct Case {
    int64_t used;
    bool recharged;
    int64_t left;
  };
  const Case cases[] = {{0, false, 1}, {0, true, 2}, {1, true, 1}, {1, false, 0}, {2, true, 0}, {3, true, 0}};
  for (const Case& c : cases)
    EXPECT_EQ(game::ziyuanMJView::entriesLeft(c.used, c.recharged), c.left) << c.used << " used, recharged " << c.recharged;
  EXPECT_EQ(C::miJinMapId(1), 430);
  EXPECT_EQ(C::miJinMapId(4), 433);
  EXPECT_EQ(C::miJinOpenDay(5), 0);
}

TEST(ActivityDailyPageTest, TheBarsFillBySectionAndTheFinalBarFromTheSixthTier) {
  // Tiers 20, 50, 80, 120, 160, 200 and the final chest at 250.
  struct Case {
    double points, main, final;
  };
  const Case cases[] = {{0, 0, 0},          {10, 0.055, 0},     {20, 0.11, 0},      {35, 0.195, 0},
                        {120, 0.61, 0},     {199, 0.975, 0},   {200, 1, 0},        {225, 1, 0.5},
                        {250, 1, 1},        {320, 1, 1}};
  for (const Case& c : cases) {
    EXPECT_NEAR(game::activityNew::mainBarShare(c.points), c.main, 1e-3) << c.points << " points";
    EXPECT_NEAR(game::activityNew::finalBarShare(c.points), c.final, 1e-9) << c.points << " points";
  }
}

TEST_F(ActivehallTest, TheDailyRowsPutTheFinishedLastAndReadProgressUnderTheTasksKey) {
  auto& mp = game::MainPlayData::instance();
  mp.setModuleInfoToNil(MT::MODULE_TYPE_LIVENESS_CTL);
  // The record's day stamp under key 0 is not the progress of a task without a model id.
  mp.setLocalModuleInfo(MT::MODULE_TYPE_LIVENESS_CTL, 0, Value(int64_t{20260315}));
  const Value exp = ConfigManager::getActDataByLivenId(C::Activity_Type_Daily, 1);    // liveness 1, 1 needed
  const Value boss = ConfigManager::getActDataByLivenId(C::Activity_Type_Daily, 14);  // liveness 8, model 8
  ASSERT_TRUE(exp.isTable());
  ASSERT_TRUE(boss.isTable());
  EXPECT_EQ(game::activityNew::progressOf(exp), 0);
  EXPECT_EQ(game::activityNew::sortKey(exp), 10);
  mp.setLocalModuleInfo(MT::MODULE_TYPE_LIVENESS_CTL, 1, Value(int64_t{1}));
  mp.setLocalModuleInfo(MT::MODULE_TYPE_LIVENESS_CTL, 8, Value(int64_t{1}));
  EXPECT_EQ(game::activityNew::progressOf(exp), 1);
  EXPECT_EQ(game::activityNew::sortKey(exp), 1010) << "a finished row sorts after every unfinished one";
  EXPECT_EQ(game::activityNew::sortKey(boss), 1140);
  mp.setModuleInfoToNil(MT::MODULE_TYPE_LIVENESS_CTL);
}

// A task reward waits in a category when one of today's tasks of it has met its
// condition and its reward (key 100 + the task's key) is not taken; the hall
// then opens on the limited-time page only when the daily one has none waiting.
TEST_F(ActivehallTest, TaskRewardsWaitByCategoryAndChooseTheHallsPage) {
  auto& mp = game::MainPlayData::instance();
  mp.setModuleInfoToNil(MT::MODULE_TYPE_LIVENESS_CTL);
  // The daily experience dungeon (liveness 1) and the limited-time world boss (liveness 8).
  const Value daily = ConfigManager::getActDataByLivenId(C::Activity_Type_Daily, 1);
  const Value limited = ConfigManager::getActDataByLivenId(C::Activity_Type_Limit, kWorldBoss);
  ASSERT_TRUE(daily.isTable() && limited.isTable());
  const Value dailyTask = ConfigManager::getLivenessData(daily.get("liveness_id"));
  const Value limitedTask = ConfigManager::getLivenessData(limited.get("liveness_id"));
  ASSERT_TRUE(dailyTask.isTable() && limitedTask.isTable());
  const int64_t dk = game::activehallController::taskKey(dailyTask), lk = game::activehallController::taskKey(limitedTask);
  ASSERT_EQ(std::pair(dk, lk), std::pair(int64_t{1}, int64_t{8}));
  EXPECT_FALSE(ctrl->checkRed3(C::Activity_Type_Daily));
  EXPECT_FALSE(ctrl->checkRed3(C::Activity_Type_Limit));
  EXPECT_EQ(ctrl->getDefPage(), 1) << "nothing found: the daily page";
  // The world boss met: the limited-time category waits, and so does the daily
  // one, whose world boss counts in the same record.
  mp.setLocalModuleInfo(MT::MODULE_TYPE_LIVENESS_CTL, lk, limitedTask.get("condtion"));
  EXPECT_TRUE(ctrl->checkRed3(C::Activity_Type_Limit));
  EXPECT_EQ(ctrl->getDefPage(), 2) << "only the limited-time category was found waiting";
  EXPECT_TRUE(ctrl->checkRed3(C::Activity_Type_Daily));
  EXPECT_EQ(ctrl->getDefPage(), 1) << "both wait: the daily page";
  // Its reward taken, only the experience dungeon can make the daily category wait.
  mp.setLocalModuleInfo(MT::MODULE_TYPE_LIVENESS_CTL, 100 + lk, Value(int64_t{1}));
  EXPECT_FALSE(ctrl->checkRed3(C::Activity_Type_Limit));
  EXPECT_FALSE(ctrl->checkRed3(C::Activity_Type_Daily));
  mp.setLocalModuleInfo(MT::MODULE_TYPE_LIVENESS_CTL, dk, dailyTask.get("condtion"));
  EXPECT_TRUE(ctrl->checkRed3(C::Activity_Type_Daily));
  mp.setLocalModuleInfo(MT::MODULE_TYPE_LIVENESS_CTL, 100 + dk, Value(int64_t{1}));
  EXPECT_FALSE(ctrl->checkRed3(C::Activity_Type_Daily));
  EXPECT_EQ(ctrl->getDefPage(), 1) << "the marks stay until the reset";
  // The reset forgets the marks.
  ctrl->dtor();
  mp.setModuleInfoToNil(MT::MODULE_TYPE_LIVENESS_CTL);
  mp.setLocalModuleInfo(MT::MODULE_TYPE_LIVENESS_CTL, lk, limitedTask.get("condtion"));
  EXPECT_TRUE(ctrl->checkRed3(C::Activity_Type_Limit));
  EXPECT_EQ(ctrl->getDefPage(), 2);
  mp.setModuleInfoToNil(MT::MODULE_TYPE_LIVENESS_CTL);
}

TEST(ActivityDailyPageTest, EveryChestShowsItsItemTheSeventhToo) {
  for (int tier = 1; tier <= C::kChestCount; ++tier) {
    const int64_t item = game::activityNew::chestItem(tier);
    EXPECT_NE(item, 3030090) << "tier " << tier << " has no item of its own";
    EXPECT_TRUE(ConfigManager::getConfig("ItemTypeData", Value(item)).isTable()) << "tier " << tier;
  }
  EXPECT_EQ(game::activityNew::chestItem(8), 3030090) << "an absent tier stands for the unknown chest";
}

TEST(ZiyuanMJTest, EachRealmPreviewsFourAwardsForEveryJob) {
  for (int realm = 1; realm <= game::ziyuanMJView::kRealms; ++realm)
    for (int64_t job : {1, 2, 4}) {
      const auto awards = game::ziyuanMJView::awardsOf(realm, job);
      ASSERT_GE(awards.size(), 4u) << "realm " << realm << " job " << job;
      for (const auto& a : awards) EXPECT_GT(a.count, 0) << "realm " << realm << " item " << a.item;
    }
  EXPECT_TRUE(game::ziyuanMJView::awardsOf(5, 1).empty());
  EXPECT_TRUE(game::ziyuanMJView::awardsOf(1, 3).empty()) << "no such job";
  EXPECT_EQ(game::ziyuanMJView::countText(1), "");
  EXPECT_EQ(game::ziyuanMJView::countText(2), "2");
  EXPECT_EQ(game::ziyuanMJView::countText(200000), "20万") << "large counts fit the slot";
}

TEST_F(ActivehallTest, TheRealmBadgeMarksExactlyTheRealmsThatTakeAnEntry) {
  // Realms 1..4 open on days 1, 2, 3, 5 and from levels 60, 70, 80, 90.
  auto& mp = game::MainPlayData::instance();
  auto& gd = game::GameData::instance();
  struct Case {
    int64_t day, level, used;
    bool recharged;
    std::vector<bool> waits;  // realms 1..4
  };
  const Case cases[] = {
      {10, 95, 0, false, {true, true, true, true}},
      {3, 95, 0, false, {true, true, true, false}},      // realm 4 opens on day 5
      {5, 95, 0, false, {true, true, true, true}},       // the open day itself counts
      {10, 75, 0, false, {true, true, false, false}},    // below realms 3 and 4's level
      {10, 95, 1, false, {false, false, false, false}},  // the free entry spent
      {10, 95, 1, true, {true, true, true, true}},       // one more after a recharge today
      {10, 95, 2, true, {false, false, false, false}},
  };
  const int64_t oldDay = gd.openDay;
  for (const Case& c : cases) {
    gd.openDay = c.day;
    mp.setAttr("level", Value(c.level));
    mp.setModuleInfoToNil(MT::MODULE_TYPE_RESOURCE_SECRET);
    mp.setModuleInfoToNil(MT::MODULE_TYPE_DEPOSIT);
    for (int64_t realm = 1; realm <= 4; ++realm)
      mp.setLocalModuleInfo(MT::MODULE_TYPE_RESOURCE_SECRET, realm, Value(c.used));
    if (c.recharged) mp.setLocalModuleInfo(MT::MODULE_TYPE_DEPOSIT, 2, Value(int64_t{600}));
    bool any = false;
    for (int realm = 1; realm <= 4; ++realm) {
      EXPECT_EQ(game::activehallController::mijinEntryWaits(realm), c.waits[realm - 1])
          << "day " << c.day << " level " << c.level << " used " << c.used << " realm " << realm;
      any = any || c.waits[realm - 1];
    }
    EXPECT_EQ(game::activehallController::checkMijinRed(), any) << "day " << c.day << " used " << c.used;
  }
  gd.openDay = oldDay;
  mp.setModuleInfoToNil(MT::MODULE_TYPE_RESOURCE_SECRET);
  mp.setModuleInfoToNil(MT::MODULE_TYPE_DEPOSIT);
  mp.setAttr("level", Value(int64_t{1}));
}

}  // namespace
