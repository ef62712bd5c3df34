#include "core/base/Value.h"

#include <gtest/gtest.h>

#include "platform/base/Error.h"

using core::Key;
using core::Table;
using core::Value;

TEST(Value, KindsAndTruth) {
  struct Case {
    Value v;
    bool truthy;
    bool number;
  } cases[] = {
      {Value(), false, false},        {Value(false), false, false}, {Value(true), true, false},
      {Value(0), true, true},         {Value(1.5), true, true},     {Value(""), true, false},
      {Value::array(), true, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.v.truthy(), c.truthy) << c.v.describe();
    EXPECT_EQ(c.v.isNumber(), c.number) << c.v.describe();
  }
}

TEST(Value, NumbersCompareAcrossIntAndReal) {
  EXPECT_EQ(Value(3), Value(3.0));
  EXPECT_NE(Value(3), Value(3.5));
  EXPECT_EQ(Value(int64_t{9007199254740993}).asInt(), 9007199254740993);  // beyond a double's precision
  EXPECT_EQ(Value(2.9).asInt(), 2);
  EXPECT_EQ(Value(1.0).toText(), "1");
  EXPECT_EQ(Value(7).toText(), "7");
}

TEST(Value, TablesAreSharedByReference) {
  Value a = Value::table({{"name", "x"}});
  Value b = a;
  b.set("name", "y");
  EXPECT_EQ(a["name"].asString(), "y");
  EXPECT_EQ(a, b);
  EXPECT_NE(a, Value::table({{"name", "y"}}));
}

TEST(Table, ArrayPartGrowsAndMigratesKeyedItems) {
  Table t;
  t.set(3, "c");
  t.set(2, "b");
  EXPECT_EQ(t.size(), 0u);
  t.set(1, "a");
  EXPECT_EQ(t.size(), 3u);  // 2 and 3 moved into the array part
  t.set(3, Value());
  EXPECT_EQ(t.size(), 2u);
  std::vector<std::string> keys;
  t.set("z", 1);
  t.set(10, 1);
  for (const Key& k : t.sortedKeys()) keys.push_back(k.toString());
  EXPECT_EQ(keys, (std::vector<std::string>{"1", "2", "10", "z"}));
}

TEST(Table, LockedTableReadsDefaultsAndRefusesNewKeys) {
  auto defaults = std::make_shared<Table>();
  defaults->set("name_color", 6);
  Table row;
  row.set("name", "sword");
  row.setFallback(defaults);
  row.lockNewKeys();

  EXPECT_EQ(row.get("name_color").asInt(), 6);
  EXPECT_TRUE(row.rawget("name_color").isNil());
  row.set("name", "axe");  // overwriting an own field is allowed
  EXPECT_EQ(row.get("name").asString(), "axe");
  try {
    row.set("level", 3);
    FAIL() << "adding a field must fail";
  } catch (const platform::Error& e) {
    EXPECT_STREQ(e.what(), "Attempt to modify read-only table");
  }
  EXPECT_EQ(row.countFields(), 1u);
}

TEST(Value, KeyOfNormalisesIntegralReals) {
  Key k(0);
  ASSERT_TRUE(core::keyOf(Value(5.0), k));
  EXPECT_TRUE(k.isInt());
  EXPECT_EQ(k.asInt(), 5);
  EXPECT_FALSE(core::keyOf(Value(5.5), k));
  EXPECT_FALSE(core::keyOf(Value(), k));
}

TEST(Table, SealedRecordHidesAndKeepsItsLink) {
  auto defaults = std::make_shared<Table>();
  defaults->set("name_color", 6);
  Table row;
  row.set("name", "sword");
  row.seal(defaults);

  EXPECT_EQ(row.get("name_color").asInt(), 6);
  EXPECT_EQ(row.fallback(), nullptr);
  EXPECT_TRUE(row.sealed());
  EXPECT_THROW(row.seal(std::make_shared<Table>()), platform::Error);
  EXPECT_THROW(row.setFallback(nullptr), platform::Error);
  EXPECT_THROW(row.lockNewKeys(false), platform::Error);
  EXPECT_EQ(row.get("name_color").asInt(), 6);
  EXPECT_THROW(row.set("level", 1), platform::Error);
}

TEST(Table, InsertNewAddsOnlyMissingKeys) {
  Table t;
  Value a("a");
  EXPECT_TRUE(t.insertNew(1, std::move(a)));
  Value b("b");
  EXPECT_FALSE(t.insertNew(1, std::move(b)));
  EXPECT_EQ(b.asString(), "b");  // not consumed when refused
  EXPECT_TRUE(t.insertNew(3, Value(3)));
  EXPECT_TRUE(t.insertNew(2, Value(2)));  // joins the array part and pulls 3 in
  EXPECT_EQ(t.size(), 3u);
  EXPECT_FALSE(t.insertNew(3, Value(9)));
  EXPECT_TRUE(t.insertNew("k", Value(1)));
  EXPECT_FALSE(t.insertNew("k", Value(2)));
  EXPECT_EQ(t.get("k").asInt(), 1);
  t.lockNewKeys();
  EXPECT_TRUE(t.insertNew("raw", Value(1)));  // like rawset, past the lock
}
