#include "core/utils/TableUtil.h"

#include <gtest/gtest.h>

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
  EXPECT_TRUE((first == Value(10) && second == Value(20)) || (first == Value(20) && second == Value(10)));
  EXPECT_TRUE(TU::getItem(t, 0).isNil());
  EXPECT_TRUE(TU::getItem(t, 3).isNil());
  EXPECT_TRUE(TU::getItem(Value(), 1).isNil());
  EXPECT_TRUE(TU::contains(t, Value(20)));
  EXPECT_FALSE(TU::contains(t, Value("x")));  // keys are not values
  EXPECT_FALSE(TU::contains(Value(), Value(1)));
}

}  // namespace
