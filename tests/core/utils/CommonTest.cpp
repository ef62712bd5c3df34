/*
 * Pins the helpers in core::Common: table and language lookups, text splitting and tags, list
 * operations, debug checks, table dumps and the package folder lists. Tests that need tables write
 * them first and let the helpers load them through ConfigManager. Since loaded tables and settings
 * outlive a single call, tests rebuild the runtime around changes to them, and put back a table
 * root they have moved.
 */
#include "core/utils/Common.h"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "core/managers/TableFixture.h"
#include "../../platform/engine/TempDir.h"

namespace {

using core::Value;
namespace C = core::Common;
using Strings = std::vector<std::string>;

class CommonTablesTest : public TableFixture {
 protected:
  void SetUp() override {
    TableFixture::SetUp();
    writeTable("language", R"({
      [100] = "你好{0}",
      [101] = "{0}和{1}，还有{2}",
      [102] = "无参数",
      [103] = "{0}{0}{10}",
    })");
    writeTable("hero", R"({ [7] = { name = "剑士" } })");
  }
};

TEST_F(CommonTablesTest, LanguageTexts) {
  EXPECT_EQ(C::lang(100), "你好{0}");  // no argument: the placeholder stays
  // Argument 0 fills {0} and argument 1 fills {1}; with no third argument, {2} stays in the text.
  EXPECT_EQ(C::lang(101, "甲", 2), "甲和2，还有{2}");
  EXPECT_EQ(C::lang(102, "unused"), "无参数");
  EXPECT_EQ(C::lang(103, 1.5), "1.51.5{10}");  // only one digit forms a placeholder
  // An unknown id gives an empty text, with or without arguments.
  EXPECT_EQ(C::lang(999), "");
  EXPECT_EQ(C::lang(999, "x"), "");
}

TEST_F(CommonTablesTest, TablesByNameAndId) {
  EXPECT_EQ(C::confById("hero", 7)["name"], Value("剑士"));
  EXPECT_EQ(C::conf("hero").asTable(), C::conf("hero").asTable());  // loaded once
  // The third argument turns a missing row from an error into nil.
  EXPECT_TRUE(C::confById("hero", 8, true).isNil());
  try {
    C::confById("hero", 8);
    FAIL() << "no error";
  } catch (const std::exception& e) {
    EXPECT_STREQ(e.what(), "error! nofound 8 in config hero");
  }
  EXPECT_THROW(C::conf("../hero"), std::exception);  // names only, never paths
}

TEST(CommonLanguageTest, MissingLanguageTableGivesEmptyTexts) {
  // The rebuild comes before the root is moved and again after it is put back, so that neither
  // this test nor a later one works with state left from the other root.
  core::Runtime::rebuild();
  const auto root = ConfigManager::tableRoot();
  engine::testing::TempDir tmp;
  ConfigManager::setTableRoot(tmp.path() / "no_such_table_dir");
  EXPECT_EQ(C::lang(1), "");
  ConfigManager::setTableRoot(root);
  core::Runtime::rebuild();
}

TEST(CommonTextTest, PatternSplit) {
  struct Case {
    const char* text;
    const char* delim;
    // A max of 0 means no limit. With 2, "a,b,c" gives a and b, and the rest is dropped, not
    // joined to the last piece.
    int64_t max;
    Strings out;
  } cases[] = {
      {"a,b,c", ",", 2, {"a", "b"}},
      {"a,b,c", ",", 5, {"a", "b", "c"}},
      {"a,b,c", ",", 3, {"a", "b", "c"}},
      {"a,b,c", ",", 0, {"a", "b", "c"}},
      {"abc", ",", 0, {"abc"}},
      {"", ",", 0, {""}},
      {"a,b,", ",", 0, {"a", "b", ""}},
      {",,", ",", 0, {"", "", ""}},
      {"v1.2.3", "%.", 0, {"v1", "2", "3"}},
      {"voice_12xogg_5.ogg", ".ogg", 0, {"voice_12", "_5", ""}},  // "." stands for any character
      {"http://h/a?x=1&y=2", "?", 0, {"http://h/a", "x=1&y=2"}},
  };
  // The delimiter is a pattern in which "%." is a literal dot. With ".ogg", both "xogg" and the
  // final ".ogg" match, which leaves an empty last piece. A lone "?" stands for itself.
  for (const auto& c : cases) EXPECT_EQ(C::split(c.text, c.delim, c.max), c.out) << c.text << " / " << c.delim;
  EXPECT_TRUE(C::startswith("http://x", "http"));
  EXPECT_FALSE(C::startswith("xhttp", "http"));
  // The prefix is a pattern too: a letter, then a digit.
  EXPECT_TRUE(C::startswith("a1", "%a%d"));
}

TEST(CommonTextTest, TagsAndVerticalText) {
  // The boolean is passed over without using up a tag, so the second %d gets 5.
  EXPECT_EQ(C::replaceRegTag("%s has %d of %d", {Value("he"), Value(3), Value(true), Value(5)}), "he has 3 of 5");
  EXPECT_EQ(C::replaceRegTag("%d %d", {Value(1), Value(), Value(2)}), "1 %d");  // stops at the first absent
  // A tag that arrives inside an inserted value stays as plain text.
  EXPECT_EQ(C::replaceRegTag("%s", {Value("100%d")}), "100%d");
  // The separator goes between whole characters, not bytes, and not after the last one.
  EXPECT_EQ(C::stringInsert("勇者a", "\n"), "勇\n者\na");
  EXPECT_EQ(C::stringInsert("", "\n"), "");
  EXPECT_EQ(C::stringInsert("x", "-"), "x");
}

// An extension needs a name before the last dot and only letters or digits after it, so "tar-gz"
// and the empty end of "x." don't count. Where getExt finds none, stripextension returns the name
// unchanged.
TEST(CommonTextTest, PathsAndNames) {
  struct Case {
    const char* name;
    const char* stripped;
    std::optional<std::string> ext;
  } cases[] = {
      {"a.b.png", "a.b", "png"}, {".png", ".png", std::nullopt}, {"noext", "noext", std::nullopt},
      {"a.tar-gz", "a.tar-gz", std::nullopt}, {"x.", "x.", std::nullopt}, {"dir/f.ogg", "dir/f", "ogg"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(C::stripextension(c.name), c.stripped) << c.name;
    EXPECT_EQ(C::getExt(c.name), c.ext) << c.name;
  }
  EXPECT_EQ(C::getDir("a/b/c.png"), "a/b");
  EXPECT_EQ(C::getDir("a\\b.png"), "a");
  // With nothing before the only slash there is no folder, the same result as for a name without a
  // slash.
  EXPECT_EQ(C::getDir("/top"), std::nullopt);
  EXPECT_EQ(C::getDir("plain"), std::nullopt);
  EXPECT_EQ(C::stripServerName("s12.勇者"), "s12.勇者");
}

TEST(CommonTextTest, ChineseNumerals) {
  EXPECT_EQ(C::getChineseNum(0), "零");
  EXPECT_EQ(C::getChineseNum(11), "十一");
  EXPECT_EQ(C::getChineseNum(20), "二十");
  // Whole numbers are covered up to 20; 21, negative numbers and fractions give no text.
  for (double n : {21.0, -1.0, 2.5}) EXPECT_EQ(C::getChineseNum(n), std::nullopt) << n;
}

TEST(CommonCollectionsTest, ListsKeysAndSwap) {
  Value t = Value::array({1, 2});
  t.set("k", "v");
  // Named keys count as well: two list items and "k" make 3.
  EXPECT_EQ(C::GetTbLen(t), 3);
  EXPECT_EQ(C::GetTbLen(Value()), 0);
  // IsInList looks for a value among the list items, so "v" under the key "k" is not found.
  // isInTable looks for a key instead.
  EXPECT_TRUE(C::IsInList(t, Value(2)));
  EXPECT_FALSE(C::IsInList(t, Value("v")));
  EXPECT_TRUE(C::isInTable(t, Value("k")));
  EXPECT_FALSE(C::isInTable(t, Value("v")));
  // The values change places, the keys stay, and a list index can be swapped with a named key.
  C::swap(t, Value(1), Value("k"));
  EXPECT_EQ(t.get(1), Value("v"));
  EXPECT_EQ(t.get("k"), Value(1));
}

TEST(CommonCollectionsTest, BubbleSort) {
  Value a = Value::array({3, 1, 2});
  C::bubbleSort(a);
  EXPECT_EQ(a[1], Value(1));
  EXPECT_EQ(a[3], Value(3));
  C::bubbleSort(Value::array({}));
  // Equal elements keep their order without a comparison (2.0 and 2 are equal).
  Value equal = Value::array({Value(2.0), Value(2), Value(1)});
  C::bubbleSort(equal);
  EXPECT_EQ(equal[1], Value(1));
  // The real 2.0 was first in the input and must still stand before the integer 2; their types are
  // the only way to tell them apart.
  EXPECT_TRUE(equal[2].isReal());
  EXPECT_TRUE(equal[3].isInt());
  // Both rows have the same k, so only id shows whether they have changed places.
  Value x = Value::table({{"k", 1}, {"id", "x"}}), y = Value::table({{"k", 1}, {"id", "y"}});
  Value rows = Value::array({x, y});
  Value skills = Value::array({101, 305, 204});
  // The comparison says whether p may stand before q, so "greater than" sorts downwards: 305, 204,
  // 101.
  C::bubbleSort(skills, [](const Value& p, const Value& q) { return p.asInt() > q.asInt(); });
  EXPECT_EQ(skills[1], Value(305));
  EXPECT_EQ(skills[2], Value(204));
  EXPECT_EQ(skills[3], Value(101));
  // A strict comparison exchanges equal neighbours at every comparison.
  C::bubbleSort(rows, [](const Value& p, const Value& q) { return p["k"].asInt() < q["k"].asInt(); });
  EXPECT_EQ(rows[1]["id"], Value("y"));
  EXPECT_EQ(rows[2]["id"], Value("x"));
  Value strs = Value::array({"b", "a", "b"});
  C::bubbleSort(strs);
  EXPECT_EQ(strs[1], Value("a"));
  // A number and a string have no order between them, so the sort throws.
  EXPECT_THROW(C::bubbleSort(Value::array({1, "a"})), std::exception);
}

TEST(CommonCollectionsTest, NumbersAndLiterals) {
  // The lowest bit comes first: 6 is 0 * 1 + 1 * 2 + 1 * 4. Zero has no bits and gives an empty
  // list.
  EXPECT_EQ(C::converIntToBin(6), (std::vector<int>{0, 1, 1}));
  EXPECT_EQ(C::converIntToBin(1), (std::vector<int>{1}));
  EXPECT_TRUE(C::converIntToBin(0).empty());
  EXPECT_TRUE(C::converIntToBin(std::nullopt).empty());
  // The difference is counted in ten-thousandths and rounded up: 0.5 gives 5000, and 0.00001 gives
  // 0.1, which becomes 1.
  EXPECT_EQ(C::getTimeOffset(2.0, 1.5), 5000);
  EXPECT_EQ(C::getTimeOffset(1.00001, 1.0), 1);

  // Items without a key are numbered from 1 and skip the named ones, so true is at 3 and sub takes
  // no number.
  Value t = C::converToTable(R"({ 1, "two", true, sub = { x = 3 }, ["k y"] = 'q' })");
  EXPECT_EQ(t[1], Value(1));
  EXPECT_EQ(t[2], Value("two"));
  EXPECT_EQ(t[3], Value(true));
  EXPECT_EQ(t["sub"]["x"], Value(3));
  EXPECT_EQ(t["k y"], Value("q"));
  EXPECT_TRUE(C::converToTable(std::nullopt).asTable()->empty());
  EXPECT_TRUE(C::converToTable("").asTable()->empty());
  // Parsed as data, never run.
  EXPECT_THROW(C::converToTable("{ os.execute('rm -rf /') }"), std::exception);
  C::SaveAtLocalFile("k", 1);
  EXPECT_TRUE(C::getlocalFileValue("k").isNil());
}

}  // namespace

#include "core/settings/Config.h"
#include "platform/base/Log.h"
#include "platform/engine/Director.h"
#include "platform/engine/TextureCache.h"
#include "platform/native/LuaUtil.h"

namespace {

// Captures log lines in a fresh runtime with the Debug setting given.
class CommonDebugTest : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    core::Runtime::rebuild();
    // Set after the rebuild, so that the rebuild can't undo the setting.
    Config::instance().set("Debug", GetParam());
    // The callback holds a pointer to this fixture, so it must be removed before the fixture is
    // destroyed.
    capture_ = platform::log::addCapture([this](platform::log::Level l, const std::string& s) {
      lines.emplace_back(l, s);
    });
  }
  void TearDown() override {
    // Removed before the rebuild, so nothing logged during the rebuild reaches the list.
    platform::log::removeCapture(capture_);
    core::Runtime::rebuild();
  }
  bool debug() const { return GetParam(); }
  // Looks for a part of a line, so text around the message does not matter.
  bool logged(const std::string& text) const {
    for (const auto& [l, s] : lines)
      if (s.find(text) != std::string::npos) return true;
    return false;
  }

  std::vector<std::pair<platform::log::Level, std::string>> lines;
  int capture_ = 0;
};

// In debug builds a failed check throws. Otherwise it is logged, and debugAssert hands the failing
// value back to the caller. Both false and nil count as failed.
TEST_P(CommonDebugTest, ChecksAreStrictOnlyInDebugBuilds) {
  if (debug()) {
    EXPECT_THROW(C::debugError("bad state"), std::exception);
    EXPECT_THROW(C::debugAssert(Value(false), "must hold"), std::exception);
    EXPECT_THROW(C::debugAssert(Value(), "must hold"), std::exception);
  } else {
    EXPECT_NO_THROW(C::debugError("bad state"));
    EXPECT_TRUE(logged("debugError:bad state"));
    EXPECT_EQ(C::debugAssert(Value(false), "must hold"), Value(false));
    EXPECT_TRUE(logged("debugAssert:must hold"));
  }
  // A value that passes is returned as it is and leaves no log line in either build.
  EXPECT_EQ(C::debugAssert(Value(5), "fine"), Value(5));
  EXPECT_FALSE(logged("fine"));
}

TEST_P(CommonDebugTest, DumpPrintsOnlyInDebugBuilds) {
  C::print_r(Value::table({{"k", 1}}), "desc");
  // Comparing with debug() covers both runs: the dump must be there in one and absent in the
  // other.
  EXPECT_EQ(logged("desc print_r\n+k [1]"), debug());
}

TEST_P(CommonDebugTest, MissingLanguageTextIsLoggedOnlyInDebugBuilds) {
  const auto root = ConfigManager::tableRoot();
  engine::testing::TempDir tmp;
  ConfigManager::setTableRoot(tmp.path() / "no_such_table_dir");
  // The caller gets an empty text in both builds; only the log line differs.
  EXPECT_EQ(C::lang(4242), "");
  ConfigManager::setTableRoot(root);
  EXPECT_EQ(logged("error!nofound languageId=4242, in language config"), debug());
}

// The name function makes the two runs end in Debug and Release instead of 0 and 1.
INSTANTIATE_TEST_SUITE_P(Builds, CommonDebugTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Debug" : "Release"; });

TEST(CommonDumpTest, NestedTablesStandUnderTheirKey) {
  // Nested lines stand under the nested table's first line.
  Value two = Value::table({{"b", 1}, {"c", 2}});
  const std::string lastDump = C::dumpTable(Value::table({{"a", two}}));
  // The order of named keys is not fixed, so both are accepted. The second line is indented by two
  // blanks, the width of "+a".
  EXPECT_TRUE(lastDump == "+a+b [1]\n  +c [2]" || lastDump == "+a+c [2]\n  +b [1]") << lastDump;
  const std::string withMore = C::dumpTable(Value::array({two, 5}));
  // The nested table is not the last entry here, so its further lines begin with a bar that leads
  // down to "+2".
  EXPECT_TRUE(withMore.rfind("+1+", 0) == 0) << withMore;
  EXPECT_NE(withMore.find("\n| +"), std::string::npos) << withMore;  // "|": more entries follow
  EXPECT_NE(withMore.find("\n+2 [5]"), std::string::npos) << withMore;
}

TEST(CommonDumpTest, TablesMetBeforeShowTheirPath) {
  Value self = Value::table();
  self.set("me", self);
  // The outermost table has the path ".", so a table that holds itself is shown as {.} and the
  // dump ends.
  EXPECT_EQ(C::dumpTable(self), "+me {.}");
  self.set("me", Value());  // breaks the cycle so the table can be freed
  Value shared = Value::table({{"v", 1}});
  Value t = Value::array({Value::table({{"s", shared}}), shared});
  // The shared table is written out where it is first met, under 1 and then s. The second time
  // only that path, .1.s, is shown.
  EXPECT_EQ(C::dumpTable(t), "+1+s+v [1]\n+2 {.1.s}");
}

TEST(CommonNativeTest, TextureInfoIsTheCachesOwnDescription) {
  std::vector<std::string> lines;
  const int id = platform::log::addCapture([&](platform::log::Level, const std::string& s) { lines.push_back(s); });
  C::printTexInfo();
  // The capture refers to the local list, so it is removed before the ASSERT, which may leave the
  // test early.
  platform::log::removeCapture(id);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], engine::Director::getInstance()->getTextureCache()->getCachedTextureInfo());
}

TEST(CommonNativeTest, OneUtilityObject) {
  // Equal addresses show that both calls give the same object.
  EXPECT_EQ(&C::cUtil(), &C::cUtil());
  EXPECT_EQ(C::cUtil().MD5("abc"), "900150983cd24fb0d6963f7d28e17f72");
  EXPECT_FALSE(C::CheckText("字").has_value());
}

}  // namespace

namespace {

// Writes the tables from which buildExtCfgJson collects folders. ext_cfg names the known packages,
// and rows in frame and effect point to one through ext. An empty ext, as in 1002, or none, as in
// ice, puts the row in no package.
class ExtCfgTest : public TableFixture {
 protected:
  void SetUp() override {
    TableFixture::SetUp();
    writeTable("ext_cfg", R"({ [1] = { name = "pkg1" }, [2] = { name = "pkg2" } })");
    writeTable("frame", R"({ ["1001"] = { ext = "pkg1" }, ["1002"] = { ext = "" }, ["2001"] = { ext = "pkg2" } })");
    writeTable("effect", R"({ ["fire"] = { ext = "pkg1" }, ["ice"] = {} })");
  }
  std::string read(const std::string& name) {
    std::ifstream in(dir_ / name);
    // The extra parentheses around the first iterator keep the statement from being read as a
    // function declaration. A file that can't be opened gives an empty string.
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
};

TEST_F(ExtCfgTest, ListsFoldersPerPackageAndPlatform) {
  // Scenes 1 and 2 share map 30 within one package, so it must be listed only once. Scene 3 has no
  // ext, so map 31 is not listed.
  writeTable("scene", R"({ [1] = { ext = "pkg2", resid = 30 }, [2] = { ext = "pkg2", resid = 30 }, [3] = { resid = 31 } })");
  C::buildExtCfgJson(dir_.string());
  const auto android = nlohmann::json::parse(read("android_ext_cfg.json"));
  // Model folders come before effect folders, and the order counts in this comparison.
  EXPECT_EQ(android["pkg1"], (nlohmann::json{"res_android/model/1001", "res_android/effect/fire"}));
  EXPECT_EQ(android["pkg2"], (nlohmann::json{"res_android/model/2001", "res_android/map/30/front"}));
  const std::string ios = read("ios_ext_cfg.json");
  // Compared as raw text, because parsing would lose the tabs and line breaks that are part of the
  // expected layout.
  EXPECT_NE(ios.find("[\n\t\"res_ios/model/1001\",\n\t\"res_ios/effect/fire\"\n\t]"), std::string::npos) << ios;
}

// The same map may be used twice within one package but not in two different ones. The messages
// name the package or map at fault, and for an unknown package also the table and row.
TEST_F(ExtCfgTest, FailsOnUnknownPackagesAndSharedMaps) {
  struct Case {
    const char* scenes;
    const char* error;
  } cases[] = {
      {R"({ [5] = { ext = "pkg9", resid = 30 } })", "pkg9 no such ext error config in scene==>>5"},
      {R"({ [1] = { ext = "pkg1", resid = 30 }, [2] = { ext = "pkg2", resid = 30 } })", "same res in different ext==>>30"},
  };
  for (const auto& c : cases) {
    core::Runtime::rebuild();
    // The scene table of the previous case has to be dropped, or the new text might not be loaded.
    ConfigManager::dropModule("config/scene");
    writeTable("scene", c.scenes);
    try {
      C::buildExtCfgJson(dir_.string());
      ADD_FAILURE() << c.error;
    } catch (const std::exception& e) {
      EXPECT_EQ(std::string(e.what()), c.error);
    }
    // A failed run must not leave an output file behind, not even for the packages that were in
    // order.
    EXPECT_FALSE(std::filesystem::exists(dir_ / "android_ext_cfg.json"));
  }
  core::Runtime::rebuild();
  writeTable("frame", R"({ ["3001"] = { ext = "nope" } })");
  // With no scenes, the unknown package in frame is the only thing that can fail.
  writeTable("scene", "{}");
  try {
    C::buildExtCfgJson(dir_.string());
    ADD_FAILURE();
  } catch (const std::exception& e) {
    EXPECT_EQ(std::string(e.what()), "nope no such ext error config in frame ==>>3001");
  }
}

}  // namespace
