// Constants of the character feature that other features read.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "qvgame/global/model/constData/LegendSkillConst.h"

namespace game::RoleConsts {

// The equipment position standing for the supreme legend-suit look.
inline constexpr int ReXue_SELF_DEFINE = 100;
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

// Job -> skills that can break through, in the order their badge checks them.
inline const std::map<int64_t, std::vector<int64_t>>& TpSkillIDs() {
  static const std::map<int64_t, std::vector<int64_t>> t = {
      {1, {10008, 10009}},
      {2, {20009, 20011}},
      {4, {30009, 30010}},
  };
  return t;
}

}  // namespace game::RoleConsts
