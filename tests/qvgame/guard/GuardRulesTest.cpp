// The guardians' rules: each guardian stops at its own last level row, the
// stage and step a level shows, the set state of the worn parts, the part a
// touch picks, the order of the level-up refusals and a piece's scaling.
#include <gtest/gtest.h>

#include "core/base/Value.h"
#include "qvgame/guard/GuardRules.h"

namespace {

using core::Value;
namespace GR = game::GuardRules;

Value rows(int n) {
  Value list = Value::array();
  for (int i = 1; i <= n; ++i) list.push(Value::table({{"level", Value(int64_t{i})}, {"req_num", Value(int64_t{i})}}));
  return list;
}

TEST(GuardRulesTest, EachGuardianStopsAtItsOwnLastRow) {
  // Guardian 1 has 20 rows, guardian 3 only 5: the shorter one tops out at 5
  // and its next row at the top is its own last one, never a missing row 6.
  const Value first = rows(20), third = rows(5);
  EXPECT_EQ(GR::lastLevel(first), 20);
  EXPECT_EQ(GR::lastLevel(third), 5);
  EXPECT_EQ(GR::nextRow(third, 4).get("level").asInt(), 5);
  EXPECT_EQ(GR::nextRow(third, 5).get("level").asInt(), 5);
  EXPECT_EQ(GR::nextRow(third, 9).get("level").asInt(), 5) << "a level beyond the table reads the last row";
  EXPECT_TRUE(GR::nextRow(Value(), 0).isNil()) << "a guardian without rows has no next row";
  GR::Asking a{1, 3000, 5, 5, 99, 1};
  EXPECT_EQ(GR::levelUpRefusal(3, a).value_or(""), "猫妖守护已满级");
  a.level = 7;
  EXPECT_EQ(GR::levelUpRefusal(3, a).value_or(""), "猫妖守护已满级") << "above the last row is full too";
  a = {1, 3000, 4, 5, 5, 5};
  EXPECT_FALSE(GR::levelUpRefusal(3, a).has_value());
}

TEST(GuardRulesTest, LevelUpRefusalsComeInTheirOrder) {
  struct Case {
    GR::Asking a;
    const char* want;
  } cases[] = {
      {{0, 5000, 1, 20, 9, 1}, "合服后开启守护系统"},
      {{3, 2999, 1, 20, 9, 1}, "3转开启守护系统"},
      {{3, 3000, 20, 20, 0, 1}, "炎魔守护已满级"},
      {{3, 3000, 2, 20, 0, 1}, "道具不足"},
      {{3, 3000, 2, 20, 1, 1}, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(GR::levelUpRefusal(1, c.a).value_or(""), c.want);
}

TEST(GuardRulesTest, StageAndStepOfALevel) {
  const std::pair<int64_t, GR::Stage> cases[] = {{0, {0, 0}}, {1, {1, 1}}, {10, {1, 10}}, {11, {2, 1}}, {20, {2, 10}}};
  for (const auto& [level, want] : cases) {
    const GR::Stage s = GR::stageOf(level);
    EXPECT_EQ(s.stage, want.stage) << level;
    EXPECT_EQ(s.step, want.step) << level;
  }
}

TEST(GuardRulesTest, TheSetFollowsTheLowestPart) {
  // Seven parts of tier 3: a missing part counts as tier 1, so the set shows tier 1, 7 of 8.
  std::map<int64_t, int64_t> seven;
  for (int64_t p = 1; p <= 7; ++p) seven[p] = 1300000 + p * 1000 + 300 + 1;
  GR::SuitState s = GR::suitInfo(1, seven);
  EXPECT_FALSE(s.active);
  EXPECT_EQ(s.tier, 1);
  EXPECT_EQ(s.count, 7);
  EXPECT_EQ(s.lowestItemType, 0);
  EXPECT_NE(s.heading.find("1阶炎魔守护"), std::string::npos);
  EXPECT_NE(s.heading.find("(7/8)"), std::string::npos);
  EXPECT_EQ(GR::suitItemTypes(1, false, 0), std::make_pair(int64_t{1301101}, int64_t{1301201}));

  // All eight, the lowest of tier 3 on parts 2 and 5: part 2's piece is the lowest.
  std::map<int64_t, int64_t> eight;
  for (int64_t p = 1; p <= 8; ++p) eight[p] = 1300000 + p * 1000 + (p == 2 || p == 5 ? 300 : 500) + 1;
  s = GR::suitInfo(1, eight);
  EXPECT_TRUE(s.active);
  EXPECT_EQ(s.tier, 3);
  EXPECT_EQ(s.lowestItemType, 1302301);
  EXPECT_NE(s.heading.find("(已激活)"), std::string::npos);
  EXPECT_EQ(GR::suitItemTypes(1, true, s.lowestItemType).second, 1302401);
  s = GR::suitInfo(1, eight, 4);
  EXPECT_FALSE(s.active);
  EXPECT_EQ(s.count, 6);
  EXPECT_EQ(s.tier, 4);

  std::map<int64_t, int64_t> nine;
  for (int64_t p = 1; p <= 8; ++p) nine[p] = 1300000 + p * 1000 + 900 + 2;
  EXPECT_EQ(GR::suitInfo(2, nine, 11).tier, 10) << "the shown tier stops at 10";
}

TEST(GuardRulesTest, ATouchPicksThePartAtItsAngle) {
  struct Case {
    double x, y;
    int part;
  } cases[] = {{130, 225, 1}, {230, 125, 3}, {130, 25, 5}, {30, 125, 7}, {200, 195, 2}, {60, 195, 8}};
  for (const Case& c : cases) EXPECT_EQ(GR::partAtTouch(c.x, c.y), c.part) << c.x << "," << c.y;
}

TEST(GuardRulesTest, APiecesPercentageScalesItsValuesFloored) {
  EXPECT_EQ(GR::scaled(155, 80), 124);
  EXPECT_EQ(GR::scaled(7, 80), 5);
  EXPECT_EQ(GR::scaled(155, std::nullopt), 155);
}

}  // namespace
