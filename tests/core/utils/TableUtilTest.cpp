/*
 * Checks lookups that leave the table unchanged: counting entries, picking one by position,
 * searching the values, and finding the nearest integer key at or below a number. Nil given in
 * place of a table yields 0, nil or false instead of a failure.
 */
#include "core/utils/TableUtil.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

using core::Value;
namespace TU = core::TableUtil;

TEST(TableUtilTest, LengthCountsEveryKey) {
  Value t = Value::array({"a", "b"});
  t.set("a", 3);
  EXPECT_EQ(TU::getLength(t), 3);
  EXPECT_EQ(TU::getLength(Value::table()), 0);
  Value sparse = Value::table({{5, 1}, {9, 2}});
  EXPECT_EQ(TU::getLength(sparse), 2);
  EXPECT_EQ(TU::getLength(Value()), 0);
}

TEST(TableUtilTest, ItemsByPositionAndContains) {
  Value t = Value::table({{"x", 10}, {"y", 20}});
  const Value first = TU::getItem(t, 1), second = TU::getItem(t, 2);
  // The order of text keys is not promised, so either order passes, but the two positions must
  // give different entries.
  EXPECT_TRUE((first == Value(10) && second == Value(20)) || (first == Value(20) && second == Value(10)));
  EXPECT_TRUE(TU::getItem(t, 0).isNil());
  EXPECT_TRUE(TU::getItem(t, 3).isNil());
  EXPECT_TRUE(TU::getItem(Value(), 1).isNil());
  EXPECT_TRUE(TU::contains(t, Value(20)));
  EXPECT_FALSE(TU::contains(t, Value("x")));  // keys are not values
  EXPECT_FALSE(TU::contains(Value(), Value(1)));
}

TEST(TableUtilTest, TheRowAtOrBelowACountIsTheNearestRowUnderIt) {
  // Key 9 holds a plain number, so a search for rows skips it and falls back to 5. The row under
  // the text key x must never be chosen; its v of 0 would show up as a mismatch.
  Value sparse = Value::table({{2, Value::table({{"v", 2}})}, {5, Value::table({{"v", 5}})}, {9, Value(9)}});
  sparse.set("x", Value::table({{"v", 0}}));
  Value rows = Value::array({Value::table({{"v", 1}}), Value::table({{"v", 2}}), Value::table({{"v", 3}})});
  struct Case {
    const Value* table;
    int64_t at;
    int64_t want;  // 0: none
  } cases[] = {
      {&sparse, 1, 0},  {&sparse, 2, 2},  {&sparse, 4, 2},  {&sparse, 9, 5} /* 9 is no row */,
      {&sparse, INT64_MAX, 5},             {&sparse, 0, 0},  {&sparse, INT64_MIN, 0},
      {&rows, 2, 2},    {&rows, 3, 3},     {&rows, 4611686018427387904LL, 3},
  };
  // Each row's v equals its key, so v tells which row was found. The huge counts only finish if
  // the search does not step down one number at a time.
  for (const Case& c : cases) {
    const Value row = TU::rowAtOrBelow(*c.table, c.at);
    if (c.want == 0) EXPECT_TRUE(row.isNil()) << c.at;
    else EXPECT_EQ(row.get("v").asInt(), c.want) << c.at;
  }
  EXPECT_TRUE(TU::rowAtOrBelow(Value(), 3).isNil());
  // Any value, for a table of plain entries.
  EXPECT_EQ(TU::entryAtOrBelow(sparse, 9).asInt(), 9);
  EXPECT_EQ(TU::entryAtOrBelow(sparse, INT64_MAX).asInt(), 9);
  EXPECT_EQ(TU::entryAtOrBelow(sparse, 8).get("v").asInt(), 5);
  EXPECT_TRUE(TU::entryAtOrBelow(sparse, 1).isNil());
}

}  // namespace
