// The player's skill rows, combo skills and composed-key skill getters.
#include <gtest/gtest.h>

#include "config/MagicData.h"
#include "core/managers/TableFixture.h"
#include "platform/base/Log.h"

using core::Value;

// Writes small skill tables for each test and checks the ConfigManager getters that search,
// remember or compose keys over them. The player's profession comes from a callback that tests
// swap midway, so the order of calls within a test matters.
class SkillGettersTest : public TableFixture {
 protected:
  void SetUp() override {
    TableFixture::SetUp();
    // Both groups hold skill 10008 at level 1 but with different req values (1 and 99), so a
    // result shows which profession's rows it came from.
    writeTable("UserMagicData",
               "-- keys: group\n{\n"
               "  [1] = { { magic_type = 10008, magic_level = 1, req = 1 }, { magic_type = 10008, magic_level = 2, req = 9 } },\n"
               "  [2] = { { magic_type = 10008, magic_level = 1, req = 99 }, { magic_type = 20009, magic_level = 1 } },\n"
               "}");
    // Rows are out of level order on purpose: a lookup has to go by level, not by file position.
    writeTable("DoublehitMagicData",
               "-- keys: id id\n{\n"
               "  [1003] = { id = 1003, profession = 1, level = 21, magic_type = 50001 },\n"
               "  [1001] = { id = 1001, profession = 1, level = 1, magic_type = 50001 },\n"
               "  [1002] = { id = 1002, profession = 1, level = 11, magic_type = 50001 },\n"
               "  [4001] = { id = 4001, profession = 4, level = 1, magic_type = 50003 },\n"
               "}");
    writeTable("GuildMagicData", "-- keys: id id\n{ [1010001] = { id = 1010001, name = \"w\" }, [1020001] = { id = 1020001 } }");
    writeTable("DoublehitData", "-- keys: id id\n{ [10015] = { id = 10015 }, [40015] = { id = 40015 } }");
    writeTable("DoublehitExtraDamage", "-- keys: id id\n{ [200003] = { id = 200003 } }");
    writeTable("SummonTypeData", "-- keys: group type\n{ [7] = { { type = 7, level = 1 }, { type = 7, level = 2 } } }");
  }
};

TEST_F(SkillGettersTest, UserSkillRowsAreRememberedForTheFirstProfessionAsked) {
  Value warrior = ConfigManager::getUserSkillData(1, 10008);
  ASSERT_TRUE(warrior.isTable());
  EXPECT_EQ(warrior[2]["req"].asInt(), 9);
  // Profession 2 has its own 10008 row with req 99, yet the rows found for profession 1 come back,
  // so req stays 1. This holds only because profession 1 asked first.
  EXPECT_EQ(ConfigManager::getUserSkillData(2, 10008), warrior);
  EXPECT_EQ(ConfigManager::getUserSkillData(2, 10008)[1]["req"].asInt(), 1);

  std::vector<std::string> lines;
  int capture = platform::log::addCapture([&](platform::log::Level, const std::string& l) { lines.push_back(l); });
  Value none = ConfigManager::getUserSkillData(1, 77777);
  Value again = ConfigManager::getUserSkillData(1, 77777);
  // The capture writes to the local vector by reference, so it must be removed before that vector
  // goes away.
  platform::log::removeCapture(capture);
  EXPECT_TRUE(none.isTable() && none.asTable()->empty());
  EXPECT_EQ(again, none);
  int logged = 0;
  for (const auto& l : lines) logged += l.find("getUserSkillData nil") != std::string::npos && l.find("77777") != std::string::npos;
  // The miss is remembered too: the second call returns the same empty table without logging
  // again.
  EXPECT_EQ(logged, 1);
}

TEST_F(SkillGettersTest, ComboSkillRowByComboLevelForThePlayersProfession) {
  ConfigManager::setProfessionSource([] { return 1; });
  // Must come before the first getMagicDataByLevel call, which builds the lists this getter reads.
  EXPECT_TRUE(ConfigManager::getMagicDataBySkillLevel(1).isNil());  // lists not built yet
  struct Case {
    int64_t comboLevel;
    int64_t id;  // 0: nothing
  };
  // The row with the highest level not above the combo level wins: 15 lies between 11 and 21, so
  // it gives 1002.
  for (const Case& c : {Case{15, 1002}, Case{10, 1001}, Case{11, 1002}, Case{200, 1003}, Case{0, 0}}) {
    Value row = ConfigManager::getMagicDataByLevel(c.comboLevel);
    EXPECT_EQ(row["id"].asInt(), c.id) << "combo level " << c.comboLevel;
  }
  // Here the argument is a position in ascending level order: 1001, 1002, 1003. Past the end gives
  // an empty table, not nil.
  EXPECT_EQ(ConfigManager::getMagicDataBySkillLevel(2)["id"].asInt(), 1002);
  Value beyond = ConfigManager::getMagicDataBySkillLevel(9);
  EXPECT_TRUE(beyond.isTable() && beyond.asTable()->empty());
  ConfigManager::setProfessionSource([] { return 4; });
  EXPECT_EQ(ConfigManager::getMagicDataByLevel(15)["id"].asInt(), 4001);
}

TEST_F(SkillGettersTest, ComposedKeysTakeThePlayersProfession) {
  ConfigManager::setProfessionSource([] { return 1; });
  // Key 1010001 is profession 1 * 1000000 + 1 * 10000 + 1; for profession 4 it becomes 4010001,
  // which has no row.
  EXPECT_EQ(ConfigManager::getGuildSkillInfoByJob(1, 1)["id"].asInt(), 1010001);
  // 1 * 10000 + 15 = 10015; profession 4 gives 40015.
  EXPECT_EQ(ConfigManager::getDoublehitDataByLevel(15)["id"].asInt(), 10015);
  ConfigManager::setProfessionSource([] { return 4; });
  EXPECT_EQ(ConfigManager::getDoublehitDataByLevel(15)["id"].asInt(), 40015);
  EXPECT_TRUE(ConfigManager::getGuildSkillInfoByJob(1, 1).isNil());
  // 2 * 100000 + 3 = 200003; the profession, 4 by now, plays no part in this key.
  EXPECT_EQ(ConfigManager::getExtraDamageByLevel(2, 3)["id"].asInt(), 200003);
  // Without a level the getter answers with the level 1 row, not the group's list.
  EXPECT_EQ(ConfigManager::getSummonTypeData(7)["level"].asInt(), 1);
  EXPECT_EQ(ConfigManager::getSummonTypeData(7, 2)["level"].asInt(), 2);
  EXPECT_TRUE(ConfigManager::getSummonTypeData(8).isNil());
  for (auto [id, level] : {std::pair<int64_t, int64_t>{0, 0}, {10008, 3}}) {
    Value awaken = ConfigManager::getAwakenData(id, level);
    EXPECT_TRUE(awaken.isTable() && awaken.asTable()->empty());
  }
}
