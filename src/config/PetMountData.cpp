/*
 * Reads pet, mount, wing and skin rows, adding rules for levels and professions on top of
 * getConfig. Mounts and wings share the same helpers and differ only in table and field names, so
 * a change to a helper affects both. Skill rows are indexed by the column that professionColumn
 * derives from the current player. Apart from the skin list, which is built once and held by the
 * current Runtime, each call looks its data up again.
 */
#include "config/PetMountData.h"

#include <algorithm>
#include <set>
#include <vector>

#include "core/base/Runtime.h"

namespace ConfigManager {

namespace {

struct SkinList {
  core::Value list;
};

// Level 0 gives a new empty record instead of a lookup, so callers can read fields from it. The -1
// default keeps a value that is not a number from being mistaken for level 0.
core::Value levelRow(const char* table, const core::Value& level) {
  if (!level.isNil() && level.asNumber(-1) == 0) return core::Value::table();
  return getConfig(table, level);
}

core::Value skinAtLevel(const char* table, const core::Value& skinType, const core::Value& level) {
  if (skinType.isNil() || level.isNil()) return getConfig(table);
  core::Value levels = getConfig(table, skinType);
  const int64_t n = static_cast<int64_t>(levels.size());
  // A level above the last row uses the last one: with 10 rows, level 12 reads row 10. Only the
  // upper end is limited; a level with no row, such as 0, ends as the empty record below.
  core::Value row = levels.get(std::min(level.asInt(), n));
  return row.isTable() ? row : core::Value::table();
}

// Builds a new list of {magic_type, required level} pairs, one per skill in table order, taking
// each from the current profession's column. levelField names the field that holds the required
// level, as it differs between mounts and wings.
core::Value skillPairs(const char* table, const char* levelField) {
  core::Value out = core::Value::array();
  const int column = professionColumn();
  const core::Value skills = getConfig(table);
  for (const core::Value& skill : skills.asTable()->items()) {
    core::Value row = skill.get(column);
    out.push(core::Value::array({row.get("magic_type"), row.get(levelField)}));
  }
  return out;
}

}  // namespace

// Professions 1, 2 and 4 map to columns 1, 2 and 3; the limit is what brings 4 down to 3.
int professionColumn() { return std::min(currentProfession(), 3); }

core::Value getPetConfigByTypeId(const core::Value& heroType) { return getConfig("HeroTypeData", heroType); }
core::Value getPetActiviteData() { return getConfig("HeroTypeData"); }
core::Value getPetLevelAttributData(const core::Value& heroType) { return getConfig("HeroLevelAttributeData", heroType); }
core::Value getHeroMagicData() { return getConfig("HeroMagicData"); }

core::Value getHorseConfig(const core::Value& level) { return levelRow("HorseData", level); }
core::Value getWingConfig(const core::Value& level) { return levelRow("WingsData", level); }
core::Value getHorseSkinData(const core::Value& t, const core::Value& l) { return skinAtLevel("HorseSkinData", t, l); }
core::Value getWingsSkinData(const core::Value& t, const core::Value& l) { return skinAtLevel("WingsSkinData", t, l); }
core::Value getHorseMagic() { return skillPairs("HorseMagicData", "activate_horse_level"); }
core::Value getWingMagic() { return skillPairs("WingsMagicData", "activate_wings_level"); }

core::Value getWingSkillData(const core::Value&, const core::Value& index, int column) {
  if (index.isNil()) return getConfig("WingsMagicData");
  // A positive column picks that profession's skill; zero or a negative one means the current
  // player's own column.
  return getConfig("WingsMagicData", index).get(column > 0 ? column : professionColumn());
}

// Does two jobs: with a skin type it returns a single row, and without one the remembered list of
// distinct skins, in which case the level is ignored.
core::Value getSkinConfigData(const core::Value& skinType, const core::Value& level) {
  if (!skinType.isNil()) {
    // The row of a skin at a level is keyed skin * 100 + level; the skin and
    // level may be the server's, so a pair past the range of keys has no row.
    int64_t key = 0;
    // Skin 3 at level 5 gives key 305, and a nil level counts as 1, giving 301. The built-ins
    // return true on overflow, where plain signed arithmetic would be undefined.
    if (__builtin_mul_overflow(skinType.asInt(), int64_t{100}, &key) ||
        __builtin_add_overflow(key, level.isNil() ? int64_t{1} : level.asInt(), &key))
      return core::Value();
    return getConfig("SkinData", core::Value(static_cast<long long>(key)));
  }
  core::Value& list = core::Runtime::current().get<SkinList>().list;
  // The list starts as nil, so being a table marks it as built. Callers after the first get this
  // same remembered list.
  if (list.isTable()) return list;
  // The first row met for an id goes in, in the table's order of keys.
  auto table = getConfig("SkinData").asTable();
  std::vector<core::Value> rows;
  std::set<int64_t> seen;
  // Sorted keys make the choice repeatable: of the rows sharing an id, the one with the lowest key
  // is kept.
  for (const core::Key& k : table->sortedKeys()) {
    core::Value row = table->rawget(k);
    const double type = row.get("type").asNumber();
    // Tested before the id is recorded, so a row of another type does not use up an id that a
    // later row of types 1 to 3 may carry.
    if (!row.isTable() || type < 1 || type > 3) continue;
    if (seen.insert(row.get("id").asInt()).second) rows.push_back(row);
  }
  // Orders by type and then by id, so type 1 with id 9 comes before type 2 with id 3.
  std::stable_sort(rows.begin(), rows.end(), [](const core::Value& a, const core::Value& b) {
    if (a.get("type").asNumber() != b.get("type").asNumber()) return a.get("type").asNumber() < b.get("type").asNumber();
    return a.get("id").asNumber() < b.get("id").asNumber();
  });
  list = core::Value(core::Table::make(std::move(rows)));
  return list;
}

core::Value getTitleData(const core::Value& titleId) { return getConfig("TitleData", titleId); }
core::Value getServantData(const core::Value& level) { return getConfig("ServantData", level); }

core::Value getPetCfg(const core::Value& id) { return getConfig("pet_cfg", id); }
core::Value getPetLevelCfg(const core::Value& id) { return getConfig("pet_level_cfg", id); }
core::Value getFormationData(const core::Value& id) { return getConfig("formation_data", id); }
core::Value getFormationTalentConfig(const core::Value& id) { return getConfig("formation_talent_config", id); }
core::Value getDupTurnBase(const core::Value& id) { return getConfig("dup_turn_base", id); }
core::Value getDupCfg(const core::Value& id) { return getConfig("dup_config", id); }
core::Value getPet1v1Award(const core::Value& id) { return getConfig("pet_1v1_award", id); }
core::Value getPet1v1Buy(const core::Value& id) { return getConfig("pet_1v1_buy", id); }
core::Value getPetWarSelfAward(const core::Value& id) { return getConfig("pet_war_self_award", id); }
core::Value getPetWarGuildAward(const core::Value& id) { return getConfig("pet_war_guild_award", id); }
core::Value getPetBattleBuffConfig(const core::Value& id) { return getConfig("pet_battle_buff_config", id); }

}  // namespace ConfigManager
