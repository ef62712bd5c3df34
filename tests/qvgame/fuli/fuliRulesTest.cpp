// The welfare hall's readings of the server's records: sign-in tiers from
// the table with the month test, the claim states of the login days'
// recharge rewards, and the online rewards' day test.
#include <gtest/gtest.h>

#include <optional>

#include "core/base/EventBus.h"
#include "core/managers/TableFixture.h"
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
constexpr double kNow = 1'767'960'000;  // 2026-01-09

int64_t date(double t) {
  const core::calendar::Fields f = core::calendar::localFields(t);
  return f.year * 10000LL + f.month * 100 + f.day;
}

class fuliRulesTest : public TableFixture {
 protected:
  void SetUp() override {
    TableFixture::SetUp();
    writeTable("SignAccumulateData",
               "-- keys: id times\n{\n  [7] = { times = 7, prize_item = {3}, prize_num = {2} },\n"
               "  [3] = { times = 3, prize_item = {3}, prize_num = {1} },\n}\n");
    writeTable("OnlineTimeData",
               "-- keys: id id\n{\n  [1] = { id = 1, time = 300, prize_item = {3}, prize_num = {5} },\n}\n");
    core::ServerClock::instance().setSource([] { return kNow; });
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
  void set(int64_t type, std::initializer_list<std::pair<int64_t, int64_t>> keys) {
    auto& me = game::MainPlayData::instance();
    me.setModuleInfoToNil(type);
    for (const auto& [k, v] : keys) me.setLocalModuleInfo(type, k, Value(v));
  }
  game::fuliController fuli;
};

TEST_F(fuliRulesTest, SignInTiersComeFromTheTableAndCountOnlyThisMonth) {
  const std::vector<game::SignTier> tiers = game::fuliController::signTiers();
  ASSERT_EQ(tiers.size(), 2u);
  EXPECT_EQ(tiers[0].times, 3);
  EXPECT_EQ(tiers[1].times, 7);
  const int64_t today = date(kNow), lastMonth = date(kNow - 20 * 86400);
  const struct {
    const char* what;
    int64_t recordDate, count, tier1;
    int64_t counted;
    bool badge;
  } cases[] = {
      {"last month's twelve sign-ins count none", lastMonth, 12, 0, 0, false},
      {"three this month and tier 1 waiting", today, 3, 0, 3, true},
      {"tier 1 claimed", today, 3, 1, 3, false},
      {"two: no tier reached", today, 2, 0, 2, false},
  };
  for (const auto& c : cases) {
    set(MT::MODULE_TYPE_SIGN_IN, {{0, c.recordDate}, {1, today}, {100, c.count}, {101, c.tier1}});
    EXPECT_TRUE(fuli.isSignToday()) << c.what;
    EXPECT_EQ(fuli.getHasSignDay(), c.counted) << c.what;
    EXPECT_EQ(fuli.check_sign(), c.badge) << c.what;
  }
  set(MT::MODULE_TYPE_SIGN_IN, {{0, today}, {1, lastMonth}, {100, 1}});
  EXPECT_FALSE(fuli.isSignToday());
  EXPECT_TRUE(fuli.check_sign()) << "not signed today";
}

// A recharge reward is claimable on its own login day only; a past day reads
// taken only when it was claimed, missed otherwise, recharged or not.
TEST_F(fuliRulesTest, ARechargeRewardIsClaimableOnItsLoginDayOnlyAndAPastOneReadsMissedNeverTaken) {
  set(MT::MODULE_TYPE_LOGIN_DAYS, {{1, 5}, {6, 1 << 2}});  // day 3's recharge reward claimed
  set(MT::MODULE_TYPE_LOGIN_CHARGE, {{2, 1}, {3, 1}, {5, 1}});  // recharges on days 2, 3 and 5, marked by the server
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
  EXPECT_EQ(fuli.chargeRewardState(5), game::LoginRewardState::Locked) << "today without a recharge";
  set(MT::MODULE_TYPE_LOGIN_DAYS, {{1, 20}});
  set(MT::MODULE_TYPE_LOGIN_CHARGE, {{15, 1}});
  EXPECT_EQ(fuli.chargeRewardState(15), game::LoginRewardState::Missed) << "past the fifteenth login day none is claimable";
  set(MT::MODULE_TYPE_LOGIN_DAYS, {{1, 5}, {6, 1 << 2}});
  set(MT::MODULE_TYPE_LOGIN_CHARGE, {{2, 1}, {3, 1}, {5, 1}});
  EXPECT_TRUE(fuli.hasChargeLoginDay(2));
  EXPECT_FALSE(fuli.hasChargeLoginDay(1));
}

TEST_F(fuliRulesTest, AnOnlineRewardsClaimCountsOnlyOnItsDay) {
  const int64_t today = date(kNow), yesterday = date(kNow - 86400);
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
    EXPECT_EQ(fuli.getOnlineState(1, c.seconds), c.state) << c.what;
    EXPECT_EQ(fuli.getMoudelData(12, MT::MODULE_TYPE_ONLINE_TIME), 7200) << "the weekly keys skip the day test";
  }
  EXPECT_EQ(fuli.getOnlineState(99, 100000), FC::OnlineAwardUnOpen) << "a reward without a row";
}

// This week's bound diamonds add the seconds since the login, or since the
// last day change; a relogin's reset counts from the login again.
TEST_F(fuliRulesTest, ThisWeeksLocalSecondsCountFromTheLoginOrTheLastDayChange) {
  game::GameData& gd = game::GameData::instance();
  const double login = gd.loginStamp;
  gd.loginStamp = gd.getCurServerTime() - 3 * 3600 - 1;
  set(MT::MODULE_TYPE_ONLINE_TIME, {{13, 0}});
  const int64_t perHour = fuli.getAwardCaculateNum(FC::ThisWeek_Online_time);
  EXPECT_EQ(fuli.getBindGold(FC::ThisWeek_Online_time), 3 * perHour);
  fuli.addAllGlobalEventHandler();
  core::EventBus::instance().dispatchEvent(core::Event::IsOtherDayChange, Value());
  EXPECT_EQ(fuli.getBindGold(FC::ThisWeek_Online_time), 0) << "the day change starts the local count again";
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
  };
  for (const auto& c : cases) {
    game::fuliController hall;
    game::MainPlayData::instance().setAttr("level", Value(c.level));
    set(MT::MODULE_TYPE_LOGIN_DAYS, {{1, c.login}, {2, c.loginTaken}, {6, c.chargeTaken}});
    set(MT::MODULE_TYPE_LOGIN_CHARGE, {});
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
  writeTable("NoticeAwardData",
             "-- keys: id\n{\n"
             "  [1] = { id = 1, kind = 1, version_value = 1, server_data = 20250101, min_merge_count = 0, "
             "max_merge_count = 0, items = {3}, nums = {1}, title_info = \"old\" },\n"
             "  [2] = { id = 2, kind = 1, version_value = 2, server_data = 20260301, min_merge_count = 0, "
             "max_merge_count = 5, items = {3}, nums = {2}, title_info = \"spring\" },\n"
             "  [3] = { id = 3, kind = 2, min_merge_count = 0, max_merge_count = 9, items = {3}, nums = {9}, "
             "title_info = \"merge\" },\n"
             "  [4] = { id = 4, kind = 1, version_value = 4, server_data = 20270101, min_merge_count = 1, "
             "max_merge_count = 1, items = {3}, nums = {4}, title_info = \"merged\" },\n}\n");
  const game::UpdateNotice n = game::fuliController::getKaiFuNoticCfg();
  ASSERT_TRUE(n.found);
  EXPECT_EQ(n.version, 2) << "the last row serving merge count 0, not the merge notice's";
  EXPECT_EQ(n.text, "spring");
  auto& gd = game::GameData::instance();
  const int64_t keptOpen = gd.openTime;
  const struct {
    int64_t opened;
    bool inTime;
  } openings[] = {{20260101, true}, {20260228, true}, {20260301, false}, {20260401, false}};
  for (const auto& o : openings) {
    gd.openTime = o.opened;
    EXPECT_EQ(game::fuliController::noticeInTime(n), o.inTime) << "opened " << o.opened;
  }
  gd.openTime = keptOpen;
  EXPECT_FALSE(game::fuliController::noticeInTime(game::UpdateNotice{})) << "no notice, no reward";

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
    if (r.key1)
      set(MT::MODULE_TYPE_VERSION, {{1, *r.key1}});
    else
      game::MainPlayData::instance().setModuleInfoToNil(MT::MODULE_TYPE_VERSION);
    EXPECT_EQ(fuli.noticeCanGet(), r.canGet);
    EXPECT_EQ(fuli.check_notice(), r.badge);
  }
}

namespace {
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
  writeTable("NoticeAwardData",
             "-- keys: id\n{\n"
             "  [1] = { id = 1, kind = 1, version_value = 1, server_data = 20250101, min_merge_count = 0, "
             "max_merge_count = 9, items = {3}, nums = {1}, title_info = \"update\" },\n"
             "  [2] = { id = 2, kind = 2, min_merge_count = 1, max_merge_count = 1, items = {3}, nums = {2}, "
             "title_info = \"first merge\" },\n"
             "  [3] = { id = 3, kind = 2, min_merge_count = 1, max_merge_count = 9, items = {3}, nums = {3}, "
             "title_info = \"any merge\" },\n}\n");
  auto& gd = game::GameData::instance();
  const int64_t keptMerge = gd.mergeTime;
  EXPECT_FALSE(game::fuliController::getHeFuNoticCfg().found) << "an unmerged server has no merge notice";

  const int64_t merge = localAt(2026, 1, 5, 0);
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
  EXPECT_FALSE(game::fuliController::createdBeforeMerge(localAt(2026, 1, 4, 12), 0)) << "never merged";

  gd.mergeTime = 20260105;
  auto& me = game::MainPlayData::instance();
  me.setAttr("createroletime", Value(localAt(2026, 1, 4, 12)));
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
    EXPECT_EQ(fuli.check_hf_notice(), r.canGet);
  }
  me.setModuleInfoToNil(MT::MODULE_TYPE_VERSION);
  me.setAttr("createroletime", Value(localAt(2026, 1, 5, 8)));
  EXPECT_FALSE(fuli.check_hf_notice()) << "a role made on the merge day";
  me.setAttr("createroletime", Value(int64_t{0}));
  gd.mergeTime = keptMerge;
}
