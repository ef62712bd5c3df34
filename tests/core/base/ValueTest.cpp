#include "core/base/Value.h"

#include <gtest/gtest.h>

#include <cmath>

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

TEST(Value, CopiesAndMovesKeepEveryKind) {
  struct Obj : core::Referent {};
  auto obj = std::make_shared<Obj>();
  const Value cases[] = {Value(),          Value(true),         Value(false),     Value(-7),
                         Value(2.5),       Value("text"),       Value::array({1}), Value(obj)};
  for (const Value& c : cases) {
    Value copy = c;
    EXPECT_EQ(copy.kind(), c.kind()) << c.describe();
    EXPECT_EQ(copy.describe(), c.describe());
    Value moved = std::move(copy);
    EXPECT_EQ(moved.describe(), c.describe());
    Value assigned(12);
    assigned = moved;
    EXPECT_EQ(assigned.describe(), c.describe());
    assigned = std::move(moved);
    EXPECT_EQ(assigned.describe(), c.describe());
    assigned = assigned;  // self-assignment keeps the value
    EXPECT_EQ(assigned.describe(), c.describe());
  }
  EXPECT_EQ(obj.use_count(), 2);  // the case table and obj itself
}

TEST(Value, MovedFromSharedValueIsNil) {
  Value s("abc");
  Value t = std::move(s);
  EXPECT_TRUE(s.isNil());  // NOLINT: reading a moved-from value on purpose
  EXPECT_EQ(s.asString(), "");
  EXPECT_EQ(t.asString(), "abc");
}

TEST(Value, AssigningFromInsideTheReplacedTable) {
  // The value assigned lives in the table that the assignment releases.
  Value u = Value::array({"first", Value::array({2})});
  Table* t = u.asTable().get();
  u = t->items()[0];
  EXPECT_EQ(u.asString(), "first");

  Value w = Value::array({Value::array({3})});
  Table* outer = w.asTable().get();
  w = std::move(const_cast<Value&>(outer->items()[0]));
  EXPECT_EQ(w[1].asInt(), 3);
}

TEST(Value, EqualityAcrossKinds) {
  const double nan = std::nan("");
  struct Case {
    Value a, b;
    bool equal;
  } cases[] = {
      {Value(true), Value(1), false},       {Value(false), Value(), false},   {Value(), Value(), true},
      {Value(nan), Value(nan), false},      {Value(0.0), Value(-0.0), true},  {Value(0), Value(-0.0), true},
      {Value("a"), Value(std::string("a")), true}, {Value("1"), Value(1), false}, {Value(false), Value(0), false},
  };
  for (const auto& c : cases) EXPECT_EQ(c.a == c.b, c.equal) << c.a.describe() << " vs " << c.b.describe();
}
