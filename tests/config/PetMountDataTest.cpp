// Mount, wing, skin and hero getters against small tables.
#include <gtest/gtest.h>

#include <limits>

#include "config/PetMountData.h"
#include "core/managers/TableFixture.h"

using core::Value;

// Each table has a gap or an odd row that one of the getters must handle: a missing level, a row
// for level 0, skin kinds that stay unlisted.
class PetMountDataTest : public TableFixture {
 protected:
  void SetUp() override {
    TableFixture::SetUp();
    writeTable("HorseData", "-- keys: id level\n{ [1] = { level = 1, stage = 1 }, [11] = { level = 11, stage = 2 } }");
    // Row 0 exists here on purpose: getWingConfig(0) must give an empty record and not this row.
    writeTable("WingsData", "-- keys: id\n{ [0] = { name = \"zero\" }, [1] = { name = \"one\" } }");
    std::string skins = "-- keys: group type\n{ [101] = {";
    // Levels run from 1 to 10 in list order, so a level is also the row's position, and 10 is the
    // cap the level test relies on.
    for (int l = 1; l <= 10; ++l) skins += " { type = 101, level = " + std::to_string(l) + " },";
    writeTable("HorseSkinData", skins + " } }");
    // Builds two skills with one record each for professions 1, 2 and 4, in that order, so
    // profession 4 sits in column 3. magic_type is skill * 100 + profession, so skill 2 for
    // profession 4 is 204 and a wrong row or column shows in the number.
    auto magic = [](const char* field) {
      std::string t = "-- keys: list\n{\n";
      for (int skill = 1; skill <= 2; ++skill) {
        t += "  {";
        for (int p : {1, 2, 4})
          t += " { id = " + std::to_string(skill) + ", profession = " + std::to_string(p) + ", magic_type = " +
               std::to_string(skill * 100 + p) + ", " + field + " = " + std::to_string(skill * 10) + " },";
        t += " },\n";
      }
      return t + "}";
    };
    writeTable("HorseMagicData", magic("activate_horse_level"));
    writeTable("WingsMagicData", magic("activate_wings_level"));
    // A key is the skin's id * 100 + level: 302 is skin 3 at level 2.
    writeTable("SkinData",
               "-- keys: id\n{\n"
               "  [301] = { id = 3, type = 2 }, [302] = { id = 3, type = 2 },\n"
               "  [101] = { id = 1, type = 1 }, [501] = { id = 5, type = 1 },\n"
               "  [201] = { id = 2, type = 3 }, [401] = { id = 4, type = 4 },\n"
               "  [601] = { id = 6, type = 0 },\n"
               "}");
  }
};

TEST_F(PetMountDataTest, LevelZeroIsAnEmptyRecord) {
  for (Value row : {ConfigManager::getHorseConfig(0), ConfigManager::getWingConfig(0)}) {
    ASSERT_TRUE(row.isTable());
    EXPECT_TRUE(row.asTable()->empty());
  }
  EXPECT_EQ(ConfigManager::getHorseConfig(11)["stage"].asInt(), 2);
  EXPECT_EQ(ConfigManager::getWingConfig(1)["name"].asString(), "one");
  // A level above 0 without a row is nil, unlike level 0, so callers can tell the two apart.
  EXPECT_TRUE(ConfigManager::getHorseConfig(5).isNil());
  EXPECT_EQ(ConfigManager::getHorseConfig(), ConfigManager::getConfig("HorseData"));
}

TEST_F(PetMountDataTest, SkinLevelsAreCappedAtTheSkinsLast) {
  struct Case {
    // Both are Values and not integers so that a case can pass nil.
    Value type, level;
    int64_t expected;  // -1 the whole table, 0 an empty record
  };
  // Level 12 of skin 101 is cut to 10, the skin's last. Skin 102 has no group and gives an empty
  // record, and a nil type or level gives the whole table.
  const Case cases[] = {{101, 12, 10}, {101, 3, 3}, {102, 1, 0}, {Value(), 1, -1}, {101, Value(), -1}};
  for (const Case& c : cases) {
    Value row = ConfigManager::getHorseSkinData(c.type, c.level);
    if (c.expected < 0)
      EXPECT_EQ(row, ConfigManager::getConfig("HorseSkinData"));
    else if (c.expected == 0)
      EXPECT_TRUE(row.isTable() && row.asTable()->empty());
    else
      EXPECT_EQ(row["level"].asInt(), c.expected);
  }
}

TEST_F(PetMountDataTest, SkillsOfTheProfessionColumn) {
  ConfigManager::setProfessionSource([] { return 4; });  // the taoist reads column 3
  Value pairs = ConfigManager::getHorseMagic();
  ASSERT_EQ(pairs.size(), 2u);
  // In a pair, entry 1 is the magic_type and entry 2 the level that activates the skill: 204 and
  // 20 for skill 2.
  EXPECT_EQ(pairs[1][1].asInt(), 104);
  EXPECT_EQ(pairs[2][1].asInt(), 204);
  EXPECT_EQ(pairs[2][2].asInt(), 20);
  ConfigManager::setProfessionSource([] { return 2; });
  EXPECT_EQ(ConfigManager::getWingMagic()[1][1].asInt(), 102);
  // Without a third argument the profession comes from the source set above, here 2; the next line
  // passes 1, which takes precedence and gives 201.
  EXPECT_EQ(ConfigManager::getWingSkillData(Value(), 2)["magic_type"].asInt(), 202);
  EXPECT_EQ(ConfigManager::getWingSkillData(Value(), 2, 1)["magic_type"].asInt(), 201);
  EXPECT_EQ(ConfigManager::getWingSkillData(Value()), ConfigManager::getConfig("WingsMagicData"));
}

TEST_F(PetMountDataTest, GeneralSkinListByKindThenIdBuiltOnce) {
  // Without a level the getter takes level 1, so skin 3 is the row under key 301.
  EXPECT_EQ(ConfigManager::getSkinConfigData(3)["id"].asInt(), 3);
  EXPECT_EQ(ConfigManager::getSkinConfigData(3), ConfigManager::getConfig("SkinData", 301));
  EXPECT_EQ(ConfigManager::getSkinConfigData(3, 2), ConfigManager::getConfig("SkinData", 302));
  // A skin or level of the server's past the range of keys has no row (and no wrapped key).
  constexpr long long kTop = std::numeric_limits<int64_t>::max();
  // Each pair breaks id * 100 + level in its own way: kTop / 50 overflows in the product, kTop /
  // 100 fits until the level is added, -kTop falls below the range, and 3 overflows only through
  // its level.
  for (auto [skin, level] : {std::pair{kTop / 50, 1LL}, {kTop / 100, kTop}, {-kTop, 1LL}, {3LL, kTop}})
    EXPECT_TRUE(ConfigManager::getSkinConfigData(Value(skin), Value(level)).isNil()) << skin << " " << level;
  Value list = ConfigManager::getSkinConfigData();
  std::vector<std::pair<int64_t, int64_t>> order;
  for (const Value& row : list.asTable()->items()) order.push_back({row["type"].asInt(), row["id"].asInt()});
  // Skin 3 is listed once although it has two level rows, and the skins of type 0 and type 4 are
  // left out.
  EXPECT_EQ(order, (std::vector<std::pair<int64_t, int64_t>>{{1, 1}, {1, 5}, {2, 3}, {3, 2}}));
  EXPECT_EQ(ConfigManager::getSkinConfigData(), list);
}
