// The tables that ship under res/config, read the way the client reads them.
#include <gtest/gtest.h>

#include "config/AttributeData.h"
#include "config/AttributeText.h"
#include "config/CombatPower.h"
#include "config/ItemData.h"
#include "core/base/Runtime.h"
#include "core/managers/ConfigManager.h"

using core::Value;

class ShippedTablesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_ = ConfigManager::tableRoot();
    ConfigManager::setTableRoot(std::filesystem::path(CLIENT_RES_DIR) / "config");
    core::Runtime::rebuild();
    ConfigManager::preloadDefaults();
  }
  void TearDown() override {
    core::Runtime::rebuild();
    ConfigManager::setTableRoot(previous_);
  }
  std::filesystem::path previous_;
};

TEST_F(ShippedTablesTest, DefaultRecordsAndLookups) {
  EXPECT_TRUE(ConfigManager::isLoaded("ItemBaseData"));
  EXPECT_TRUE(ConfigManager::isLoaded("AttributeBaseData"));
  EXPECT_EQ(ConfigManager::getConfig("ItemBaseData").asTable()->countFields(), 39u);
  EXPECT_EQ(ConfigManager::getConfig("AttributeBaseData").asTable()->countFields(), 50u);
  EXPECT_EQ(ConfigManager::getConfig("ItemBaseData", "id").asInt(), 99999999999LL);

  Value sword = ConfigManager::getItemData(1101061);
  EXPECT_EQ(sword["bottom_id"].asInt(), 10001);
  EXPECT_EQ(ConfigManager::getItemPrice(1101061, 1), 1000000);

  ConfigManager::setProfessionSource([] { return 1; });
  EXPECT_EQ(config::fightCapacity(sword["attribute_id"].asInt()), 180);
  // A mount level's profession-free id reaches the warrior's row.
  Value mount = ConfigManager::getAttributeData(1530000001);
  ASSERT_TRUE(mount.isTable());
  EXPECT_TRUE(ConfigManager::attributeMemoHolds(1530010001));
  EXPECT_EQ(ConfigManager::getAttributeData(10310010200)["id"].asInt(), -2147483648LL);
  EXPECT_TRUE(ConfigManager::getAttributeData(1190101012).isTable());  // named complete
  EXPECT_TRUE(ConfigManager::getAttributeData(1350001001).isNil());    // the war-soul suit: no row
  EXPECT_EQ(ConfigManager::getAttributeDest(1350001001), "");
  EXPECT_EQ(config::fightCapacity(1350001001), 0);

  // A group's highest level is its list's length.
  for (int kind = 1; kind <= 5; ++kind) {
    Value levels = ConfigManager::getConfig("ArtifactData", kind);
    ASSERT_EQ(levels.size(), 10u);
    EXPECT_EQ(levels[static_cast<int64_t>(levels.size())]["level"].asInt(), 10);
  }
}
