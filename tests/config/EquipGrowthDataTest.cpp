// Suit, upgrade, super level, pattern, fight soul and collection getters.
#include <gtest/gtest.h>

#include "config/EquipGrowthData.h"
#include "core/managers/TableFixture.h"

using core::Value;

// Writes one small table per getter, with keys chosen so that each getter must build or split an
// id correctly to find its row.
class EquipGrowthDataTest : public TableFixture {
 protected:
  void SetUp() override {
    TableFixture::SetUp();
    writeTable("SuitEquipData", "-- keys: id\n{ [1601011] = { suit_id = 40001 } }");
    // The columns stand for professions 1, 2 and 4 in that order, so profession 4 reads the third
    // one, not a fourth.
    writeTable("SuitTypeData",
               "-- keys: id\n{ [40001] = { magic_type = 10008, { name = \"w\" }, { name = \"m\" }, { name = \"t\" } } }");
    writeTable("MagicTypeData", "-- keys: group\n{ [10008] = { { id = 10008, level = 1, icon = \"s.png\" } } }");
    writeTable("ItemUpgradeData", "-- keys: id\n{ [1130050] = { target_itemtype = 1 } }");
    writeTable("ItemResolveData", "-- keys: id\n{ [1130050] = { back = 2 } }");
    // The two keys differ by 2 * 1000, the share of sex 2, so the value of "at" shows which key
    // was built.
    writeTable("GodItemUpgradeData", "-- keys: id\n{ [22306] = { at = \"sex\" }, [20306] = { at = \"any\" } }");
    writeTable("SuperLevelData", "-- keys: group\n{ [1101] = { { level = 1 }, { level = 2 } } }");
    writeTable("SuperAttrStageData", "-- keys: id\n{ [5] = { stage = 2 } }");
    writeTable("SuperAttrData",
               "-- keys: group\n{ [2] = { { attr_type = 1, prof = 1, v = 11 }, { attr_type = 1, prof = 2, v = 12 } } }");
    writeTable("TextureAttrData", "-- keys: group\n{ [31] = { { attr_type = 3, prof = 4, v = 34 } } }");
    writeTable("FightSoulUplevelData", "-- keys: group itemtype\n{ [7012001] = { { itemtype = 7012001, level = 1 }, { itemtype = 7012001, level = 2 } } }");
    std::string qifu = "-- keys: id id\n{\n";
    // Rows are written in the order 3, 1, 2 within each day, so a getter that did not sort by id
    // would fail the comparison.
    for (int day : {1, 8})
      for (int i : {3, 1, 2})
        qifu += "  [" + std::to_string(day * 10000 + i) + "] = { id = " + std::to_string(day * 10000 + i) +
                ", begin_day = " + std::to_string(day) + " },\n";
    writeTable("CollectionQifuData", qifu + "}");
  }
};

TEST_F(EquipGrowthDataTest, SuitBonusByProfessionColumn) {
  struct Case {
    int profession;
    Value suit;
    const char* name;
  };
  // The suit id may be an integer, numeric text or a floating-point number; all of them must reach
  // the same row.
  const Case cases[] = {{4, 40001, "t"}, {2, 40001, "m"}, {1, "40001", "w"}, {2, 40001.0, "m"}};
  for (const Case& c : cases) {
    // The profession is captured by value because the source stays set after the loop variable is
    // gone.
    ConfigManager::setProfessionSource([p = c.profession] { return p; });
    EXPECT_EQ(ConfigManager::getSuitEquipAttr(c.suit)["name"].asString(), c.name) << c.profession;
  }
  // A nil suit gives an empty table but an unknown suit gives nil, so callers must be ready for
  // both.
  Value none = ConfigManager::getSuitEquipAttr(Value());
  EXPECT_TRUE(none.isTable() && none.asTable()->empty());
  EXPECT_TRUE(ConfigManager::getSuitEquipAttr(40002).isNil());
  EXPECT_EQ(ConfigManager::getSuitEquipAttrNoJob("40001"), ConfigManager::getSuitEquipAttrNoJob(40001));
  EXPECT_EQ(ConfigManager::getEquipSuitId(1601011).asInt(), 40001);
  EXPECT_TRUE(ConfigManager::getEquipSuitId(1601012).isNil());
  // The arguments 3 and 5 lead to key 1130050 in both the upgrade and the resolve table.
  EXPECT_EQ(ConfigManager::getSuitEquipUP(3, 5)["target_itemtype"].asInt(), 1);
  EXPECT_EQ(ConfigManager::getSuitEquipFJ(3, 5)["back"].asInt(), 2);

  // With no source for equipment ids there is nothing to look up, and the icon is an empty text.
  EXPECT_EQ(ConfigManager::getKillSuitSkillIcon(), "");
  // Kind 16, slot 1 and level 1, for instance, give 1601011, the one key in SuitEquipData. From
  // there the path runs over suit 40001 and magic type 10008 to the icon.
  ConfigManager::setLegendEquipIdSource([](int64_t slot, int64_t level, int64_t kind) {
    return Value(static_cast<long long>(kind * 100000 + slot * 1000 + level * 10 + 1));
  });
  EXPECT_EQ(ConfigManager::getKillSuitSkillIcon(), "s.png");
}

TEST_F(EquipGrowthDataTest, GodUpgradeKeyCarriesTheSexOnlyForSexMatchedSlots) {
  ConfigManager::setProfessionSource([] { return 2; });
  ConfigManager::setSexSource([] { return 2; });
  // The sex is known, but no source says that slot 3 depends on it, so the key stays 20306.
  EXPECT_EQ(ConfigManager::getGodItemUpgradeData(3, 6)["at"].asString(), "any");
  ConfigManager::setGodSlotSexMatchSource([](int64_t slot) { return slot == 3; });
  EXPECT_EQ(ConfigManager::getGodItemUpgradeData(3, 6)["at"].asString(), "sex");
  // Slot 4 is not matched by sex, and its plain key has no row.
  EXPECT_TRUE(ConfigManager::getGodItemUpgradeData(4, 6).isNil());
}

TEST_F(EquipGrowthDataTest, SuperLevelsAndAttributeRows) {
  // The last three digits are dropped to find the group: 1101061 belongs to 1101. The count is the
  // number of levels in that group.
  auto [row, count] = ConfigManager::getSuperLvCfg(1101061, 2);
  EXPECT_EQ(row["level"].asInt(), 2);
  EXPECT_EQ(count, 2);
  // A level past the end gives no row but still reports the count, so a caller can tell it from a
  // missing group, which reports 0.
  auto [above, n] = ConfigManager::getSuperLvCfg(1101061, 5);
  EXPECT_TRUE(above.isNil());
  EXPECT_EQ(n, 2);
  auto [missing, zero] = ConfigManager::getSuperLvCfg(1102061, 1);
  EXPECT_TRUE(missing.isNil());
  EXPECT_EQ(zero, 0);
  // Family 14 pieces of slots 6 and 8 count one slot type lower.
  EXPECT_EQ(ConfigManager::legendPosType(1406011), 1405);
  EXPECT_EQ(ConfigManager::legendPosType(1407011), 1407);

  ConfigManager::setProfessionSource([] { return 2; });
  // Id 5 leads to stage 2, and that group is searched for attribute type and profession. The
  // player's profession 2 gives 12; passing 1 as the third argument gives 11.
  EXPECT_EQ(ConfigManager::getSuperAttrCfg(5, 1)["v"].asInt(), 12);
  EXPECT_EQ(ConfigManager::getSuperAttrCfg(5, 1, 1)["v"].asInt(), 11);
  // No row has attribute type 2, and id 6 has no stage; either gap gives nil.
  EXPECT_TRUE(ConfigManager::getSuperAttrCfg(5, 2).isNil());
  EXPECT_TRUE(ConfigManager::getSuperAttrCfg(6, 1).isNil());
  // Pattern slot: the ten-thousands and hundred-thousands digits.
  EXPECT_EQ(ConfigManager::patternSlot(8314001), 31);
  // 8314001 / 10000 is 831, whose last two digits name group 31; 8324001 leads to group 32, which
  // is absent.
  EXPECT_EQ(ConfigManager::getSWAttrData(8314001, 3, 4)["v"].asInt(), 34);
  EXPECT_TRUE(ConfigManager::getSWAttrData(8324001, 3, 4).isNil());
}

TEST_F(EquipGrowthDataTest, FightSoulLevelOrWholeList) {
  EXPECT_EQ(ConfigManager::getXingMingConfig(7012001, 2)["level"].asInt(), 2);
  Value all = ConfigManager::getConfig("FightSoulUplevelData", 7012001);
  // A level that is not found gives the whole list, just as leaving the level out does, so callers
  // must not assume a single row. Only an unknown item gives nil.
  EXPECT_EQ(ConfigManager::getXingMingConfig(7012001, 99), all);
  EXPECT_EQ(ConfigManager::getXingMingConfig(7012001), all);
  EXPECT_TRUE(ConfigManager::getXingMingConfig(7012002, 1).isNil());
}

TEST_F(EquipGrowthDataTest, BlessingRowsOfTheLatestGroupBegun) {
  struct Case {
    int64_t openDay;
    std::vector<int64_t> ids;
  };
  // The group with the latest begin day not after the open day is used: 8 and 9 take group 8, and
  // 7 still takes group 1. Day 0 comes before both groups and falls back on the first.
  const Case cases[] = {{9, {80001, 80002, 80003}}, {8, {80001, 80002, 80003}}, {7, {10001, 10002, 10003}},
                        {0, {10001, 10002, 10003}}};
  for (const Case& c : cases) {
    ConfigManager::setServerDaysSource([d = c.openDay] { return ConfigManager::ServerDays{d, 0, 0}; });
    std::vector<int64_t> ids;
    Value rows = ConfigManager::getCollectionQifuData();
    for (const Value& row : rows.asTable()->items()) ids.push_back(row["id"].asInt());
    EXPECT_EQ(ids, c.ids) << "open day " << c.openDay;
  }
}
