/*
 * Checks item lookups against two small tables that the fixture writes before each of its tests:
 * ItemBaseData, one record of defaults, and ItemTypeData, rows keyed by item id. getItemData finds
 * a row and binds it to the defaults, so a field the row lacks is read from them; the name, icon,
 * colour, description and price getters are held to the same fall-back. The tests also fix what
 * happens to nil ids, unknown ids and attempts to add a field to a bound row. The last test uses
 * no table and checks how ItemTypeId reads the digits of an id.
 */
#include "config/ItemData.h"

#include <gtest/gtest.h>

#include "core/managers/TableFixture.h"
#include "platform/base/Error.h"
#include "platform/base/Log.h"

using core::Value;

class ItemDataTest : public TableFixture {
 protected:
  void SetUp() override {
    TableFixture::SetUp();
    // The tests repeat these values: colour 6, bottom_id 10001, the icon, 99 for both gold prices
    // and 1000000 for both money prices. Change one here and the expectations below must follow.
    writeTable("ItemBaseData",
               "-- keys: record\n{ id = 99999999999, name = \"天地玄黄破灭无双神器\", icon = \"zs_wuqi_10.png\", desc = \"\","
               " name_color = 6, bottom_id = 10001, price_gold = 99, price_gold_bind = 99, price_money = 1000000,"
               " price_money_bind = 1000000, prof_require = 0, level_require = 0 }");
    // The rows differ in how much they leave out. 5010001 sets two of the four prices and no icon,
    // and 5010002 sets only its itemtype, so what the getters say about it comes from the
    // defaults.
    writeTable("ItemTypeData",
               "-- keys: id itemtype\n{\n"
               "  [1101061] = { itemtype = 1101061, name = \"青铜剑\", icon = \"a.png\" },\n"
               "  [5010001] = { itemtype = 5010001, name = \"金创药\", price_gold = 5, price_money = 300, desc = \"回血\" },\n"
               "  [5010002] = { itemtype = 5010002 },\n"
               "}");
  }
};

TEST_F(ItemDataTest, BoundRecordFollowsTheReadOnlyRules) {
  // Before its first pass through getItemData a row has no defaults.
  Value raw = ConfigManager::getConfig("ItemTypeData", 1101061);
  EXPECT_TRUE(raw["name_color"].isNil());

  Value item = ConfigManager::getItemData(1101061);
  ASSERT_TRUE(item.isTable());
  EXPECT_EQ(item, raw);  // the table's own row, now bound
  EXPECT_EQ(ConfigManager::getItemData(1101061), item);

  // A row that sets only name and icon.
  EXPECT_EQ(item["name_color"].asInt(), 6);
  EXPECT_EQ(item["prof_require"].asInt(), 0);
  EXPECT_EQ(item["level_require"].asInt(), 0);
  EXPECT_EQ(item["bottom_id"].asInt(), 10001);
  EXPECT_EQ(raw["name_color"].asInt(), 6);  // every reader of the row sees them

  try {
    // name_color reads as 6 through the defaults, but the row has no such field of its own, so
    // this set counts as adding one and throws.
    item.set("name_color", 3);
    FAIL() << "adding a field must fail";
  } catch (const platform::Error& e) {
    EXPECT_STREQ(e.what(), "Attempt to modify read-only table");
  }
  // The row does own a name, so overwriting it is allowed, and the change shows in the table
  // itself, not in a private copy.
  item.set("name", "铁剑");
  EXPECT_EQ(ConfigManager::getConfig("ItemTypeData", 1101061)["name"].asString(), "铁剑");
  // Defaults are looked up, not copied in: after the reads and the refused write above, the row
  // still holds just the fields it was written with.
  EXPECT_EQ(item.asTable()->countFields(), 3u);  // itemtype, name, icon
}

// A row asked for by a text key is bound and kept once: a later ask hands out
// the very record the first did, so a reference held meanwhile stays good.
TEST_F(ItemDataTest, ARowOfATextKeyIsKeptOnce) {
  // The row's key is the text "gift" while its itemtype is a number, so only a lookup by key can
  // find it.
  writeTable("ItemTypeData",
             "-- keys: id itemtype\n{\n"
             "  [\"gift\"] = { itemtype = 3010001, name = \"新手礼包\" },\n"
             "}");
  const Value& first = ConfigManager::getItemData(Value("gift"));
  ASSERT_TRUE(first.isTable());
  EXPECT_EQ(first["name_color"].asInt(), 6) << "bound to the defaults";
  const Value& again = ConfigManager::getItemData(Value("gift"));
  // Compares addresses, not contents: an equal copy made for the second call would fail here.
  EXPECT_EQ(&again, &first);
  EXPECT_EQ(first["name"].asString(), "新手礼包");
  EXPECT_TRUE(ConfigManager::getItemData(Value("none")).isNil());
}

TEST_F(ItemDataTest, MissingItemsAndFieldGetters) {
  // This has to stay the first lookup of the test, because a later one with a real id loads the
  // table and the isLoaded check would then fail.
  EXPECT_TRUE(ConfigManager::getItemData(Value()).isNil());
  EXPECT_FALSE(ConfigManager::isLoaded("ItemTypeData"));  // no id, no table load

  std::vector<std::string> lines;
  // The lambda writes to lines by reference, so the capture must be removed before lines goes out
  // of scope. The checks in between are EXPECTs, which do not leave the test early on failure.
  int capture = platform::log::addCapture([&](platform::log::Level, const std::string& line) { lines.push_back(line); });
  // An unknown id gives each getter its own empty answer: a fixed text for name and icon, nil for
  // colour, an empty string for the description and 0 for the price.
  EXPECT_TRUE(ConfigManager::getItemData(1234567).isNil());
  EXPECT_EQ(ConfigManager::getItemName(1234567), "找不到");
  EXPECT_EQ(ConfigManager::getItemIcon(1234567), "找不到");
  EXPECT_TRUE(ConfigManager::getItemColor(1234567).isNil());
  EXPECT_EQ(ConfigManager::getItemDesc(1234567), "");
  EXPECT_EQ(ConfigManager::getItemPrice(1234567, 0), 0);
  platform::log::removeCapture(capture);
  // The message and the id must stand in the same line, so a message about another item does not
  // count.
  auto logged = [&](const std::string& text) {
    for (const auto& l : lines)
      if (l.find(text) != std::string::npos && l.find("1234567") != std::string::npos) return true;
    return false;
  };
  EXPECT_TRUE(logged("can not find item name"));
  EXPECT_TRUE(logged("can not find item icon"));

  EXPECT_EQ(ConfigManager::getItemName(5010001), "金创药");
  EXPECT_EQ(ConfigManager::getItemIcon(5010001), "zs_wuqi_10.png");
  EXPECT_EQ(ConfigManager::getItemDesc(5010001), "回血");
  EXPECT_EQ(ConfigManager::getItemDesc(5010002), "");
  EXPECT_EQ(ConfigManager::getItemColor(5010001).asInt(), 6);

  struct Price {
    int64_t item;
    int money;
    double price;
  };
  // For 5010001, kinds 0 and 2 give its own price_gold of 5 and kind 3 its own price_money of 300.
  // Kind 1 gives 1000000 and kind 5 gives 99, which the row does not set, so they come from the
  // default bind prices.
  for (const Price& p : std::vector<Price>{{5010001, 0, 5},      {5010001, 2, 5},       {5010001, 3, 300},
                                           {5010001, 1, 1000000}, {5010001, 5, 99},     {5010002, 0, 99},
                                           {5010002, 2, 99},      {5010002, 1, 1000000}, {5010002, 9, 99}})
    EXPECT_EQ(ConfigManager::getItemPrice(p.item, p.money), p.price) << p.item << " money " << p.money;
}

// The family is the first two digits and the major the first. 1101061 splits as 11, 01, 06, 1 into
// family 11, slot 1, level 6 and tail 1; 1415011 splits as 14, 15, 01, 1, which shows that the
// slot takes two digits.
TEST(ItemTypeId, ReadsTheDigits) {
  config::ItemTypeId sword{1101061};
  EXPECT_EQ(sword.major(), 1);
  EXPECT_EQ(sword.family(), 11);
  EXPECT_EQ(sword.equipSlot(), 1);
  EXPECT_EQ(sword.equipLevel(), 6);
  EXPECT_EQ(sword.tailProfession(), 1);
  config::ItemTypeId charm{1415011};
  EXPECT_EQ(charm.family(), 14);
  EXPECT_EQ(charm.equipSlot(), 15);
  EXPECT_EQ(charm.equipLevel(), 1);
  // The last digit is mapped, not returned as it is: 7 gives 4, 4 gives 2, and 0 stays 0.
  EXPECT_EQ(config::ItemTypeId{1101067}.tailProfession(), 4);
  EXPECT_EQ(config::ItemTypeId{1101064}.tailProfession(), 2);
  EXPECT_EQ(config::ItemTypeId{1101060}.tailProfession(), 0);
  config::ItemTypeId star{7012001};
  EXPECT_EQ(star.starSlot(), 1);
  EXPECT_EQ(star.starQuality(), 2);
  EXPECT_EQ(star.starSerial(), 1);
  config::ItemTypeId card{4100101};
  EXPECT_EQ(card.family(), 41);
  EXPECT_EQ(card.cardPage(), 1);
  EXPECT_EQ(card.cardIndex(), 1);
  // After the leading 6, the digits 2, 1 and 3 are type, quality and slot, and the 5 further on is
  // the level.
  config::ItemTypeId side{6213051};
  EXPECT_EQ(side.major(), 6);
  EXPECT_EQ(side.sideType(), 2);
  EXPECT_EQ(side.sideQuality(), 1);
  EXPECT_EQ(side.sideSlot(), 3);
  EXPECT_EQ(side.sideLevel(), 5);
  EXPECT_TRUE(config::ItemTypeId{101}.isVirtual());
}
