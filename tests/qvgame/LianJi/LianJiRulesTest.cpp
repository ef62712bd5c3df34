// The combo suit's rules: the tile order, a piece's kind and tier, the suit
// summary (its tier, reference piece, count and slot names), the figure's
// tier, the bonus of a suit skill and when a worn piece can be raised.
#include "qvgame/LianJi/LianJiRules.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using core::Value;
namespace LR = game::LianJiRules;

// The inverse of getPos and tierOf: kind 1 at tier 3 gives 1110030, and kind 8 at tier 10 gives
// 1180100.
int64_t piece(int64_t kind, int64_t tier) { return 1100000 + kind * 10000 + tier * 10; }
// Grids 1 to 10 and the kind worn there: the bracelets share 5, the rings 6.
constexpr int64_t kKindOfGrid[11] = {0, 1, 2, 3, 4, 5, 5, 6, 6, 7, 8};
// Fills all ten grids at one tier. Grids 5 and 6 get the same item type, as do 7 and 8, so a count
// by type would fall short of ten.
std::map<int64_t, int64_t> suitOf(int64_t tier) {
  std::map<int64_t, int64_t> worn;
  for (int64_t g = 1; g <= 10; ++g) worn[g] = piece(kKindOfGrid[g], tier);
  return worn;
}

TEST(LianJiRules, TilesExchangeTheSecondAndThirdAndTypesReadAsKindAndTier) {
  for (int64_t i = 1; i <= 10; ++i) EXPECT_EQ(LR::chang_pos(i), i == 2 ? 3 : i == 3 ? 2 : i) << i;
  EXPECT_EQ(LR::getPos(1110010), 1);
  EXPECT_EQ(LR::getPos(1180100), 8);
  EXPECT_DOUBLE_EQ(LR::tierOf(1110010), 1);
  EXPECT_DOUBLE_EQ(LR::tierOf(1130100), 10);
  EXPECT_DOUBLE_EQ(LR::tierOf(1110015), 1.5) << "a last digit not 0 reads as a fraction";
  // Ten levels make a stage, rounded up: 10 is still stage 1 and 11 starts stage 2. Level 0 stays
  // at stage 0.
  for (auto [level, stage] : {std::pair{0, 0}, {1, 1}, {10, 1}, {11, 2}, {120, 12}}) EXPECT_EQ(LR::stageOf(level), stage) << level;
  // The combo level is the server's: the top of the range rounds up without wrapping.
  constexpr int64_t kTop = std::numeric_limits<int64_t>::max();
  // Adding 9 before dividing would overflow here. The largest value ends in 7, so rounding up
  // means the quotient plus one.
  EXPECT_EQ(LR::stageOf(kTop), kTop / 10 + 1);
}

TEST(LianJiRules, TheSuitTierIsItsLowestPieceAndCompleteOnlyWithTenWorn) {
  struct Case {
    const char* what;
    std::map<int64_t, int64_t> worn;
    double tier;
    std::optional<int64_t> reference;
    bool complete;
    int count;
  };
  std::map<int64_t, int64_t> nine = suitOf(3);
  nine.erase(10);
  // Grid 6 is the second bracelet and grid 7 the first ring, both lowered to tier 2. The tie goes
  // to the lower grid, so the reference is the bracelet, 1150020.
  std::map<int64_t, int64_t> mixed = suitOf(3);
  mixed[6] = piece(5, 2);
  mixed[7] = piece(6, 2);
  const std::vector<Case> cases = {
      {"nine at tier 3", nine, 3, piece(1, 3), false, 9},
      {"a tier-2 bracelet in grid 6 before a tier-2 ring", mixed, 2, piece(5, 2), true, 10},
      {"all at tier 10", suitOf(10), 10, std::nullopt, true, 10},
      {"nothing worn", {}, 10, std::nullopt, false, 0},
      {"grids past 10 are not the suit's", {{11, piece(1, 1)}}, 10, std::nullopt, false, 0},
  };
  for (const Case& c : cases) {
    const LR::SuitSummary s = LR::summarize(c.worn);
    // Tier 10 is also the answer with nothing worn, and a piece has to be below it to become the
    // reference. That is why both the empty suit and the full tier-10 suit have none.
    EXPECT_DOUBLE_EQ(s.tier, c.tier) << c.what;
    // value_or(0) lets a missing reference compare as 0, a number piece() does not produce.
    EXPECT_EQ(s.reference.value_or(0), c.reference.value_or(0)) << c.what;
    EXPECT_EQ(s.complete, c.complete) << c.what;
    EXPECT_EQ(s.worn, c.count) << c.what;
  }
  // Grid 10 is the empty one here, so its name must be grey while a worn slot's name is green and
  // the count reads 9 of 10 in red.
  const LR::SuitSummary s = LR::summarize(nine);
  EXPECT_NE(s.text.find("穿戴10件三阶连击装备"), std::string::npos) << s.text;
  EXPECT_NE(s.text.find("<font color='#e00000'>(9/10)</font>"), std::string::npos) << s.text;
  EXPECT_NE(s.text.find("<font color='#6C6C6C'>鞋子</font>"), std::string::npos) << "the empty slot is grey: " << s.text;
  EXPECT_NE(s.text.find("<font color='#09c300'>武器</font>"), std::string::npos) << s.text;
  EXPECT_NE(LR::summarize(suitOf(4)).text.find("(已激活)"), std::string::npos);
}

TEST(LianJiRules, TheFigureShowsTheCompleteSuitsTierUpToFive) {
  // Tier 7 is cut to 5, while tier 3 passes unchanged.
  EXPECT_EQ(LR::figureTier(LR::summarize(suitOf(7))), 5);
  EXPECT_EQ(LR::figureTier(LR::summarize(suitOf(3))), 3);
  // Nine pieces still summarize to tier 7, so the figure has to check completeness and cannot rely
  // on the tier alone.
  std::map<int64_t, int64_t> nine = suitOf(7);
  nine.erase(1);
  EXPECT_EQ(LR::figureTier(LR::summarize(nine)), 1) << "an incomplete suit draws tier 1";
}

TEST(LianJiRules, TheBonusAndTheTierRaiseFollowTheirRows) {
  EXPECT_DOUBLE_EQ(LR::bonusOf(Value(1012000)), 20);
  EXPECT_DOUBLE_EQ(LR::bonusOf(Value()), 0);
  EXPECT_EQ(LR::figure(20), "20");
  EXPECT_EQ(LR::figure(2.5), "2.5");
  // req_level counts 10000000 per stage, so 20000000 asks for stage 2 and one unit over 10000000
  // does too. req_id and req_num are parallel lists, here 15 of one fragment.
  const Value row = Value::table({{"req_level", 20000000}, {"req_id", Value::array({Value(4050204)})}, {"req_num", Value::array({Value(15)})}});
  EXPECT_EQ(LR::requiredStage(row), 2);
  EXPECT_EQ(LR::requiredStage(Value::table({{"req_level", 10000001}})), 2) << "the stage is rounded up";
  EXPECT_EQ(LR::requiredStage(Value::table({{"req_level", std::numeric_limits<int64_t>::max()}})),
            std::numeric_limits<int64_t>::max() / 10000000 + 1);
  // Both limits are inclusive: exactly stage 2 with exactly 15 fragments is enough, and a surplus
  // of one does not make up for the other.
  EXPECT_TRUE(LR::canRaise(row, 2, 15));
  EXPECT_FALSE(LR::canRaise(row, 2, 14)) << "the stage without the fragments";
  EXPECT_FALSE(LR::canRaise(row, 1, 99)) << "the fragments without the stage";
  EXPECT_FALSE(LR::canRaise(Value(), 10, 99)) << "a piece at its top tier has no row";
}

TEST(LianJiRules, TheStageLookFollowsTheComboLevel) {
  // Level 115 is in stage 12, whose first level is 111, so the step is 5, five markers are lit and
  // the sixth is next. The bar shows what remains, 100 - 5 * 10 = 50. A multiple of ten reads as
  // step 10 and not 0, and next is 0 when no marker remains.
  struct Case {
    int64_t level;
    bool shown;
    int64_t tens, units, step, lit, next;
    double bar;
  } cases[] = {
      {0, false, 0, 0, 0, 0, 1, 100},    // nothing yet: the first marker is next, the bar full
      {1, true, 0, 1, 1, 1, 2, 90},
      {10, true, 0, 1, 10, 10, 0, 0},    // a full stage lights every marker, none is next
      {11, true, 0, 2, 1, 1, 2, 90},
      {115, true, 10, 2, 5, 5, 6, 50},   // stage 12: ten, then two
      {200, true, 10, 0, 10, 10, 0, 0},  // stage 20: ten, then zero
  };
  for (const Case& c : cases) {
    const LR::StageLook l = LR::stageLook(c.level);
    EXPECT_EQ(l.shown, c.shown) << c.level;
    EXPECT_EQ(l.tens, c.tens) << c.level;
    EXPECT_EQ(l.units, c.units) << c.level;
    EXPECT_EQ(l.step, c.step) << c.level;
    EXPECT_EQ(l.lit, c.lit) << c.level;
    EXPECT_EQ(l.next, c.next) << c.level;
    EXPECT_DOUBLE_EQ(l.bar, c.bar) << c.level;
  }
}

}  // namespace
