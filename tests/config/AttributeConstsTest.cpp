/*
 * Checks the attribute name tables against the default record and against each other, then
 * spot-checks role attribute ids, premium decoding and camp names. The first test points the
 * config manager at the client's own table directory, rebuilds the runtime and reads
 * AttributeBaseData; a field name passes if that record or the hand-kept set of fields without a
 * default holds it. It ends by emptying the table root and rebuilding again, because the root is
 * shared with whatever test runs next. The second test uses constants and small lookups alone and
 * sets up no tables.
 */
#include "config/AttributeConsts.h"

#include <gtest/gtest.h>

#include <set>

#include "core/base/Runtime.h"
#include "core/managers/ConfigManager.h"

using namespace AttributeConsts;

namespace {
// Attribute fields of the tables that the default record does not hold.
const std::set<std::string> kWithoutDefault = {
    "sp_atk", "base_hp", "base_atk_min", "base_atk_max", "base_matk_min", "base_matk_max", "base_datk_min",
    "base_datk_max", "base_def_min", "base_def_max", "base_mdef_min", "base_mdef_max", "base_sp", "base_sp_atk",
    "hp_addition", "sp_addition", "atk_addition", "def_addition", "mdef_addition", "sp_atk_addition",
    "block_percent", "fixed_dmg_derate", "boss_fixed_dmg_derate", "metal_atk", "wood_atk", "water_atk", "fire_atk",
    "earth_atk", "metal_def", "wood_def", "water_def", "fire_def", "earth_def", "element_atk", "element_def",
    "warrior_suppress", "maga_suppress", "priest_suppress", "warrior_resistance", "maga_resistance",
    "priest_resistance"};
}  // namespace

TEST(AttributeConsts, DisplayListsNameOnlyKnownFields) {
  ConfigManager::setTableRoot(std::filesystem::path(CLIENT_RES_DIR) / "config");
  core::Runtime::rebuild();
  core::Value defaults = ConfigManager::getConfig("AttributeBaseData");
  // A std::set merges repeated names silently, so the exact count catches a name typed twice
  // above, or one added without raising this number.
  ASSERT_EQ(kWithoutDefault.size(), 41u);
  auto known = [&](const std::string& key) { return !defaults.get(key).isNil() || kWithoutDefault.count(key); };

  // Every normal attribute has a default: readers compare them with 0 directly.
  for (const KeyEntry& e : StaticAttrName) {
    EXPECT_FALSE(defaults.get(e.key).isNil()) << e.key;
    if (e.isPair()) { EXPECT_FALSE(defaults.get(e.high).isNil()) << e.high; }
  }
  std::set<std::string> seen;
  for (const KeyEntry& e : StaticAttrSpecialAndNormal) {
    EXPECT_TRUE(known(e.key)) << e.key;
    EXPECT_TRUE(seen.insert(e.key).second) << "listed twice: " << e.key;
    if (e.isPair()) {
      EXPECT_TRUE(known(e.high)) << e.high;
      // at() throws for an absent key, so a pair in the display list must also be registered in
      // AttrTowValue, with the same high key.
      EXPECT_EQ(AttrTowValue.at(e.key), e.high);
    }
  }
  for (const KeyEntry& e : SpeciaAttrName) EXPECT_TRUE(has(SpeciaAttrKey, e.key)) << e.key;
  for (const std::string& k : SpecailAttrKey_Target) EXPECT_TRUE(has(SpeciaAttrKey, k)) << k;
  for (const std::string& k : StaticAttrPercent) EXPECT_TRUE(known(k)) << k;
  for (const char* pair : {"atk_min", "matk_min", "datk_min", "def_min", "mdef_min"}) EXPECT_TRUE(AttrTowValue.count(pair));

  // A hidden pair lists both keys; every profession has an entry.
  for (int job : {1, 2, 4}) {
    const KeySet& hidden = hiddenFor(job);
    EXPECT_FALSE(hidden.empty()) << job;
    for (const auto& [low, high] : AttrTowValue) EXPECT_EQ(hidden.count(low), hidden.count(high)) << job << " " << low;
  }
  // Profession 1 hides magic attack but keeps physical attack; 0 gets an empty set, so nothing is
  // hidden for it.
  EXPECT_TRUE(hiddenFor(1).count("matk_min"));
  EXPECT_FALSE(hiddenFor(1).count("atk_min"));
  EXPECT_TRUE(hiddenFor(0).empty());
  EXPECT_FALSE(has(StaticAttrPercent, ""));
  ConfigManager::setTableRoot({});
  core::Runtime::rebuild();
}

TEST(AttributeConsts, RoleAttributesPremiumsAndCamps) {
  EXPECT_EQ(_ROLEATTRIB_STARS_EXP, 52);
  EXPECT_EQ(ATTR_DATA_LIST.at(_ROLEATTRIB_STARS_EXP), "xxJingHua");
  EXPECT_EQ(ATTR_DATA_LIST.at(55), "lianhunHunLi");
  std::set<std::string> fields;
  // insert reports false for a repeat, so two ids that share one field name fail here.
  for (const auto& [id, field] : ATTR_DATA_LIST) EXPECT_TRUE(fields.insert(field).second) << field;
  for (const char* f : {"spiritExp", "metemExp", "ride", "owner_type", "weiwang", "mmlCount", "level", "fight"})
    EXPECT_TRUE(fields.count(f)) << f;

  // One integer carries both parts: 25001 gives value 25 and code 1, which fits value * 1000 +
  // code.
  Premium p = decodePremium(25001);
  EXPECT_EQ(p.code, 1);
  EXPECT_EQ(p.value, 25);
  ASSERT_NE(tongLingEntry(p.code), nullptr);
  EXPECT_EQ(tongLingEntry(p.code), &StaticTongLingAttr[1]);  // entry 2 counted from 1
  EXPECT_GE(StaticTongLingAttr.size(), 89u);
  EXPECT_EQ(tongLingEntry(999), nullptr);
  EXPECT_EQ(tongLingEntry(-1), nullptr);

  EXPECT_NE(OWNER_TYPE.OWNER_TYPE_CAMP, OWNER_TYPE.OWNER_TYPE_GUILD);
  EXPECT_EQ(campName(0), "勇士");
  EXPECT_EQ(campName(1), CAMP_NAME.at(1));
}
