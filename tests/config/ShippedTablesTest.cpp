// The tables that ship under res/config, read the way the client reads them.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "config/AttributeData.h"
#include "config/AttributeText.h"
#include "config/CombatPower.h"
#include "config/ItemData.h"
#include "config/TaskDungeonBossData.h"
#include "core/base/Runtime.h"
#include "core/managers/ConfigManager.h"
#include "qvgame/global/model/constData/LegendEquipConst.h"
#include "config/SceneTables.h"
#include "qvgame/scene/model/consts/ObjectConsts.h"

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

TEST_F(ShippedTablesTest, ForgingTablesKeepTheirNumberKinds) {
  Value bonus = ConfigManager::getConfig("EquipAddtion");
  EXPECT_TRUE(bonus[1]["precent"].isInt());
  EXPECT_TRUE(bonus[2]["precent"].isReal());
  EXPECT_DOUBLE_EQ(bonus[2]["precent"].asNumber(), 17.5);
  Value level = ConfigManager::getItemAdditionData(3);
  ASSERT_EQ(level.size(), 10u);
  ConfigManager::setProfessionSource([] { return 2; });
  // The slot's profession-free id reaches the mage's row.
  Value set = ConfigManager::getAttributeData(level[1]["attribute_id"]);
  ASSERT_TRUE(set.isTable());
  EXPECT_GT(set["matk_min"].asInt(), 0);
  for (Value key : {Value(1), Value(1101061), Value(0)})
    EXPECT_TRUE(ConfigManager::getConfig("EquipUplevelData", key).isNil());
}

TEST_F(ShippedTablesTest, AttributeCatalogue) {
  const int tables[] = {0,   101, 102, 103, 104, 106, 107, 108, 109, 110, 111, 112, 113, 114, 115, 117,  118,
                        119, 121, 123, 124, 126, 127, 129, 134, 135, 137, 138, 139, 142, 143, 144,  148,
                        152, 153, 154, 155, 156, 157, 158, 159, 160, 161, 162, 163, 164, 165, 166,  167,
                        168, 169, 170, 171, 172, 173, 174, 175, 176, 177, 178, 179, 180, 181, 182,  183,
                        184, 185, 186, 187, 188, 189, 190, 191, 192, 193, 194, 195, 1031, 1421};
  EXPECT_EQ(std::size(tables), 79u);
  for (int t : tables) {
    Value table = ConfigManager::getConfig("AttributeData" + std::to_string(t));
    EXPECT_FALSE(table.asTable()->empty()) << t;
  }
  ConfigManager::setProfessionSource([] { return 1; });
  Value set = ConfigManager::getAttributeData(1011001011);
  EXPECT_EQ(set["max_hp"].asInt(), 0);
  EXPECT_TRUE(set["sp_atk"].isNil());
  EXPECT_EQ(set.asTable()->countFields(), 3u);
  // Profession-free ids of the feature tables reach each profession's row.
  for (int job : {1, 2, 4}) {
    EXPECT_TRUE(ConfigManager::getAttributeData(1950000001, job).isTable()) << job;  // guild holy light
    EXPECT_TRUE(ConfigManager::getAttributeData(1481010001, job).isTable()) << job;  // thousands digit
    EXPECT_TRUE(ConfigManager::getAttributeData(1340120010, job).isTable()) << job;  // units digit
  }
  EXPECT_EQ(ConfigManager::getAttributeData(1950000001, 4)["atk_addition"].asInt(), 1000);
  EXPECT_EQ(ConfigManager::getAttributeData(14210101011)["id"].asInt(), -2147483648LL);
}

// A way to get named after the shop leads to the shop window (feature 1800),
// not to another feature's window.
TEST_F(ShippedTablesTest, TheShopWaysToGetOpenTheShop) {
  const Value rows = ConfigManager::getConfig("GetAndBuyTab");
  ASSERT_TRUE(rows.isTable());
  int shopWays = 0;
  for (const Value& row : rows.asTable()->items()) {
    const Value ways = row.get("getType").get(int64_t{1});
    for (size_t i = 1; ways.isTable() && i <= ways.size(); ++i) {
      const Value way = ways.get(static_cast<int64_t>(i));
      if (way.get("dest").toText().rfind("商城购买", 0) != 0) continue;
      ++shopWays;
      EXPECT_EQ(way.get("linkValue").toText().rfind("@use,3,1800,", 0), 0u) << "the way of item " << row.get("item_type").toText();
    }
  }
  EXPECT_GT(shopWays, 0);
}

// The tracker's bare client rows take their names from the client-task
// table: the sky book's and the escort's read as the tasks they are.
TEST_F(ShippedTablesTest, TheTrackersBareClientRowsAreNamedByTheTable) {
  const std::pair<int64_t, const char*> rows[] = {{1100000, "天书任务"}, {1200000, "押镖任务"}};
  for (const auto& [id, name] : rows) EXPECT_EQ(ConfigManager::getTask(Value(id)).get("name").toText(), name) << id;
}

// A merged server's artifact window lists seven artifacts: each has its
// name, its levels and steps, and materials the item table knows.
TEST_F(ShippedTablesTest, EveryArtifactTheMergedWindowListsHasItsRowsAndMaterials) {
  for (int64_t type = 1; type <= 7; ++type) {
    SCOPED_TRACE(type);
    const Value looks = ConfigManager::getConfig("ArtifactData", type);
    ASSERT_TRUE(looks.isTable());
    EXPECT_FALSE(looks.get(int64_t{1}).get("name").toText().empty());
    for (const char* table : {"ArtifactUpLevelData", "ArtifactStepLevelData"}) {
      const Value rows = ConfigManager::getConfig(table, type);
      ASSERT_TRUE(rows.isTable()) << table;
      ASSERT_EQ(rows.size(), 10u) << table;
      for (const Value& row : rows.asTable()->items())
        EXPECT_TRUE(ConfigManager::getItemData(row.get("req_itemtype").asInt()).isTable()) << table << " " << row.get("req_itemtype").toText();
    }
  }
  EXPECT_EQ(ConfigManager::getConfig("ArtifactData", int64_t{1}).get(int64_t{1}).get("name").toText(), "炼妖壶");
  EXPECT_EQ(ConfigManager::getConfig("ArtifactData", int64_t{2}).get(int64_t{1}).get("name").toText(), "盘古斧");
}

// Each dress-up skin is paid with a fashion item of its own slot (weapon 201xxxx,
// body 202xxxx, wing 203xxxx) that the item table names, one item per skin
// through all its levels, so the window's cards carry different names.
TEST_F(ShippedTablesTest, EverySkinIsPaidWithAFashionItemOfItsOwn) {
  const std::set<int64_t> fashion{2010101, 2010102, 2010103, 2020101, 2030101};
  const Value rows = ConfigManager::getConfig("SkinData");
  ASSERT_TRUE(rows.isTable());
  std::map<int64_t, int64_t> itemOfSkin;
  std::map<std::string, int64_t> skinOfName;
  std::vector<Value> all;
  rows.asTable()->forEach([&](const core::Key&, const Value& row) { all.push_back(row); });
  ASSERT_FALSE(all.empty());
  for (const Value& row : all) {
    const int64_t skin = row.get("id").asInt(), type = row.get("type").asInt(), item = row.get("req_itemtype").asInt();
    SCOPED_TRACE("skin " + std::to_string(skin) + " asks for " + std::to_string(item));
    EXPECT_EQ(fashion.count(item), 1u) << "not a fashion item";
    const auto [at, first] = itemOfSkin.emplace(skin, item);
    EXPECT_EQ(at->second, item) << "the skin's levels ask for different items";
    const Value data = ConfigManager::getItemData(item);
    ASSERT_TRUE(data.isTable()) << "the item has no row";
    const std::string name = data.get("name").toText();
    EXPECT_FALSE(name.empty());
    EXPECT_FALSE(data.get("icon").toText().empty());
    if (type < 1 || type > 3 || !first) continue;
    EXPECT_EQ(item / 10000 % 10, type) << "the item belongs to another slot";
    const auto [named, fresh] = skinOfName.emplace(name, skin);
    EXPECT_TRUE(fresh) << name << " names skins " << named->second << " and " << skin;
  }
  EXPECT_EQ(skinOfName.size(), 4u) << "the dress-up window's four cards";
}

// The god weapon's upgrade rows climb from level 10 to the legend pages' top
// level, whose piece has no row of its own; the weapon's list needs both.
TEST_F(ShippedTablesTest, TheGodWeaponsUpgradesEndAtTheLegendTopLevel) {
  constexpr int64_t kTop = game::LegendEquipConst::LEGEND_EQUIP_MAX_LEVEL;
  const int64_t top = 1400000 + 1000 + kTop * 10 + 1;
  EXPECT_TRUE(ConfigManager::getItemData(Value(top)).isTable());
  EXPECT_TRUE(ConfigManager::getItemUpgradeData(Value(top)).isNil()) << "a row past the top level";
  for (int64_t level = 10; level < kTop; ++level) {
    const int64_t t = 1401001 + level * 10;
    const Value row = ConfigManager::getItemUpgradeData(Value(t));
    ASSERT_TRUE(row.isTable()) << t;
    EXPECT_EQ(row.get("target_itemtype").asInt(), t + 10);
  }
}

// The interactive kinds the scene draws by are the ones the shipped rows
// (and the game server) use: chests, herbs and ore are gathered, not drawn
// as tombstones or hired miners; the tombstone counts down; the mine's
// miners are miners.
TEST_F(ShippedTablesTest, InteractiveRowsAreDrawnAsTheKindTheyAre) {
  namespace OC = ObjectConsts;
  struct Case {
    int64_t row;
    bool tombstone, miner, approach;
  };
  const Case cases[] = {
      {1000001, false, false, false},  // chest
      {1000002, false, false, false},  // herb
      {1000003, false, false, false},  // ore
      {1000004, false, false, true},   // portal
      {1000005, true, false, false},   // tombstone
      {2000001, false, true, false},   // a hired miner
      {2000004, false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    const Value row = ConfigManager::getShippedConfig("InteractiveTypeData", Value(c.row));
    ASSERT_TRUE(row.isTable());
    const int kind = static_cast<int>(row.get("type").asInt());
    EXPECT_EQ(kind == OC::MAPINTERACTIVE_TYPE_TOMBSTONE, c.tombstone);
    EXPECT_EQ(kind == OC::MAPINTERACTIVE_TYPE_MINERAL, c.miner);
    EXPECT_EQ(OC::MAPINTERACTIVE_CLICK().count(kind) != 0, c.approach);
  }
}
