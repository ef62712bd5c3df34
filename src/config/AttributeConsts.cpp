/*
 * Holds the tables that tie attribute ids and keys to names, and derives combined lists, key sets
 * and codes from them while static data is set up. The name lists feed StaticAttrSpecialAndNormal,
 * which in turn feeds AttrTowValue and StaticTongLingAttr. These definitions must keep their
 * order, since objects in one source file are initialised from top to bottom. For the same reason
 * the table lookups at the end should not be called from another file's static initialisers.
 */
#include "config/AttributeConsts.h"

namespace AttributeConsts {

const std::unordered_map<int, std::string> ATTR_DATA_LIST = {
    {_ROLEATTRIB_LEVEL, "level"},
    {_ROLEATTRIB_EXP, "exp"},
    {_ROLEATTRIB_HP, "hp"},
    {_ROLEATTRIB_MAXHP, "maxHp"},
    {_ROLEATTRIB_MP, "mp"},
    {_ROLEATTRIB_MAXMP, "maxMp"},
    {_ROLEATTRIB_GOLD, "gold"},
    {_ROLEATTRIB_GOLD_BIND, "bindGold"},
    {_ROLEATTRIB_MONEY, "money"},
    {_ROLEATTRIB_MONEY_BIND, "moneyBind"},
    {_ROLEATTRIB_COMBAT_POWER, "fight"},
    {_ROLEATTRIB_VIP_LEVEL, "vipLevel"},
    {_ROLEATTRIB_METEM_LEVEL, "metemLevel"},
    {_ROLEATTRIB_NQ, "anger"},
    {_ROLEATTRIB_PK, "pk"},
    {_ROLEATTRIB_SPIRIT_LEVEL, "spiritLevel"},
    {_ROLEATTRIB_TURNPOST_TIMES, "turnpost_times"},
    {_ROLEATTRIB_OFFICIAL_TITLE_LEVEL, "official_title_level"},
    {_ROLEATTRIB_WUHUN_LEVEL, "wuhun_level"},
    {_ROLEATTRIB_WUHUN_EXP, "wuhun_sl"},
    {_ROLEATTRIB_SHOW_ARTIFACT_TYPE, "ShenQiType"},
    {_ROLEATTRIB_GHOST_LEVEL, "ghost_level"},
    {_ROLEATTRIB_REFINED_SOUL_LEVEL, "lianhunLevel"},
    {_ROLEATTRIB_PET_CUR_SKIN_TYPE, "petSkin"},
    {_ROLEATTRIB_OWNER_ID, "owner_id"},
    {_ROLEATTRIB_GUILD_NAME, "guildName"},
    {_ROLEATTRIB_STARS_EXP, "xxJingHua"},
    {_ROLEATTRIB_REFINED_SOUL_EXP, "lianhunHunLi"},
    // Attributes read by name only.
    {27, "spiritExp"},
    {28, "metemExp"},
    {29, "ride"},
    {30, "owner_type"},
    {31, "weiwang"},
    {32, "mmlCount"},
    {33, "mml_times"},
};

// An entry gives the shown name, the key and, for a range, the key of its upper value. The
// position counts as well: StaticTongLingAttr hands out codes in list order, so a line inserted
// here shifts the plain codes after it.
const KeyList StaticAttrName = {
    {"生命", "max_hp", ""},
    {"魔法", "max_mp", ""},
    {"内力", "max_sp", ""},
    {"物理攻击", "atk_min", "atk_max"},
    {"魔法攻击", "matk_min", "matk_max"},
    {"道术攻击", "datk_min", "datk_max"},
    {"物理防御", "def_min", "def_max"},
    {"魔法防御", "mdef_min", "mdef_max"},
    {"命    中", "hit", ""},
    {"闪    避", "flee", ""},
    {"暴    击", "critical", ""},
    {"暴击伤害", "critical_damage", ""},
    {"抗    暴", "tenacity", ""},
    {"幸    运", "lucky", ""},
    {"诅    咒", "curse", ""},
    {"生命恢复", "hp_recover", ""},
    {"魔法恢复", "mp_recover", ""},
    {"移动速度", "move_speed", ""},
    {"生命上限", "maxhp_percent", ""},
    {"魔法上限", "maxmp_percen", ""},
    {"伤害减免", "damage_derate_percent", ""},
    {"伤害加成", "damage_deepen", ""},
    {"内力免伤", "sp_reduce", ""},
};

// SpeciaAttrKey follows this list by itself, while StaticAttrPercent and SpecailAttrKey_Target are
// kept by hand.
const KeyList SpeciaAttrName = {
    {"神圣伤害", "holy_atk", ""},
    {"boss神圣", "boss_holy_atk", ""},
    {"神圣免伤", "fixed_dmg_derate", ""},
    {"boss免伤", "boss_fixed_dmg_derate", ""},
    {"boss暴击", "mon_critical", ""},
    {"boss爆伤", "mon_critical_damage", ""},
    {"怪物减免", "boss_damage_derate", ""},
    {"怪物加成", "boss_damage_deepen_percent", ""},
    {"pk  减免", "pk_damage_derate_percent", ""},
    {"pk  加成", "pk_damage_deepen_percent", ""},
    {"会心伤害", "heart_beat_damage", ""},
    {"会心一击", "heart_beat_prob", ""},
    {"会心抗性", "heart_beat_def", ""},
    {"致命一击", "deadly_percent", ""},
    {"致命抗性", "deadly_def_percent", ""},
    {"致命伤害", "deadly_atk", ""},
    {"格    挡", "block_percent", ""},
    {"格挡免伤", "block", ""},
    {"格挡抗性", "block_def", ""},
    {"穿    透", "rift_percent", ""},
    {"穿透伤害", "rift_damage", ""},
    {"穿透抗性", "rift_def", ""},
    {"内力攻击", "sp_atk", ""},
    {"生命加成", "hp_addition", ""},
    {"内力加成", "sp_addition", ""},
    {"攻击加成", "atk_addition", ""},
    {"物防加成", "def_addition", ""},
    {"魔防加成", "mdef_addition", ""},
    {"内攻加成", "sp_atk_addition", ""},
    {"金攻击", "metal_atk", ""},
    {"木攻击", "wood_atk", ""},
    {"水攻击", "water_atk", ""},
    {"火攻击", "fire_atk", ""},
    {"土攻击", "earth_atk", ""},
    {"金防御", "metal_def", ""},
    {"木防御", "wood_def", ""},
    {"水防御", "water_def", ""},
    {"火防御", "fire_def", ""},
    {"土防御", "earth_def", ""},
    {"元素攻击", "element_atk", ""},
    {"元素防御", "element_def", ""},
    {"战士压制", "warrior_suppress", ""},
    {"法师压制", "maga_suppress", ""},
    {"道士压制", "priest_suppress", ""},
    {"战士抗性", "warrior_resistance", ""},
    {"法师抗性", "maga_resistance", ""},
    {"道士抗性", "priest_resistance", ""},
};

namespace {

// Base attributes: shown with the normal ones, though the default record
// holds none of them.
const KeyList kBaseAttrs = {
    {"基础生命", "base_hp", ""},
    {"基础内力", "base_sp", ""},
    {"基础物攻", "base_atk_min", "base_atk_max"},
    {"基础魔攻", "base_matk_min", "base_matk_max"},
    {"基础道攻", "base_datk_min", "base_datk_max"},
    {"基础物防", "base_def_min", "base_def_max"},
    {"基础魔防", "base_mdef_min", "base_mdef_max"},
    {"基础内攻", "base_sp_atk", ""},
};

// The base attributes go in the middle, which puts them at codes 28 to 40 of StaticTongLingAttr,
// after the 28 codes of the normal ones.
KeyList allAttrs() {
  KeyList all = StaticAttrName;
  all.insert(all.end(), kBaseAttrs.begin(), kBaseAttrs.end());
  all.insert(all.end(), SpeciaAttrName.begin(), SpeciaAttrName.end());
  return all;
}

// Only the lower key of a range is taken; nothing is lost for SpeciaAttrName, which has no ranges.
KeySet keysOf(const KeyList& list) {
  KeySet out;
  for (const KeyEntry& e : list) out.insert(e.key);
  return out;
}

// Leads from the lower key of a range to its upper one, as from atk_min to atk_max; single values
// are left out.
std::unordered_map<std::string, std::string> pairsOf(const KeyList& list) {
  std::unordered_map<std::string, std::string> out;
  for (const KeyEntry& e : list)
    if (e.isPair()) out.emplace(e.key, e.high);
  return out;
}

}  // namespace

const KeyList StaticAttrSpecialAndNormal = allAttrs();
const KeySet SpeciaAttrKey = keysOf(SpeciaAttrName);

const KeySet SpecailAttrKey_Target = {
    "warrior_suppress", "maga_suppress", "priest_suppress",
    "warrior_resistance", "maga_resistance", "priest_resistance",
};

// Keys are matched by their exact text. maxmp_percen is spelled alike here, in StaticAttrName and
// in AttrPercentToAdd, so a change of spelling has to go through all three.
const KeySet StaticAttrPercent = {
    "maxhp_percent", "maxmp_percen", "sp_reduce", "damage_derate_percent", "damage_deepen",
    "pk_damage_derate_percent", "pk_damage_deepen_percent", "boss_damage_deepen_percent", "boss_damage_derate",
    "heart_beat_prob", "heart_beat_def", "deadly_percent", "deadly_def_percent", "block_percent", "rift_percent",
    "hp_addition", "sp_addition", "atk_addition", "def_addition", "mdef_addition", "sp_atk_addition",
    "warrior_suppress", "maga_suppress", "priest_suppress", "warrior_resistance", "maga_resistance",
    "priest_resistance",
};

const std::unordered_map<std::string, std::string> AttrTowValue = pairsOf(StaticAttrSpecialAndNormal);

// Each set names both ends of the attack ranges to hide, base ones included: profession 1 keeps
// atk and loses matk and datk.
const std::unordered_map<int, KeySet> JobAttrFilter = {
    {1, {"matk_min", "matk_max", "datk_min", "datk_max", "base_matk_min", "base_matk_max", "base_datk_min",
         "base_datk_max"}},
    {2, {"atk_min", "atk_max", "datk_min", "datk_max", "base_atk_min", "base_atk_max", "base_datk_min",
         "base_datk_max"}},
    {4, {"atk_min", "atk_max", "matk_min", "matk_max", "base_atk_min", "base_atk_max", "base_matk_min",
         "base_matk_max"}},
};

const std::unordered_map<std::string, std::vector<std::string>> AttrPercentToAdd = {
    {"maxhp_percent", {"max_hp"}},
    {"maxmp_percen", {"max_mp"}},
};

namespace {

// The index is the code, so the plain part has to fill exactly 80 places before the bonuses
// follow. With a range taking two codes, the lists offer 28 + 13 + 47 = 88, so the cap is reached:
// earth_def gets code 79, and the eight entries from element_atk on get none.
std::vector<TongLingEntry> tongLing() {
  std::vector<TongLingEntry> out;
  // Codes 0.. : plain attributes, in the order of the display lists.
  for (const KeyEntry& e : StaticAttrSpecialAndNormal) {
    if (out.size() == 80) break;
    out.push_back({e.name, e.key});
    // The second size test keeps a range that starts at code 79 from putting its upper key at code
    // 80.
    if (e.isPair() && out.size() < 80) out.push_back({e.name, e.high});
  }
  // Codes 80..88 (entries 81..89): bonuses on the power of other features.
  const TongLingEntry bonuses[] = {
      {"神装加成", "tl_god_equip"},   {"坐骑加成", "tl_mount"},      {"翅膀加成", "tl_wings"},
      {"神符炉加成", "tl_talisman"},  {"血玉炉加成", "tl_blood_jade"}, {"龙魂炉加成", "tl_dragon_soul"},
      {"爵位加成", "tl_noble"},       {"官职加成", "tl_official"},   {"守护炉加成", "tl_guardian"},
  };
  for (const auto& b : bonuses) out.push_back(b);
  return out;
}

}  // namespace

const std::vector<TongLingEntry> StaticTongLingAttr = tongLing();

const TongLingEntry* tongLingEntry(int code) {
  // Valid codes run from 0 to 88. The pointer leads into the constant vector, so the caller must
  // not free it.
  if (code < 0 || static_cast<size_t>(code) >= StaticTongLingAttr.size()) return nullptr;
  return &StaticTongLingAttr[static_cast<size_t>(code)];
}

// Splits two numbers packed into one: 12345 gives 12 and 345.
Premium decodePremium(long long item) { return Premium{item / 1000, static_cast<int>(item % 1000)}; }

const std::unordered_map<int, std::string> CAMP_NAME = {
    {1, "青龙营"},
    {2, "白虎营"},
    {3, "朱雀营"},
};

std::string campName(int camp) {
  auto it = CAMP_NAME.find(camp);
  // Camp 0 stays hidden even if CAMP_NAME gains an entry for it; an unknown camp such as 5 gets
  // the same name.
  return camp == 0 || it == CAMP_NAME.end() ? HIDDEN_NAME : it->second;
}

const KeySet& hiddenFor(int profession) {
  // The empty set is static because a reference to it is returned; a plain local would be gone by
  // then. Profession 3, for example, gets this set.
  static const KeySet none;
  auto it = JobAttrFilter.find(profession);
  return it == JobAttrFilter.end() ? none : it->second;
}

}  // namespace AttributeConsts
