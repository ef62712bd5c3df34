// The dragon hill's and the god domain's time rules: spawn windows, next
// spawns, the chest countdown, the official-rank tabs and the god domain's
// refresh line.
#include <gtest/gtest.h>

#include "core/utils/ServerClock.h"
#include "core/utils/Time.h"
#include "qvgame/ShenLong/ShenLongController.h"
#include "qvgame/ShenLong/view/ShenLongViews.h"
#include "qvgame/ShenLong/view/mainSLSZPanel.h"
#include "qvgame/boss/view/bossPageShenYu.h"

namespace {

using game::ShenLongController;

// Pins the server clock to one day, so that each expected stamp can be written as midnight plus an
// offset and does not depend on when the test runs.
class ShenLongRulesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The source reads now_ at each call instead of copying it, so a later at() moves the server
    // clock with no new setSource.
    core::ServerClock::instance().setSource([this] { return static_cast<double>(now_); });
    midnight_ = core::Time::getZoreTime(static_cast<double>(now_));
  }
  // The source holds a pointer to this fixture, which is destroyed after each test. Left in place,
  // it would make the clock singleton read a dead object in whatever runs next.
  void TearDown() override { core::ServerClock::instance().setSource(nullptr); }
  // A stamp of the pinned day at h:m:s, and the clock moved there.
  int64_t at(int h, int m, int s = 0) { return now_ = midnight_ + h * 3600 + m * 60 + s; }

  // Any moment would do as the start. midnight_ is worked out from it once in SetUp and at() adds
  // only to midnight_, so moving the clock stays within the same day for hours below 24.
  int64_t now_ = 1780000000;
  int64_t midnight_ = 0;
};

TEST_F(ShenLongRulesTest, TheNextSpawnIsTodaysUntilItHasPassed) {
  // The three values are the monster, its time of day and the window's length in seconds. In the
  // cases, state 0 is killable, 1 killed, 2 never reported, and a large number is a respawn stamp.
  const ShenLongController::Spawn boss{1, "14:00", 3600};
  const int64_t spawn = midnight_ + 14 * 3600;
  struct Case {
    int64_t now, state, expected;
    const char* what;
  } cases[] = {
      {spawn, 1, spawn, "exactly at the spawn time: today's"},
      {spawn + 1, 1, spawn + 86400, "a second later, still killed: tomorrow's"},
      {spawn - 3600, 2, spawn, "never reported, before the time: today's"},
      {spawn + 60, spawn + 999, spawn + 86400, "a respawn stamp is not used"},
      {spawn + 60, 0, 0, "killable now"},
  };
  // The answer is an absolute stamp, or 0 for a boss that can be killed now. The comparison with
  // today's time is strict: at 14:00:00 a killed boss still gets today's stamp, at 14:00:01 it
  // gets the same time 86400 seconds later.
  for (const Case& c : cases) EXPECT_EQ(ShenLongController::refreshTime(boss, c.state, c.now), c.expected) << c.what;
}

TEST_F(ShenLongRulesTest, TheSpawnWindowEndsAfterItsSecondsAndNotForADownBoss) {
  const ShenLongController::Spawn boss{1, "14:00", 3600};
  // The window opens at 14:00 and lasts 3600 seconds, so it ends at 15:00. The end itself is
  // outside: 14:59:59 still gives the end stamp, 15:00:00 gives 0.
  const int64_t end = midnight_ + 15 * 3600;
  struct Case {
    int64_t now, state, expected;
    const char* what;
  } cases[] = {
      {end, 0, 0, "at the end"},
      {end - 1, 0, end, "a second before, killable"},
      {end - 1, end + 500, end, "a second before, with a respawn stamp"},
      {midnight_ + 3600, 0, end, "before today's spawn time"},
      {end - 1, 1, 0, "killed"},
      {end - 1, 2, 0, "never reported"},
  };
  // The result is the stamp of the window's end, not the seconds left. States 1 and 2 give 0 even
  // inside the window, while a respawn stamp is treated like a killable boss. The start is not
  // tested: at 01:00 the answer is already 15:00.
  for (const Case& c : cases) EXPECT_EQ(ShenLongController::lostTime(boss, c.state, c.now), c.expected) << c.what;
}

TEST_F(ShenLongRulesTest, AChestCountsAsRefreshedForTenMinutesAfterItsTime) {
  const std::vector<std::string> times = {"12:00", "20:00"};
  const int64_t noon = midnight_ + 12 * 3600, evening = midnight_ + 20 * 3600;
  struct Case {
    int64_t now, expected;
    const char* what;
  } cases[] = {
      {midnight_ + 3600, noon, "before the first time: the first"},
      {noon + 599, 0, "599 s after: refreshed"},
      {noon + 600, evening, "600 s after: the next of today"},
      {evening + 599, 0, "599 s after the last"},
      {evening + 600, noon + 86400, "none left today: tomorrow's first"},
  };
  // Each chest time has a 600-second span in which the answer is 0. With 12:00 in the list,
  // 12:09:59 gives 0 and 12:10:00 moves on to 20:00; from 20:10:00 the list starts over with noon
  // of the next day.
  for (const Case& c : cases) EXPECT_EQ(ShenLongController::chestRefresh(times, c.now), c.expected) << c.what;
  // An empty list gives the same 0 as a refreshed chest, so a caller cannot tell the two apart by
  // the result.
  EXPECT_EQ(ShenLongController::chestRefresh({}, noon), 0) << "no chest times";
}

TEST_F(ShenLongRulesTest, TheChestLineIsGreenOnceRefreshedAndACountdownOtherwise) {
  const int64_t t = at(10, 0);
  // 0 is what chestRefresh returns during the ten minutes, so its result can be passed straight in
  // as the first argument.
  EXPECT_NE(game::SLBZView::chestLine(0, t).find("已刷新"), std::string::npos);
  // 3725 seconds are 1 hour, 2 minutes and 5 seconds, which the line must pad to 01:02:05.
  const std::string waiting = game::SLBZView::chestLine(t + 3725, t);
  EXPECT_NE(waiting.find("01:02:05"), std::string::npos) << waiting;
  EXPECT_NE(waiting.find("宝箱刷新时间："), std::string::npos) << waiting;
}

TEST_F(ShenLongRulesTest, PastTheThirdMergeExactlyOneOfficialRankTabIsOffered) {
  struct Case {
    int64_t merges, mergeDay;
    bool running, local, cross;
  } cases[] = {
      {2, 5, false, false, false}, {2, 5, true, false, false},  {3, 0, true, false, false},
      {3, 1, false, true, false},  {4, 0, true, false, true},   {4, 3, false, true, false},
  };
  // Below three merges both tabs stay hidden, running or not. At three merges a running event on
  // merge day 0 still offers neither; the cross-server tab appears in the case with four merges.
  // The two answers are never both true.
  for (const Case& c : cases) {
    EXPECT_EQ(game::SLSZBaseView::notOpenInKuaFu(c.merges, c.mergeDay, c.running), c.local) << c.merges << "/" << c.mergeDay;
    EXPECT_EQ(game::SLSZBaseView::openKuaFu(c.merges, c.mergeDay, c.running), c.cross) << c.merges << "/" << c.mergeDay;
  }
}

TEST_F(ShenLongRulesTest, AMonsterHeadIsDrawnFromItsNumberOrItsPicture) {
  // The number splits into hundreds and remainder: 902 gives 9 and 2, hence 9_2_head. A missing
  // head falls back to 102, and a string is returned untouched, without the folder in front.
  EXPECT_EQ(game::bossHeadPicture(core::Value::table({{"head", core::Value(int64_t{902})}})), "ui/bossHead/9_2_head.png");
  EXPECT_EQ(game::bossHeadPicture(core::Value::table({})), "ui/bossHead/1_2_head.png") << "no head: 102";
  EXPECT_EQ(game::bossHeadPicture(core::Value::table({{"head", core::Value("head_5001008.png")}})), "head_5001008.png");
  EXPECT_EQ(game::bossShenYuGL::headPicture(902), "ui/bossHead/9_2_head.png");
}

TEST_F(ShenLongRulesTest, TheGodDomainCountsToItsPlacesNextRefreshStrictlyAhead) {
  using game::bossPageShenYu;
  struct Case {
    int h, m, s;
    int64_t state;
    int position;
    const char* shown;
  } cases[] = {
      {12, 14, 59, 1, 1, "00:00:01"},
      {12, 15, 0, 1, 1, "06:00:00"},
      {21, 50, 0, 1, 3, "未刷新"},
      {21, 50, 0, 0, 3, "已刷新"},
      {10, 0, 0, 1, 4, "未刷新"},
  };
  for (const Case& c : cases) {
    // at() also moves the pinned clock, so the time passed in and the server clock agree on the
    // moment.
    const int64_t t = at(c.h, c.m, c.s);
    // Place 1 refreshes at 12:15. One second before, one second is left; at 12:15:00 that refresh
    // no longer counts and the line runs to 18:15, six hours on. At 21:50 place 3 has nothing to
    // count to and shows plain text instead.
    const std::string line = bossPageShenYu::timeLine(c.state, c.position, t);
    EXPECT_NE(line.find(c.shown), std::string::npos) << c.h << ":" << c.m << ":" << c.s << " " << line;
    // The colour follows the state alone: green for 0, red otherwise, a running countdown
    // included.
    EXPECT_NE(line.find(c.state == 0 ? "#00ff00" : "#ff0000"), std::string::npos) << line;
  }
}

TEST_F(ShenLongRulesTest, ARowGivesTheHomeOrTheCrossServerBossSetWithItsPrizesAndChests) {
  using core::Value;
  // Makes one boss set with a single spawn. The first number is the spawning monster, the last the
  // final boss, so the ids reveal which set was read.
  auto set = [](int64_t first, int64_t last) {
    return Value::table({{"bossRefresh", Value::array({Value::table({{"monster_type", Value(first)},
                                                                     {"gen_time", Value("09:30")},
                                                                     {"lastTime", Value(int64_t{600})}})})},
                         {"finalBossType", Value(last)}});
  };
  const Value row = Value::table({{"bossInfo1", set(11, 19)},
                                  {"bossInfo2", set(21, 29)},
                                  {"awards", Value::array({Value::table({{"item_type", Value(int64_t{5})}})})},
                                  {"boxRefresh", Value::array({Value::table({{"gen_time", Value("12:00")}})})}});
  // The flag selects bossInfo1 for the home server and bossInfo2 for the cross server; prizes and
  // chest times sit beside the sets and are shared.
  const auto home = ShenLongController::readRow(row, false), cross = ShenLongController::readRow(row, true);
  ASSERT_EQ(home.bossRefresh.size(), 1u);
  EXPECT_EQ(home.bossRefresh[0].monster, 11);
  EXPECT_EQ(home.bossRefresh[0].genTime, "09:30");
  EXPECT_EQ(home.bossRefresh[0].lastTime, 600);
  EXPECT_EQ(home.finalBossType, 19);
  ASSERT_EQ(cross.bossRefresh.size(), 1u);
  EXPECT_EQ(cross.bossRefresh[0].monster, 21);
  EXPECT_EQ(cross.finalBossType, 29);
  EXPECT_EQ(cross.awards.size(), 1u) << "the prizes are the row's, whichever set";
  EXPECT_EQ(cross.boxRefresh, std::vector<std::string>{"12:00"});
  // Only the day is taken from the second argument: five seconds past midnight still gives 09:30
  // of that day, 34200 seconds after midnight.
  EXPECT_EQ(ShenLongController::todayStamp("09:30", midnight_ + 5), midnight_ + 9 * 3600 + 30 * 60);
}

}  // namespace

TEST(mainSLSZPanelLines, TaskLinesFollowTheirProgressUntilTakenAndTheLandsStayFixed) {
  using core::Key;
  using core::Value;
  using P = game::mainSLSZPanel;
  // Each task holds its label, the link value and the count needed. Record keys 1 and up hold
  // progress in this order, keys 11 and up whether the reward was taken; in the last case key 12
  // holds 2 with no progress at key 2, and still counts as taken.
  const std::vector<P::Task> tasks = {{"力", 120003, 3}, {"宝", 120004, 6}, {"守", 120005, 9}};
  struct Case {
    const char* what;
    Value record;
    std::string line1, line2;
  } cases[] = {
      {"nothing done yet", Value::table(),
       "<font underline=1 touch=true value=120003>力</font> <font color='#ff0000'>(0/3)</font>",
       "<font underline=1 touch=true value=120004>宝</font> <font color='#ff0000'>(0/6)</font>"},
      {"more than needed reads claimable; one of six in red", Value::table({{Key(1), Value(5)}, {Key(2), Value(1)}}),
       "<font underline=1 touch=true value=120003>力</font> <font color='#00ff00'>可领取</font>",
       "<font underline=1 touch=true value=120004>宝</font> <font color='#ff0000'>(1/6)</font>"},
      {"a taken reward brings the fixed line back", Value::table({{Key(1), Value(3)}, {Key(11), Value(1)}, {Key(12), Value(2)}}),
       "<font underline=1 touch=true value=120003>神龙之力</font>",
       "<font underline=1 touch=true value=120004>神龙探宝</font>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<std::string> lines = P::lines(c.record, tasks);
    // Three task lines come first, then four lands. The check is fatal because the lines are
    // indexed up to 6 below.
    ASSERT_EQ(lines.size(), 7u);
    EXPECT_EQ(lines[0], c.line1);
    EXPECT_EQ(lines[1], c.line2);
    EXPECT_EQ(lines[3], "<font underline=1 touch=true value=120006>风之领地</font>");
    EXPECT_EQ(lines[6], "<font underline=1 touch=true value=120009>电之领地</font>");
  }
}
