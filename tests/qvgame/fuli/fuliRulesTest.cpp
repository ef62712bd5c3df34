// The welfare hall's readings of the server's records: sign-in tiers from
// the table with the month test, the claim states of the login days'
// recharge rewards, and the online rewards' day test.
#include <gtest/gtest.h>

#include <optional>

#include "core/base/EventBus.h"
#include "core/managers/TableFixture.h"
#include "core/net/MessageWatch.h"
#include "core/net/ScriptInit.h"
#include "core/utils/Calendar.h"
#include "core/utils/ServerClock.h"
#include "qvgame/fuli/fuliController.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/global/model/GameData.h"
#include "qvgame/global/model/constData/GameConsts.h"

namespace {

using core::Value;
namespace MT = GameConsts::MODULE_TYPE;
namespace FC = game::fuliConst;
// This is noon UTC, so the local date is 9 January in time zones from twelve hours behind UTC to
// just under twelve ahead.
constexpr double kNow = 1'767'960'000;  // 2026-01-09

// Packs the local date into one number, year first: 9 January 2026 becomes 20260109. The records
// and the server's opening and merge dates use the same form.
int64_t date(double t) {
  const core::calendar::Fields f = core::calendar::localFields(t);
  return f.year * 10000LL + f.month * 100 + f.day;
}

// The tests run on small tables and a stopped server clock. The player's data and the clock are
// shared instances, so SetUp clears the records used here and TearDown gives the clock back.
class fuliRulesTest : public TableFixture {
 protected:
  void SetUp() override {
    TableFixture::SetUp();
    // The rows stand out of order, with one for 99 that belongs to no tier and none for 5. That
    // shows whether the tiers come from the fixed counts or from the table.
    writeTable("SignAccumulateData",
               "-- keys: id times\n{\n  [10] = { times = 10, itemtype = {3}, num = {2} },\n"
               "  [2] = { times = 2, itemtype = {3}, num = {1} },\n  [99] = { times = 99, itemtype = {3}, num = {9} },\n}\n");
    writeTable("OnlineTimeData",
               "-- keys: id id\n{\n  [1] = { id = 1, time = 300, prize_item = {3}, prize_num = {5} },\n}\n");
    core::ServerClock::instance().setSource([] { return kNow; });
    // The day cache may hold a day read from the real clock, so it is cleared after the source is
    // changed, and again in TearDown once the source is removed.
    core::ServerClock::instance().clearDayCache();
    auto& me = game::MainPlayData::instance();
    me.setAttr("level", Value(int64_t{60}));
    for (int64_t t : {MT::MODULE_TYPE_SIGN_IN, MT::MODULE_TYPE_LOGIN_DAYS, MT::MODULE_TYPE_LOGIN_CHARGE, MT::MODULE_TYPE_ONLINE_TIME})
      me.setModuleInfoToNil(t);
  }
  void TearDown() override {
    core::ServerClock::instance().setSource(nullptr);
    core::ServerClock::instance().clearDayCache();
    TableFixture::TearDown();
  }
  // Replaces the whole record: it is emptied first, so a key that isn't listed reads as unset and
  // nothing is left from the case before. An empty list just clears the record.
  void set(int64_t type, std::initializer_list<std::pair<int64_t, int64_t>> keys) {
    auto& me = game::MainPlayData::instance();
    me.setModuleInfoToNil(type);
    for (const auto& [k, v] : keys) me.setLocalModuleInfo(type, k, Value(v));
  }
  game::fuliController fuli;
};

// The five tiers stand at 2, 5, 10, 17 and 26 sign-ins whatever the table
// holds; a tier's prize is the table row keyed by its count.
TEST_F(fuliRulesTest, SignInTiersStandAtTheirFixedCountsAndCountOnlyThisMonth) {
  const std::vector<game::SignTier> tiers = game::fuliController::signTiers();
  ASSERT_EQ(tiers.size(), 5u);
  for (size_t i = 0; i < tiers.size(); ++i) EXPECT_EQ(tiers[i].times, FC::Sign_Tiems[i]);
  // Lists in a table value count from 1, unlike the vector of tiers around them.
  EXPECT_EQ(tiers[0].nums.get(int64_t{1}).asInt(), 1);
  EXPECT_EQ(tiers[2].nums.get(int64_t{1}).asInt(), 2) << "tier 3's prize is the row keyed 10";
  EXPECT_FALSE(tiers[1].items.isTable()) << "no row for 5: no prize";
  // Twenty days before 9 January is 20 December, so this date differs in both month and year.
  const int64_t today = date(kNow), lastMonth = date(kNow - 20 * 86400);
  // Key 0 holds the date the record belongs to, key 1 the day last signed, key 100 the count, and
  // 101 to 103 whether tiers 1 to 3 were claimed. Key 1 is today in all the cases, so the badge
  // here depends on the tiers alone.
  const struct {
    const char* what;
    int64_t recordDate, count, tier1, tier2, tier3;
    int64_t counted;
    bool badge;
  } cases[] = {
      {"last month's twelve sign-ins count none", lastMonth, 12, 0, 0, 0, 0, false},
      {"two this month and tier 1 waiting", today, 2, 0, 0, 0, 2, true},
      {"tier 1 claimed", today, 2, 1, 0, 0, 2, false},
      {"one: no tier reached", today, 1, 0, 0, 0, 1, false},
      {"tier 3 reached and unclaimed", today, 10, 1, 1, 0, 10, true},
      {"tiers 1 to 3 claimed, tier 4 short", today, 16, 1, 1, 1, 16, false},
  };
  for (const auto& c : cases) {
    set(MT::MODULE_TYPE_SIGN_IN, {{0, c.recordDate}, {1, today}, {100, c.count}, {101, c.tier1}, {102, c.tier2}, {103, c.tier3}});
    EXPECT_TRUE(fuli.isSignToday()) << c.what;
    // The month test is on key 0: twelve sign-ins dated last month count as 0 and reach no tier,
    // although key 1 still says the player signed today.
    EXPECT_EQ(fuli.getHasSignDay(), c.counted) << c.what;
    EXPECT_EQ(fuli.check_sign(), c.badge) << c.what;
  }
  set(MT::MODULE_TYPE_SIGN_IN, {{0, today}, {1, lastMonth}, {100, 1}});
  // Here the dates are swapped. One sign-in reaches no tier, so the missing signature is what
  // lights the badge.
  EXPECT_FALSE(fuli.isSignToday());
  EXPECT_TRUE(fuli.check_sign()) << "not signed today";
}

// A recharge reward is claimable on its own login day only; a past day reads
// taken only when it was claimed, missed otherwise, recharged or not.
TEST_F(fuliRulesTest, ARechargeRewardIsClaimableOnItsLoginDayOnlyAndAPastOneReadsMissedNeverTaken) {
  set(MT::MODULE_TYPE_LOGIN_DAYS, {{1, 5}, {6, 1 << 2}});  // day 3's recharge reward claimed
  set(MT::MODULE_TYPE_LOGIN_CHARGE, {{2, 1}, {3, 1}, {5, 1}});  // recharges on days 2, 3 and 5, marked by the server
  // The player is on login day 5. Bit day − 1 of key 6 marks a claimed recharge reward, so 1 << 2
  // is day 3. Day 2 had a recharge but wasn't claimed in time and reads missed, the same as day 1
  // without one; day 9 is still to come.
  const struct {
    int64_t day;
    game::LoginRewardState state;
  } cases[] = {{1, game::LoginRewardState::Missed},
               {2, game::LoginRewardState::Missed},
               {3, game::LoginRewardState::Taken},
               {5, game::LoginRewardState::Claimable},
               {9, game::LoginRewardState::Locked}};
  for (const auto& c : cases) EXPECT_EQ(fuli.chargeRewardState(c.day), c.state) << "day " << c.day;
  set(MT::MODULE_TYPE_LOGIN_CHARGE, {{2, 1}});
  // The current day can still get its recharge, so without one it reads locked, where a past day
  // would read missed.
  EXPECT_EQ(fuli.chargeRewardState(5), game::LoginRewardState::Locked) << "today without a recharge";
  set(MT::MODULE_TYPE_LOGIN_DAYS, {{1, 20}});
  set(MT::MODULE_TYPE_LOGIN_CHARGE, {{15, 1}});
  // On login day 20 the recharge of day 15 is marked and unclaimed, yet its day has gone by.
  EXPECT_EQ(fuli.chargeRewardState(15), game::LoginRewardState::Missed) << "past the fifteenth login day none is claimable";
  set(MT::MODULE_TYPE_LOGIN_DAYS, {{1, 5}, {6, 1 << 2}});
  set(MT::MODULE_TYPE_LOGIN_CHARGE, {{2, 1}, {3, 1}, {5, 1}});
  // This reads the recharge marks alone, so day 2 counts although its reward was missed.
  EXPECT_TRUE(fuli.hasChargeLoginDay(2));
  EXPECT_FALSE(fuli.hasChargeLoginDay(1));
}

TEST_F(fuliRulesTest, AnOnlineRewardsClaimCountsOnlyOnItsDay) {
  const int64_t today = date(kNow), yesterday = date(kNow - 86400);
  // Key 0 dates the record, and the reward's own id is the key of its claimed flag. A flag from
  // another day doesn't count, so yesterday's claim with 400 seconds against the 300 needed is
  // claimable again.
  const struct {
    const char* what;
    int64_t recordDate, flag, seconds;
    int state;
  } cases[] = {{"claimed today", today, 1, 400, FC::OnlineAwardHasGet},
               {"claimed yesterday, due today", yesterday, 1, 400, FC::OnlineAwardCanGet},
               {"exactly the time needed", today, 0, 300, FC::OnlineAwardCanGet},
               {"not yet", today, 0, 299, FC::OnlineAwardUnOpen}};
  for (const auto& c : cases) {
    set(MT::MODULE_TYPE_ONLINE_TIME, {{0, c.recordDate}, {1, c.flag}, {12, 7200}});
    // The time needed is met at equality: 300 seconds open the reward and 299 don't.
    EXPECT_EQ(fuli.getOnlineState(1, c.seconds), c.state) << c.what;
    // Key 12 still reads 7200 when the record is dated yesterday, because a weekly total must
    // outlast the change of day.
    EXPECT_EQ(fuli.getMoudelData(12, MT::MODULE_TYPE_ONLINE_TIME), 7200) << "the weekly keys skip the day test";
  }
  // However long the time online, a reward missing from the table stays unopened, since there is
  // no time to compare with.
  EXPECT_EQ(fuli.getOnlineState(99, 100000), FC::OnlineAwardUnOpen) << "a reward without a row";
}

// This week's bound diamonds add the seconds since the login, or since the
// last day change; a relogin's reset counts from the login again.
TEST_F(fuliRulesTest, ThisWeeksLocalSecondsCountFromTheLoginOrTheLastDayChange) {
  game::GameData& gd = game::GameData::instance();
  // The login stamp lives in a shared instance, so it is kept here and put back at the end for the
  // tests that follow.
  const double login = gd.loginStamp;
  // The extra second puts the count just over three hours, so rounding down to whole hours gives 3
  // and not 2.
  gd.loginStamp = gd.getCurServerTime() - 3 * 3600 - 1;
  set(MT::MODULE_TYPE_ONLINE_TIME, {{13, 0}});
  // The hourly factor depends on how long the server has been open, so it is asked for and not
  // written as a number.
  const int64_t perHour = fuli.getAwardCaculateNum(FC::ThisWeek_Online_time);
  EXPECT_EQ(fuli.getBindGold(FC::ThisWeek_Online_time), 3 * perHour);
  // The handlers must be in place before the event is sent, or the controller wouldn't hear of the
  // day change and would go on counting from the login.
  fuli.addAllGlobalEventHandler();
  core::EventBus::instance().dispatchEvent(core::Event::IsOtherDayChange, Value());
  EXPECT_EQ(fuli.getBindGold(FC::ThisWeek_Online_time), 0) << "the day change starts the local count again";
  // The reset drops the start set by the day change. The login stamp wasn't touched, so the three
  // hours come back.
  fuli.dtor();
  EXPECT_EQ(fuli.getBindGold(FC::ThisWeek_Online_time), 3 * perHour) << "a relogin counts from the login";
  gd.loginStamp = login;
}

}  // namespace

namespace {

// The fifteen-day page's badge: unseen since login (no recharge today), the
// day's recharge reward waiting after the server marked a recharge, or a
// login reward of the days so far unclaimed; nothing past the fifteenth day.
TEST_F(fuliRulesTest, TheFifteenDayBadgeWaitsForWhatTheDaysStillOffer) {
  // The two taken columns are bit masks with day 1 in the lowest bit: 0b111 covers days 1 to 3,
  // 0b011 leaves day 3 open, and 0x7fff has all fifteen. chargedDay is the one login day marked
  // with a recharge, 0 for none.
  const struct {
    const char* what;
    int64_t level, login, loginTaken, chargeTaken, chargedDay;
    bool seen, lit;
  } cases[] = {
      {"unseen since login", 60, 3, 0b111, 0, 0, false, true},
      {"seen, all taken", 60, 3, 0b111, 0, 0, true, false},
      {"seen, day 3's login reward waits", 60, 3, 0b011, 0, 0, true, true},
      {"seen, today's recharge reward waits", 60, 3, 0b111, 0, 3, true, true},
      {"seen, today's recharge reward taken", 60, 3, 0b111, 1 << 2, 3, true, false},
      {"seen, an earlier day's recharge (not today's)", 60, 3, 0b111, 0, 2, true, false},
      {"past the fifteen days, unseen", 60, 16, 0x7fff, 0, 0, false, false},
      {"below the level", 49, 3, 0, 0, 0, false, false},
      {"no login day known yet, unseen", 60, 0, 0, 0, 0, false, true},
      {"no login day known yet, seen", 60, 0, 0, 0, 0, true, false},
  };
  for (const auto& c : cases) {
    // A new controller for each case, because a page once marked as seen would stay seen for the
    // cases after it.
    game::fuliController hall;
    game::MainPlayData::instance().setAttr("level", Value(c.level));
    set(MT::MODULE_TYPE_LOGIN_DAYS, {{1, c.login}, {2, c.loginTaken}, {6, c.chargeTaken}});
    set(MT::MODULE_TYPE_LOGIN_CHARGE, {});
    // The record was emptied just above, so a chargedDay of 0 leaves it without marks and doesn't
    // write a key 0.
    if (c.chargedDay) set(MT::MODULE_TYPE_LOGIN_CHARGE, {{c.chargedDay, 1}});
    if (c.seen) hall.clearSevenDayFlag();
    EXPECT_EQ(hall.check_sevenday(), c.lit) << c.what;
  }
  game::MainPlayData::instance().setAttr("level", Value(int64_t{60}));
}

}  // namespace

// The update notice: the last row serving the merge count, its reward only for
// a server opened before the update, and the badge only for an offered reward.
TEST_F(fuliRulesTest, TheUpdateNoticeIsTheLastServingRowAndItsBadgeWantsTheServersOffer) {
  // Rows 1 and 2 both serve merge count 0, so the later one must win. Row 3 is of the other kind
  // and keeps its range inside the award, and row 4 serves merge count 1 alone; neither may be
  // taken although both come later.
  writeTable("NoticeAwardData",
             "-- keys: id\n{\n"
             "  [1] = { id = 1, kind = 1, version_value = 1, server_data = 20250101, min_merge_count = 0, "
             "max_merge_count = 0, award = {{ itemType = 3, num = 1, flag = 1 }}, title_info = \"old\" },\n"
             "  [2] = { id = 2, kind = 1, version_value = 2, server_data = 20260301, min_merge_count = 0, "
             "max_merge_count = 5, award = {{ itemType = 3, num = 2, flag = 1 }}, title_info = \"spring\" },\n"
             "  [3] = { id = 3, kind = 2, award = { min_merge_count = 0, max_merge_count = 9, items = {{ itemtype = 3, num = 9 }} }, "
             "title_info = \"merge\" },\n"
             "  [4] = { id = 4, kind = 1, version_value = 4, server_data = 20270101, min_merge_count = 1, "
             "max_merge_count = 1, award = {{ itemType = 3, num = 4, flag = 1 }}, title_info = \"merged\" },\n}\n");
  const game::UpdateNotice n = game::fuliController::getKaiFuNoticCfg();
  ASSERT_TRUE(n.found);
  EXPECT_EQ(n.version, 2) << "the last row serving merge count 0, not the merge notice's";
  EXPECT_EQ(n.text, "spring");
  auto& gd = game::GameData::instance();
  const int64_t keptOpen = gd.openTime;
  // The limit is the row's date 20260301, and opening on that very day is already too late: 28
  // February still qualifies and 1 March doesn't.
  const struct {
    int64_t opened;
    bool inTime;
  } openings[] = {{20260101, true}, {20260228, true}, {20260301, false}, {20260401, false}};
  for (const auto& o : openings) {
    gd.openTime = o.opened;
    EXPECT_EQ(game::fuliController::noticeInTime(n), o.inTime) << "opened " << o.opened;
  }
  gd.openTime = keptOpen;
  // A notice that was never filled in must not pass the date test by its default values.
  EXPECT_FALSE(game::fuliController::noticeInTime(game::UpdateNotice{})) << "no notice, no reward";

  // A missing key and a key of 0 are different states. Both count as not taken, but the badge also
  // needs the key to be there, since the server writes 0 to offer the reward.
  const struct {
    const char* what;
    std::optional<int64_t> key1;
    bool canGet, badge;
  } records[] = {
      {"no record: claimable, but the server offered nothing", std::nullopt, true, false},
      {"offered", 0, true, true},
      {"taken", 1, false, false},
  };
  for (const auto& r : records) {
    SCOPED_TRACE(r.what);
    // The absent state has to be made by clearing the record; writing 0 would turn it into the
    // offered one.
    if (r.key1)
      set(MT::MODULE_TYPE_VERSION, {{1, *r.key1}});
    else
      game::MainPlayData::instance().setModuleInfoToNil(MT::MODULE_TYPE_VERSION);
    EXPECT_EQ(fuli.noticeCanGet(), r.canGet);
    EXPECT_EQ(fuli.check_notice(), r.badge);
  }
}

namespace {
// Builds the stamps in local time, so that midnight and the hours around it fall on the intended
// day in whatever time zone the test runs.
int64_t localAt(int y, int m, int d, int h) {
  core::calendar::Fields f;
  f.year = y;
  f.month = m;
  f.day = d;
  f.hour = h;
  f.min = 0;
  f.sec = 0;
  return core::calendar::localEpoch(f);
}
}  // namespace

TEST_F(fuliRulesTest, TheMergeNoticeIsTheFirstServingRowForRolesMadeBeforeTheMergeDayOnceAMerge) {
  // Both merge rows begin at merge count 1, so none serves an unmerged server. Row 1 does cover
  // count 0 but is an update notice, and it must not be taken for a merge notice.
  writeTable("NoticeAwardData",
             "-- keys: id\n{\n"
             "  [1] = { id = 1, kind = 1, version_value = 1, server_data = 20250101, min_merge_count = 0, "
             "max_merge_count = 9, award = {{ itemType = 3, num = 1, flag = 1 }}, title_info = \"update\" },\n"
             "  [2] = { id = 2, kind = 2, award = { min_merge_count = 1, max_merge_count = 1, items = {{ itemtype = 3, num = 2 }} }, "
             "title_info = \"first merge\" },\n"
             "  [3] = { id = 3, kind = 2, award = { min_merge_count = 1, max_merge_count = 9, items = {{ itemtype = 3, num = 3 }} }, "
             "title_info = \"any merge\" },\n}\n");
  auto& gd = game::GameData::instance();
  const int64_t keptMerge = gd.mergeTime;
  EXPECT_FALSE(game::fuliController::getHeFuNoticCfg().found) << "an unmerged server has no merge notice";

  const int64_t merge = localAt(2026, 1, 5, 0);
  // The border is the local midnight that begins the merge day. 23:00 the evening before is still
  // before the merge, one second past midnight isn't, and a creation time of 0 means unknown and
  // gives no claim.
  const struct {
    const char* what;
    int64_t created;
    bool before;
  } roles[] = {
      {"not told", 0, false},
      {"the evening before", localAt(2026, 1, 4, 23), true},
      {"a month before", localAt(2025, 12, 1, 9), true},
      {"on the merge day's first hour", localAt(2026, 1, 5, 0) + 1, false},
      {"after the merge", localAt(2026, 1, 7, 12), false},
  };
  for (const auto& r : roles) EXPECT_EQ(game::fuliController::createdBeforeMerge(r.created, merge), r.before) << r.what;
  // A merge stamp of 0 means there was no merge, so even a known creation time gives no claim.
  EXPECT_FALSE(game::fuliController::createdBeforeMerge(localAt(2026, 1, 4, 12), 0)) << "never merged";

  // From here the server counts as merged. The date has the packed form that the taken record is
  // compared with.
  gd.mergeTime = 20260105;
  auto& me = game::MainPlayData::instance();
  me.setAttr("createroletime", Value(localAt(2026, 1, 4, 12)));
  // Key 2 holds the date of the merge whose reward was taken, not a yes or no. 20250601 differs
  // from 20260105, so each new merge opens the claim again without the record being reset.
  const struct {
    const char* what;
    std::optional<int64_t> key2;
    bool canGet;
  } records[] = {
      {"no record", std::nullopt, true},
      {"an earlier merge's reward taken", 20250601, true},
      {"this merge's reward taken", 20260105, false},
  };
  for (const auto& r : records) {
    SCOPED_TRACE(r.what);
    if (r.key2)
      set(MT::MODULE_TYPE_VERSION, {{2, *r.key2}});
    else
      me.setModuleInfoToNil(MT::MODULE_TYPE_VERSION);
    EXPECT_EQ(fuli.canGetAward_HF(), r.canGet);
    // Unlike the update notice's badge, this one doesn't wait for an offer from the server: it is
    // lit without any record.
    EXPECT_EQ(fuli.check_hf_notice(), r.canGet);
  }
  // The record is cleared first, so the refusal below can come only from the creation time.
  me.setModuleInfoToNil(MT::MODULE_TYPE_VERSION);
  me.setAttr("createroletime", Value(localAt(2026, 1, 5, 8)));
  EXPECT_FALSE(fuli.check_hf_notice()) << "a role made on the merge day";
  // Both values are shared with other tests, so the role goes back to an unknown creation time and
  // the server to its former merge date.
  me.setAttr("createroletime", Value(int64_t{0}));
  gd.mergeTime = keptMerge;
}

namespace {

// The online-reward factor by open-server week: seven whole days after the
// opening are still week 1; the last week's factor is a week behind.
TEST_F(fuliRulesTest, TheOnlineFactorFollowsTheOpenServerWeekAndTheWeekHoursAreCapped) {
  auto& gd = game::GameData::instance();
  const int64_t keptOpen = gd.openTime;
  const double now = gd.getCurServerTime();
  const double openedAt = now;  // the opening day's 00:00 lies within a day before now
  // Key 13 is this week and key 12 the one before. The rows fit a week of (days − 1) / 7, so day 7
  // still has 200 and day 8 has 300. The factor stops at 400: forty days give the same as fifteen.
  // On day 15 last week's key still has 300.
  const struct {
    int64_t daysAgo, key, factor;
  } cases[] = {{0, 13, 200}, {7, 13, 200}, {8, 13, 300}, {10, 12, 200}, {15, 13, 400}, {15, 12, 300}, {40, 13, 400}};
  for (const auto& c : cases) {
    // The opening time keeps the date and loses the hour, so the server counts as opened at 00:00
    // of that day.
    gd.openTime = date(openedAt - c.daysAgo * 86400.0);
    const int64_t whole = static_cast<int64_t>((now - gd.getOpenTimeStamp()) / 86400);
    // Checks the day count itself first, so that a wrong factor below can't be the fault of the
    // date arithmetic.
    ASSERT_EQ(whole, c.daysAgo);
    EXPECT_EQ(fuli.getAwardCaculateNum(c.key), c.factor) << c.daysAgo << " days, key " << c.key;
  }
  // Eight days open makes this the second week: 300 an hour for this week and 200 for the last.
  gd.openTime = date(openedAt - 8 * 86400.0);
  const double login = gd.loginStamp;
  gd.loginStamp = now - 2 * 3600;  // two local hours on top of the record
  set(MT::MODULE_TYPE_ONLINE_TIME, {{13, 250000}, {12, 3 * 3600 + 59}});
  // 250000 + 7200 = 257200 seconds are 71 whole hours, cut to 70.
  EXPECT_EQ(fuli.getBindGold(13), 70 * 300) << "seventy hours at most";
  // 3 × 3600 + 59 seconds are three whole hours; the two local hours belong to the current week
  // and aren't added.
  EXPECT_EQ(fuli.getBindGold(12), 3 * 200) << "last week: whole hours at last week's factor, no local seconds";
  set(MT::MODULE_TYPE_ONLINE_TIME, {{13, 3600 - 1}});
  // 3599 + 7200 = 10799 seconds, one short of three hours, so two are paid.
  EXPECT_EQ(fuli.getBindGold(13), 2 * 300) << "this week's record and the local seconds, in whole hours";
  gd.loginStamp = login;
  gd.openTime = keptOpen;
}

// Today's and all online seconds add the local count to the record's
// day-tested keys; the second reading of today's adds the time since login
// to the record's key as it stands.
TEST_F(fuliRulesTest, OnlineSecondsAddTheLocalCountToTheRecord) {
  game::GameData& gd = game::GameData::instance();
  const double login = gd.loginStamp;
  // Puts the login a hundred seconds back, which is the local count in all the sums below.
  gd.loginStamp = gd.getCurServerTime() - 100;
  // Key 11 holds today's seconds and key 10 all of them. With yesterday's record the day test
  // reads both as 0, leaving the 100 local seconds; the last column skips that test and still
  // gives 500 + 100.
  const struct {
    const char* what;
    int64_t recordDate, today, all, online, allOnline, online2;
  } cases[] = {{"today's record", date(kNow), 500, 9000, 600, 9100, 600},
               {"yesterday's record", date(kNow - 86400), 500, 9000, 100, 100, 600}};
  for (const auto& c : cases) {
    set(MT::MODULE_TYPE_ONLINE_TIME, {{0, c.recordDate}, {10, c.all}, {11, c.today}});
    EXPECT_EQ(fuli.getOnlineTime(), c.online) << c.what;
    EXPECT_EQ(fuli.getAllOnlineTime(), c.allOnline) << c.what;
    EXPECT_EQ(fuli.getAllOnlineTime2(), c.online2) << c.what;
  }
  gd.loginStamp = login;
}

TEST_F(fuliRulesTest, SameWeekCountsMondayBasedWeeksOfTheYear) {
  // kNow is a Friday; its Monday is four days before, the Sunday before that five.
  const core::calendar::Fields f = core::calendar::localFields(kNow);
  // Weekdays count from 1 for Sunday, so a Friday is 6 and a Monday 2.
  ASSERT_EQ(f.wday, 6) << "a Friday";
  // The week runs from Monday 5 to Sunday 11 January, so +2 days is inside it while −5 (Sunday the
  // 4th) and +3 (Monday the 12th) are outside. −364 days is Friday 10 January 2025, also in the
  // week of its year's first Monday; seven days earlier falls before that Monday.
  const struct {
    double daysFromNow;
    bool same;
  } cases[] = {{0, true}, {-4, true}, {2, true}, {-5, false}, {3, false},
               {-364, true},  // a year before, in the same week number: the years are not compared
               {-371, false}};
  for (const auto& c : cases)
    EXPECT_EQ(game::fuliController::isSameWeek(kNow + c.daysFromNow * 86400), c.same) << c.daysFromNow << " days";
}

// A login day's reward pairs its items with their counts, one where the
// count is missing; a missing row gives none.
TEST_F(fuliRulesTest, ALoginDaysRewardPairsItemsWithCountsOfOneWhenMissing) {
  // Three items with a single count, so the second and third have to fall back.
  writeTable("CumulativeLoginData",
             "-- keys: id id\n{\n  [1] = { id = 1, prize_item = {7, 8, 9}, prize_num = {5}, show_effects = 9001, "
             "tab_text_resources = \"big_day_1.png\" },\n}\n");
  using Pairs = std::vector<std::pair<int64_t, int64_t>>;
  // The 5 belongs to the first item alone; it isn't repeated for the others.
  EXPECT_EQ(game::fuliController::getLoginDayAward(1), (Pairs{{7, 5}, {8, 1}, {9, 1}}));
  EXPECT_TRUE(game::fuliController::getLoginDayAward(2).empty());
  EXPECT_EQ(game::fuliController::getEffectAndTitleImg(1), (std::pair<int64_t, std::string>{9001, "big_day_1.png"}));
}

// On a day with a recharge the client marks today's login day: one write of
// {day} = {1}, and the local record holds the mark at once.
TEST_F(fuliRulesTest, ADayWithARechargeMarksTheLoginDayOnTheServerAndLocally) {
  std::vector<std::vector<Value>> writes;
  // The watcher sees every packet sent and keeps just the module writes. It holds a reference to
  // the local list, so it must be removed before the test ends.
  core::setSendWatcher([&](int64_t id, const std::vector<Value>& args) {
    if (id == core::PacketID("set_module_data")) writes.push_back(args);
  });
  // Key 2 of the deposit record is today's recharge; any amount above zero marks the day, as 600
  // does here.
  const struct {
    const char* what;
    int64_t todayRecharge;
    bool written;
  } cases[] = {{"no recharge today", 0, false}, {"a recharge today", 600, true}};
  for (const auto& c : cases) {
    writes.clear();
    set(MT::MODULE_TYPE_LOGIN_DAYS, {{1, 4}});
    set(MT::MODULE_TYPE_LOGIN_CHARGE, {});
    set(MT::MODULE_TYPE_DEPOSIT, {{2, c.todayRecharge}});
    fuli.setChargeLoginDay();
    // The count is asserted before the first write is read, since an empty list has no front.
    ASSERT_EQ(writes.size(), c.written ? 1u : 0u) << c.what;
    // No server reply is played here, so the mark can only come from the client writing its own
    // record.
    EXPECT_EQ(fuli.hasChargeLoginDay(4), c.written) << c.what;
    if (!c.written) continue;
    // The packet carries the module's type, a list of keys, a list of values and two more lists
    // that stay empty. Key 4 with value 1 marks login day 4.
    const std::vector<Value>& a = writes.front();
    ASSERT_EQ(a.size(), 5u);
    EXPECT_EQ(a[0].asInt(), MT::MODULE_TYPE_LOGIN_CHARGE);
    EXPECT_EQ(a[1].size(), 1u);
    EXPECT_EQ(a[1].get(int64_t{1}).asInt(), 4);
    EXPECT_EQ(a[2].get(int64_t{1}).asInt(), 1);
    EXPECT_EQ(a[3].size() + a[4].size(), 0u);
  }
  core::setSendWatcher(nullptr);
  set(MT::MODULE_TYPE_DEPOSIT, {});
}

// The once-per-login flags, by page id: only the find-back and fifteen-day
// pages have one, and a reset lights both again.
TEST_F(fuliRulesTest, TheOncePerLoginFlagsAreKeyedByPageAndResetAtRelogin) {
  set(MT::MODULE_TYPE_LOGIN_DAYS, {{1, 3}, {2, 0b111}});
  // All three days' login rewards are taken and nothing was recharged, so the unseen flag is the
  // one thing that can light this badge.
  ASSERT_TRUE(fuli.check_sevenday());
  fuli.setRedDotFlag(FC::fuli_ViewSign, false);
  EXPECT_TRUE(fuli.check_sevenday()) << "another page's id leaves the flag";
  fuli.setRedDotFlag(FC::fuli_ViewservenDay, false);
  EXPECT_FALSE(fuli.check_sevenday());
  fuli.dtor();
  EXPECT_TRUE(fuli.check_sevenday()) << "a relogin lights it again";
}

}  // namespace
