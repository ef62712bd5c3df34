// The chance-boss panel: which boss a map shows, its progress as the
// server's record gives it (a boss the record does not name has none), and
// the line that says whether it stands. A progress past what it needs still
// stands; the bar never runs past full. The several-bosses panel: its rows
// and the boss it leads to next. The festival panel: the bosses of a stage
// and day, their order by state, and no walk to a boss that has no place.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "core/base/Value.h"
#include "qvgame/boss/view/bossMapPanels.h"
#include "qvgame/fuben/constData/FubenConst.h"
#include "support/HeadlessHost.h"

namespace {

using core::Value;
using game::mainJYBossPanel;

Value record(int64_t boss, int64_t value) {
  return Value::table({{"type", 5005}, {"IntValues", Value::table({{core::Key(boss), Value(static_cast<long long>(value))}})}});
}

class bossChancePanelTest : public testhost::HeadlessTest {};

TEST_F(bossChancePanelTest, EachChanceMapShowsItsBossAndOtherMapsNone) {
  const struct {
    int64_t map, boss;
  } cases[] = {{910, 9900001}, {920, 9900001}, {921, 9900001}, {911, 9900002}, {922, 9900002},
               {912, 9900003}, {923, 9900003}, {913, 9900004}, {924, 9900004}};
  for (const auto& c : cases) {
    const auto p = mainJYBossPanel::progressOf(c.map, Value());
    ASSERT_TRUE(p.has_value()) << c.map;
    EXPECT_EQ(p->bossId, c.boss) << c.map;
    EXPECT_GT(p->need, 0) << c.map << ": the table gives no progress needed";
    EXPECT_FALSE(p->dest.empty()) << c.map;
    const auto a = game::FubenConst::activityOfMap(c.map);
    ASSERT_TRUE(a.has_value()) << c.map;
    EXPECT_EQ(a->view, "mainJYBossPanel");
    EXPECT_EQ(a->id, game::FubenConst::ACTIVITY_JYBOSS);
  }
  for (int64_t other : {909, 914, 919, 925, 101})
    EXPECT_FALSE(mainJYBossPanel::progressOf(other, record(9900001, 5)).has_value()) << other;
}

TEST_F(bossChancePanelTest, TheProgressAndTheStandingLineFollowTheRecord) {
  const int64_t need = mainJYBossPanel::progressOf(910, Value())->need;
  const struct {
    Value rec;
    int64_t value;
    bool standing;
  } cases[] = {
      {Value(), 0, false},                      // no record yet
      {record(9900002, need), 0, false},        // another boss's progress
      {record(9900001, need - 1), need - 1, false},
      {record(9900001, need), need, true},
      {record(9900001, need + 3), need + 3, true},  // past full: it stands
      {record(9900001, -4), 0, false},
  };
  for (const auto& c : cases) {
    const auto p = mainJYBossPanel::progressOf(910, c.rec);
    ASSERT_TRUE(p.has_value());
    EXPECT_EQ(p->value, c.value);
    EXPECT_EQ(p->standing(), c.standing) << c.value;
    const std::string line = mainJYBossPanel::nameLine(*p);
    EXPECT_EQ(line.rfind("炎谷魔君 <font >", 0), 0u) << line;
    EXPECT_NE(line.find(c.standing ? "(已刷新)" : "(未刷新)"), std::string::npos) << line;
    EXPECT_NE(line.find(c.standing ? "#00ff00" : "#ff0000"), std::string::npos) << line;
  }
}

using game::mainXSBossPanel;

TEST(bossSeveralPanelTest, ARowIsRedUntilItsKindDiesThenGreen) {
  EXPECT_EQ(mainXSBossPanel::rowText("狼首", false), "击杀：<font color='#ff0000'>狼首(0/1)</font>");
  EXPECT_EQ(mainXSBossPanel::rowText("狼首", true), "击杀：<font color='#00ff00'>狼首(1/1)</font>");
}

TEST(bossSeveralPanelTest, TheNextBossIsTheFirstInListOrderNotKilled) {
  const std::vector<mainXSBossPanel::Marker> list = {{11, "a", 1, 1}, {12, "b", 2, 2}, {11, "a2", 3, 3}, {13, "c", 4, 4}};
  const struct {
    std::set<int64_t> killed;
    int64_t next;  // 0: none left
  } cases[] = {
      {{}, 11},
      {{12}, 11},
      {{11}, 12},          // a kind's death marks every row of it
      {{11, 12}, 13},
      {{11, 12, 13}, 0},   // all down: on to the portal
  };
  for (const auto& c : cases) {
    const auto n = mainXSBossPanel::nextBoss(list, c.killed);
    EXPECT_EQ(n ? n->bossId : 0, c.next);
  }
  EXPECT_FALSE(mainXSBossPanel::nextBoss({}, {}).has_value());
}

using game::mainFestivalBoss;
constexpr int64_t kNow = 1'767'225'600;

Value festivalRow() {
  using T = Value;
  const T spot1 = T::table({{"monster_type", 501}, {"px", 12}, {"py", 8}});
  const T spot2 = T::table({{"monster_type", 502}, {"px", 20}, {"py", 9}});
  const T stage1 = T::table({{core::Key(1), T::array({spot1, spot2})}, {core::Key(2), T(503)}});
  return T::table({{"req", T::table({{core::Key(1), stage1}})}});
}

TEST(bossFestivalPanelTest, TheRowListsTheBossesOfTheStageAndDay) {
  const auto listed = mainFestivalBoss::bossesOf(festivalRow(), 1, 1);
  ASSERT_EQ(listed.size(), 2u);
  EXPECT_EQ(listed[0].bossId, 501);
  ASSERT_TRUE(listed[0].cell.has_value());
  EXPECT_EQ(*listed[0].cell, std::make_pair(12, 8));
  EXPECT_EQ(listed[1].bossId, 502);
  // A bare monster type is one boss at cell 0, 0.
  const auto bare = mainFestivalBoss::bossesOf(festivalRow(), 1, 2);
  ASSERT_EQ(bare.size(), 1u);
  EXPECT_EQ(bare[0].bossId, 503);
  ASSERT_TRUE(bare[0].cell.has_value());
  EXPECT_EQ(*bare[0].cell, std::make_pair(0, 0));
  // A day or stage the row does not list, or no row: nothing.
  EXPECT_TRUE(mainFestivalBoss::bossesOf(festivalRow(), 1, 3).empty());
  EXPECT_TRUE(mainFestivalBoss::bossesOf(festivalRow(), 2, 1).empty());
  EXPECT_TRUE(mainFestivalBoss::bossesOf(Value(), 1, 1).empty());
}

TEST(bossFestivalPanelTest, StandingFirstThenKilledNeverReportedAndStampsInTimeOrder) {
  std::vector<mainFestivalBoss::Entry> entries = {
      {11, kNow + 600, {}}, {12, 2, {}}, {13, 1, {}}, {14, kNow + 60, {}}, {15, 0, {}}, {16, kNow - 5, {}}};
  mainFestivalBoss::sortByState(entries, kNow);
  std::vector<int64_t> ids;
  for (const auto& e : entries) ids.push_back(e.bossId);
  EXPECT_EQ(ids, (std::vector<int64_t>{15, 16, 13, 12, 14, 11}));
  const struct {
    int64_t state;
    const char* text;
    bool green;
  } cases[] = {{0, "已刷新", true}, {kNow - 5, "已刷新", true}, {1, "已击杀", false}, {2, "未刷新", false}, {kNow + 90, "未刷新", false}};
  for (const auto& c : cases) {
    const std::string t = mainFestivalBoss::stateText(c.state, kNow);
    EXPECT_NE(t.find(c.text), std::string::npos) << c.state << ": " << t;
    EXPECT_NE(t.find(c.green ? "#00ff00" : "#ff0000"), std::string::npos) << c.state << ": " << t;
  }
}


// The official-rank lands have their own panel; the welfare boss's maps (no
// boss-map rows) have theirs.
TEST_F(bossChancePanelTest, TheOfficialRankLandsOpenTheirOwnPanel) {
  const struct {
    int64_t map;
    const char* view;
  } cases[] = {{751, "mainGZBossPanel"}, {720, "mainKFBossPanel"}, {1905, "mainKFBossPanel"},
               {515, "mainFLBOSSPanel"}, {516, "mainFLBOSSPanel"}};
  for (const auto& c : cases) {
    const auto a = game::FubenConst::activityOfMap(c.map);
    ASSERT_TRUE(a.has_value()) << c.map;
    EXPECT_EQ(a->view, c.view) << c.map;
  }
  for (int64_t m : {751, 756, 1221, 1226}) EXPECT_TRUE(game::FubenConst::isOfficialRankBossMap(m)) << m;
  for (int64_t m : {750, 757, 1220, 1227}) EXPECT_FALSE(game::FubenConst::isOfficialRankBossMap(m)) << m;
  for (int64_t m : {720, 724, 1180, 1186}) EXPECT_TRUE(game::FubenConst::isDragonHillReturnMap(m)) << m;
  for (int64_t m : {719, 725, 1179, 1187, 1905}) EXPECT_FALSE(game::FubenConst::isDragonHillReturnMap(m)) << m;
}

}  // namespace
