// The official rank's gates: stage and grade, the next level's badge and
// the page's refusals, the seal to claim, the honorific title, and the
// tasks' completion and order.
#include <gtest/gtest.h>

#include <limits>
#include <set>
#include <vector>

#include "qvgame/GuanZhi/GuanZhiRules.h"
#include "qvgame/GuanZhi/constData/GuanZhiConst.h"

namespace {

using core::Value;
namespace R = game::GuanZhiRules;

// Builds a row with just the two fields the level gates are asked about. The cases pass a default
// Value() where the level has no row at all.
Value levelRow(int64_t reqLevel, int64_t reqExp) {
  return Value::table({{"req_level", Value(static_cast<long long>(reqLevel))}, {"req_exp", Value(static_cast<long long>(reqExp))}});
}

// The expected pairs follow five grades to a stage: stage = (level - 1) / 5 + 1 and grade = (level
// - 1) % 5 + 1. Level 99 gives 98 / 5 + 1 = 20 and 98 % 5 + 1 = 4. Level 0 stands apart and must
// read 0, 0, not stage 1.
TEST(GuanZhiRules, StageAndGradeOfALevel) {
  const struct {
    int64_t level, stage, grade;
  } cases[] = {{0, 0, 0}, {1, 1, 1}, {5, 1, 5}, {6, 2, 1}, {99, 20, 4}, {100, 20, 5}};
  for (const auto& c : cases) EXPECT_EQ(R::stageGrade(c.level), std::make_pair(c.stage, c.grade)) << c.level;
  EXPECT_EQ(game::GuanZhiConst::titleOf(1), "从九品");
  EXPECT_EQ(game::GuanZhiConst::titleOf(22), "镇东王");
  EXPECT_EQ(game::GuanZhiConst::titleOf(23), "") << "a stage past the names reads none";
}

// Up to stage 4 the strip starts at 0. Stages 5 to 19 in the table start at stage - 4 (12 gives
// 8), while 20 and 22 start at stage - 7, so the start steps back from 15 to 13 between 19 and 20.
TEST(GuanZhiRules, TheStageStripStandsAroundTheCurrentStage) {
  // stage -> the stage before the strip's first entry
  const std::pair<int64_t, int64_t> cases[] = {{0, 0}, {1, 0}, {4, 0}, {5, 1}, {12, 8}, {18, 14}, {19, 15}, {20, 13}, {22, 15}};
  for (const auto& [stage, start] : cases) EXPECT_EQ(R::stripStart(stage), start) << "stage " << stage;
}

// A req_level of 1000 or more carries a tier in its thousands: 2050 asks tier 2. With metem 2 and
// plain level 1 the badge lights, though 2 * 1000 + 1 = 2001 is below 2050, so the two must not be
// merged into one number here. The row at the cap is otherwise fully met, which leaves the cap as
// the sole reason to refuse.
TEST(GuanZhiRules, TheNextLevelsBadgeComparesTheTierForRebirthRequirements) {
  const struct {
    int64_t level, cap;
    Value row;
    int64_t metem, plain, feat;
    bool ok;
    const char* why;
  } cases[] = {
      {4, 100, levelRow(50, 100), 0, 50, 100, true, "level and feat just reached"},
      {4, 100, levelRow(50, 100), 0, 49, 500, false, "plain level short"},
      {4, 100, levelRow(50, 100), 0, 80, 99, false, "feat short"},
      {4, 100, levelRow(2050, 100), 2, 1, 100, true, "a tier requirement ignores the plain level"},
      {4, 100, levelRow(2050, 100), 1, 999, 100, false, "tier short"},
      {100, 100, levelRow(50, 0), 0, 99, 9999, false, "at the cap"},
      {7, 100, Value(), 0, 99, 9999, false, "no row for the next level"},
  };
  for (const auto& c : cases) EXPECT_EQ(R::canBuyNext(c.level, c.cap, c.row, c.metem, c.plain, c.feat), c.ok) << c.why;
}

// Each refusal is provoked while a later one would apply too, or with everything else met, so a
// reordering of the checks shows up here.
TEST(GuanZhiRules, ThePagesRefusalsComeInOrder) {
  using L = R::LevelUp;
  // The row, level and feat would all refuse as well; the cap has to be looked at first.
  EXPECT_EQ(R::checkLevelUp(100, 100, levelRow(9999, 9999), 0, 0), L::AtMax);
  EXPECT_EQ(R::checkLevelUp(3, 100, Value(), 999, 999), L::NoNextRow);
  EXPECT_EQ(R::checkLevelUp(3, 100, levelRow(60, 9999), 59, 0), L::LevelLow) << "the level is told before the feat";
  EXPECT_EQ(R::checkLevelUp(3, 100, levelRow(60, 100), 60, 99), L::FeatLow);
  // Unlike the badge, this check takes one combined level, tier * 1000 + level, and compares it
  // whole: 2049 fails against 2050 by one.
  EXPECT_EQ(R::checkLevelUp(3, 100, levelRow(2050, 100), 2049, 100), L::LevelLow);
  EXPECT_EQ(R::checkLevelUp(3, 100, levelRow(2050, 100), 2050, 100), L::Ok) << "the combined level counts";
}

// The stage comes from the level as above, so level 20 is stage 4 and level 110 is stage 22. With
// 1 and 3 claimed, next is 2, the gap, while highest is 3; 2 is within stage 4 and can be claimed.
// With 1 to 4 claimed, next is 5, beyond the stage, and has to wait.
TEST(GuanZhiRules, TheSealToClaimIsTheLowestUnclaimedUpToTheStage) {
  const struct {
    int64_t level;
    std::set<int64_t> claimed;
    int64_t next, highest;
    bool claimable;
  } cases[] = {
      {0, {}, 1, 0, false},            // no stage yet
      {1, {}, 1, 0, true},             // stage 1 reached
      {20, {1, 3}, 2, 3, true},        // a gap below the stage
      {20, {1, 2, 3, 4}, 5, 4, false}, // all up to the stage: the next one waits
      {110, {}, 1, 0, true},
  };
  for (const auto& c : cases) {
    // The claimed seals are asked through a predicate, one number at a time; 22 is the last seal
    // there is.
    const R::SealState s = R::sealState(c.level, [&](int64_t k) { return c.claimed.count(k) > 0; }, 22);
    EXPECT_EQ(s.next, c.next) << c.level;
    EXPECT_EQ(s.highest, c.highest) << c.level;
    EXPECT_EQ(s.claimable, c.claimable) << c.level;
  }
  // With every seal claimed, next stays at 22, which the stage of level 110 also reaches.
  // Comparing next with the stage would then call it claimable, so a claimed seal must be ruled
  // out as well.
  std::set<int64_t> all;
  for (int64_t k = 1; k <= 22; ++k) all.insert(k);
  const R::SealState s = R::sealState(110, [&](int64_t k) { return all.count(k) > 0; }, 22);
  EXPECT_EQ(s.next, 22) << "past the last seal the next stays the last";
  EXPECT_FALSE(s.claimable);
}

// Both limits are inclusive: 10 pieces and exactly 300 prestige pass. Each refusal leaves the
// other condition met, so it has a single cause.
TEST(GuanZhiRules, TheTitleNeedsTheWholeNextSuitAndThePrestige) {
  const Value row = Value::table({{"req_exp", Value(int64_t{300})}});
  EXPECT_TRUE(R::canRaiseTitle(row, 10, 300));
  EXPECT_FALSE(R::canRaiseTitle(row, 9, 9999)) << "nine pieces of ten";
  EXPECT_FALSE(R::canRaiseTitle(row, 10, 299));
  EXPECT_FALSE(R::canRaiseTitle(Value(), 10, 9999)) << "the top title has no next row";
}

// Builds one grade of a task; a sub of 0 means the sub-condition is not set.
Value grade(int64_t type, int64_t condition, int64_t sub) {
  return Value::table({{"type", Value(static_cast<long long>(type))}, {"condition", Value(static_cast<long long>(condition))},
                       {"sub_cond", Value(static_cast<long long>(sub))}});
}

TEST(GuanZhiRules, TaskGoalsAndTheArenaWhereLowerIsBetter) {
  EXPECT_EQ(R::need(grade(1, 50, 0)), 50);
  EXPECT_EQ(R::need(grade(1, 50, 3)), 3) << "sub_cond wins when set";
  // Type 23 is a rank, so it is done at or below the need: 5 and 10 pass for 10, 11 does not. A
  // plan of 0 means no rank yet and must not pass as the best one. Other types are done from the
  // need upwards.
  const struct {
    int64_t type, plan, need;
    bool done;
  } cases[] = {{1, 50, 50, true}, {1, 49, 50, false}, {23, 0, 10, false}, {23, 5, 10, true}, {23, 10, 10, true}, {23, 11, 10, false}};
  for (const auto& c : cases) EXPECT_EQ(R::complete(c.type, c.plan, c.need), c.done) << c.type << " " << c.plan;
}

// A task type with a player statistic reads it with the current grade's
// condition and sub-condition (the reincarnation-tier pieces ask condition x
// 1000); the others read the server's count.
TEST(GuanZhiRules, TaskProgressComesFromItsStatisticOrTheServersCount) {
  // The -1 defaults mean that no statistic was asked.
  struct Asked {
    int64_t stat = -1, param = -1, second = -1;
  };
  Asked asked;
  // The answer encodes the question, so the plan alone shows which statistic was used: type 1 asks
  // 7 with 60 and gets 7 * 100 + 60 = 760; type 17 asks 30 with 2 * 1000 and gets 5000.
  const auto statistic = [&](int64_t stat, int64_t param, int64_t second) {
    asked = {stat, param, second};
    return stat * 100 + param;
  };
  const struct {
    int64_t type, condition, sub;
    int64_t plan;
    Asked asked;
  } cases[] = {
      {1, 60, 0, 760, {7, 60, 0}},              // player level
      {10, 7, 0, 1107, {11, 7, 0}},             // login days
      {16, 5, 3, 2705, {27, 5, 3}},             // worn legend pieces of stage 5 or more
      {17, 2, 4, 5000, {30, 2000, 4}},          // worn pieces of tier 2 or more: required level 2000
      {22, 30, 0, 1730, {17, 30, 0}},           // sky-tower floors
      {23, 10, 0, 1810, {18, 10, 0}},           // arena rank
      {34, 9, 0, 2609, {26, 9, 0}},             // soul-stone levels
      {11, 3, 0, 42, {}},                       // the server counts it
      {31, 3, 0, 42, {}},
      {99, 3, 0, 42, {}},
  };
  for (const auto& c : cases) {
    // Cleared for each case, or the types that use the server's count of 42 would still show the
    // previous question instead of -1.
    asked = {};
    EXPECT_EQ(R::progressOf(c.type, grade(c.type, c.condition, c.sub), statistic, 42), c.plan) << "type " << c.type;
    EXPECT_EQ(asked.stat, c.asked.stat) << "type " << c.type;
    EXPECT_EQ(asked.param, c.asked.param) << "type " << c.type;
    EXPECT_EQ(asked.second, c.asked.second) << "type " << c.type;
  }
}

TEST(GuanZhiRules, TasksAreListedByPriorityThenType) {
  Value table = Value::table();
  table.set(core::Key(int64_t{1}), Value::array({grade(1, 60, 0), grade(1, 70, 0), grade(1, 80, 0)}));
  table.set(core::Key(int64_t{2}), grade(2, 1, 0));  // a single row is its own grade
  table.set(core::Key(int64_t{10}), Value::array({grade(10, 3, 0)}));
  table.set(core::Key(int64_t{22}), Value::array({grade(22, 5, 0)}));
  table.set(core::Key(int64_t{30}), Value::array({grade(30, 1, 0)}));
  // Each task holds its type, the number of grades claimed and the progress. Type 10 has claimed
  // none and stands at 3 of 3, so its first grade can be claimed.
  const std::map<int64_t, R::Task> tasks = {
      {1, {1, 3, 90}},   // every grade claimed: last
      {2, {2, 1, 0}},    // the single row claimed once
      {10, {10, 0, 3}},  // claimable
      {22, {22, 0, 5}},  // claimable
  };  // type 30 unknown yet
  const auto listed = R::sortTasks(table, tasks);
  std::vector<std::pair<int64_t, int>> order;
  for (const auto& l : listed) order.emplace_back(R::entryType(l.entry), l.priority);
  // Claimable tasks come first with 1, a type without a record gets 3, and one with every grade
  // claimed gets 4. Equal priorities fall back to the type, which puts 10 before 22 and 1 before
  // 2.
  const std::vector<std::pair<int64_t, int>> want = {{10, 1}, {22, 1}, {30, 3}, {1, 4}, {2, 4}};
  EXPECT_EQ(order, want);
  // Three of three grades are claimed, so 3 is asked for and the last row, 80, comes back.
  EXPECT_EQ(R::gradeRow(table.get(int64_t{1}), 3).get("condition").asInt(), 80) << "progress is judged against the last grade";
}

// A ranked player's figure from the record's look and wing level, the worn
// weapon's and clothes' animations and the appearance skins.
TEST(GuanZhiRules, ARankedPlayersFigure) {
  // The look's last digit is the sex: 22 with body skin 8000 gives 8002, and 12 without clothes
  // gives 2010002. Clothes and weapon animations are used as they are.
  struct Case {
    const char* what;
    int64_t look, wingLevel, weaponAnim, clothesAnim, weaponSkin, bodySkin;
    R::Figure figure;
  };
  // Wings take 30000 plus a stage of ten levels, (level - 1) / 10 + 1: level 10 gives 30001 and 11
  // gives 30002. The widest level guards against rounding up by adding before the division, which
  // would overflow.
  const std::vector<Case> cases = {
      {"nothing worn, no skins: the bare body of the sex", 12, 0, 0, 0, 0, 0, {2010002, 0, 0}},
      {"a record without a look reads sex 1", 0, 0, 0, 0, 0, 0, {2010001, 0, 0}},
      {"worn gear shows its animations", 11, 0, 6001, 7001, 0, 0, {7001, 6001, 0}},
      {"a weapon skin replaces the worn weapon", 11, 0, 6001, 7001, 9001, 0, {7001, 9001, 0}},
      {"a body skin replaces the clothes, with the sex added", 22, 0, 6001, 7001, 0, 8000, {8002, 6001, 0}},
      {"a body skin without clothes", 21, 0, 0, 0, 0, 8000, {8001, 0, 0}},
      {"wing level 1 is stage 1", 11, 1, 0, 0, 0, 0, {2010001, 0, 30001}},
      {"wing level 10 is still stage 1", 11, 10, 0, 0, 0, 0, {2010001, 0, 30001}},
      {"wing level 11 is stage 2", 11, 11, 0, 0, 0, 0, {2010001, 0, 30002}},
      {"a wing level of the widest number does not wrap", 11, std::numeric_limits<int64_t>::max(), 0, 0, 0, 0,
       {2010001, 0, 30000 + std::numeric_limits<int64_t>::max() / 10 + 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const R::Figure f = R::rankFigure(c.look, c.wingLevel, c.weaponAnim, c.clothesAnim, c.weaponSkin, c.bodySkin);
    EXPECT_EQ(f.body, c.figure.body);
    EXPECT_EQ(f.weapon, c.figure.weapon);
    EXPECT_EQ(f.wing, c.figure.wing);
  }
}

}  // namespace

// For the range 1 to 100 the grade steps up at 20, 50, 80 and 90, each tried on both sides, and
// never drops below 2. A missing range and one whose high end is under its low end (10 to 3) both
// give 6, so the range has to be checked before it is used.
TEST(GuanZhiRules, APremiumValuesColourFollowsItsPlaceInItsStagesRange) {
  const std::pair<int64_t, int64_t> range{1, 100};
  const struct {
    int64_t value;
    std::optional<std::pair<int64_t, int64_t>> range;
    int grade;
  } cases[] = {{100, range, 6}, {90, range, 6}, {89, range, 5}, {80, range, 5}, {79, range, 4}, {50, range, 4},
               {49, range, 3}, {20, range, 3}, {19, range, 2}, {1, range, 2},
               // without a row of its stage, or with a broken one, the value reads as the best
               {1, std::nullopt, 6}, {5, std::pair<int64_t, int64_t>{10, 3}, 6}};
  for (const auto& c : cases) EXPECT_EQ(R::premiumGrade(c.value, c.range), c.grade) << c.value;
}
