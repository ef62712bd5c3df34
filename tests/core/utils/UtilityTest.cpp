/*
 * Checks a broad set of helpers for table values and plain text: list removal, copying and
 * printing, splitting, placeholders, UTF-8 lengths, flags, rounding, dates and plane geometry. The
 * expected results pin down details a caller can easily mistake, such as positions counted from 0,
 * scans that end at a gap and pieces that are dropped when empty. The date tests take their time
 * and zone from the clock fixture, and the UUID test reseeds the shared random generator to repeat
 * a draw.
 */
#include "core/utils/Utility.h"

#include <gtest/gtest.h>

#include <regex>

#include "ClockFixture.h"
#include "platform/base/Clock.h"

namespace {

using core::Value;
namespace tb = core::table;
namespace tx = core::text;
namespace ut = core::utility;
using Strings = std::vector<std::string>;

Value arr(std::initializer_list<Value> v) { return Value::array(v); }
// Reads positions from 1 up to the first nil, so elements behind a gap or under text keys do not
// show. Tests about gaps therefore look at single positions.
std::vector<int64_t> ints(const Value& a) {
  std::vector<int64_t> out;
  for (int64_t i = 1; !a.get(i).isNil(); ++i) out.push_back(a.get(i).asInt());
  return out;
}
auto eq(int64_t n) {
  return [n](const Value& v) { return v == Value(n); };
}

TEST(TableOpsTest, RemovalByPredicate) {
  Value a = arr({1, 2, 3, 2, 4});
  tb::remove_if(a, eq(2));
  EXPECT_EQ(ints(a), (std::vector<int64_t>{1, 3, 2, 4}));  // only the first match
  tb::remove_if(a, eq(9));
  EXPECT_EQ(ints(a), (std::vector<int64_t>{1, 3, 2, 4}));

  Value b = arr({2, 2, 1, 2, 3});
  tb::remove_all_if(b, eq(2));
  EXPECT_EQ(ints(b), (std::vector<int64_t>{1, 3}));

  // remove_all_if stops at the first gap: elements after it stay untouched.
  Value gap = arr({2, 1});
  // The list is now 2, 1, nil, 2, 2. Removing the first 2 moves 1 into its place, and the scan
  // ends at the gap before it meets the other two.
  gap.set(4, 2);
  gap.set(5, 2);
  tb::remove_all_if(gap, eq(2));
  EXPECT_EQ(gap.get(1), Value(1));
  EXPECT_TRUE(gap.get(2).isNil());
  EXPECT_EQ(gap.get(4), Value(2));
  EXPECT_EQ(gap.get(5), Value(2));
}

TEST(TableOpsTest, SearchAndPositions) {
  Value t = arr({10, 20, 30});
  EXPECT_EQ(tb::find_if(t, [](const Value& v) { return v.asInt() > 15; }), Value(20));
  EXPECT_TRUE(tb::find_if(t, eq(99)).isNil());
  EXPECT_EQ(ints(tb::find_all_if(t, [](const Value& v) { return v.asInt() > 15; })), (std::vector<int64_t>{20, 30}));
  // These positions count from 0 while list keys count from 1: 30 sits under key 3 and has
  // position 2.
  EXPECT_EQ(tb::get_n_by_val(t, Value(30)), 2);
  EXPECT_FALSE(tb::get_n_by_val(t, Value(31)).has_value());
  EXPECT_EQ(tb::get_val_by_n(t, 0), Value(10));
  EXPECT_EQ(tb::get_key_by_n(t, 2), Value(3));
  EXPECT_TRUE(tb::get_val_by_n(t, 3).isNil());
  EXPECT_TRUE(tb::get_key_by_n(t, -1).isNil());
  Value mixed = arr({1, 2});
  mixed.set("a", 3);
  EXPECT_EQ(tb::len(mixed), 3);
  EXPECT_EQ(tb::len(Value::table()), 0);
}

TEST(TableOpsTest, InsertUniqueAndSwapRemoval) {
  Value a = arr({1, 2});
  EXPECT_FALSE(tb::insert_unique(a, Value(2)));
  EXPECT_EQ(ints(a), (std::vector<int64_t>{1, 2}));
  EXPECT_TRUE(tb::insert_unique(a, Value(3)));
  EXPECT_EQ(ints(a), (std::vector<int64_t>{1, 2, 3}));

  Value b = arr({"x", "y", "z"});
  // Removal from a list fills the hole with the last element, so the order is not kept: x, y, z
  // becomes z, y.
  EXPECT_TRUE(tb::remove_val(b, Value("x")));
  EXPECT_EQ(b.get(1), Value("z"));  // the last element moved into the hole
  EXPECT_EQ(b.get(2), Value("y"));
  EXPECT_TRUE(b.get(3).isNil());
  EXPECT_TRUE(tb::remove_val(b, Value("y")));  // the last one just goes
  EXPECT_EQ(b.size(), 1u);

  Value keyed = Value::table({{"k", 5}, {"j", 6}});
  // An entry under a text key is simply erased; nothing moves into its place.
  EXPECT_TRUE(tb::remove_val(keyed, Value(5)));
  EXPECT_TRUE(keyed.get("k").isNil());
  EXPECT_EQ(keyed.get("j"), Value(6));
  EXPECT_FALSE(tb::remove_val(keyed, Value(5)));
}

TEST(TableOpsTest, MergeAppendsValuesOnly) {
  Value a = arr({1});
  // The source's keys are dropped and its values take the next free positions: 2 lands at position
  // 2, then 3 and 4 follow.
  tb::merge(a, Value::table({{"x", 2}}));
  tb::merge(a, arr({3, 4}));
  EXPECT_EQ(ints(a), (std::vector<int64_t>{1, 2, 3, 4}));
  EXPECT_TRUE(a.get("x").isNil());
}

TEST(TableOpsTest, CopiesDifferInSharing) {
  Value shared = Value::table({{"n", 1}});
  Value src = Value::table({{"a", shared}, {"b", shared}, {"s", "text"}});
  src.set("self", src);  // a cycle

  // clone keeps the shape of the original: a table reached by two paths is copied once, and a
  // cycle closes on the copy.
  Value c = tb::clone(src);
  EXPECT_NE(c.asTable(), src.asTable());
  EXPECT_NE(c["a"].asTable(), shared.asTable());
  EXPECT_EQ(c["a"].asTable(), c["b"].asTable());  // one new shared sub-table
  EXPECT_EQ(c["self"].asTable(), c.asTable());    // the cycle points at the copy
  EXPECT_EQ(c["a"]["n"], Value(1));
  // Shared ownership cannot free a cycle: break both.
  src.set("self", Value());
  c.set("self", Value());

  // deepCopy makes a new copy at each place a table occurs and does not keep sharing, so it is
  // given a table without the cycle.
  Value acyclic = Value::table({{"a", shared}, {"b", shared}});
  Value d = tb::deepCopy(acyclic);
  EXPECT_NE(d["a"].asTable(), d["b"].asTable());  // two separate copies
  EXPECT_NE(d["a"].asTable(), shared.asTable());
  // For anything but a table the two differ: deepCopy gives nil, clone gives the value itself.
  EXPECT_TRUE(tb::deepCopy(Value(5)).isNil());
  EXPECT_EQ(tb::clone(Value("t")), Value("t"));

  Value list = arr({shared, 2});
  // The list is shared, 2, nil, 9. clone_list stops at the gap, so two elements are copied and the
  // 9 is left out.
  list.set(4, 9);
  Value l = tb::clone_list(list);
  EXPECT_EQ(l.size(), 2u);
  EXPECT_EQ(l[1].asTable(), shared.asTable());  // elements are shared
}

TEST(TableOpsTest, CloneKeepsDefaultsAndLock) {
  auto defaults = core::Table::make();
  defaults->set("colour", 3);
  auto row = core::Table::make();
  row->set("name", "sword");
  row->setFallback(defaults);
  row->lockNewKeys();
  // The row itself has no colour; the copy finds 3 through the defaults. The lock comes along too,
  // so adding a key throws.
  Value c = tb::clone(Value(row));
  EXPECT_EQ(c["colour"], Value(3));
  EXPECT_THROW(c.set("other", 1), std::exception);
}

TEST(TableOpsTest, TextForms) {
  Value t = arr({1, "a\"b"});
  t.set("key", "it's \"q\"");
  t.set("bad key", true);
  t.set(10, Value::array({2}));
  const std::string s = tb::tostring(t);
  // List elements come first and without keys. The keyed entries after them have no promised
  // order, so they are searched for one by one. A text with only double quotes is wrapped in
  // single quotes.
  EXPECT_EQ(s.rfind("{1,'a\"b',", 0), 0u) << s;
  // With both kinds of quote in the text, the wrapping is double and the inner double quotes are
  // escaped.
  EXPECT_NE(s.find("key=\"it's \\\"q\\\"\""), std::string::npos) << s;
  EXPECT_NE(s.find("[\"bad key\"]=true"), std::string::npos) << s;
  EXPECT_NE(s.find("[10]={2}"), std::string::npos) << s;
  EXPECT_EQ(tb::val_to_str(Value("line\nnext")), "\"line\\nnext\"");
  // A key that reads as an identifier is written bare; 1x starts with a digit, so it needs
  // brackets and quotes.
  EXPECT_EQ(tb::key_to_str(Value("_ok1")), "_ok1");
  EXPECT_EQ(tb::key_to_str(Value("1x")), "[\"1x\"]");
  EXPECT_EQ(tb::key_to_str(Value(3)), "[3]");
  EXPECT_EQ(tb::tostring(Value::table()), "{}");

  Value nested = Value::table({{"inner", Value::table({{"v", 2}})}});
  // The key inner is missing from the output: a nested table prints as its braces and contents
  // alone.
  EXPECT_EQ(tb::print(nested), "{\n  v = \"2\"\n}\n");
  EXPECT_EQ(tb::print(arr({7})), "1 =\"7\"\n");
  EXPECT_EQ(tb::print(Value(5)), "5\n");
  // A table met again is written as a value, not expanded.
  Value sub = Value::table({{"x", 1}});
  Value twice = arr({sub, sub});
  const std::string p = tb::print(twice);
  EXPECT_EQ(p.find("{\n  x = \"1\"\n}\n"), 0u) << p;
  EXPECT_NE(p.find("2 =\"table: "), std::string::npos) << p;
}

TEST(TextSplitTest, Splitters) {
  struct Case {
    const char* text;
    const char* sep;
    Strings split, split2;
  } cases[] = {
      {"a,,b,", ",", {"a", "b"}, {"a", "", "b", ""}},
      {"", ",", {}, {""}},
      {"<br/>", "<br/>", {}, {"", ""}},
      {"aaa", "aa", {}, {"", "a"}},
      {"x{0}y", "{}", {"x", "0", "y"}, {"x{0}y"}},
      {",lead", ",", {"lead"}, {"", "lead"}},
  };
  // split takes the separator as a set of characters and drops empty pieces; split2 searches for
  // the whole separator and keeps them. With {} as separator, x{0}y gives x, 0, y from the first
  // but stays in one piece in the second.
  for (const auto& c : cases) {
    // The split column is not compared for the separators aa and <br/>, so those two rows describe
    // split2 only.
    if (std::string(c.sep) != "aa" && std::string(c.sep) != "<br/>") {
      EXPECT_EQ(tx::split(c.text, c.sep), c.split) << c.text;
    }
    EXPECT_EQ(tx::split2(c.text, c.sep), c.split2) << c.text;
  }
  EXPECT_EQ(tx::split("a^b{c}d", "^{%}^"), (Strings{"a", "b", "c", "d"}));
  EXPECT_EQ(tx::split("1.5%2", "%%"), (Strings{"1.5", "2"}));
  // A separator given as a number is used as its text, here the digit 0.
  EXPECT_EQ(tx::split("10203", int64_t{0}), (Strings{"1", "2", "3"}));
  EXPECT_EQ(ut::splitstring("a|b||c", "|"), (Strings{"a", "b", "c"}));

  auto it = core::split_pairs("|x||y|", "|");
  EXPECT_EQ(it.next(), "x");
  EXPECT_EQ(it.next(), "y");
  EXPECT_FALSE(it.next().has_value());
}

TEST(TextSplitTest, AutoCreatingTables) {
  core::AutoGenTable t;
  // Reading a missing key creates a table there, so a chain of keys can be written without
  // preparing the levels between.
  t["a"]["b"].set("c", 1);
  EXPECT_EQ(t.value()["a"]["b"]["c"], Value(1));
  t["a"].set("n", 2);
  EXPECT_EQ(t.value()["a"]["b"]["c"], Value(1));  // an existing level is reused
  EXPECT_EQ(t.value()["a"]["n"], Value(2));
  EXPECT_EQ(core::auto_gen_table_mt::index(t.value()["a"], "n"), Value(2));
}

TEST(FormatTest, PrintfStylePlaceholdersFillInOrder) {
  struct Case {
    const char* pattern;
    Strings texts;
    const char* filled;
  } cases[] = {
      {"%s级%d转", {"3", "1"}, "3级1转"},
      {"%s/%s", {"1"}, "1/%s"},                // a placeholder beyond the texts stays
      {"满%s", {"9", "spare"}, "满9"},          // spare texts are dropped
      {"%s and %s", {"%s", "x"}, "%s and x"},  // what was put in is never searched again
      {"100%", {"a"}, "100%"},                 // a lone % at the end
      {"%x %s", {"a"}, "%x a"},
  };
  for (const Case& c : cases) EXPECT_EQ(ut::fillPlaceholders(c.pattern, c.texts), c.filled) << c.pattern;
}

TEST(FormatTest, Placeholders) {
  EXPECT_EQ(ut::format("{1}-{2}", "a"), "a-{2}");
  // {10} is read as the number ten, not as {1} followed by a 0, which takes ten arguments to show.
  EXPECT_EQ(ut::format("{2}{1}{10}", 1.5, 3, "x", "", "", "", "", "", "", "ten"), "31.5ten");
  EXPECT_EQ(ut::format("{1} {0} {x} {}", 42.0), "42 {0} {x} {}");
  // Numbers are written with 14 significant digits, and a whole double such as 42.0 loses its
  // fraction.
  EXPECT_EQ(ut::format("{1}", 1.0 / 3), "0.33333333333333");
  EXPECT_EQ(ut::format_t("{name} is {1}", Value::table({{"1", "one"}})), "{name} is one");
  Value positional = Value::array({"pos"});
  EXPECT_EQ(ut::format_t("{1}", positional), "{1}");  // the text key "1", never position 1
  EXPECT_EQ(ut::format_t("{a}{b}", Value::table({{"a", 5}, {"b", "B"}})), "5B");
}

TEST(FormatTest, UrlEncodeAndUuid) {
  // Unlike core::Url::urlEncode, this one also encodes the underscore and the tilde, so the two
  // are not interchangeable.
  EXPECT_EQ(ut::urlEncode("a b_c"), "a+b%5Fc");
  EXPECT_EQ(ut::urlEncode("x.y-z~/"), "x.y-z%7E%2F");
  EXPECT_EQ(ut::urlEncode("中"), "%E4%B8%AD");
  // The form of a version 4 UUID: the third group starts with 4 and the fourth with 8, 9, a or b.
  const std::regex shape("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}");
  platform::random().seed(1);
  const std::string first = ut::gen_uuid();
  for (int i = 0; i < 50; ++i) EXPECT_TRUE(std::regex_match(ut::gen_uuid(), shape));
  EXPECT_TRUE(std::regex_match(first, shape)) << first;
  platform::random().seed(1);
  EXPECT_EQ(ut::gen_uuid(), first);  // drawn from the client's one generator
}

TEST(Utf8Test, CharactersAndWidths) {
  EXPECT_EQ(ut::StringToTable("a中é"), (Strings{"a", "中", "é"}));
  // 80 is a continuation byte without a start, and C0 and FF never begin a valid character. They
  // are skipped, and reading resumes at the next byte.
  EXPECT_EQ(ut::StringToTable("\x80x\xC0\xFFy"), (Strings{"x", "y"}));  // bytes that start nothing
  const std::string two = "中文";
  // The count is in bytes, and the result is the first character end beyond it. With characters of
  // 3 bytes, 2 gives 3 but 3 already gives 6. A count of -1, or one past the end, gives the whole
  // length.
  EXPECT_EQ(ut::GetUTFLenWithCount(two, 0), 3u);
  EXPECT_EQ(ut::GetUTFLenWithCount(two, 3), 6u);
  EXPECT_EQ(ut::GetUTFLenWithCount(two, 2), 3u);
  EXPECT_EQ(ut::GetUTFLenWithCount("ab中", -1), 5u);
  EXPECT_EQ(ut::GetUTFLenWithCount("abc", 10), 3u);
  const auto n = ut::GetStringWordNum("ab12中");
  // Digits and letters are also part of chars, while 中 counts in chars alone: 2 + 2 + 1 = 5.
  EXPECT_EQ(n.chars, 5);
  EXPECT_EQ(n.digits, 2);
  EXPECT_EQ(n.letters, 2);
  // Counting ends at a zero byte, even though the string itself goes on after it.
  EXPECT_EQ(ut::GetStringWordNum(std::string("a\0b", 3)).chars, 1);
  // The dots are added only when something was cut off; a text of exactly the permitted length
  // stays as it is.
  EXPECT_EQ(ut::GetMaxLenStrWithDot("勇者之剑", 2), "勇者......");
  EXPECT_EQ(ut::GetMaxLenStrWithDot("勇者", 2), "勇者");
  EXPECT_EQ(ut::GetMaxLenString("勇者之剑", 3), "勇者之");
  EXPECT_EQ(ut::GetMaxLenString("ab", 5), "ab");
}

TEST(NumberRoutinesTest, MathsAndFlags) {
  EXPECT_DOUBLE_EQ(core::math::get_decimal(2.25), 0.25);
  // The fraction is measured up from the next lower whole number: -1.25 - (-2) = 0.75.
  EXPECT_DOUBLE_EQ(core::math::get_decimal(-1.25), 0.75);
  EXPECT_TRUE(core::math::fequal(1.0, 1.0005));
  EXPECT_FALSE(core::math::fequal(1.0, 1.002, 0.001));
  // True means farther apart than the limit, and strictly so: the points are exactly 5 apart,
  // which exceeds 4.9 but not 5.
  EXPECT_TRUE(core::math::check_dist({0, 0}, {3, 4}, 4.9));
  EXPECT_FALSE(core::math::check_dist({0, 0}, {3, 4}, 5));
  EXPECT_TRUE(core::math::isnan(std::nan("")));
  EXPECT_EQ(core::math::xor_(12, 10), 6);
  EXPECT_EQ(core::math::xor_(0, 7), 7);
  // Positive full turns end at 360, while 0 stays 0 and -360 comes up to 0. Code that compares
  // angles has to expect both ends of the range.
  struct {
    double in, out;
  } clamps[] = {{720, 360}, {-30, 330}, {360, 360}, {0, 0}, {370, 10}, {-360, 0}, {3600000, 360}};
  for (auto c : clamps) EXPECT_DOUBLE_EQ(core::math::clamp_degree_in_360(c.in), c.out) << c.in;
  EXPECT_TRUE(std::isinf(core::math::clamp_degree_in_360(INFINITY)));  // returns instead of looping

  // The second argument is a bit mask, not a bit number: 5 is 4 + 1, so mask 4 is set and mask 2
  // is not.
  EXPECT_TRUE(core::flag::test(5, 4));
  EXPECT_FALSE(core::flag::test(5, 2));
  EXPECT_EQ(core::flag::set(5, 4), 5);
  EXPECT_EQ(core::flag::set(5, 2), 7);
  EXPECT_EQ(core::flag::clear(5, 2), 5);
  EXPECT_EQ(core::flag::clear(5, 4), 1);
}

TEST(NumberRoutinesTest, RoundingAndDurations) {
  // Without a numeric second argument the result matches n + 0.5 cut toward zero: 2.5 gives 3, and
  // -2.7 becomes -2.2 and then -2, not -3.
  struct {
    double n;
    Value dec;
    double out;
  } rounds[] = {{2.5, Value(), 3}, {2.49, Value(), 2}, {-2.7, Value(), -2}, {2.5, "x", 3},
                {1.2345, 2, 1.23}, {1.235, 1, 1.2}, {-2.7, 1, -2.7}};
  for (const auto& r : rounds) EXPECT_DOUBLE_EQ(ut::getRounding(r.n, r.dec), r.out) << r.n;

  const auto t = ut::getTimedesc(3725.5);
  EXPECT_EQ(t.hours, 1);
  EXPECT_EQ(t.minutes, 2);
  EXPECT_DOUBLE_EQ(t.seconds, 5.5);
  EXPECT_EQ(ut::turnSecondToString(3700), "01:01:40");
  // With true the hours are left out, not folded into the minutes: 3700 seconds show 01:40 rather
  // than 61:40.
  EXPECT_EQ(ut::turnSecondToString(3700, true), "01:40");
  EXPECT_EQ(ut::turnSecondToString(59.9), "00:00:59");
  // Only the largest unit that fits is named and the rest is cut off, so two days and 5 seconds
  // read as two days.
  struct {
    double s;
    const char* out;
  } about[] = {{3600, "1小时"}, {59.9, "59秒"}, {86400 * 2 + 5, "2天"}, {61, "1分"}, {0, "0秒"}};
  for (auto a : about) EXPECT_EQ(ut::formatAboutTime(a.s), a.out) << a.s;
}

class DateRoutinesTest : public testing_clock::ClockTest {};

TEST_F(DateRoutinesTest, DatesAndCooldowns) {
  EXPECT_EQ(ut::formatStrTime(1773540000 + 5), "2026-3-15  10:0:5");
  setZoneHours(0);
  // The same moment read in the device zone, now eight hours earlier. Month, day and times are not
  // padded with zeros.
  EXPECT_EQ(ut::formatStrTime(1773540000 + 5), "2026-3-15  2:0:5");
  // Configured date-times are read in UTC+8 whatever the device zone.
  const Value cfg = Value::array({Value::array({2026, 3, 15}), Value::array({11, 0, 0})});
  // The given moment is 10:00 on that day in UTC+8, so 11:00 lies 3600 seconds ahead. Once the
  // configured time has passed, the result turns negative.
  EXPECT_DOUBLE_EQ(ut::formatTimeFromConfig(cfg, 1773540000), 3600);
  EXPECT_DOUBLE_EQ(ut::formatTimeFromConfig(cfg, 1773540000 + 7200), -3600);

  const double now = testing_clock::kSunday10h;
  // With 120 seconds left the result is 1, and one second more raises it to 2. An end that is
  // reached or past gives 0, never a negative number.
  EXPECT_EQ(core::math::getClearCdHost(now + 121), 2);
  EXPECT_EQ(core::math::getClearCdHost(now + 120), 1);
  EXPECT_EQ(core::math::getClearCdHost(now - 5), 0);
  EXPECT_EQ(core::math::getClearCdHost(now), 0);
}

TEST(GeometryTest, AnglesAndNormals) {
  // Angles start at straight up and grow clockwise: a target to the right is 90, one below 180.
  struct {
    ut::Point to;
    double angle;
  } cases[] = {{{0, 5}, 0}, {{5, 0}, 90}, {{0, -5}, 180}, {{-5, 0}, 270}, {{-5, 5}, 315}, {{5, 5}, 45}, {{5, -5}, 135}};
  for (auto c : cases) {
    auto a = ut::get_angle_from_2point({0, 0}, c.to);
    ASSERT_TRUE(a.has_value());
    EXPECT_NEAR(*a, c.angle, 1e-9) << c.to.x << "," << c.to.y;
  }
  // Two equal points have no direction, so there is no angle to return.
  EXPECT_FALSE(ut::get_angle_from_2point({1, 1}, {1, 1}).has_value());

  // Each direction covers a quarter turn centred on its axis, and a border belongs to the lower
  // side: 45 is still up, 46 is right. Angles outside the circle wrap first, so -90 counts as 270
  // (left) and 405 as 45 (up).
  struct {
    double deg;
    double x, y;
  } normals[] = {{45, 0, 1}, {46, 1, 0}, {135, 1, 0}, {136, 0, -1}, {225, 0, -1}, {300, -1, 0}, {316, 0, 1},
                 {-90, -1, 0}, {405, 0, 1}};
  for (auto n : normals) {
    auto p = ut::get_normal(n.deg);
    EXPECT_EQ(p.x, n.x) << n.deg;
    EXPECT_EQ(p.y, n.y) << n.deg;
  }
}

TEST(GeometryTest, SegmentAgainstRectangle) {
  const ut::Rect r{0, 0, 10, 10};
  // The last two rows differ only in how far out the slanted line runs. The first follows y = x +
  // 9 and meets the left edge at height 9, inside the rectangle; the second follows y = x + 19 and
  // is at 19 there, above the top at 10.
  struct {
    ut::Point a, b;
    bool hit;
  } cases[] = {
      {{5, 5}, {50, 50}, true},     // one end inside
      {{-5, 5}, {15, 5}, true},     // straight through
      {{-5, -4}, {4, 15}, true},    // across a corner region
      {{-5, 20}, {20, 20}, false},  // above
      {{20, 0}, {30, 10}, false},   // boxes apart
      {{-5, 4}, {6, 15}, true},     // clips the top-left corner
      {{-10, 9}, {1, 20}, false},   // passes the corner outside
  };
  for (const auto& c : cases)
    EXPECT_EQ(ut::is_segment_rect_intersect(c.a, c.b, r), c.hit) << c.a.x << "," << c.a.y << " " << c.b.x << "," << c.b.y;
  // The line test alone ignores the end points.
  EXPECT_TRUE(ut::_is_segment_rect_intersect({-5, 5}, {-1, 5}, r) == false);
  EXPECT_TRUE(ut::_is_segment_rect_intersect({-5, 5}, {15, 5}, r));
}

}  // namespace
