// The boss NPC's entry window and the experience bosses' page decide what a
// press does from the map's terms and the player's day.
#include <gtest/gtest.h>

#include "app/GameMode.h"
#include "core/managers/ConfigManager.h"
#include "qvgame/boss/view/bossEnter.h"
#include "qvgame/boss/view/bossEnterView.h"
#include "support/HeadlessHost.h"
#include "qvgame/boss/view/bossPageJY.h"

namespace {

using game::bossEnterView;
using game::bossPageJY;

TEST(bossEnterViewTest, TheConditionLineAndTheRefusalFollowTheTermsAndThePlayer) {
  struct Case {
    const char* what;
    bossEnterView::Terms terms;
    bossEnterView::Player player;
    const char* lineHolds;
    const char* refusal;
  };
  // Terms: item, count, bound gold, free VIP level, level, daily entries.
  const Case cases[] = {
      {"no cost: the entries left", {0, 0, 0, 0, 80, 1}, {85, 0, 0, 0}, "剩余次数：0/1", ""},
      {"a level short", {0, 0, 0, 0, 80, 1}, {79, 0, 0, 0}, "80级", "等级不足"},
      {"a reincarnation requirement reads in reincarnations", {0, 0, 0, 0, 3000, 0}, {99, 2, 0, 0}, "3转",
       "转生等级不足"},
      {"the item short", {5022005, 2, 0, 0, 80, 0}, {85, 0, 0, 1}, "1/2", "石头不足"},
      {"the item held", {5022005, 2, 0, 0, 80, 0}, {85, 0, 0, 2}, "2/2", ""},
      {"the level's refusal replaces the cost's", {5022005, 2, 0, 0, 90, 0}, {85, 0, 0, 0}, "90级", "等级不足"},
      {"bound gold short", {0, 0, 500, 0, 80, 0}, {85, 0, 0, 100}, "100/500", "石头不足"},
      {"free from the VIP level, whatever is unmet", {5022005, 2, 0, 3, 3000, 0}, {10, 0, 3, 0}, "免费", ""},
      {"below the free VIP level: the note, the refusal", {5022005, 2, 0, 3, 80, 0}, {85, 0, 2, 0}, "(VIP3免费)",
       "石头不足"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const bossEnterView::Verdict v = bossEnterView::judge(c.terms, c.player, "石头");
    EXPECT_NE(v.line.find(c.lineHolds), std::string::npos) << v.line;
    EXPECT_EQ(v.refusal, c.refusal);
  }
}

// The reincarnation temple marks the last floor the player's reincarnations
// reach, the first when none is.
TEST(bossEnterViewTest, TheTempleMarksTheLastFloorTheReincarnationsReach) {
  struct Case {
    int64_t rebirths;
    int floor;
  } cases[] = {{0, 1}, {2, 1}, {3, 2}, {4, 2}, {5, 3}, {10, 5}, {11, 6}, {30, 6}};
  for (const Case& c : cases)
    EXPECT_EQ(bossEnterView::templeFloor(c.rebirths), c.floor) << c.rebirths << " reincarnations";
}

TEST(bossPageJYTest, TheSelectionAndThePressFollowTheDay) {
  struct Case {
    const char* what;
    bossPageJY::Day day;
    int64_t rebirths;
    int level;
    int initial;
    bool sweeps;
    const char* refusal;
  };
  constexpr int64_t kNow = 10000;
  const Case cases[] = {
      {"nothing cleared: the first level, challenged", {0, 0, 0}, 0, 1, 1, false, ""},
      {"a level cleared is swept", {1, 2, 0}, 2, 2, 3, true, ""},
      {"reincarnations short of the next level: the highest cleared", {0, 2, 0}, 1, 2, 2, true, ""},
      {"the last level cleared stays the last", {0, 3, 0}, 5, 3, 3, true, ""},
      {"a locked level", {0, 0, 0}, 0, 2, 1, false, "1转解锁"},
      {"the day's challenges used", {3, 1, 0}, 2, 1, 2, true, "今日挑战次数已达上限"},
      {"a wait of ninety seconds", {1, 1, kNow + 90}, 2, 2, 2, false, "1分30秒后可挑战"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(bossPageJY::initialLevel(c.day, c.rebirths, 3), c.initial);
    EXPECT_EQ(bossPageJY::sweeps(c.level, c.day), c.sweeps);
    EXPECT_EQ(bossPageJY::refusal(c.level, c.day, c.rebirths, kNow), c.refusal);
  }
}

// Three levels of the ladder are in view, from the one below the highest
// cleared, never past either end of the ladder.
TEST(bossPageJYTest, TheLadderShowsThreeLevelsFromTheOneBelowTheHighestCleared) {
  const struct {
    int64_t cleared;
    int levels, first;
  } cases[] = {{0, 3, 1}, {0, 10, 1}, {1, 10, 1}, {2, 10, 1}, {5, 10, 4}, {9, 10, 8}, {10, 10, 8}, {4, 2, 1}};
  for (const auto& c : cases)
    EXPECT_EQ(bossPageJY::firstShown(c.cleared, c.levels), c.first) << c.cleared << " of " << c.levels;
  // Five cleared with four reincarnations: levels 4 to 6, the fifth selected.
  EXPECT_EQ(bossPageJY::initialLevel({0, 5, 0}, 4, 10), 5);
}

}  // namespace

namespace {

class bossEnterFloorsTest : public testhost::HeadlessTest {
 protected:
  void SetUp() override {
    game = core::create<GameMode>();
    game->init();
  }
  static void addFloor(int64_t id, std::initializer_list<std::pair<const char*, int64_t>> fields) {
    core::Value row = core::Value::table();
    for (const auto& [k, v] : fields) row.set(k, core::Value(static_cast<long long>(v)));
    ConfigManager::getConfig("BossData").asTable()->rawset(id, row);
  }
  std::shared_ptr<GameMode> game;
};

// A floor is open within its condition bounds; before its open-until day any
// level from its lower bound qualifies; its first and last days close it;
// the merge terms count only when asked.
TEST_F(bossEnterFloorsTest, AFloorIsOpenWithinItsBoundsAndDays) {
  addFloor(990001, {{"min_condition", 1000}, {"max_condition", 3000}});
  addFloor(990002, {{"min_condition", 1000}, {"max_condition", 3000}, {"max_open", 8}});
  addFloor(990003, {{"min_condition", 1000}, {"max_condition", 9000}, {"req_start_days", 5}});
  addFloor(990004, {{"min_condition", 1000}, {"max_condition", 9000}, {"max_day_limit", 7}});
  addFloor(990005, {{"min_condition", 0}, {"max_condition", 9000}, {"req_merge_times", 1}});
  struct Case {
    const char* what;
    int64_t map, level, openDay, mergeCount;
    bool withMerge, open;
  };
  const Case cases[] = {
      {"within the bounds", 990001, 2000, 10, 0, true, true},
      {"above the upper bound", 990001, 4000, 10, 0, true, false},
      {"below the lower bound", 990001, 0, 10, 0, true, false},
      {"before its open-until day any level from the lower bound", 990002, 9000, 7, 0, true, true},
      {"from its open-until day the bound holds again", 990002, 9000, 8, 0, true, false},
      {"before its first day", 990003, 2000, 4, 0, true, false},
      {"on its first day", 990003, 2000, 5, 0, true, true},
      {"after its last day", 990004, 2000, 8, 0, true, false},
      {"no last day without one", 990001, 2000, 400, 0, true, true},
      {"a merge asked, none made", 990005, 0, 10, 0, true, false},
      {"a merge asked, not checked on a tap", 990005, 0, 10, 0, false, true},
      {"no such map", 990099, 0, 10, 0, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(game::bossEnter::isOpen(c.map, c.level, {c.openDay, 0, c.mergeCount}, c.withMerge), c.open);
  }
}

// A boss NPC's floors are its group's maps; a kill-god map is measured by
// the kill-god level, which a new player has none of.
TEST_F(bossEnterFloorsTest, TheNpcsGroupGivesTheFloorsAndEachKindItsMeasure) {
  EXPECT_EQ(game::bossEnter::floorsOf(20416), (std::vector<int64_t>{621, 622, 623, 624, 625}));
  EXPECT_EQ(game::bossEnter::floorsOf(10341), (std::vector<int64_t>{1905, 1924})) << "the shipped valley keeper";
  EXPECT_TRUE(game::bossEnter::floorsOf(12345).empty());
  EXPECT_EQ(game::bossEnter::conditionLevel(621), 0) << "no kill-god level yet";
  EXPECT_FALSE(game::bossEnter::isOpen(621, game::bossEnter::conditionLevel(621), {1, 0, 0}, true));
  EXPECT_TRUE(game::bossEnter::isOpen(621, 15, {1, 0, 0}, true)) << "kill-god 15 within 10..30";
}

// The cross city's guides offer their floors: the holy domain's and the
// forbidden lands' first floors to a new player, the higher ones by the
// reincarnations each asks.
TEST_F(bossEnterFloorsTest, TheCrossCityGuidesOfferTheFloorsTheReincarnationsReach) {
  struct Guide {
    int64_t npc, rebirths;
    std::vector<int64_t> open;
  };
  const Guide guides[] = {{90001, 0, {901}},
                          {90001, 2, {901, 902, 903}},
                          {90007, 1, {970, 971}},
                          {90009, 3, {1003, 1004, 1005, 1006}},
                          {90010, 0, {1053}},
                          {90011, 1, {1103, 1104}}};
  for (const Guide& g : guides) {
    SCOPED_TRACE(g.npc);
    std::vector<int64_t> open;
    for (int64_t map : game::bossEnter::floorsOf(g.npc))
      if (game::bossEnter::isOpen(map, g.rebirths * 1000, {1, 0, 0}, true)) open.push_back(map);
    EXPECT_EQ(open, g.open) << g.rebirths << " reincarnations";
  }
}

// A long list brings its default row up, never past its last four rows; a
// short one, or a default among the first two rows, stays at the top.
TEST(bossEnterTest, AListScrollsToItsDefaultRow) {
  struct Case {
    int rows, defaultRow, index;
  };
  for (const Case& c : {Case{4, 4, 0}, Case{6, 5, 2}, Case{6, 2, 0}, Case{5, 3, 1}, Case{18, 18, 14}, Case{18, 7, 7}, Case{0, 0, 0}}) {
    SCOPED_TRACE(std::to_string(c.rows) + " rows, default " + std::to_string(c.defaultRow));
    EXPECT_EQ(game::bossEnter::scrollIndex(c.rows, c.defaultRow), c.index);
  }
}

// A land's guide finds its boss in the row of the server's merge count, or
// in the third row on a count past the table; no other NPC has one. The
// line counts down while the spawn is ahead and reads "已刷新" otherwise.
TEST_F(bossEnterFloorsTest, ALandsGuideFindsItsBossAndCountsDownToItsSpawn) {
  core::Value row = core::Value::table();
  core::Value lands = core::Value::table();
  lands.asTable()->rawset(int64_t{80007}, core::Value(static_cast<long long>(777)));
  row.set("npcEnter", lands);
  ConfigManager::getConfig("SLSZData").asTable()->rawset(int64_t{3}, row);
  struct Boss {
    const char* what;
    int64_t npc, mergeCount, boss;
  };
  const Boss bosses[] = {
      {"a count past the table reads the third row", 80007, 99, 777},
      {"the third row itself", 80007, 3, 777},
      {"the first row's own land", 80006, 0, 9142501},
      {"the cross server's land", 120009, 1, 9142514},
      {"an NPC with no land", 80010, 0, 0},
      {"a land the third row lacks", 80006, 99, 0},
  };
  for (const Boss& c : bosses) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(game::bossEnter::dragonBossOf(c.npc, c.mergeCount), c.boss);
  }
  struct Line {
    const char* what;
    int64_t respawn, now;
    std::string text;
  };
  const std::string fresh = "<font align='center' color='#00ff00'>已刷新</font>";
  const Line lines[] = {
      {"standing now", 0, 1000, fresh},
      {"a spawn passed", 900, 1000, fresh},
      {"a spawn this very second", 1000, 1000, fresh},
      {"an hour, a minute and a second ahead", 1000 + 3661, 1000,
       "<font align='center'>刷新时间:<font color='#ff0000'>01:01:01</font></font>"},
  };
  for (const Line& c : lines) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(game::bossEnter::dragonLine(c.respawn, c.now), c.text);
  }
}

}  // namespace
