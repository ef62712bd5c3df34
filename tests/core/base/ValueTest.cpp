#include "core/base/Value.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <unordered_map>
#include <random>
#include <algorithm>
#include <functional>
#include <iterator>
#include <thread>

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
  auto defaults = Table::make();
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
  auto defaults = Table::make();
  defaults->set("name_color", 6);
  Table row;
  row.set("name", "sword");
  row.seal(defaults);

  EXPECT_EQ(row.get("name_color").asInt(), 6);
  EXPECT_EQ(row.fallback(), nullptr);
  EXPECT_TRUE(row.sealed());
  EXPECT_THROW(row.seal(Table::make()), platform::Error);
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

namespace {

// Random adds, overwrites and removals against an ordered map as the oracle,
// across the straight-search and indexed sizes and through many removals in
// clustered runs of keys (the index's shift-back path).
TEST(FieldMap, AgreesWithAMapThroughRandomEdits) {
  std::mt19937 rng(12345);
  for (int keySpace : {6, 20, 300, 5000}) {
    core::FieldMap fm;
    std::map<core::Key, int64_t> oracle;
    auto key = [&](int n) { return n % 3 == 0 ? core::Key("k" + std::to_string(n)) : core::Key(int64_t(n) * 1024); };
    for (int step = 0; step < keySpace * 20; ++step) {
      core::Key k = key(static_cast<int>(rng() % keySpace));
      switch (rng() % 4) {
        case 0:
        case 1: {
          auto [slot, added] = fm.tryEmplace(k, core::Value(int64_t(step)));
          bool expectAdded = oracle.emplace(k, step).second;
          ASSERT_EQ(added, expectAdded);
          ASSERT_EQ(slot->asInt(), oracle.at(k));
          break;
        }
        case 2:
          fm.assign(k, core::Value(int64_t(-step)));
          oracle[k] = -step;
          break;
        default:
          ASSERT_EQ(fm.erase(k), oracle.erase(k) == 1);
      }
      ASSERT_EQ(fm.size(), oracle.size());
    }
    for (int n = 0; n < keySpace; ++n) {
      core::Key k = key(n);
      auto it = oracle.find(k);
      const core::Value* v = fm.find(k);
      ASSERT_EQ(v != nullptr, it != oracle.end()) << k.toString();
      if (v) { EXPECT_EQ(v->asInt(), it->second); }
    }
    std::map<core::Key, int64_t> seen;
    for (const auto& [k, v] : fm) EXPECT_TRUE(seen.emplace(k, v.asInt()).second) << "twice: " << k.toString();
    EXPECT_EQ(seen, oracle);
    // Emptied in the order of the keys, every removal leaves the rest reachable.
    for (const auto& [k, v] : oracle) {
      ASSERT_EQ(fm.take(k).asInt(), v);
      ASSERT_FALSE(fm.contains(k));
    }
    EXPECT_TRUE(fm.empty());
  }
}

TEST(FieldMap, KeepsTheOrderFieldsWereAdded) {
  auto t = core::Table::make();
  const char* names[] = {"name", "lv", "quality", "icon", "job", "sex", "price", "desc", "bind", "stack", "use"};
  for (const char* n : names) t->set(n, core::Value(std::string(n)));
  t->set(int64_t(1), core::Value(int64_t(1)));  // the array part is not in the keyed part
  std::vector<std::string> order;
  for (const auto& [k, v] : t->fields()) order.push_back(k.asString());
  EXPECT_EQ(order, std::vector<std::string>(std::begin(names), std::end(names)));
  EXPECT_EQ(t->countFields(), 12u);
}

// Records reserved for any number of fields (afterwards, or when made, with
// the room in the table's own block) and then filled past it, through the
// straight-search size and into the indexed one, with interned names and
// texts too long to be interned mixed: every field stays found, in a table
// and as the key of a hashed container.
TEST(FieldMap, ReservedRecordsGrowingPastTheirRoomFindEveryField) {
  const std::string longName(200, 'q');
  auto name = [&](int i) { return i % 4 == 3 ? longName + std::to_string(i) : "f" + std::to_string(i); };
  const std::function<core::TableRef(size_t)> makers[] = {
      [](size_t n) {
        auto t = core::Table::make();
        t->reserveFields(n);
        return t;
      },
      [](size_t n) { return core::Table::makeWithFields(n); },
  };
  for (size_t m = 0; m < std::size(makers); ++m) {
    for (int reserved : {0, 1, 7, 9, 14, 15, 16, 17, 30}) {
      for (int fields : {reserved + 1, reserved + 3, 16, 17, 40}) {
        auto t = makers[m](static_cast<size_t>(reserved));
        std::unordered_map<core::Key, int, core::KeyHash> byKey;
        for (int i = 0; i < fields; ++i) {
          t->set(name(i), core::Value(int64_t(i)));
          byKey.emplace(core::Key(name(i)), i);
        }
        ASSERT_EQ(t->countFields(), static_cast<size_t>(fields));
        for (int i = 0; i < fields; ++i) {
          ASSERT_EQ(t->get(name(i)).asInt(-1), i)
              << m << ":" << reserved << "/" << fields << ": " << name(i).substr(0, 8);
          ASSERT_EQ(byKey.at(core::Key(name(i))), i);
        }
        EXPECT_TRUE(t->get("absent").isNil());
        // Removing every other field keeps the rest reachable.
        for (int i = 0; i < fields; i += 2) t->set(name(i), core::Value());
        for (int i = 0; i < fields; ++i)
          ASSERT_EQ(t->get(name(i)).asInt(-1), i % 2 ? i : -1) << m << ":" << reserved << "/" << fields;
      }
    }
  }
}

// What a table made with its fields' room holds is released once, with the
// table, whether the fields still sit in that room or have moved out of it;
// values moved out keep their order and their shared parts.
TEST(Table, FieldsMadeInTheTablesBlockAreReleasedOnce) {
  struct Probe : core::Referent {};
  for (int fields : {1, 3, 9, 16}) {
    for (int added : {0, 1, 2, 3, 20}) {
      std::vector<std::weak_ptr<Probe>> probes;
      core::Value inner = core::Value::array({core::Value(int64_t(7))});
      {
        core::TableRef t = core::Table::makeWithFields(static_cast<size_t>(fields));
        for (int i = 0; i < fields + added; ++i) {
          auto p = std::make_shared<Probe>();
          probes.push_back(p);
          t->set("p" + std::to_string(i), core::Value(p));
        }
        t->set("inner", inner);
        t->set("text", core::Value(std::string(40, 'x')));
        std::vector<std::string> order;
        for (const auto& [k, v] : t->fields()) order.push_back(k.asString());
        ASSERT_EQ(order.size(), static_cast<size_t>(fields + added + 2));
        for (int i = 0; i < fields + added; ++i) ASSERT_EQ(order[static_cast<size_t>(i)], "p" + std::to_string(i));
        EXPECT_EQ(order.back(), "text");
        for (const auto& p : probes) EXPECT_FALSE(p.expired());
        EXPECT_EQ(t->get("text").asView(), std::string(40, 'x'));
        EXPECT_EQ(t->get("inner").tablePtr(), inner.tablePtr());
        // A copy of the keyed part is a part of its own.
        core::FieldMap copy = t->fields();
        t->set("p0", core::Value());
        EXPECT_TRUE(copy.contains("p0"));
        EXPECT_FALSE(t->fields().contains("p0"));
      }
      for (const auto& p : probes) EXPECT_TRUE(p.expired()) << fields << "+" << added;
      EXPECT_EQ(inner.get(int64_t(1)).asInt(), 7);
    }
  }
  // Built from a list of fields: the same table a field at a time makes.
  core::Value built = core::Value::table({{"a", core::Value(int64_t(1))}, {int64_t(1), core::Value("one")},
                                          {"b", core::Value(std::string(30, 'b'))}, {"c", core::Value()}});
  EXPECT_EQ(built.size(), 1u);
  EXPECT_EQ(built.get(int64_t(1)).asView(), "one");
  EXPECT_EQ(built.tablePtr()->fields().size(), 2u);
  EXPECT_EQ(built.get("b").asView(), std::string(30, 'b'));
  EXPECT_TRUE(built.get("c").isNil());
}

}  // namespace

TEST(Value, StringsOfEverySizeKeepTheirText) {
  // Around the inline size and beyond it; with a NUL inside.
  for (size_t n : {0, 1, 2, 13, 14, 15, 16, 40, 1000}) {
    std::string text;
    for (size_t i = 0; i < n; ++i) text += static_cast<char>('a' + i % 26);
    if (n > 3) text[2] = '\0';
    Value v(text);
    EXPECT_TRUE(v.isString());
    EXPECT_EQ(v.kind(), Value::Kind::String);
    EXPECT_EQ(v.asString(), text) << n;
    EXPECT_EQ(v.asView().size(), n);
    EXPECT_EQ(v.cString()[n], '\0') << n;
    Value copy = v;
    EXPECT_EQ(copy, v);
    EXPECT_EQ(Value(std::string(text)), v);
    EXPECT_NE(Value(text + "x"), v);
    Value t = Value::array({v});
    EXPECT_EQ(t[1].asString(), text);
  }
  EXPECT_EQ(Value(7).cString(), std::string());
}

TEST(Key, EveryKindOfKeyFindsItsField) {
  // Small and negative integers, integers beyond 62 bits, short names and
  // texts too long to be interned.
  const std::string longName(300, 'n');
  std::vector<Key> keys = {Key(0),           Key(-1),          Key(int64_t(1) << 40), Key(INT64_MAX),
                           Key(INT64_MIN),   Key(-(int64_t(1) << 62) - 1),             Key("name"),
                           Key(longName),    Key(longName + "2"), Key("")};
  auto t = Table::make();
  for (size_t i = 0; i < keys.size(); ++i) t->rawset(keys[i], Value(static_cast<int64_t>(i + 100)));
  for (size_t i = 0; i < keys.size(); ++i) {
    const Key& k = keys[i];
    Key again = k.isInt() ? Key(k.asInt()) : Key(k.asString());
    EXPECT_EQ(again, k) << k.toString();
    EXPECT_EQ(again.hash(), k.hash()) << k.toString();
    EXPECT_EQ(t->get(again).asInt(), static_cast<int64_t>(i + 100)) << k.toString();
    for (size_t j = 0; j < keys.size(); ++j) {
      if (j != i) {
        EXPECT_NE(keys[j], k) << keys[j].toString() << " vs " << k.toString();
      }
    }
  }
  EXPECT_EQ(Key(INT64_MAX).asInt(), INT64_MAX);
  EXPECT_TRUE(Key(INT64_MIN).isInt());
  EXPECT_TRUE(Key(longName).isString());
  EXPECT_TRUE(Key(INT64_MIN) < Key(-1));
  EXPECT_TRUE(Key(INT64_MAX) < Key(""));
}

TEST(TableArena, TablesOutliveTheArenaTheyWereMadeIn) {
  core::TableArena* arena = core::TableArena::create();
  Value row;
  {
    Value top(arena->make());
    for (int i = 1; i <= 300; ++i) {
      Value r(arena->make(2));
      r.set("id", i);
      r.set("name", "row " + std::to_string(i));
      top.set(i, r);
    }
    row = top[7];
    arena->done();
  }
  // The row read last keeps the arena alive; it grows past its room too.
  for (int i = 0; i < 20; ++i) row.set("extra" + std::to_string(i), i);
  EXPECT_EQ(row["name"].asString(), "row 7");
  EXPECT_EQ(row["extra19"].asInt(), 19);
}

// An arena goes exactly when the last of its tables and texts goes: whatever
// was dropped while it was filled, whatever outlives the maker's hold, and
// whichever thread drops the last one.
TEST(TableArena, GoesWithTheLastOfItsTablesAndTexts) {
  std::mt19937 rng(11);
  for (int round = 0; round < 300; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    const size_t before = core::TableArena::alive();
    core::TableArena* arena = core::TableArena::create();
    std::vector<Value> held;
    Value top(arena->make());
    const int n = static_cast<int>(rng() % 40);
    for (int i = 0; i < n; ++i) {
      Value v;
      switch (rng() % 4) {
        case 0: v = arena->text(std::string(15 + rng() % 40, 'x')); break;
        case 1: v = arena->text("short"); break;
        default: v = Value(arena->make(rng() % 20)); v.set("id", i);
      }
      if (rng() % 3 == 0) top.set(i + 1, v);
      if (rng() % 4 != 0) held.push_back(std::move(v));  // else dropped while the arena is filled
    }
    if (rng() % 2) held.push_back(top);
    top = Value();
    EXPECT_EQ(core::TableArena::alive(), before + 1);
    arena->done();
    std::shuffle(held.begin(), held.end(), rng);
    if (!held.empty() && rng() % 3 == 0) {
      // Some go on another thread, possibly the last one.
      std::vector<Value> theirs(std::make_move_iterator(held.begin() + held.size() / 2),
                                std::make_move_iterator(held.end()));
      held.resize(held.size() / 2);
      std::thread([&] { theirs.clear(); }).join();
    }
    while (!held.empty()) {
      const bool arenaHeld = std::any_of(held.begin(), held.end(), [](const Value& v) {
        return v.isTable() || (v.isString() && v.asView().size() > 14);
      });
      EXPECT_EQ(core::TableArena::alive(), before + (arenaHeld ? 1 : 0));
      held.pop_back();
    }
    EXPECT_EQ(core::TableArena::alive(), before);
  }
}

namespace {

// A list held apart from a plain table's items (packed, or kept in a table
// arena) and a plain one of the same items.
struct ListPair {
  const char* what;
  std::vector<Value> items;
  core::Ref<Table> packed;
};

std::vector<ListPair> packedLists() {
  const std::string longText(40, 'L');
  std::vector<ListPair> lists;
  auto ints = [&](const char* what, std::vector<int64_t> v) {
    std::vector<Value> items;
    for (int64_t i : v) items.emplace_back(i);
    lists.push_back({what, items, Table::makeInts(v.data(), v.size())});
  };
  auto texts = [&](const char* what, std::vector<std::string> v) {
    std::vector<Value> items;
    std::vector<std::string_view> views;
    for (const auto& s : v) {
      items.emplace_back(s);
      views.emplace_back(s);
    }
    lists.push_back({what, items, Table::makeTexts(views.data(), views.size())});
  };
  // The arena goes with the last of its lists' items being released.
  auto inArena = [&](const char* what, std::vector<Value> v, size_t fields = 0) {
    core::TableArena* arena = core::TableArena::create();
    std::vector<Value> items = v;
    auto t = arena->makeList(fields, items);
    arena->done();
    lists.push_back({what, std::move(v), std::move(t)});
  };
  ints("one-byte integers", {0, 1, -128, 127, 5});
  ints("two-byte integers", {-129, 128, -32768, 32767});
  ints("four-byte integers", {40000, INT32_MIN, INT32_MAX, -1});
  ints("eight-byte integers", {INT64_MIN, INT64_MAX, int64_t(1) << 40, 0});
  texts("texts of every length", {"", "a", "玩家7", std::string(14, 's'), longText, ""});
  texts("empty texts", {"", "", ""});
  inArena("numbers kept in an arena", {Value(4100101), Value(-1), Value(2.5), Value(int64_t(1) << 40)});
  inArena("numbers kept beside room for keyed fields", {Value(7), Value(-0.5), Value(int64_t(1) << 40)}, 3);
  inArena("texts and tables kept in an arena", {Value(longText), Value("s"), Value::array({Value(1), Value(2)})});
  return lists;
}

}  // namespace

// Every way of reading a list's items gives the same whether the list holds
// them packed or as Values, whatever width its integers need.
TEST(Table, PackedListsReadAsPlainOnes) {
  for (auto& c : packedLists()) {
    SCOPED_TRACE(c.what);
    const Table& t = *c.packed;
    auto plain = Table::make(c.items);
    ASSERT_EQ(t.size(), c.items.size());
    EXPECT_EQ(t.countFields(), c.items.size());
    EXPECT_FALSE(t.empty());
    for (size_t i = 0; i < c.items.size(); ++i) {
      const Key k(static_cast<int64_t>(i + 1));
      EXPECT_EQ(t.item(i), c.items[i]) << i;
      EXPECT_EQ(t.get(k), c.items[i]) << i;
      EXPECT_EQ(t.rawget(k), c.items[i]) << i;
      EXPECT_EQ(Value(c.packed)[k].asView(), c.items[i].asView()) << i;
    }
    EXPECT_TRUE(t.get(0).isNil());
    EXPECT_TRUE(t.get(static_cast<int64_t>(c.items.size() + 1)).isNil());
    std::vector<std::string> seen, expected;
    t.forEach([&](const Key& k, const Value& v) { seen.push_back(k.toString() + "=" + v.describe()); });
    plain->forEach([&](const Key& k, const Value& v) { expected.push_back(k.toString() + "=" + v.describe()); });
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(Value(c.packed).describe(), Value(plain).describe());
    EXPECT_EQ(t.sortedKeys().size(), c.items.size());
    // Readers of the items in place get them as Values, and the list still
    // reads the same afterwards.
    EXPECT_EQ(t.items(), c.items);
    ASSERT_NE(t.find(Key(int64_t(1))), nullptr);
    EXPECT_EQ(*t.find(Key(int64_t(1))), c.items[0]);
    EXPECT_EQ(t.get(Key(int64_t(1))), c.items[0]);
  }
}

// A change to a packed list makes it a plain one holding the same items
// plus the change; a keyed field leaves the items as they are.
TEST(Table, PackedListsTakeEveryChange) {
  struct Change {
    const char* what;
    std::function<void(Table&)> apply;
  } changes[] = {
      {"item replaced", [](Table& t) { t.set(2, "x"); }},
      {"item pushed", [](Table& t) { t.push(Value(9)); }},
      {"last item removed", [](Table& t) { t.set(static_cast<int64_t>(t.size()), Value()); }},
      {"keyed field added", [](Table& t) { t.set("name", 1); }},
      {"key after a gap, then the gap", [](Table& t) {
         t.set(static_cast<int64_t>(t.size() + 2), 7);
         t.set(static_cast<int64_t>(t.size() + 1), 6);
       }},
      {"new item inserted", [](Table& t) { t.insertNew(Key(static_cast<int64_t>(t.size() + 1)), Value("n")); }},
      {"item appended", [](Table& t) { t.appendItem(Value(3)); }},
  };
  const size_t kinds = packedLists().size();
  for (size_t kind = 0; kind < kinds; ++kind) {
    for (const auto& ch : changes) {
      // Some readers have made the Values already, some not.
      for (int readFirst = 0; readFirst < 2; ++readFirst) {
        auto lists = packedLists();
        const ListPair& c = lists[kind];
        SCOPED_TRACE(std::string(c.what) + ", " + ch.what + (readFirst ? ", read first" : ""));
        Table& packed = *c.packed;
        if (readFirst) (void)packed.items();
        auto expected = Table::make(c.items);
        ch.apply(packed);
        ch.apply(*expected);
        EXPECT_EQ(Value(&packed).describe(), Value(expected.get()).describe());
        EXPECT_EQ(packed.size(), expected->size());
        EXPECT_EQ(packed.items(), expected->items());
      }
    }
  }
}

// A list kept in an arena releases each of its items once, whether it goes
// unchanged, after a change has moved its items to a block of its own, or
// after its arena's maker let go of the arena; its items are read in place.
TEST(TableArena, ListsKeptInItReleaseTheirItemsOnce) {
  const std::function<void(Table&)> changes[] = {
      [](Table&) {},
      [](Table& t) { t.push(Value(7)); },
      [](Table& t) { t.set(1, Value()); },
      [](Table& t) { t.set("name", "x"); },
      [](Table& t) { t.reserveItems(64); },
  };
  for (size_t c = 0; c < std::size(changes); ++c) {
    SCOPED_TRACE("change " + std::to_string(c));
    const size_t before = core::TableArena::alive();
    // The items: a table and a text of a second arena, which goes only when
    // both have been released, and a text of its own.
    core::TableArena* inner = core::TableArena::create();
    Value row(inner->make(1));
    row.set("id", 1);
    Value text = inner->text(std::string(30, 't'));
    inner->done();
    core::TableArena* outer = core::TableArena::create();
    std::vector<Value> items{row, text, Value(std::string(20, 'o')), Value(5)};
    Value list(outer->makeList(0, items));
    outer->done();
    EXPECT_TRUE(items.empty());
    EXPECT_FALSE(list.tablePtr()->packedItems()) << "read as Values in place";
    EXPECT_EQ(list.tablePtr()->items().data(), list.tablePtr()->items().data());
    EXPECT_EQ(list.tablePtr()->rawfind(Key(int64_t(1))), &list.tablePtr()->items()[0]);
    Value copy = list;  // a second reference, the same table
    changes[c](*list.tablePtr());
    EXPECT_EQ(copy.tablePtr(), list.tablePtr());
    row = Value();
    text = Value();
    EXPECT_EQ(core::TableArena::alive(), before + 2);
    if (c == 2) EXPECT_EQ(copy[2].asView(), std::string(30, 't'));
    else EXPECT_EQ(copy[1]["id"].asInt(), 1);
    EXPECT_EQ(copy[3].asView(), std::string(20, 'o'));
    list = Value();
    EXPECT_EQ(core::TableArena::alive(), before + 2);
    copy = Value();
    EXPECT_EQ(core::TableArena::alive(), before);
  }
}

// Readers on several threads asking for the items in place at once all get
// the same Values.
TEST(Table, PackedItemsAreMadeOnceForReadersOnManyThreads) {
  std::vector<int64_t> numbers(5000);
  for (size_t i = 0; i < numbers.size(); ++i) numbers[i] = static_cast<int64_t>(i * 37) - 90000;
  for (int round = 0; round < 20; ++round) {
    auto t = Table::makeInts(numbers.data(), numbers.size());
    std::vector<const Value*> seen(4);
    std::vector<std::thread> readers;
    for (size_t r = 0; r < seen.size(); ++r)
      readers.emplace_back([&, r] { seen[r] = t->items().data(); });
    for (auto& th : readers) th.join();
    for (const Value* p : seen) EXPECT_EQ(p, t->items().data());
    EXPECT_EQ(t->items()[4999].asInt(), 4999 * 37 - 90000);
  }
}
