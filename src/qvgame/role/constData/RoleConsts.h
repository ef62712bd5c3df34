// Constants of the character feature that other features read.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "qvgame/global/model/constData/LegendSkillConst.h"
#include "qvgame/scene/model/consts/FeatureConsts.h"
#include "qvgame/skill/constData/SkillConsts.h"

namespace game::RoleConsts {

// The equipment position standing for the supreme legend-suit look.
inline constexpr int ReXue_SELF_DEFINE = FeatureConsts::kLegendSuitPosition;
// The top reincarnation level.
inline constexpr int64_t MaxMetemlLevel = 10;
// The aptitude items, in their display order.
inline constexpr int64_t ZiZhiItems[3] = {5080001, 5080002, 5080003};
// War souls: eight slots, the history of hunts kept, and the keys of the soul-experience record.
inline constexpr int64_t SoulSlots = 8;
inline constexpr size_t SoulHistoryMax = 14;
inline constexpr int64_t SoulExpPool = 1000;
inline constexpr int64_t SoulHuntedLast = 1001;
inline constexpr int64_t SoulHuntsUsed = 100;
inline constexpr int64_t SoulHuntBox = 0;
// Coins a soul hunt needs before its badge lights.
inline constexpr double SoulHuntCoins = 20000000;
// The reincarnation's seen mark among the temporary badge marks, and the
// acknowledgement key of the client's tag record.
inline constexpr int64_t ZhuanShengSysId = 103;
inline constexpr int64_t ZhuanShengTagKey = 2;
// The rename card.
inline constexpr int64_t RenameCard = 5023024;

// A war soul's slot and quality from its item type (4090000 + 100 x slot + quality).
inline constexpr int64_t soulSlot(int64_t itemType) { return itemType / 100 % 10; }
inline constexpr int64_t soulQuality(int64_t itemType) { return itemType % 10; }

// The own sheet's page types.
inline constexpr int PAGE_LEGEND = 1, PAGE_NORMAL = 2, PAGE_KILLER = 3, PAGE_HOLY = 4;
// Features the sheet's pages depend on: the killer page, the ancient holy page.
inline constexpr int64_t KillerPageSys = 10603;
inline constexpr int64_t HolyPageSys = 14500;
// The sheet's legend entries: entry n shows this legend position (entries
// 1 to 8 the god gear, 9 the medal, 10 to 14 the five spirit beads).
inline const std::vector<int64_t>& ROLE_VIEW_POS_CHANGE_TAB() {
  static const std::vector<int64_t> t = {3, 4, 5, 6, 7, 8, 9, 10, 22, 17, 18, 19, 20, 21};
  return t;
}
// Legend positions a worn piece of shows on every page.
inline bool ROLE_VIEW_SHOW(int64_t position) { return position == 22; }
// The hot-blood sub-page's six entries, the special-ring sub-page's seven
// (paralysis, skill, damage cut, protection, curse, revival, sovereign), and
// the supreme sword and armour.
inline const std::vector<int64_t>& ROLE_RX_VIEW_POS_CHANGE_TAB() {
  static const std::vector<int64_t> t = {25, 26, 28, 29, 30, 31};
  return t;
}
inline const std::vector<int64_t>& ROLE_TEJIE_VIEW_POS_CHANGE_TAB() {
  static const std::vector<int64_t> t = {15, 11, 12, 24, 23, 16, 27};
  return t;
}
inline constexpr int64_t SupremePositions[2] = {32, 33};
// The six extra cells of the sheet: page type -> their labels (a cell
// without a label is hidden on that page).
inline const std::map<int, std::vector<const char*>>& OtherEquipName() {
  static const std::map<int, std::vector<const char*>> t = {
      {PAGE_NORMAL, {"神剑", "神甲", "麻痹", "复活", "诅咒", "护体"}},
      {PAGE_LEGEND, {"盾牌", "斗笠", "披风", "面巾"}},
      {PAGE_HOLY, {"神剑", "神甲", "麻痹", "复活", "诅咒", "护体"}},
  };
  return t;
}
// The hot-blood entries' names, the five-element and special-ring slots'
// names, and the dragon seals' names on the god-gear sub-pages.
inline constexpr const char* RxEntryNames[6] = {"热血神剑", "热血神甲", "热血之肩", "热血之肩", "热血之膝", "热血之膝"};
inline constexpr const char* WuXingNames[5] = {"白虎", "青龙", "玄武", "朱雀", "麒麟"};
inline constexpr const char* TeJieNames[7] = {"麻痹", "技能", "免伤", "护体", "诅咒", "复活", "主宰"};
inline constexpr const char* LongYinNames[6] = {"金光龙印", "不朽龙印", "寒冰龙印", "赤焰龙印", "阴阳龙印", "冰火龙印"};
// Holy armour pieces and god souls of the first type on the ancient holy page.
inline constexpr int64_t HolyCells = 8;
inline constexpr int64_t GodSoulCells = 8;

// Job -> the skills whose power the skill power counts: the legend skills.
inline const std::map<int64_t, std::vector<int64_t>>& SkillIDs() { return LegendSkillConst::SkillIDs(); }

// Job -> skills that can break through, in the order their badge checks them
// (the skill list's table: its breakthrough badge reads it).
inline const std::map<int64_t, std::vector<int64_t>>& TpSkillIDs() { return SkillConsts::TpSkillIDs(); }


// The own sheet's attribute list, in its order. A row of kind 1 shows one
// attribute (with its maximum: "a/b" for rows 1 to 3 and their bar, "a-b"
// for rows 4 to 6); a row of kind 2 shows two side by side. Row 4's label
// follows the profession (ATTACK_LABEL).
struct SheetRow {
  const char* label;
  const char* attr;
  const char* max;
  const char* bar;
  int kind;
  const char* label2;
  const char* attr2;
};
inline const std::vector<SheetRow>& SHEET_ROWS() {
  static const std::vector<SheetRow> t = {
      {"生命值", "hp", "maxHp", "pro_role_3.png", 1, "", ""},
      {"魔法值", "mp", "maxMp", "pro_role_1.png", 1, "", ""},
      {"内力值", "sp", "maxSp", "pro_role_2.png", 1, "", ""},
      {"", "atk_min", "atk_max", "", 1, "", ""},
      {"物理防御", "def_min", "def_max", "", 1, "", ""},
      {"魔法防御", "mdef_min", "mdef_max", "", 1, "", ""},
      {"命    中", "hit", "", "", 2, "幸    运", "lucky"},
      {"闪    避", "flee", "", "", 2, "诅    咒", "curse"},
      {"内力免伤", "sp_reduce", "", "", 1, "", ""},
      {"内力攻击", "sp_att", "", "", 1, "", ""},
      {"暴    击", "critical", "", "", 1, "", ""},
      {"抗    暴", "tenacity", "", "", 1, "", ""},
      {"暴击伤害", "critical_damage", "", "", 1, "", ""},
      {"boss暴击", "mon_critical", "", "", 1, "", ""},
      {"boss爆伤", "mon_critical_damage", "", "", 1, "", ""},
      {"神圣伤害", "holy_atk", "", "", 1, "", ""},
      {"boss神圣", "boss_holy_atk", "", "", 1, "", ""},
      {"神圣免伤", "fixed_dmg_derate", "", "", 1, "", ""},
      {"boss免伤", "boss_fixed_dmg_derate", "", "", 1, "", ""},
      {"伤害加成", "damage_deepen", "", "", 1, "", ""},
      {"伤害减免", "damage_derate_percent", "", "", 1, "", ""},
      {"pk  加成", "pk_damage_deepen_percent", "", "", 1, "", ""},
      {"pk  减免", "pk_damage_derate_percent", "", "", 1, "", ""},
      {"怪物加成", "boss_damage_deepen_percent", "", "", 1, "", ""},
      {"怪物减免", "boss_damage_derate", "", "", 1, "", ""},
      {"生命加成", "hp_addition", "", "", 1, "", ""},
      {"内力加成", "sp_addition", "", "", 1, "", ""},
      {"攻击加成", "atk_addition", "", "", 1, "", ""},
      {"物防加成", "def_addition", "", "", 1, "", ""},
      {"魔防加成", "mdef_addition", "", "", 1, "", ""},
      {"内攻加成", "sp_atk_addition", "", "", 1, "", ""},
      {"穿    透", "rift_percent", "", "", 1, "", ""},
      {"穿透抗性", "rift_def", "", "", 1, "", ""},
      {"穿透伤害", "rift_damage", "", "", 1, "", ""},
      {"格    挡", "block_percent", "", "", 1, "", ""},
      {"格挡抗性", "block_def", "", "", 1, "", ""},
      {"格挡免伤", "block", "", "", 1, "", ""},
      {"致命一击", "deadly_percent", "", "", 1, "", ""},
      {"致命抗性", "deadly_def_percent", "", "", 1, "", ""},
      {"致命伤害", "deadly_atk", "", "", 1, "", ""},
      {"会心一击", "heart_beat_prob", "", "", 1, "", ""},
      {"会心抗性", "heart_beat_def", "", "", 1, "", ""},
      {"会心伤害", "heart_beat_damage", "", "", 1, "", ""},
      {"移动速度", "move_speed", "", "", 1, "", ""},
      {"生命恢复", "hp_recover", "", "", 1, "", ""},
      {"魔法恢复", "mp_recover", "", "", 1, "", ""},
  };
  return t;
}
// Row 4's label by profession index (1 to 3).
inline const char* ATTACK_LABEL(int64_t jobIndex) {
  return jobIndex == 2 ? "魔法攻击" : jobIndex == 3 ? "道术攻击" : "物理攻击";
}
// The first row the show-more button scrolls to, and its step.
inline constexpr int SheetMoreStart = 9, SheetMoreStep = 9;
// Profession id -> its name.
inline const char* PROF_NAME(int64_t job) {
  switch (job) {
    case 1: return "战士";
    case 2: return "法师";
    case 4: return "道士";
    default: return "";
  }
}
// The job-advancement stage picture of a profession and advancement count.
inline std::string advancementPicture(int64_t job, int64_t times) {
  return times <= 5 ? "scene_zs_" + std::to_string(job) + std::to_string(times) + ".png"
                    : "scene_zs_0" + std::to_string(times) + ".png";
}

}  // namespace game::RoleConsts
