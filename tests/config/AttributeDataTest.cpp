#include "config/AttributeData.h"

#include <gtest/gtest.h>

#include "core/managers/TableFixture.h"
#include "platform/base/Error.h"

using core::Value;

class AttributeDataTest : public TableFixture {
 protected:
  void SetUp() override {
    TableFixture::SetUp();
    writeTable("AttributeBaseData", "-- keys: record\n{ id = 1, max_hp = 0, atk_min = 0, atk_max = 0 }");
    // X = 1530000001: rows only for completed ids.
    writeTable("AttributeData153",
               "-- keys: id id\n{\n"
               "  [1530002001] = { id = 1530002001, atk_min = 2 },\n"   // X + 2 * 1000
               "  [1530020001] = { id = 1530020001, atk_min = 20 },\n"  // X + 2 * 10000
               "  [1530010001] = { id = 1530010001, atk_min = 10 },\n"  // X + 1 * 10000
               "  [1530000005] = { id = 1530000005, atk_min = 4 },\n"   // X + 4
               "  [1530000002] = { id = 1530000002, atk_min = 99 },\n"  // a plain row wins
               "  [1530000100] = { id = 1530000100, atk_min = 100 },\n"
               "  [1530020100] = { id = 1530020100, atk_min = 120 },\n"
               "}");
    writeTable("AttributeData101", "-- keys: id id\n{ [1011001011] = { id = 1011001011, atk_min = 27, atk_max = 53 } }");
    writeTable("AttributeData1031", "-- keys: id\n{ [10310010200] = { id = -2147483648, max_hp = 299417580 } }");
    writeTable("AttributeData0", "-- keys: id id\n{ [1] = { id = 1, atk_min = 22500 }, [2] = { id = 2 }, [4] = { id = 4 } }");
    job_ = 1;
    ConfigManager::setProfessionSource([this] { return job_; });
  }
  int job_ = 0;
};

TEST_F(AttributeDataTest, DirectRowIsBoundAndRemembered) {
  Value set = ConfigManager::getAttributeData(1011001011);
  ASSERT_TRUE(set.isTable());
  EXPECT_EQ(ConfigManager::getAttributeData(1011001011), set);
  EXPECT_EQ(set["atk_min"].asInt(), 27);
  EXPECT_EQ(set["max_hp"].asInt(), 0);        // default
  EXPECT_TRUE(set["sp_atk"].isNil());         // no default either
  EXPECT_EQ(set.asTable()->countFields(), 3u);  // enumeration: own fields only
  EXPECT_THROW(set.set("max_hp", 1), platform::Error);
  set.set("atk_min", 30);
  EXPECT_EQ(ConfigManager::getAttributeData(1011001011)["atk_min"].asInt(), 30);
  // The same row read as a table row has the defaults now too.
  EXPECT_EQ(ConfigManager::getConfig("AttributeData101", 1011001011)["max_hp"].asInt(), 0);
}

TEST_F(AttributeDataTest, ProfessionFallbacksAndMemoKeys) {
  const int64_t X = 1530000001;
  struct Case {
    int64_t id;
    std::optional<int> job;
    int player;
    int64_t foundAt;  // 0: nothing
    int64_t atk;
  };
  const std::vector<Case> cases = {
      {X, std::nullopt, 2, X + 2000, 2},   // thousands before ten-thousands
      {X, std::nullopt, 1, X + 10000, 10}, // the warrior's row
      {X, 4, 1, X + 4, 4},                 // the job passed beats the player's
      {1530000002, std::nullopt, 2, 1530000002, 99},  // a plain row wins
      {1530000100, std::nullopt, 2, 1530000100, 100},
      {1530000000, std::nullopt, 0, 0, 0},             // nothing while no profession is known
      {1011001011, std::nullopt, 1, 1011001011, 27},
      {10310010200, std::nullopt, 1, 10310010200, 0},  // an 11-digit id in table 1031
      {1, std::nullopt, 2, 1, 22500},                  // the weights of profession 1
  };
  for (const Case& c : cases) {
    job_ = c.player;
    Value set = ConfigManager::getAttributeData(c.id, c.job);
    if (c.foundAt == 0) {
      EXPECT_TRUE(set.isNil()) << c.id;
      continue;
    }
    ASSERT_TRUE(set.isTable()) << c.id;
    EXPECT_EQ(set["atk_min"].asInt(), c.atk) << c.id;
    EXPECT_TRUE(ConfigManager::attributeMemoHolds(c.foundAt)) << c.id;
    if (c.foundAt != c.id) {
      EXPECT_FALSE(ConfigManager::attributeMemoHolds(c.id)) << c.id;
    }
    EXPECT_EQ(ConfigManager::getAttributeData(c.foundAt), set) << c.id;
  }
  EXPECT_EQ(ConfigManager::getAttributeData(10310010200)["id"].asInt(), -2147483648LL);
  EXPECT_EQ(ConfigManager::attributeTableName(10310010200), "AttributeData1031");
  EXPECT_EQ(ConfigManager::attributeTableName(4), "AttributeData0");
}

TEST_F(AttributeDataTest, TenThousandsRowBeatsUnitsRowAndMissesRepeat) {
  job_ = 2;
  // Rows at X + 20000 and X + 2 (none at X or X + 2000).
  writeTable("AttributeData154", "-- keys: id id\n{ [1540020001] = { id = 1540020001, atk_min = 20 }, "
                                 "[1540000003] = { id = 1540000003, atk_min = 2 } }");
  EXPECT_EQ(ConfigManager::getAttributeData(1540000001)["atk_min"].asInt(), 20);
  // No row anywhere: nothing, every time, and nothing remembered.
  EXPECT_TRUE(ConfigManager::getAttributeData(1530000900).isNil());
  EXPECT_TRUE(ConfigManager::getAttributeData(1530000900).isNil());
  for (int64_t id : {1530000900LL, 1530002900LL, 1530020900LL, 1530000902LL})
    EXPECT_FALSE(ConfigManager::attributeMemoHolds(id));
  EXPECT_TRUE(ConfigManager::getAttributeData(0).isNil());
  EXPECT_TRUE(ConfigManager::getAttributeData(Value()).isNil());
  // A table that does not ship fails with the loader's error, and is tried again.
  EXPECT_THROW(ConfigManager::getAttributeData(1990000001), platform::Error);
  EXPECT_THROW(ConfigManager::getAttributeData(1990000001), platform::Error);
}
