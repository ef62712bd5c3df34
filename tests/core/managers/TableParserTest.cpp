#include "core/managers/TableParser.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cstdint>
#include <random>

#include <string>
#include <vector>

using core::Key;
using core::Value;
using core::tables::KeyScheme;
using core::tables::parseTable;
using core::tables::TableSyntaxError;

namespace {
Value parse(const std::string& text) { return parseTable(text, "config/T").value; }
// A value as text, a table by its items and fields in order, each with its kind.
std::string describe(const Value& v) {
  if (!v.isTable()) return (v.isInt() ? "i:" : v.isReal() ? "r:" : v.isString() ? "s:" : "o:") + v.toText();
  std::string out = "{";
  for (const Value& item : v.asTable()->items()) out += describe(item) + ",";
  for (auto f : v.asTable()->fields()) out += f.first.toString() + "=" + describe(f.second) + ",";
  return out + "}";
}
}  // namespace

TEST(TableParser, ReadsRowsWithExactNumberKinds) {
  Value t = parse(R"({
    [1101061] = { itemtype = 1101061, name = "屠龙刀", precent = 17.5, whole = 11, neg = -1,
                  big = 99999999999, tiny = 1e-3, flag = true, off = false, pad = "ab  ",
                  edge = { 999999999999999999, -999999999999999999, 9223372036854775807, -9223372036854775808, -0 } },
    [1101062] = { itemtype = 1101062 },
  })");
  Value row = t[1101061];
  ASSERT_TRUE(row.isTable());
  EXPECT_TRUE(row["itemtype"].isInt());
  EXPECT_EQ(row["name"].asString(), "屠龙刀");
  EXPECT_TRUE(row["precent"].isReal());
  EXPECT_DOUBLE_EQ(row["precent"].asNumber(), 17.5);
  EXPECT_TRUE(row["whole"].isInt());
  EXPECT_EQ(row["neg"].asInt(), -1);
  EXPECT_EQ(row["big"].asInt(), 99999999999LL);
  EXPECT_TRUE(row["tiny"].isReal());
  EXPECT_EQ(row["flag"], Value(true));
  EXPECT_EQ(row["off"], Value(false));
  EXPECT_EQ(row["pad"].asString(), "ab  ");
  // Integers of every length keep their exact value.
  const int64_t edges[] = {999999999999999999LL, -999999999999999999LL, INT64_MAX, INT64_MIN, 0};
  for (int64_t i = 0; i < 5; ++i) EXPECT_EQ(row["edge"][i + 1].asInt(), edges[i]) << i;
  EXPECT_EQ(t[1101062]["itemtype"].asInt(), 1101062);
  EXPECT_TRUE(t[5].isNil());
}

TEST(TableParser, ReadsMixedListsNestedRecordsStringKeysAndComments) {
  Value t = parse(R"(-- a hand-made table
  {
    stateInfo = { {type = 1, id = 20, num = 3}; {type = 2, id = 21, num = 1} }, -- nested list of records
    ["with space"] = 'it\'s "quoted"\n',
    { 1, 2, 3, extra = "x" },
    nums = { 4; 5, { 6 }, -7, 8.5, [9] = 9, 10 },
    "second",
    [3.0] = "third",
    [0] = "zero",
  })");
  Value info = t["stateInfo"];
  ASSERT_EQ(info.size(), 2u);
  EXPECT_EQ(info[2]["id"].asInt(), 21);
  EXPECT_EQ(t["with space"].asString(), "it's \"quoted\"\n");
  Value mixed = t[1];
  EXPECT_EQ(mixed.size(), 3u);
  EXPECT_EQ(mixed[3].asInt(), 3);
  EXPECT_EQ(mixed["extra"].asString(), "x");
  // A list that opens with numbers takes whatever items follow them.
  Value nums = t["nums"];
  EXPECT_EQ(nums.size(), 6u);
  EXPECT_EQ(nums[2].asInt(), 5);
  EXPECT_EQ(nums[3][1].asInt(), 6);
  EXPECT_EQ(nums[4].asInt(), -7);
  EXPECT_TRUE(nums[5].isReal());
  EXPECT_EQ(nums[6].asInt(), 10);
  EXPECT_EQ(nums[9].asInt(), 9);
  EXPECT_EQ(t[2].asString(), "second");
  EXPECT_EQ(t[3].asString(), "third");  // an integral real key is the integer key
  EXPECT_EQ(t.size(), 3u);
  EXPECT_EQ(t[0].asString(), "zero");  // 0 is an ordinary key
}

TEST(TableParser, ReadsHeadDirectives) {
  auto parsed = parseTable("-- workbook: CfgItem\n-- keys: id itemtype\n{ }", "config/T");
  EXPECT_EQ(parsed.head.workbook, "CfgItem");
  EXPECT_EQ(parsed.head.scheme, KeyScheme::ById);
  EXPECT_EQ(parsed.head.keyField, "itemtype");
  EXPECT_TRUE(parsed.value.isTable());
  EXPECT_TRUE(parsed.value.asTable()->empty());
  EXPECT_EQ(parseTable("{}", "config/T").head.scheme, KeyScheme::Unstated);
}

TEST(TableParser, RepeatedKeysTakeTheirDerivedSlots) {
  Value t = parseTable(R"(-- keys: repeated type
  {
    [1] = { type = 1, v = "a" }, [1] = { type = 1, v = "b" }, [1] = { type = 1, v = "c" },
    [2] = { type = 2, v = "d" }, [2] = { type = 2, v = "e" },
  })", "config/T").value;
  EXPECT_EQ(t[1]["v"].asString(), "a");
  EXPECT_EQ(t[1000001]["v"].asString(), "b");
  EXPECT_EQ(t[1000002]["v"].asString(), "c");
  EXPECT_EQ(t[2]["v"].asString(), "d");
  EXPECT_EQ(t[2000002]["v"].asString(), "e");

  int64_t k = 0, j = 0;
  ASSERT_TRUE(core::tables::splitRepeatedKey(2000003, k, j));
  EXPECT_EQ(k, 2);
  EXPECT_EQ(j, 2);
  EXPECT_EQ(core::tables::repeatedKey(1, 1), 1000001);
}

// Rows whose keys rise, fall back, fill the items or meet derived keys keep
// every row under its own key, in the order the rows were written.
TEST(TableParser, KeysInAnyOrderKeepTheirRows) {
  Value t = parse("{ [2] = \"b\", \"a\", [3] = \"c\", [10] = \"j\", [7] = \"g\", [11] = \"k\", [-1] = \"m\", [12] = \"l\" }");
  EXPECT_EQ(t.size(), 3u);
  const std::vector<std::pair<int64_t, const char*>> want = {{1, "a"}, {2, "b"}, {3, "c"}, {10, "j"},
                                                             {7, "g"}, {11, "k"}, {-1, "m"}, {12, "l"}};
  for (const auto& [k, v] : want) EXPECT_EQ(t[k].asString(), v) << k;
  std::vector<int64_t> keyed;
  for (auto f : t.asTable()->fields()) keyed.push_back(f.first.asInt());
  EXPECT_EQ(keyed, (std::vector<int64_t>{10, 7, 11, -1, 12}));

  // A derived key taken before the same key is written as a row's own.
  Value r = parseTable(R"(-- keys: repeated
  { [1] = { v = "a" }, [1] = { v = "b" }, [1000001] = { v = "c" }, [1000002] = { v = "d" } })",
                       "config/T").value;
  EXPECT_EQ(r[1]["v"].asString(), "a");
  EXPECT_EQ(r[1000001]["v"].asString(), "b");
  EXPECT_EQ(r[core::tables::repeatedKey(1000001, 1)]["v"].asString(), "c");
  EXPECT_EQ(r[1000002]["v"].asString(), "d");
  EXPECT_EQ(r.size(), 1u);
  EXPECT_EQ(r.asTable()->fields().size(), 3u);
}

// Integers of every length up to the 64-bit range, signed or not, followed
// by any separator or by a fraction or exponent, and wherever they stand in
// the file (at its very end the bytes after them are few).
TEST(TableParser, IntegersReadExactlyWhateverTheirLengthAndPlace) {
  std::mt19937_64 rng(17);
  std::vector<std::string> texts = {"0", "-0", "7", "12345678", "-12345678", "123456789", "1234567812345678",
                                    "12345678123456789", "999999999999999999", "9223372036854775807",
                                    "-9223372036854775808", "00000001", "000000010", "1100061"};
  for (int len = 1; len <= 19; ++len)
    for (int i = 0; i < 6; ++i) {
      std::string t = rng() % 2 ? "-" : "";
      t += static_cast<char>('1' + rng() % 9);
      for (int d = 1; d < len; ++d) t += static_cast<char>('0' + rng() % 10);
      if (len == 19) t[t[0] == '-' ? 1 : 0] = '1';  // within the range
      texts.push_back(t);
    }
  const char* separators[] = {",", " ,", "\n,", ";", "\t;"};
  for (size_t s = 0; s < 5; ++s) {
    std::string file = "{";
    for (size_t i = 0; i < texts.size(); ++i) file += texts[i] + separators[(i + s) % 5];
    file += texts[s] + "}";  // the last one only a byte before the end
    Value items = parse(file);
    ASSERT_EQ(items.size(), texts.size() + 1);
    for (size_t i = 0; i <= texts.size(); ++i) {
      const std::string& t = i < texts.size() ? texts[i] : texts[s];
      int64_t want = 0;
      std::from_chars(t.data(), t.data() + t.size(), want);
      const Value got = items[static_cast<int64_t>(i + 1)];
      ASSERT_TRUE(got.isInt()) << t;
      EXPECT_EQ(got.asInt(), want) << t;
    }
  }
  // Digits that go on into a fraction or an exponent make a real, a lone digit as well.
  for (const char* t : {"12345678.25", "123456789.5", "1234567e2", "87654321E-2", "-12345678.0", "7e2", "-3E-1", "5.25"}) {
    Value v = parse(std::string("{ a = ") + t + ", b = 1 }")["a"];
    ASSERT_TRUE(v.isReal()) << t;
    EXPECT_EQ(v.asNumber(), std::stod(t)) << t;
  }
  for (const char* t : {"{ a = 12345678x }", "{ a = 1234567.8.9 }", "{ a = 123456789012345678901 }", "{ a = 5x }",
                        "{ 1, 2_ }", "{ a = 0.5.5 }"})
    EXPECT_THROW(parse(t), TableSyntaxError) << t;
}

TEST(TableParser, RejectsMalformedTextWithLineAndColumn) {
  struct Case {
    const char* text;
    int line;
    int column;
    const char* reason;
  };
  const std::vector<Case> cases = {
      {"{ a = 1,\n  b = }", 2, 7, "unexpected character '}'"},
      {"{ a = 1 b = 2 }", 1, 9, "expected ',' or '}' after a field"},
      {"{ [1] = 1, [1] = 2 }", 1, 12, "duplicate key 1"},
      {"{ \"x\", [1] = 2 }", 1, 8, "duplicate key 1"},
      {"{ a = 1, a = 2 }", 1, 10, "duplicate key a"},
      {"{ a = \"open\n\" }", 1, 12, "unfinished string"},
      {"{ a = nil }", 1, 7, "expected a value, found 'nil'"},
      {"{ a = 1.2.3 }", 1, 7, "malformed number"},
      {"{ a = 99999999999999999999 }", 1, 7, "integer out of the 64-bit range"},
      {"{ a = 1 }\nreturn", 2, 1, "unexpected text after the table"},
      {"return { a = 1 }", 1, 1, "expected '{' to open the table"},
      {"{ a = 1", 1, 8, "unexpected end of file, expected '}'"},
      {"{ [true] = 1 }", 1, 3, "a key must be an integer or a string"},
      {"{ [{}] = 1 }", 1, 3, "a key must be an integer or a string"},
      {"{ a = os.exit(1) }", 1, 7, "expected a value, found 'os'"},
      {"{ 名 = 1 }", 1, 3, "unexpected character '\xE5'"},
      {"{ a = \"\\q\" }", 1, 9, "bad escape in string"},
      {"{ a = \"\xFF\" }", 1, 8, "the file is not valid UTF-8"},
      {"-- \xC3 note\n{ }", 1, 4, "the file is not valid UTF-8"},
      // A broken byte is named before any other fault of the file.
      {"{ a = , b = \"\xC3\" }", 1, 14, "the file is not valid UTF-8"},
      {"{ a = 1 }\xE5", 1, 10, "the file is not valid UTF-8"},
      // Three-byte characters: overlong, a surrogate half, a broken or a
      // missing continuation byte, and one cut off by the closing quote.
      {"{ a = \"x\xE0\x80\x80\" }", 1, 9, "the file is not valid UTF-8"},
      {"{ a = \"\xED\xA0\x80\" }", 1, 8, "the file is not valid UTF-8"},
      {"{ a = \"\xE4\xB8\x41\" }", 1, 8, "the file is not valid UTF-8"},
      {"{ a = \"\xE4\x41\xAD\" }", 1, 8, "the file is not valid UTF-8"},
      {"{ a = \"\xE4\xB8\" }", 1, 8, "the file is not valid UTF-8"},
      {"{ a = \"\xE4\" }", 1, 8, "the file is not valid UTF-8"},
      // A positional item whose number a keyed field took already.
      {"{ [1] = 2, \"x\" }", 1, 12, "duplicate key 1"},
      {"{ \"x\", [2] = 1, \"y\" }", 1, 17, "duplicate key 2"},
      {"-- keys: sideways\n{}", 1, 1, "unknown key scheme 'sideways'"},
      // Keys written out of order, after higher ones, beyond 62 bits, or
      // taken by items that came before them.
      {"{ [5] = 1, [3] = 2, [5] = 3 }", 1, 21, "duplicate key 5"},
      {"{ [3] = 1, [5] = 2, [4] = 3, [4] = 4 }", 1, 30, "duplicate key 4"},
      {"{ \"a\", \"b\", [3] = \"c\", [2] = \"d\" }", 1, 24, "duplicate key 2"},
      {"{ [2] = \"b\", \"a\", [3] = \"c\", [2] = 1 }", 1, 30, "duplicate key 2"},
      {"{ [4611686018427387904] = 1, [4611686018427387904] = 2 }", 1, 30, "duplicate key 4611686018427387904"},
      {"{ [-7] = 1, [-3] = 1, [-7] = 2 }", 1, 23, "duplicate key -7"},
      {"{ x = 1, [9] = 1, y = 2, [9] = 2 }", 1, 26, "duplicate key 9"},
      // Lists that open with numbers.
      {"{ x = { 1 2 } }", 1, 11, "expected ',' or '}' after a field"},
      {"{ x = { -1, -2 -3 } }", 1, 16, "expected ',' or '}' after a field"},
      {"{ x = { 1, 2", 1, 13, "unexpected end of file, expected '}'"},
      {"{ x = { 1, 2,", 1, 14, "unexpected end of file, expected '}'"},
      {"{ x = { 1, [1] = 2 } }", 1, 12, "duplicate key 1"},
      {"{ x = { 1, 2.5.1 } }", 1, 12, "malformed number"},
      {"{ x = { 1, - } }", 1, 12, "malformed number"},
  };
  for (const Case& c : cases) {
    try {
      parseTable(c.text, "config/Broken");
      ADD_FAILURE() << "parsed: " << c.text;
    } catch (const TableSyntaxError& e) {
      EXPECT_EQ(e.table(), "config/Broken") << c.text;
      EXPECT_EQ(e.line(), c.line) << c.text;
      EXPECT_EQ(e.column(), c.column) << c.text;
      EXPECT_EQ(e.reason(), c.reason) << c.text;
      EXPECT_EQ(std::string(e.what()), "config/Broken:" + std::to_string(c.line) + ":" + std::to_string(c.column) +
                                           ": " + c.reason);
    }
  }
}

TEST(TableParser, RefusesNestingBeyondTheLimit) {
  std::string deep(200, '{');
  deep += std::string(200, '}');
  EXPECT_THROW(parseTable(deep, "config/Deep"), TableSyntaxError);
  std::string fine(30, '{');
  fine += std::string(30, '}');
  EXPECT_NO_THROW(parseTable(fine, "config/Fine"));
}

// Reals read to the same double the general conversion gives, whatever their
// number of digits, sign, or what follows them; items after named fields and
// in nested lists keep their places.
TEST(TableParser, RealsReadAsTheGeneralConversionReadsThem) {
  std::vector<std::string> texts = {"0.5",   "-0.5",   "0.0",   "-0.0",  ".5",   "-.5",  "5.",   "17.5",
                                    "0.1",   "0.3",    "1.005", "123456789012345.0", "1234567890123456.5",
                                    "0.123456789012345", "0.1234567890123456789", "9007199254740993.0",
                                    "99.99", "1.5e3",  "2.5E-3", "00012.50"};
  std::mt19937_64 rng(9);
  for (int i = 0; i < 400; ++i) {
    const int whole = static_cast<int>(rng() % 10), fraction = static_cast<int>(rng() % 18);
    std::string t = rng() % 2 ? "-" : "";
    for (int d = 0; d < whole; ++d) t += static_cast<char>('0' + rng() % 10);
    t += '.';
    for (int d = 0; d < fraction; ++d) t += static_cast<char>('0' + rng() % 10);
    if (whole + fraction > 0) texts.push_back(t);
  }
  std::string file = "{ ";
  for (const std::string& t : texts) file += "{ " + t + ", x = " + t + " }, " + t + ",\n";
  file += "}";
  Value rows = parse(file);
  ASSERT_EQ(rows.size(), 2 * texts.size());
  for (size_t i = 0; i < texts.size(); ++i) {
    const std::string& t = texts[i];
    double want = 0;
    auto r = std::from_chars(t.data(), t.data() + t.size(), want);
    ASSERT_EQ(r.ptr, t.data() + t.size()) << t;
    const Value row = rows[static_cast<int64_t>(2 * i + 1)];
    const Value item = rows[static_cast<int64_t>(2 * i + 2)];
    for (const Value& got : {row[1], row["x"], item}) {
      ASSERT_TRUE(got.isReal()) << t;
      EXPECT_EQ(std::bit_cast<uint64_t>(got.asNumber()), std::bit_cast<uint64_t>(want)) << t;
    }
  }
}

// Rows of one shape are read the same whichever way their fields are spelt:
// the usual "name = value" and the tight "name=value" give the same fields,
// in the same order, of the same kinds.
TEST(TableParser, RowsReadAlikeWhateverTheSpellingOfTheirFields) {
  const char* const values[] = {"7", "-7", "--note\n 7", "- 7", "0.5", "-0.5", "\"text\"", "'t'", "{ 1, 2, 3 }",
                                "{ x = 1 }", "true", "  9", "\n9", "-- a\n-8"};
  for (const char* v : values) {
    auto rows = [&](const char* eq) {
      std::string t = "{\n";
      for (int r = 1; r <= 3; ++r)
        t += "  [" + std::to_string(r) + "] = { a" + eq + std::to_string(r) + ", b" + eq + v + ", c" + eq + v + " },\n";
      return t + "}\n";
    };
    std::string usual = rows(" = "), tight = rows("=");
    if (std::string(v) == "- 7") {
      EXPECT_THROW(parse(usual), TableSyntaxError) << v;
      EXPECT_THROW(parse(tight), TableSyntaxError) << v;
      continue;
    }
    Value a = parse(usual), b = parse(tight);
    EXPECT_EQ(describe(a), describe(b)) << v;
    EXPECT_EQ(a[3].asTable()->fields().size(), 3u) << v;
  }
}

// The separators between fields and items, and the blanks and comments
// around them and inside a row's key, never change what is read.
TEST(TableParser, RowsReadAlikeWhateverTheBlanksAroundSeparatorsAndKeys) {
  auto file = [](const std::string& sep, const std::string& open, const std::string& close) {
    std::string t = "{\n";
    for (int r = 1; r <= 3; ++r) {
      const std::string n = std::to_string(r);
      t += "  " + open + n + close + "{ id = " + n + sep + "list = { 1" + sep + "2" + sep + "-" + n + " }" + sep +
           "name = \"x\"" + sep + "sub = { a = " + n + sep + "b = {} }" + sep + n + sep + "'y'" +
           (r == 2 ? sep : std::string()) + " }" + sep + "\n";
    }
    return t + "}\n";
  };
  const std::string usual = describe(parse(file(", ", "[", "] = ")));
  const char* const seps[] = {",", " , ", "; ", ";", ",\n    ", ", -- note\n", " -- note\n, ", "\t,\t", ",--n\n--m\n"};
  for (const char* sep : seps) EXPECT_EQ(describe(parse(file(sep, "[", "] = "))), usual) << sep;
  const char* const keys[][2] = {{"[", "]="}, {"[ ", " ] = "}, {"[--k\n", "\n]\n=\n"}, {"[", "] = -- row\n"}};
  for (const auto& k : keys) EXPECT_EQ(describe(parse(file(", ", k[0], k[1]))), usual) << k[0] << k[1];
}

// A name written twice in one row is refused, whatever the rows before it
// left remembered as the shape of their fields.
TEST(TableParser, ANameWrittenTwiceInARowIsRefusedAfterAnyShape) {
  const char* const files[] = {
      "{ [1] = { a = 1, b = 2 }, [2] = { b = 1 }, [3] = { b = 1, b = 2 } }",
      "{ [1] = { a = 1, b = 2, c = 3 }, [2] = { a = 1, c = 2 }, [3] = { a = 1, c = 2, c = 3 } }",
      "{ [1] = { a = 1, b = 2 }, [2] = { a = 1, a = 2 } }",
      "{ { a = 1, b = 2 }, { b = 1 }, { b = 1, b = 2 } }",
  };
  for (const char* f : files) {
    try {
      parse(f);
      ADD_FAILURE() << f << ": accepted";
    } catch (const TableSyntaxError& e) {
      EXPECT_NE(std::string(e.what()).find("duplicate key"), std::string::npos) << f << ": " << e.what();
    }
  }
}

// The lists of a file are kept with its rows: a list taken from the file
// outlives the rest of it, reads its items in place and takes changes, and
// the file's memory goes with the last of its tables.
TEST(TableParser, ListsOutliveTheirFileAndTakeChanges) {
  const size_t before = core::TableArena::alive();
  Value nums, names, mixed;
  {
    Value t = parse(R"({
      [1] = { nums = { 4100101, 4100102, -3, 2.5 }, names = { "甲", "a long enough name" }, mixed = { 1, 2, x = 3 } },
      [2] = { nums = { 7 } },
    })");
    nums = t[1]["nums"];
    names = t[1]["names"];
    mixed = t[1]["mixed"];
    EXPECT_EQ(describe(t[2]["nums"]), "{i:7,}");
  }
  EXPECT_EQ(core::TableArena::alive(), before + 1);
  EXPECT_EQ(describe(nums), "{i:4100101,i:4100102,i:-3,r:2.5,}");
  EXPECT_EQ(nums.tablePtr()->items().size(), 4u);
  EXPECT_EQ(nums.tablePtr()->items()[1].asInt(), 4100102);
  EXPECT_EQ(describe(names), "{s:甲,s:a long enough name,}");
  EXPECT_EQ(describe(mixed), "{i:1,i:2,x=i:3,}");
  Value copy = nums;
  nums.push(Value(8));
  nums.set(2, Value("two"));
  mixed.set(3, Value(3));
  EXPECT_EQ(describe(copy), "{i:4100101,s:two,i:-3,r:2.5,i:8,}");
  EXPECT_EQ(describe(mixed), "{i:1,i:2,i:3,x=i:3,}");
  nums = copy = mixed = Value();
  EXPECT_EQ(core::TableArena::alive(), before + 1) << "a list of the file is still held";
  names = Value();
  EXPECT_EQ(core::TableArena::alive(), before);
}

// A text reads as written whatever stands in it and wherever: every escape,
// characters of every length and the other quote at each place of texts
// short enough to be inline, just beyond it and longer than a block of the
// file's memory; as a field's value and as the file's last item.
TEST(TableParser, TextsReadAsWrittenWhereverTheirEscapesAndCharactersStand) {
  struct Insert {
    const char* written;
    const char* meant;
  };
  const Insert inserts[] = {{"\\n", "\n"}, {"\\\\", "\\"}, {"\\\"", "\""}, {"\\'", "'"},   {"\\065", "A"},
                          {"\\x41", "A"}, {"\\\n", "\n"}, {"é", "é"},     {"😀", "😀"}, {"回", "回"},
                          {"'", "'"},     {"\\t\\r", "\t\r"}, {"\xE0\xA0\x80", "\xE0\xA0\x80"},
                          {"\xED\x9F\xBF", "\xED\x9F\xBF"}, {"\xEF\xBF\xBF", "\xEF\xBF\xBF"}};
  const std::string bases[] = {"", "回收装备12", std::string(13, 'a'), "回收装备" + std::string(40, 'z'),
                               std::string(70000, 'x') + "回"};
  for (const std::string& base : bases) {
    // Every place between characters of a short text; the ends and the middle of a long one.
    std::vector<size_t> places;
    for (size_t i = 0; i <= base.size(); ++i)
      if ((i == base.size() || (static_cast<unsigned char>(base[i]) & 0xC0) != 0x80) &&
          (base.size() < 64 || i < 2 || i == base.size() / 2 || i + 1 >= base.size()))
        places.push_back(i);
    for (const Insert& insert : inserts)
      for (size_t at : places) {
        const std::string written = base.substr(0, at) + insert.written + base.substr(at);
        const std::string meant = base.substr(0, at) + insert.meant + base.substr(at);
        SCOPED_TRACE(written.substr(0, 60));
        EXPECT_EQ(parse("{ a = \"" + written + "\", b = 1 }")["a"].asString(), meant);
        EXPECT_EQ(parse("{ \"" + written + "\"}")[1].asString(), meant);
      }
    // Bytes that are no sound character, among sound ones, are refused wherever they stand.
    for (const char* bad : {"\xE0\x9F\xBF", "\xED\xA0\x80", "\xE4\xB8\x41", "\xE4\xB8", "\xC3\x28", "\xFF"})
      for (size_t at : places) {
        const std::string written = base.substr(0, at) + bad + base.substr(at);
        EXPECT_THROW(parse("{ a = \"" + written + "\" }"), TableSyntaxError) << written.substr(0, 60);
      }
  }
}

// Many rows, each with a text and a list of numbers of its own length that
// may go on with other values: every text and item keeps its value where
// texts and lists fill the file's memory block after block, and a long list
// leaves nothing of its own to the shorter ones after it.
TEST(TableParser, RowsKeepTheirTextsAndListsOfEveryLength) {
  std::mt19937 rng(5);
  const char* letters[] = {"a", "回", "é", "Z", "7"};
  struct Row {
    std::string text;
    std::vector<Value> numbers;
    int tail;  // 0 none, 1 a text item, 2 a named field, 3 a list item
  };
  std::vector<Row> rows;
  std::string file = "{\n";
  for (int r = 0; r < 3000; ++r) {
    Row row;
    const size_t bytes = rng() % 80;
    while (row.text.size() < bytes) row.text += letters[rng() % 5];
    const size_t n = r % 50 == 0 ? 64 + rng() % 200 : rng() % 12;
    std::string list;
    for (size_t i = 0; i < n; ++i) {
      const int64_t v = static_cast<int64_t>(rng() % 2000000000000ull) - 1000000000000;
      if (rng() % 5 == 0) {
        row.numbers.emplace_back(static_cast<double>(v % 1000) + 0.5);
        list += std::to_string(v % 1000) + ".5";
        if (v % 1000 < 0) row.numbers.back() = Value(static_cast<double>(v % 1000) - 0.5);
      } else {
        row.numbers.emplace_back(v);
        list += std::to_string(v);
      }
      list += i + 1 < n ? (rng() % 3 ? ", " : ",") : "";
    }
    row.tail = n == 0 ? 0 : static_cast<int>(rng() % 4);
    const char* tails[] = {"", ", \"after\"", ", k = 3", ", { 1 }"};
    file += "  [" + std::to_string(r + 1) + "] = { t = \"" + row.text + "\", l = { " + list + tails[row.tail] + " } },\n";
    rows.push_back(std::move(row));
  }
  Value t = parse(file + "}");
  for (size_t r = 0; r < rows.size(); ++r) {
    SCOPED_TRACE(r);
    const Row& row = rows[r];
    const Value got = t[static_cast<int64_t>(r + 1)];
    ASSERT_EQ(got["t"].asString(), row.text);
    const Value l = got["l"];
    const size_t items = row.numbers.size() + (row.tail == 1 || row.tail == 3 ? 1 : 0);
    ASSERT_EQ(l.size(), items);
    for (size_t i = 0; i < row.numbers.size(); ++i) {
      const Value v = l[static_cast<int64_t>(i + 1)];
      ASSERT_EQ(v.isReal(), row.numbers[i].isReal()) << i;
      ASSERT_EQ(v, row.numbers[i]) << i;
    }
    if (row.tail == 1) EXPECT_EQ(l[static_cast<int64_t>(items)].asString(), "after");
    if (row.tail == 2) EXPECT_EQ(l["k"].asInt(), 3);
    if (row.tail == 3) EXPECT_EQ(describe(l[static_cast<int64_t>(items)]), "{i:1,}");
    EXPECT_EQ(l.tablePtr()->fields().size(), row.tail == 2 ? 1u : 0u);
  }
}
