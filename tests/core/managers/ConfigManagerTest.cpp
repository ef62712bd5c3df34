/*
 * Writes small table files to disk and checks what ConfigManager serves from them. The first
 * getConfig or loadModule of a table parses its file and keeps the result; later requests share
 * that copy until reloadModule replaces it or dropModule removes it. Rows are shared, not copied,
 * so a change made through one Value shows in later reads, and a row held across a reload stays
 * whole. A failed load or reload leaves the state as it was before.
 */
#include "core/managers/ConfigManager.h"

#include <gtest/gtest.h>

#include "core/managers/TableFixture.h"
#include "platform/base/Error.h"

using core::Value;

class ConfigManagerTest : public TableFixture {};

TEST_F(ConfigManagerTest, LoadsOnceAndSharesTablesAndRows) {
  writeTable("MapData", "{ [1001] = { id = 1001, name = \"比奇城\" }, [1002] = { id = 1002 } }");
  EXPECT_FALSE(ConfigManager::isLoaded("MapData"));
  Value whole = ConfigManager::getConfig("MapData");
  EXPECT_TRUE(ConfigManager::isLoaded("MapData"));
  EXPECT_EQ(ConfigManager::getConfig("MapData"), whole);
  EXPECT_EQ(ConfigManager::getConfig("MapData", Value()), whole);  // a nil key is no key
  Value row = ConfigManager::getConfig("MapData", 1001);
  EXPECT_EQ(row["name"].asString(), "比奇城");
  EXPECT_EQ(ConfigManager::getConfig("MapData", 1001), row);  // the identical row
  // A floating-point key with a whole value finds the integer key, but the string "1001" below is
  // a different key and reads nil.
  EXPECT_EQ(ConfigManager::getConfig("MapData", 1001.0), row);
  EXPECT_TRUE(ConfigManager::getConfig("MapData", 7).isNil());
  EXPECT_TRUE(ConfigManager::getConfig("MapData", "1001").isNil());
  // The dotted and the slashed module path serve the same copy.
  EXPECT_EQ(ConfigManager::loadModule("config.MapData"), whole);
  EXPECT_EQ(ConfigManager::loadModule("config/MapData"), whole);
  // A field written into a row is seen by every reader.
  row.set("startTamp", 5);
  EXPECT_EQ(ConfigManager::loadModule("config.MapData")[1001]["startTamp"].asInt(), 5);
}

TEST_F(ConfigManagerTest, EmptyTableReadsAbsentForEveryKey) {
  writeTable("EquipUplevelData", "-- workbook: CfgForging\n{\n}\n");
  Value whole = ConfigManager::getConfig("EquipUplevelData");
  ASSERT_TRUE(whole.isTable());
  // A table without rows is a successful load, so a lookup in it gives nil rather than an error.
  EXPECT_TRUE(whole.asTable()->empty());
  for (Value key : {Value(0), Value(1), Value(1101061), Value("x"), Value(-1)})
    EXPECT_TRUE(ConfigManager::getConfig("EquipUplevelData", key).isNil()) << key.describe();
}

TEST_F(ConfigManagerTest, MalformedFileFailsWithPositionAndKeepsNothing) {
  writeTable("Broken", "{\n  [1] = { a = 1 },\n  [2] = { a = }\n}");
  try {
    ConfigManager::getConfig("Broken");
    FAIL() << "a malformed table must not load";
  } catch (const core::tables::TableSyntaxError& e) {
    // Line and column both count from 1: in the third line, two spaces and "[2] = { a = " take 14
    // columns, which puts the stray brace at 15.
    EXPECT_EQ(std::string(e.what()), "config/Broken:3:15: unexpected character '}'");
  }
  // The failed parse must leave no entry behind, or the next request would not read the mended
  // file.
  EXPECT_FALSE(ConfigManager::isLoaded("Broken"));
  // Mended, it loads on the next request.
  writeTable("Broken", "{ [1] = { a = 1 } }");
  EXPECT_EQ(ConfigManager::getConfig("Broken", 1)["a"].asInt(), 1);
}

TEST_F(ConfigManagerTest, MissingTableAndUnsafeNamesFail) {
  try {
    ConfigManager::getConfig("NoSuchTable");
    FAIL();
  } catch (const platform::Error& e) {
    EXPECT_NE(std::string(e.what()).find("config/NoSuchTable"), std::string::npos) << e.what();
  }
  EXPECT_FALSE(ConfigManager::isLoaded("NoSuchTable"));
  // A table name is a bare name: separators, dots and the empty string are refused here, while
  // paths with the config prefix go through loadModule.
  for (const char* bad : {"../secret", "a/b", "", "x.y", "a\\b"})
    EXPECT_THROW(ConfigManager::getConfig(bad), platform::Error) << bad;
  EXPECT_THROW(ConfigManager::loadModule("other.MapData"), platform::Error);
}

TEST_F(ConfigManagerTest, ReloadServesTheEditAndLeavesOldRowsIntact) {
  writeTable("GM", "{ { name = \"old\", gmList = { \"@a\" } } }");
  // The outer list has no explicit keys, so its first row is number 1. The Value is held across
  // the edits below to show that a reload builds new rows instead of changing this one.
  Value oldRow = ConfigManager::loadModule("config.GM")[1];
  writeTable("GM", "{ { name = \"new\", gmList = { \"@b\" } } }");
  EXPECT_EQ(ConfigManager::loadModule("config.GM")[1], oldRow);  // no reload until asked
  Value fresh = ConfigManager::reloadModule("config.GM");
  EXPECT_EQ(fresh[1]["name"].asString(), "new");
  // Lookup by table name and by module path must both see the reloaded copy.
  EXPECT_EQ(ConfigManager::getConfig("GM", 1), fresh[1]);
  EXPECT_EQ(oldRow["name"].asString(), "old");  // still whole for whoever holds it
  EXPECT_EQ(oldRow["gmList"][1].asString(), "@a");
  // A broken edit keeps the loaded copy in service.
  writeTable("GM", "{ broken");
  EXPECT_THROW(ConfigManager::reloadModule("config.GM"), core::tables::TableSyntaxError);
  EXPECT_EQ(ConfigManager::getConfig("GM", 1), fresh[1]);
  ConfigManager::dropModule("config/GM");
  EXPECT_FALSE(ConfigManager::isLoaded("GM"));
}

TEST_F(ConfigManagerTest, BoundRowsFollowTheReadOnlyRules) {
  // This table is one record of named fields rather than a set of numbered rows, so all of it can
  // serve as the defaults.
  writeTable("Defaults", "-- keys: record\n{ name_color = 6, name = \"默认\", bottom_id = 10001 }");
  writeTable("Rows", "{ [1] = { name = \"剑\", icon = \"a.png\" } }");
  Value defaults = ConfigManager::getConfig("Defaults");
  Value row = ConfigManager::getConfig("Rows", 1);
  EXPECT_TRUE(row["name_color"].isNil());  // no defaults before binding
  // Binding acts on the shared row itself, which is why the later getConfig calls see the defaults
  // without binding again.
  ConfigManager::bindDefaults(row, defaults);
  // Had the empty table taken over, name_color would read nil in the first case below instead of
  // 6.
  ConfigManager::bindDefaults(row, Value::table({}));  // a second binding changes nothing

  struct Case {
    const char* what;
    std::function<void()> act;
    const char* error;  // nullptr: must succeed
  };
  // The cases run in order on one row. The guard works as in Lua, where a write is intercepted
  // only if the row itself lacks the key: icon is its own field and can be overwritten, while
  // name_color is refused although it reads as 6, because it lives in the defaults.
  const std::vector<Case> cases = {
      {"read a default", [&] { EXPECT_EQ(row["name_color"].asInt(), 6); }, nullptr},
      {"read an own field", [&] { EXPECT_EQ(row["name"].asString(), "剑"); }, nullptr},
      {"read a field nobody has", [&] { EXPECT_TRUE(row["nothing"].isNil()); }, nullptr},
      {"add a field", [&] { row.set("level", 3); }, "Attempt to modify read-only table"},
      {"add a field the defaults hold", [&] { row.set("name_color", 1); }, "Attempt to modify read-only table"},
      {"overwrite an own field", [&] { row.set("icon", "b.png"); }, nullptr},
      {"replace the link", [&] { row.asTable()->setFallback(nullptr); }, "cannot change a protected metatable"},
  };
  for (const Case& c : cases) {
    try {
      c.act();
      // Reached only when the action did not throw, so a case that expects an error fails here.
      EXPECT_EQ(c.error, nullptr) << c.what << " must fail";
    } catch (const platform::Error& e) {
      ASSERT_NE(c.error, nullptr) << c.what << ": " << e.what();
      EXPECT_STREQ(e.what(), c.error) << c.what;
    }
  }
  EXPECT_EQ(row.asTable()->fallback(), nullptr);  // the link stays hidden
  std::vector<std::string> own;
  row.asTable()->forEach([&](const core::Key& k, const Value&) { own.push_back(k.toString()); });
  // Sorted so that the comparison does not depend on the order in which forEach visits the fields.
  std::sort(own.begin(), own.end());
  // Neither level nor name_color appears: the refused writes left nothing behind, and binding does
  // not copy defaults into the row.
  EXPECT_EQ(own, (std::vector<std::string>{"icon", "name"}));
  // Any reader of the same row sees the defaults and the overwrite.
  EXPECT_EQ(ConfigManager::getConfig("Rows", 1)["name_color"].asInt(), 6);
  EXPECT_EQ(ConfigManager::getConfig("Rows", 1)["icon"].asString(), "b.png");
}

TEST_F(ConfigManagerTest, GroupLevelsAndRepeatedKeys) {
  writeTable("ArtifactData", "-- keys: group type\n{\n"
                             "  [1] = { { type = 1, level = 1 }, { type = 1, level = 2 }, { type = 1, level = 3 } },\n"
                             "  [2] = { { type = 2, level = 1 } },\n}");
  // A group's highest level is the length of its list.
  Value kind = ConfigManager::getConfig("ArtifactData", 1);
  EXPECT_EQ(kind.size(), 3u);
  // This holds because each list is written in level order starting at 1: three entries, so index
  // 3 is the row with level 3.
  EXPECT_EQ(kind[static_cast<int64_t>(kind.size())]["level"].asInt(), 3);
  EXPECT_EQ(ConfigManager::getConfig("ArtifactData", 2).size(), 1u);
  EXPECT_EQ(ConfigManager::tableHead("ArtifactData").scheme, core::tables::KeyScheme::ByGroup);

  writeTable("HeroMagicData", "-- keys: repeated type\n{ [2] = { type = 2, n = 1 }, [2] = { type = 2, n = 2 } }");
  // Both rows are written under key 2; the second one, with n = 2, is reached under 2000002.
  EXPECT_EQ(ConfigManager::getConfig("HeroMagicData", 2000002)["n"].asInt(), 2);
}

// A table read again and again is answered from what the last reads found;
// whatever takes the table out of service, the next read serves what is in
// service then, never the row it remembered.
TEST_F(ConfigManagerTest, RepeatedReadsServeTheTableInServiceAfterEachChange) {
  struct Case {
    const char* what;
    // A plain function pointer, so the lambdas below can capture nothing and must spell out the
    // table name and find the file through ConfigManager.
    void (*change)();
    const char* served;  // the name row 1 reads after the change
  };
  const Case cases[] = {
      {"a reload", [] { ConfigManager::reloadModule("config/MonsterTypeData"); }, "new"},
      {"a drop", [] { ConfigManager::dropModule("config.MonsterTypeData"); }, "new"},
      {"a new runtime", [] { core::Runtime::rebuild(); }, "new"},
      {"a broken reload",
       [] {
         // The temporary stream is destroyed at the end of this statement, which flushes and
         // closes the file before the reload reads it.
         std::ofstream(ConfigManager::tableFile("MonsterTypeData"), std::ios::binary) << "{ broken";
         EXPECT_THROW(ConfigManager::reloadModule("config/MonsterTypeData"), core::tables::TableSyntaxError);
       },
       "old"},
      {"a broken reload, then a good one",
       [] {
         // An attempt that failed must not stop a later reload from taking effect: the old row
         // stays after the first and gives way after the second.
         const std::filesystem::path file = ConfigManager::tableFile("MonsterTypeData");
         std::ofstream(file, std::ios::binary) << "{ broken";
         EXPECT_THROW(ConfigManager::reloadModule("config/MonsterTypeData"), core::tables::TableSyntaxError);
         std::ofstream(file, std::ios::binary) << "{ [1] = { name = \"new\" }, [2] = { name = \"two\" } }";
         ConfigManager::reloadModule("config/MonsterTypeData");
       },
       "new"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Clears what the previous case loaded. Writing a file does not replace a loaded table, so
    // without this the "old" reads below could still get the last case's rows.
    core::Runtime::rebuild();
    writeTable("MonsterTypeData", "{ [1] = { name = \"old\" } }");
    writeTable("NpcData", "{ [1] = { name = \"npc\" } }");
    // Reads of several tables in turn, as a crowded frame makes them.
    for (int i = 0; i < 6; ++i) {
      ASSERT_EQ(ConfigManager::getConfig("MonsterTypeData", 1)["name"].asString(), "old");
      ASSERT_EQ(ConfigManager::getConfig("NpcData", 1)["name"].asString(), "npc");
    }
    // Taken before the change and kept through all of them, even the rebuilt runtime, so the row
    // must not depend on the table staying in service.
    const Value oldRow = ConfigManager::getConfig("MonsterTypeData", 1);
    // Only the file changes here; the old copy is still being served. Row 2 exists in the new text
    // alone and so tells the two versions apart.
    writeTable("MonsterTypeData", "{ [1] = { name = \"new\" }, [2] = { name = \"two\" } }");
    c.change();
    // Repeated so that the first read after the change and the reads that follow it are both
    // checked.
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(ConfigManager::getConfig("MonsterTypeData", 1)["name"].asString(), c.served);
      // Row 2 must be absent exactly when the old name is served, so the whole table and the
      // single row come from the same version. rawget looks at the table's own entries only.
      EXPECT_EQ(ConfigManager::getConfig("MonsterTypeData").asTable()->rawget(core::Key(int64_t(2))).isNil(),
                std::string(c.served) == "old");
      // The other table must read the same whether it stayed loaded or, after a new runtime, had
      // to be loaded again.
      EXPECT_EQ(ConfigManager::getConfig("NpcData", 1)["name"].asString(), "npc");
    }
    EXPECT_EQ(oldRow["name"].asString(), "old");  // whoever holds the old row keeps it whole
  }
}
