/*
 * Answers equipment lookups by turning slots, levels, stages and item types into the keys of
 * configuration tables. Some getters go straight to one row, others first compute a packed id or
 * pass through a second table, and a few pick a row by attribute and profession. Sex matching and
 * the legend piece behind the suit skill icon come from callbacks held in the runtime; until these
 * are set, the lookups fall back to sex digit 0 and an empty icon.
 */
#include "config/EquipGrowthData.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <vector>

#include "config/MagicData.h"
#include "core/base/Runtime.h"

namespace ConfigManager {

namespace {

core::Value key(int64_t v) { return core::Value(static_cast<long long>(v)); }

struct EquipGrowthSources {
  std::function<bool(int64_t)> sexMatched;
  std::function<core::Value(int64_t, int64_t, int64_t)> legendEquipId;
};
EquipGrowthSources& sources() { return core::Runtime::current().get<EquipGrowthSources>(); }

// A suit id given as a number or as numeric text.
core::Value suitNumber(const core::Value& suitId) {
  if (suitId.isNumber()) return suitId;
  const std::string& text = suitId.asString();
  double d = 0;
  auto r = std::from_chars(text.data(), text.data() + text.size(), d);
  // The whole text must be a number: "12" passes, while "12a", " 12" and an empty text give nil
  // instead of a partly read id.
  if (text.empty() || r.ec != std::errc() || r.ptr != text.data() + text.size()) return core::Value();
  return core::Value(d);
}

int professionOr(int profession) { return profession > 0 ? profession : currentProfession(); }

// When several rows fit, the first one visited wins; the walk itself goes on to the end, and the
// nil test on `found` keeps later rows from replacing it.
core::Value firstMatch(const core::Value& rows, const core::Value& attrType, int profession) {
  core::Value found;
  if (auto t = rows.asTable())
    t->forEach([&](const core::Key&, const core::Value& row) {
      if (found.isNil() && row.isTable() && row.get("attr_type") == attrType &&
          row.get("prof").asInt() == profession)
        found = row;
    });
  return found;
}

}  // namespace

core::Value getEquipSuitId(const core::Value& itemType) { return getConfig("SuitEquipData", itemType).get("suit_id"); }

core::Value getSuitEquipAttr(const core::Value& suitId) {
  if (suitId.isNil()) return core::Value::table();
  core::Value suit = getSuitEquipAttrNoJob(suitId);
  if (suit.isNil()) return suit;
  // Professions above 3 share column 3, so profession 4 reads the same entry as 3.
  return suit.get(std::min(currentProfession(), 3));
}

core::Value getSuitEquipAttrNoJob(const core::Value& suitId) {
  core::Value id = suitNumber(suitId);
  if (id.isNil()) return id;
  return getConfig("SuitTypeData", id);
}

// Slot 3, stage 2 gives 1100000 + 30000 + 20 = 1130020. Stages must stay below 1000, or they run
// into the slot's digits. The upgrade and dismantling tables are both read with this id.
int64_t suitStepId(int64_t slot, int64_t stage) { return 1100000 + slot * 10000 + stage * 10; }
core::Value getSuitEquipUP(int64_t slot, int64_t stage) { return getConfig("ItemUpgradeData", key(suitStepId(slot, stage))); }
core::Value getSuitEquipFJ(int64_t slot, int64_t stage) { return getConfig("ItemResolveData", key(suitStepId(slot, stage))); }

std::string getKillSuitSkillIcon() {
  const auto& source = sources().legendEquipId;
  if (!source) return "";
  // Goes from piece to suit to skill: the suit's row holds the skill id in `magic_type`, and level
  // 1 of that skill supplies the icon.
  core::Value suit = getEquipSuitId(source(1, 1, 16));
  if (suit.isNil()) return "";
  const int64_t skill = getSuitEquipAttrNoJob(suit).get("magic_type").asInt();
  return getSkillData(skill, 1).get("icon").toText();
}

// Profession 2, sex 1, slot 5, level 12 gives 21512 when sex-matched and 20512 when not. Each part
// needs its own digits: level 100 of slot 5 would equal level 0 of slot 6, and slot 10 would spill
// into the sex digit.
int64_t godItemUpgradeId(int profession, int sex, int64_t slot, int64_t level, bool sexMatched) {
  return profession * 10000 + (sexMatched ? sex : 0) * 1000 + slot * 100 + level;
}

core::Value getGodItemUpgradeData(int64_t slot, int64_t level) {
  const auto& matched = sources().sexMatched;
  const bool sexMatched = matched && matched(slot);
  return getConfig("GodItemUpgradeData", key(godItemUpgradeId(currentProfession(), currentSex(), slot, level, sexMatched)));
}

core::Value getShenLiData(const core::Value& type, int64_t level) {
  if (type.isNil()) return core::Value();
  return getConfig("SLPowerData", type).get(level);
}

// For 1406012 the family is 14 and the slot 6, so 1406 becomes 1405 and shares the list of slot 5;
// likewise slot 8 shares that of slot 7. An item of another family, such as 1306012, keeps 1306.
int64_t legendPosType(int64_t itemType) {
  int64_t pos = itemType / 1000;
  const int64_t family = itemType / 100000, slot = itemType / 1000 % 100;
  if (family == 14 && (slot == 6 || slot == 8)) --pos;
  return pos;
}

std::pair<core::Value, int64_t> getSuperLvCfg(const core::Value& itemType, const core::Value& level) {
  if (itemType.isNil() || level.isNil()) return {core::Value(), 0};
  core::Value levels = getConfig("SuperLevelData", key(legendPosType(itemType.asInt())));
  if (!levels.isTable()) return {core::Value(), 0};
  // The count belongs to the whole list, so it is returned even when the level has no row; a nil
  // first member with a positive count means just that.
  return {levels.get(level.asInt()), static_cast<int64_t>(levels.size())};
}

core::Value getSuperAttrCfg(const core::Value& level, const core::Value& attrType, int profession) {
  // The level only selects a stage, and the attribute rows hang on the stage, so levels with the
  // same stage share their rows.
  core::Value stage = getConfig("SuperAttrStageData", level).get("stage");
  if (stage.isNil()) return stage;
  return firstMatch(getConfig("SuperAttrData", stage), attrType, professionOr(profession));
}

core::Value getCLData() { return getConfig("LegendCLData"); }

core::Value getSWDataById(const core::Value& itemType, const core::Value& level) {
  if (itemType.isNil() || level.isNil()) return core::Value();
  return getConfig("TextureData", itemType).get(level.asInt());
}

// For item type 1234567 the remainder is 234567 and the slot 23; the digits above the
// hundred-thousands play no part.
int64_t patternSlot(int64_t itemType) { return itemType % 1000000 / 10000; }

core::Value getSWAttrData(const core::Value& itemType, const core::Value& attrType, int profession) {
  core::Value rows = getConfig("TextureAttrData", key(patternSlot(itemType.asInt())));
  if (rows.isNil()) return rows;
  return firstMatch(rows, attrType, professionOr(profession));
}

core::Value getSWOpenData(const core::Value& slot) { return getConfig("TextureOpenData", slot); }

core::Value getXingMingConfig(const core::Value& itemType, const core::Value& level) {
  if (itemType.isNil()) return core::Value();
  core::Value levels = getConfig("FightSoulUplevelData", itemType);
  if (levels.isNil() || level.isNil()) return levels;
  core::Value row = levels.get(level.asInt());
  // The result may be one row or the whole list, so a caller that passes a level must be ready for
  // either.
  return row.isNil() ? levels : row;
}

core::Value getXingXiuCfg(const core::Value& type, const core::Value& level) {
  if (type.isNil() || level.isNil()) return core::Value();
  return getConfig("StarsData", type).get(level.asInt());
}

core::Value getLongYinData(const core::Value& slot) { return getConfig("LongYinData", slot); }
core::Value getEquipSoulData(const core::Value& level) { return getConfig("EquipSoulData", level); }
core::Value getTypeIdOfCollection() { return getConfig("CollectionIdData"); }

core::Value getCollectionDetailById(const core::Value& cardId, int64_t level) {
  if (cardId.isNil()) return core::Value();
  return getConfig("CollectionData", cardId).get(level);
}

// Groups the rows by `begin_day` and picks one group. With groups 1, 8 and 15, open day 10 selects
// group 8. If no group has begun, day 1 is tried, and the list is empty when that group does not
// exist.
core::Value getCollectionQifuData() {
  const int64_t openDay = currentServerDays().openDay;
  std::map<double, std::vector<core::Value>> groups;
  getConfig("CollectionQifuData").asTable()->forEach([&](const core::Key&, const core::Value& row) {
    if (row.isTable()) groups[row.get("begin_day").asNumber()].push_back(row);
  });
  double chosen = 1;
  bool any = false;
  // `any` lets the first group that has begun replace the initial 1 even when its day is smaller,
  // such as 0; after that only a later day may take over.
  for (const auto& [day, rows] : groups)
    if (day <= static_cast<double>(openDay) && (!any || day > chosen)) {
      chosen = day;
      any = true;
    }
  std::vector<core::Value> rows = groups.count(chosen) ? groups[chosen] : std::vector<core::Value>{};
  // The stable sort leaves rows with equal ids in the order the table was walked.
  std::stable_sort(rows.begin(), rows.end(), [](const core::Value& a, const core::Value& b) {
    return a.get("id").asNumber() < b.get("id").asNumber();
  });
  return core::Value(core::Table::make(std::move(rows)));
}

core::Value getSpiritStoveData(const core::Value& upgradeType) { return getConfig("SpiritStoveData", upgradeType); }

void setGodSlotSexMatchSource(std::function<bool(int64_t)> source) { sources().sexMatched = std::move(source); }
void setLegendEquipIdSource(std::function<core::Value(int64_t, int64_t, int64_t)> source) {
  sources().legendEquipId = std::move(source);
}

}  // namespace ConfigManager
