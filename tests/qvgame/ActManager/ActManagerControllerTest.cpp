// The activity engine: tab timing from the server's dates and its texts, the
// stage record by merge count and its tab-to-slot mapping, tab dispatch to
// the owning family with the slot's module id, first-login badges, the
// prize-row helpers, the treasure-hunt bonus stage and the statistics.
#include "qvgame/ActManager/ActManagerController.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <set>

#include "config/ServerAgeFixture.h"
#include "core/base/EventBus.h"
#include "qvgame/ActManager/ActFamily.h"
#include "qvgame/ActManager/constData/ActManagerConsts.h"
#include "qvgame/ModuleDefine.h"
#include "qvgame/global/model/GameData.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/mvc/Globals.h"

namespace {

namespace AC = game::ActManagerConsts;
using core::Value;

constexpr int kOpen = 20001;      // one record timed from the opening, merge band 0-0
constexpr int kVariants = 20002;  // variants for merge counts 0, 1 and 2
constexpr int kUntimed = 20003;
constexpr int kFirstRed = 20004;

// Records what the manager asks of the family that owns a tab. It is published in Globals under
// the name that the registrations carry, which is how the manager reaches it, so the tests can
// read back the tab numbers and prize rows it was handed.
class Family : public game::BaseController, public game::ActFamily {
  CLIENT_CLASS(Family, game::BaseController, "qvgame.acttest.Family")
 public:
  void updateTheMoudelData(std::optional<int> tab) override { built.push_back(tab.value_or(-1)); }
  // Despite the name, true means that the tab is open: clearing the flag closes every tab at once.
  // closedTab 0 matches no real tab, since tabs count from 1.
  bool check_need_close(int tab) override { return open && tab != closedTab; }
  void updateTheChildRed(int tab, const Value& rows) override {
    redAsked.push_back(tab);
    lastRows = rows;
  }
  bool check_red_dot(int) override { return false; }
  std::vector<int> built, redAsked;
  Value lastRows;
  bool open = true;
  int closedTab = 0;
};

// Each test gets a new manager and family, but the registration maps and GameData are shared by
// the process, so SetUp writes the entries it depends on again every time.
class ActManagerTest : public ServerAgeFixture {
 protected:
  void SetUp() override {
    ServerAgeFixture::SetUp();
    // module_type, module_id, begin_time and activity_time are parallel lists indexed by slot,
    // with times in seconds. begin_time counts from the opening day for time_type 1 and from the
    // merge day for time_type 2. The ids of 20002 differ by variant (21, 31 and 41 for slot 1), so
    // a module id tells which variant and slot were picked.
    writeTable("ActivityTypeData", R"(-- keys: id
{
  [20001] = { activity_type = 20001, mix_merge_time = 0, max_merge_time = 0, time_type = 1, module_type = {31, 32}, module_id = {11, 12}, begin_time = {0, 86400}, activity_time = {604800, 0} },
  [20002] = {
    { activity_type = 20002, mix_merge_time = 0, max_merge_time = 0, time_type = 2, module_type = {31, 32, 33}, module_id = {21, 22, 23}, begin_time = {0, 0, 0}, activity_time = {100, 100, 100} },
    { activity_type = 20002, mix_merge_time = 1, max_merge_time = 1, time_type = 2, module_type = {31, 32, 33}, module_id = {31, 32, 33}, begin_time = {3600, 7200, 0}, activity_time = {86400, 86400, 172800} },
    { activity_type = 20002, mix_merge_time = 2, max_merge_time = 5, time_type = 2, module_type = {31, 32, 33}, module_id = {41, 42, 43}, begin_time = {0, 0, 0}, activity_time = {86400, 86400, 86400} },
  },
  [20003] = { activity_type = 20003, mix_merge_time = 0, max_merge_time = 0, time_type = 0, module_type = {31}, module_id = {51} },
  [20004] = { activity_type = 20004, mix_merge_time = 0, max_merge_time = 99, time_type = 1, module_type = {33}, module_id = {61}, begin_time = {0}, activity_time = {604800} },
})");
    writeTable("SystemPrizeData", R"(-- keys: id
{
  [31] = { { module_type_id = 1 }, { module_type_id = 2 }, { module_type_id = 3 } },
  [32] = { { module_type_id = 1 } },
  [33] = { { module_type_id = 7, condition_value = {10} }, { module_type_id = 8, condition_value = {20} } },
})");
    writeTable("SystemPrize2Data", "-- keys: id\n{ }");
    writeTable("HFXBData", R"(-- keys: record
{ stateInfo = { { merge_times = 0, begin_day = 2, end_day = 3 }, { merge_times = 1, begin_day = 1, end_day = 7 } },
  awards = { { { itemtype = 1, weight = 1, num = 2 } }, { { itemtype = 5, weight = 1, num = 1 } } },
  links = { "@use,3,1700,1", "@use,3,1704,1" } })");
    mgr = core::create<game::ActManagerController>(game::ModuleId::ActManager);
    mgr->init();
    family = core::create<Family>(0);
    game::Globals::instance().publish("ActTestFamily", family);
    for (int type : {kOpen, kVariants, kUntimed, kFirstRed}) {
      auto& reg = AC::ACT_REGESTER_TAB()[type];
      reg.tabs = {Value::table({{"uiName", "ActTestPage1"}}), Value::table({{"uiName", "ActTestPage2"}}),
                  Value::table({{"uiName", "ActTestPage3"}})};
      reg.family = "ActTestFamily";
      reg.claimEvent = 900;
      reg.openCheck = AC::OPEN_CHECK;
    }
    // Variant 3 shows slot 3 under tab 1. The other variants get no entry here, so their tabs use
    // the slot of the same number.
    AC::ACT_INDEX_TO_MOUDLE_MAPPING()[kVariants].byVariant[3] = {{1, 3}};
    AC::ACT_FIRST_RED_TABS()[kFirstRed] = {{1, true}};
    auto& g = game::GameData::instance();
    // Dates are numbers in the form YYYYMMDD. Opening and merge fall on the same day, so begin
    // times of both timing types count from the midnight that now() uses.
    g.openTime = 20260315;
    g.mergeTime = 20260315;
  }
  // The server clock, seconds after Sunday 2026-03-15 00:00 UTC+8.
  void now(double sinceMidnight) {
    auto& g = game::GameData::instance();
    g.serverTime = kSundayMidnight + sinceMidnight;
    g.curHeartTime = static_cast<int64_t>(std::floor(clocks->wallSeconds()));
  }
  std::shared_ptr<game::ActManagerController> mgr;
  std::shared_ptr<Family> family;
};

TEST_F(ActManagerTest, TheTimingRuleAndItsTexts) {
  struct Case {
    const char* what;
    int type, tab;
    double at;  // seconds after the opening midnight
    bool open;
    std::string text;
  };
  // The window includes its start and excludes its end, and leftover seconds are dropped. In the
  // third case 95410 of 604800 seconds have passed, leaving 509390: 5 days, 21 hours, 29 minutes
  // and 50 seconds, shown without the 50. Tab 2 lasts 0 seconds, so it has ended at the very
  // moment it begins.
  const Case cases[] = {
      {"no tab", kOpen, 0, 0, true, "<font color='#00ff00'>永久</font>"},
      {"untimed", kUntimed, 1, 0, true, "<font color='#00ff00'>永久</font>"},
      {"1d2h30m10s in", kOpen, 1, 86400 + 2 * 3600 + 1810, true, "<font color='#00ff00'>剩余5天21时29分结束</font>"},
      {"exactly the start", kOpen, 1, 0, true, "<font color='#00ff00'>剩余7天0时0分结束</font>"},
      {"exactly the end", kOpen, 1, 604800, false, "<font color='#ff0000'>已结束</font>"},
      {"a duration of 0", kOpen, 2, 86400, false, "<font color='#ff0000'>已结束</font>"},
      {"2d5h7m30s before", kOpen, 2, 86400 - (2 * 86400 + 5 * 3600 + 7 * 60 + 30), false,
       "<font color='#ff0000'>2天5时7分后开启</font>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    now(c.at);
    auto [open, text] = mgr->getActOpenTime(c.type, c.tab);
    EXPECT_EQ(open, c.open);
    EXPECT_EQ(text, c.text);
  }
  // No opening date: closed, no text.
  game::GameData::instance().openTime = 0;
  now(10);
  EXPECT_EQ(mgr->getActOpenTime(kOpen, 1), std::make_pair(false, std::string()));
}

TEST_F(ActManagerTest, TheStageRecordFollowsTheMergeCount) {
  now(3600);
  // Merged once: the single record of band 0-0 is closed without text; the
  // variants pick the second, with its own begin times and durations.
  age(1, 1, 1);
  EXPECT_EQ(mgr->getActOpenTime(kOpen, 1), std::make_pair(false, std::string()));
  // The second variant starts slot 1 at 3600 seconds, the moment set above, so the full 86400
  // remain. Slot 2 starts at 7200 and is therefore still one hour away.
  EXPECT_EQ(mgr->getActOpenTime(kVariants, 1),
            std::make_pair(true, std::string("<font color='#00ff00'>剩余1天0时0分结束</font>")));
  EXPECT_EQ(mgr->getActOpenTime(kVariants, 2),
            std::make_pair(false, std::string("<font color='#ff0000'>0天1时0分后开启</font>")));
  // Untimed whatever the merge count.
  EXPECT_TRUE(mgr->getActOpenTime(kUntimed, 1).first);
  // No variant holds 6 merges: closed with "".
  age(1, 6, 1);
  EXPECT_EQ(mgr->getActOpenTime(kVariants, 1), std::make_pair(false, std::string()));
}

TEST_F(ActManagerTest, TabsMapToSlotsByVariantAndDispatchWithTheSlotsModuleId) {
  now(3600);
  age(1, 3, 1);  // variant 3 (merges 2-5) maps tab 1 to slot 3
  EXPECT_EQ(mgr->getRealIndexInConfig(kVariants, 1), 3);
  // Tab 2 has no mapping in this variant and falls back to the slot of its own number.
  EXPECT_EQ(mgr->getRealIndexInConfig(kVariants, 2), 2);
  mgr->updateActByTypeAndIndex(kVariants, 1);
  EXPECT_EQ(mgr->getCurMoudleIndex(), 43) << "claimed with slot 3";
  // The family gets the tab number, 1, and not the slot, 3. The mapping decides the module id.
  EXPECT_EQ(family->built, std::vector<int>{1});
  EXPECT_EQ(mgr->getCurSelectIndex(kVariants, true), 3);
  mgr->updateActByTypeAndIndex(kVariants, 2);
  EXPECT_EQ(mgr->getCurMoudleIndex(), 42);
  // Another activity type's selection moves the module id, not the first's tab.
  age(1, 0, 1);
  mgr->updateActByTypeAndIndex(kOpen, 1);
  EXPECT_EQ(mgr->getCurMoudleIndex(), 11);
  // Selections are kept per activity type, whereas the current module id is a single value that
  // the latest update overwrites. It has to be read before another type is selected.
  EXPECT_EQ(mgr->getCurSelectIndex(kVariants), 2);
  EXPECT_EQ(mgr->getCurSelectIndex(kUntimed), 1) << "never selected";
  EXPECT_EQ(mgr->getCurSelectIndex(kUntimed, true), 1);
  // A refresh without a tab keeps the selection.
  mgr->updateActByTypeAndIndex(kOpen, std::nullopt);
  // The missing tab reaches the family as nullopt, recorded as -1, while the module id still
  // follows the tab kept from before.
  EXPECT_EQ(family->built.back(), -1);
  EXPECT_EQ(mgr->getCurMoudleIndex(), 11);
  // No variant holds the merge count: no module id to claim with.
  age(1, 6, 1);
  mgr->updateActByTypeAndIndex(kVariants, 1);
  EXPECT_EQ(mgr->getCurMoudleIndex(), 0);
  mgr->dtor();
  EXPECT_EQ(mgr->getCurMoudleIndex(), 0);
  EXPECT_EQ(mgr->getCurSelectIndex(kVariants), 1);
}

TEST_F(ActManagerTest, FirstLoginBadgesLastUntilTheTabIsFirstSelected) {
  now(60);
  // The family's own check_red_dot answers false, so a badge seen in this test can come from the
  // first-login list alone.
  EXPECT_TRUE(mgr->getActViewShowRed(kFirstRed, 1));
  EXPECT_FALSE(mgr->getActViewShowRed(kFirstRed, 2));
  mgr->updateActByTypeAndIndex(kFirstRed, 1);
  EXPECT_EQ(family->redAsked, std::vector<int>{1});
  ASSERT_EQ(family->lastRows.size(), 2u) << "the slot's prize rows";
  EXPECT_FALSE(mgr->getActViewShowRed(kFirstRed, 1));
  mgr->updateActByTypeAndIndex(kFirstRed, 1);
  EXPECT_EQ(family->redAsked.size(), 1u);
  // After a reset the badge is back; selected while closed it clears without the family.
  mgr->dtor();
  // The manager stays usable after dtor, which here acts as a reset and brings the first-login
  // mark back.
  EXPECT_TRUE(mgr->getActViewShowRed(kFirstRed, 1));
  family->open = false;
  mgr->updateActByTypeAndIndex(kFirstRed, 1);
  EXPECT_FALSE(mgr->getActViewShowRed(kFirstRed, 1));
  EXPECT_EQ(family->redAsked.size(), 1u);
}

TEST_F(ActManagerTest, PrizeRowsSortByStateThenIdAndClaimBitsReadPerRow) {
  Value rows = Value::array({Value::table({{"module_type_id", 3}}), Value::table({{"module_type_id", 1}}),
                             Value::table({{"module_type_id", 2}})});
  Value states = Value::array({Value(1)});  // fewer states than rows: the rest read 0
  // States pair with rows by position before sorting. The single state 1 goes to id 3, which moves
  // it behind ids 1 and 2, whose state reads 0; within equal states the lower id comes first. The
  // state is also written into the row as is_have_get.
  game::ActManagerController::to_sort_data(rows, &states);
  std::vector<int64_t> order;
  for (int64_t i = 1; i <= 3; ++i) order.push_back(rows.get(i).get("module_type_id").asInt());
  EXPECT_EQ(order, (std::vector<int64_t>{1, 2, 3}));
  EXPECT_EQ(rows.get(3).get("is_have_get").asInt(), 1);

  // Without a claim value the result is an empty list, not one zero for each of the three rows.
  EXPECT_EQ(game::ActManagerController::getModuleViewData(std::nullopt, 31).size(), 0u);
  // Row n reads bit n-1 of the claim mask. 5 is binary 101, so rows 1 and 3 are claimed and row 2
  // is not.
  Value bits = game::ActManagerController::getModuleViewData(5, 31);
  ASSERT_EQ(bits.size(), 3u);
  EXPECT_EQ(bits.get(1).asInt(), 1);
  EXPECT_EQ(bits.get(2).asInt(), 0);
  EXPECT_EQ(bits.get(3).asInt(), 1);
  // The slot's rows are a copy: annotating them leaves the table alone.
  Value copy = game::ActManagerController::slotRows(kOpen, 1);
  copy.get(1).set("is_have_get", Value(1));
  EXPECT_TRUE(game::ActManagerController::slotRows(kOpen, 1).get(1).get("is_have_get").isNil());
}

TEST_F(ActManagerTest, TheTreasureHuntStageTestsTheOpeningDayOrTheMergeDay) {
  game::GameData& g = game::GameData::instance();
  g.openDay = 2;
  g.mergeDay = 0;
  // Clearing the merge date set in SetUp leaves the opening day to decide. Day 2 lies within days
  // 2 to 3 of the row for no merges, so the stage is 1 and the first link is chosen.
  g.mergeTime = 0;
  EXPECT_EQ(game::ActManagerController::getXBSLStage(), 1);
  EXPECT_EQ(game::ActManagerController::geteXBSLShowAward().get("link").asString(), "@use,3,1700,1");
  g.openDay = 4;
  EXPECT_EQ(game::ActManagerController::getXBSLStage(), 0);
  EXPECT_EQ(game::ActManagerController::geteXBSLShowAward().get("link").asString(), "");
  EXPECT_TRUE(game::ActManagerController::geteXBSLShowAward().get("list").isNil());
}

TEST_F(ActManagerTest, DrawResultsBecomeGameWideEvents) {
  std::vector<int64_t> seen;
  core::EventBus::instance().addEventListener(core::Event::SWBK_Result, core::HandlerKey::token(&seen),
                                              [&](const Value& rec) { seen.push_back(rec.get("result").asInt()); });
  core::NetMessage m;
  m.values = {Value(7)};
  // Without the table's row the record reads nothing; the event still goes out once.
  mgr->treasrue_hunt_sw_result(m);
  EXPECT_EQ(seen.size(), 1u);
}

TEST_F(ActManagerTest, StatisticsAnswerByNumberWithTheCharacterLevelAtSeven) {
  auto& me = game::MainPlayData::instance();
  me.setAttr("level", Value(80));
  me.setAttr("metemLevel", Value(2));
  me.setAttr("vipLevel", Value(0));
  // Numbers without a statistic give no value from getMyStat, and getMyData turns that into 0. A
  // caller who must tell an absent statistic from a real zero needs getMyStat.
  EXPECT_FALSE(game::ActManagerController::getMyStat(0).has_value());
  EXPECT_FALSE(game::ActManagerController::getMyStat(59).has_value());
  EXPECT_EQ(game::ActManagerController::getMyData(59), 0);
  EXPECT_EQ(game::ActManagerController::getMyData(7), 80);
  // Statistic 38 joins two attributes, 2 * 1000 + 80 from metemLevel and level, so one more
  // metemLevel outweighs any level below 1000.
  EXPECT_EQ(game::ActManagerController::getMyData(38), 2080);
  EXPECT_EQ(game::ActManagerController::getMyData(57), 0) << "without its parameter";
  // Login-or-VIP: one consecutive day and no VIP is 0; two days, or any VIP, is 1.
  namespace MT = GameConsts::MODULE_TYPE;
  me.setLocalModuleInfo(MT::MODULE_TYPE_LOGIN_DAYS, 4, Value(1));
  // Slots 4 and 1 hold different counts, 1 and 9, so a read of the wrong slot shows: statistic 37
  // would be 1 if it looked at slot 1.
  me.setLocalModuleInfo(MT::MODULE_TYPE_LOGIN_DAYS, 1, Value(9));
  EXPECT_EQ(game::ActManagerController::getMyData(37), 0);
  EXPECT_EQ(game::ActManagerController::getMyData(11), 9);
  me.setLocalModuleInfo(MT::MODULE_TYPE_LOGIN_DAYS, 4, Value(2));
  EXPECT_EQ(game::ActManagerController::getMyData(37), 1);
  EXPECT_EQ(game::ActManagerController::getMyData(47), 2);
  me.setLocalModuleInfo(MT::MODULE_TYPE_LOGIN_DAYS, 4, Value(1));
  me.setAttr("vipLevel", Value(3));
  EXPECT_EQ(game::ActManagerController::getMyData(37), 1);
  me.setAttr("vipLevel", Value(0));
  EXPECT_EQ(game::ActManagerController::getMyData(37), 0);
  // Inner power (20) is the spirit level; no worn star-fate piece gives no star-fate power (48).
  me.setAttr("spiritLevel", Value(int64_t{315}));
  EXPECT_EQ(game::ActManagerController::getMyData(20), 315);
  EXPECT_EQ(game::ActManagerController::getMyData(48), 0);
  EXPECT_EQ(game::ActManagerController::getMyDataSecond(48), 0);
  // MainPlayData is a single shared instance, so the spirit level would otherwise carry over into
  // later tests.
  me.setAttr("spiritLevel", Value(int64_t{0}));
}

TEST_F(ActManagerTest, ThePageFramesViewTypesAndTheRechargeRankingsByActivityType) {
  for (int v : {1, 2, 3, 4}) EXPECT_TRUE(AC::isViewType(v)) << v;
  for (int v : {0, 5, -1}) EXPECT_FALSE(AC::isViewType(v)) << v;
  EXPECT_NE(AC::czpmRankOf(AC::CROSS_SERVER_ACT_TYPE), 0);
  EXPECT_NE(AC::czpmRankOf(AC::HEFU_ACT_TYPE), AC::czpmRankOf(AC::CROSS_SERVER_ACT_TYPE));
  EXPECT_EQ(AC::czpmRankOf(AC::JRMB_ACT_TYPE), 0) << "no recharge ranking";
  // The sub-activities' claim events are distinct from every family's own.
  const int64_t ids[] = {AC::HFHD_ACT_TYPE_MOUDEL_TYPE, AC::HFHD_ACT_TYPE_MODULE_TYPE1, AC::HFHD_ACT_TYPE_MODULE_TYPE2,
                         AC::HFHD_ACT_TYPE_MODULE_TYPE3, AC::HFHD_ACT_TYPE_MODULE_TYPE4, AC::HFHD_ACT_TYPE_MODULE_TYPE5,
                         AC::HFCZ_ACT_TYPE_MODULE_TYPE, AC::TWHD_ACT_TYPE_MODULE_TYPE, AC::HHLC_ACT_TYPE_MODULE_TYPE,
                         AC::HEFU_TWHD_ACT_TYPE_MODULE_TYPE, AC::JXFK_ACT_TYPE_MODULE_TYPE, AC::JXFK_ACT_TYPE_MODULE_TYPE_2,
                         AC::JRMB_EVENT, AC::HEFU_EVENT, AC::OPENSERVER_EVENT, AC::SECOND_WEEK_EVENT, AC::THIRD_WEEK_EVENT,
                         AC::CROSS_SERVER_EVENT, AC::MRMB_EVENT, AC::SECOND_MERGE_EVENT, AC::THIRD_MERGE_EVENT,
                         AC::THIRD_MERGE_SECOND_EVENT, AC::DRAGON_BOAT_EVENT};
  // A set drops duplicates, so its size equals the list's length just when the ids are pairwise
  // different. A new claim event takes part in this check once it is added to the list.
  std::set<int64_t> seen(std::begin(ids), std::end(ids));
  EXPECT_EQ(seen.size(), std::size(ids));
}

}  // namespace

namespace {

// Other players' equipment figures are kept only for the ranking pages that asked for them.
TEST_F(ActManagerTest, RankingFiguresAreKeptOnlyForThePlayersTheTwoPagesAskedFor) {
  game::InspectEquipment a, b;
  a.role_id = 11;
  b.role_id = 22;
  mgr->updateNoFirstView(a);
  EXPECT_EQ(mgr->rankFigure(11), nullptr) << "nobody asked for this player";
  mgr->askFirstRankFigure("SomeOtherPage", 11);
  mgr->updateNoFirstView(a);
  EXPECT_EQ(mgr->rankFigure(11), nullptr) << "only the two ranking pages ask";
  mgr->askFirstRankFigure("ActTypeMRJJ", 11);
  mgr->askFirstRankFigure("ActTypeCZPMT", 22);
  mgr->updateNoFirstView(a);
  mgr->updateNoFirstView(b);
  // rankFigure looks up by player and getNoFirstData by page, which leads to the player that the
  // page asked for last.
  ASSERT_NE(mgr->getNoFirstData("ActTypeMRJJ"), nullptr);
  EXPECT_EQ(mgr->getNoFirstData("ActTypeMRJJ")->role_id, 11);
  EXPECT_EQ(mgr->getNoFirstData("ActTypeCZPMT")->role_id, 22);
  // A page that asks for someone else lets the old figure go.
  mgr->askFirstRankFigure("ActTypeMRJJ", 33);
  // The old figure goes at the moment of the new request, before anything about player 33 has
  // arrived, so the page has no data in between.
  EXPECT_EQ(mgr->rankFigure(11), nullptr);
  EXPECT_EQ(mgr->getNoFirstData("ActTypeMRJJ"), nullptr);
  mgr->dtor();
  EXPECT_EQ(mgr->getNoFirstData("ActTypeCZPMT"), nullptr);
}

}  // namespace
