// The legend-title event's rules: the badge predicate, the bars and reached
// marks by the total recharge, the titles the slots show, the entry state
// and what the challenge button does, and the stage row by server day.
#include <gtest/gtest.h>

#include "core/base/Value.h"
#include "qvgame/velkarnch/velkarnchController.h"
#include "qvgame/velkarnch/view/mainLegendBossPanel.h"

namespace {

using core::Value;
using namespace game;

TEST(velkarnchRules, TheBadgeWaitsForLevel120AndFollowsTodaysRechargeAndEntry) {
  // Kind 1 is red while today's recharge is below 6 and effectTag is still set. Kind 2 is red once
  // 6 is reached and no entry has been used. The rows at 5.99 and 6 stand on either side of that
  // limit.
  struct Case {
    int kind;
    int64_t level;
    double today;
    int64_t used;
    bool effectTag, red;
  } cases[] = {
      {1, 119, 0, 0, true, false},  {2, 119, 50, 0, true, false},  // below the level: never
      {1, 120, 5.99, 0, true, true},                              // not charged, window not opened
      {1, 120, 5.99, 0, false, false},                            // opened once since the reset
      {1, 120, 6, 0, true, false},                                // 600 cents counts as reached
      {2, 120, 6, 0, true, true},   {2, 120, 6, 1, true, false},   // the entry follows key 11
      {2, 120, 5.99, 0, true, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(velkarnchRed(c.kind, c.level, c.today, c.used, c.effectTag), c.red)
        << "kind " << c.kind << " level " << c.level << " today " << c.today << " used " << c.used;
}

TEST(velkarnchRules, BarsMarksAndShownTitlesFollowTheTotal) {
  // Below 500 the total fills three bars in turn, of 10, 90 and the rest: 499 gives 10 + 90 + 399.
  // From 500 on these are empty and the fourth bar shows the whole total, stopping at 1000, so
  // 1200 still gives 1000. The titles shown then start one further along.
  struct Case {
    double total;
    bool second;
    std::array<double, 4> bars;
    std::array<bool, 3> reached;
    size_t firstShown;
  } cases[] = {
      {0, false, {0, 0, 0, 0}, {false, false, false}, 0},
      {50, false, {10, 40, 0, 0}, {true, false, false}, 0},
      {100, false, {10, 90, 0, 0}, {true, true, false}, 0},
      {499, false, {10, 90, 399, 0}, {true, true, false}, 0},
      {500, true, {0, 0, 0, 500}, {true, true, false}, 1},
      {1200, true, {0, 0, 0, 1000}, {true, true, true}, 1},
  };
  for (const Case& c : cases) {
    const velkarnchProgress p = velkarnchProgressOf(c.total);
    // The bars can be compared exactly because all totals used are whole numbers, which doubles
    // hold and subtract without rounding.
    EXPECT_EQ(p.secondMode, c.second) << c.total;
    EXPECT_EQ(p.bars, c.bars) << c.total;
    EXPECT_EQ(p.reached, c.reached) << c.total;
    EXPECT_EQ(velkarnchShownTitles(c.total)[0], c.firstShown) << c.total;
  }
}

TEST(velkarnchRules, TheChallengeEntersOnceADayAndWithoutTodaysRechargeOnlyLeadsToTheRechargePage) {
  EXPECT_EQ(velkarnchChallengeOf(velkarnchEntryOf(6, 0)), velkarnchChallenge::Enter);
  EXPECT_EQ(velkarnchChallengeOf(velkarnchEntryOf(6, 1)), velkarnchChallenge::NotEnough);
  // No entry has been used here, yet the answer is Recharge: the missing recharge decides first,
  // and NotEnough is left for a player who has paid and already entered.
  EXPECT_EQ(velkarnchChallengeOf(velkarnchEntryOf(5.99, 0)), velkarnchChallenge::Recharge);
  // A recharge of 30 is five times the 6 needed but still allows one entry, so paying more does
  // not buy another. One allowed less one used leaves 0.
  const velkarnchEntry used = velkarnchEntryOf(30, 1);
  EXPECT_EQ(used.remaining, 0);
  EXPECT_EQ(used.allowed, 1);
  EXPECT_EQ(velkarnchEntryOf(0, 0).allowed, 0);
}

TEST(velkarnchRules, TheStageRowIsTheFirstReachingTheServerDayElseTheLast) {
  const Value rows = Value::array({Value::table({{"id", Value(1)}, {"endDay", Value(7)}}),
                                   Value::table({{"id", Value(2)}, {"endDay", Value(30)}})});
  // endDay belongs to its stage: day 7 is still row 1 and day 8 is row 2. Day 31 is past every row
  // and stays with the last one.
  struct Case {
    int64_t day, id;
  } cases[] = {{1, 1}, {7, 1}, {8, 2}, {30, 2}, {31, 2}, {400, 2}};
  for (const Case& c : cases) EXPECT_EQ(velkarnchStageRow(rows, c.day).get("id").asInt(), c.id) << c.day;
  // With no rows there is no last one to fall back on, so the result is nil and callers have to
  // expect that.
  EXPECT_TRUE(velkarnchStageRow(Value::array(), 1).isNil());
}

TEST(velkarnchRules, TheMapPanelListsTheStageRowsBossesAtTheirCells) {
  const Value row = Value::table(
      {{"boss", Value::array({Value::table({{"monsterId", Value(47003)}, {"x", Value(33)}, {"y", Value(32)}})})}});
  const Value marks = mainLegendBossPanel::stageMarkers(row);
  ASSERT_EQ(marks.size(), 1u);
  // Value lists count from 1, so get(1) is the first marker. The cell comes through unchanged from
  // the stage row, with no scaling to the map picture at this step.
  EXPECT_EQ(marks.get(1).get("monsterId").asInt(), 47003);
  EXPECT_EQ(marks.get(1).get("x").asInt(), 33);
  EXPECT_EQ(marks.get(1).get("y").asInt(), 32);
}

}  // namespace
