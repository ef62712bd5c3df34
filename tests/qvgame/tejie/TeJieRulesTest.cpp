// The special rings' rules: the current and next rows by profession block
// (100 levels, 10 for ring 7), the magic in effect and the badge's test.
#include <gtest/gtest.h>

#include <map>

#include "qvgame/tejie/TeJieRules.h"

namespace {

using core::Value;
namespace TR = game::TeJieRules;

// Three profession blocks of a ring's rows; each row's req_num is its index.
Value ringRows(int64_t ring) {
  // The array holds three blocks, 30 rows for ring 7 and 300 for the others. Since req_num equals
  // the row's 1-based position, a test can tell which row was picked by reading that one field.
  const int64_t cap = ring == 7 ? 10 : 100;
  Value r = Value::array();
  for (int64_t i = 1; i <= 3 * cap; ++i) r.push(Value::table({{"req_item_type", Value(int64_t{4130001})}, {"req_num", Value(i)}}));
  return r;
}

// Repeats the levels once per block and tags every row with its block, so magic({1, 10}, 2) gives
// four rows: levels 1 and 10 of block 1, then 1 and 10 of block 2.
Value magic(std::initializer_list<int64_t> levels, int64_t blocks = 1) {
  Value r = Value::array();
  for (int64_t b = 1; b <= blocks; ++b)
    for (int64_t l : levels) r.push(Value::table({{"activate_level", Value(l)}, {"block", Value(b)}}));
  return r;
}

// The current row is (block - 1) * cap + level, with the profession held to 3 at most. Ring 7,
// profession 2, level 3 gives 10 + 3 = 13 and next 14; ring 1, profession 5, level 50 gives 200 +
// 50 = 250.
TEST(TeJieRules, CurrentAndNextRowsByProfessionBlock) {
  struct Case {
    int64_t ring, job, level, cur, next;
    const char* why;
  } cases[] = {
      {2, 1, 0, 1, 1, "an inactive ring reads its level-1 row twice"},
      {2, 2, 0, 101, 101, "profession 2 starts after row 100"},
      {4, 1, 100, 100, 100, "at the cap both rows are the top row"},
      {7, 1, 10, 10, 10, "ring 7 tops out at 10"},
      {7, 2, 3, 13, 14, "ring 7's blocks are 10 rows"},
      {1, 5, 50, 250, 251, "a profession above 3 reads block 3"},
  };
  for (const Case& c : cases) {
    const auto [cur, next] = TR::curRows(ringRows(c.ring), c.ring, c.job, c.level);
    EXPECT_EQ(cur.get("req_num").asInt(), c.cur) << c.why;
    EXPECT_EQ(next.get("req_num").asInt(), c.next) << c.why;
  }
}

TEST(TeJieRules, TheMagicInEffect) {
  const Value m = magic({1, 10, 20});
  // Pairs of ring level and expected activate_level. The highest row not above the level wins, so
  // 15 finds 10 and 100 finds 20; level 0 reaches no row and falls back to the first.
  const std::pair<int64_t, int64_t> cases[] = {{15, 10}, {0, 1}, {1, 1}, {10, 10}, {100, 20}};
  for (const auto& [level, want] : cases) EXPECT_EQ(TR::magicRow(m, 1, 1, level).get("activate_level").asInt(), want) << level;
  EXPECT_TRUE(TR::magicRow(Value(), 1, 1, 5).isNil()) << "a ring without a magic table";
  // More than 100 rows: a block of 100 per profession.
  Value big = Value::array();
  for (int64_t b = 1; b <= 3; ++b)
    for (int64_t l = 1; l <= 100; ++l) big.push(Value::table({{"activate_level", Value(l)}, {"block", Value(b)}}));
  EXPECT_EQ(TR::magicRow(big, 3, 2, 40).get("block").asInt(), 2);
  EXPECT_EQ(TR::magicRow(big, 3, 2, 40).get("activate_level").asInt(), 40);
  EXPECT_EQ(magic({1, 10}, 2).size(), 4u);
  EXPECT_EQ(TR::magicRow(magic({1, 10}, 2), 3, 3, 5).get("block").asInt(), 1) << "100 rows or fewer are shared";
  // Ring 7 scans 10 rows.
  Value seven = Value::array();
  // Twelve rows, two more than are scanned, so level 12 stops at row 10 although a row for 12
  // exists.
  for (int64_t l = 1; l <= 12; ++l) seven.push(Value::table({{"activate_level", Value(l)}}));
  EXPECT_EQ(TR::magicRow(seven, 7, 1, 12).get("activate_level").asInt(), 10);
}

TEST(TeJieRules, TheBadgeAsksTheNextLevelsMaterial) {
  std::map<int64_t, int64_t> bag{{4130001, 14}};
  // Reads the bag by reference, so each change of the count below is seen by the next call. A type
  // not in the bag counts as 0.
  auto count = [&bag](int64_t type) { return bag[type]; };
  EXPECT_TRUE(TR::canRaise(ringRows(7), 7, 2, 3, count)) << "ring 7 at level 3 for profession 2 reads row 14";
  // Row 14 asks for 14 pieces: holding 14 was enough, one fewer is not.
  bag[4130001] = 13;
  EXPECT_FALSE(TR::canRaise(ringRows(7), 7, 2, 3, count));
  bag[4130001] = 1;
  EXPECT_TRUE(TR::canRaise(ringRows(2), 2, 1, 0, count)) << "an inactive ring reads its first row";
  // More than any row asks for, the largest being 300, so the refusals that follow come from the
  // cap or a missing row and not from the material.
  bag[4130001] = 1000;
  EXPECT_FALSE(TR::canRaise(ringRows(4), 4, 1, 100, count)) << "at the cap";
  EXPECT_FALSE(TR::canRaise(ringRows(7), 7, 1, 10, count));
  EXPECT_FALSE(TR::canRaise(ringRows(1), 1, 1, std::nullopt, count)) << "a ring without a level counts as at the cap";
  EXPECT_FALSE(TR::canRaise(Value::array(), 1, 1, 0, count)) << "a missing next row";
}

}  // namespace
