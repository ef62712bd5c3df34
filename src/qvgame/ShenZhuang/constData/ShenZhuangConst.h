// Fixed numbers of the god equipment: the page entries' positions, the tier
// names (their count is the top tier), the legend fragment every upgrade
// takes, the positions whose upgrades carry the sex digit, the first pieces
// of each entry, and the hot-blood set's skill.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace game::ShenZhuangConst {

inline const std::vector<int64_t>& POS_CHANGE_TAB() {
  static const std::vector<int64_t> t = {1, 2};
  return t;
}
inline int64_t positionOf(int64_t entry) {
  const auto& t = POS_CHANGE_TAB();
  return entry >= 1 && entry <= static_cast<int64_t>(t.size()) ? t[static_cast<size_t>(entry - 1)] : 0;
}
inline const std::vector<std::string>& STAGE_NAME() {
  static const std::vector<std::string> t = {"一阶", "二阶", "三阶", "四阶", "五阶"};
  return t;
}
inline int64_t topTier() { return static_cast<int64_t>(STAGE_NAME().size()); }
// A set tier's name in the set text: its tier name, or for a tier above the
// god line's top (a set of hot-blood pieces) its numeral up to ten; "" past that.
inline std::string setTierName(int64_t tier) {
  static const char* kNumerals[10] = {"一阶", "二阶", "三阶", "四阶", "五阶", "六阶", "七阶", "八阶", "九阶", "十阶"};
  if (tier >= 1 && tier <= topTier()) return STAGE_NAME()[static_cast<size_t>(tier - 1)];
  return tier >= 1 && tier <= 10 ? kNumerals[tier - 1] : "";
}
// The hot-blood pieces' top tier: a piece's tier is one digit of its item type.
inline constexpr int64_t STAGE_RX_NUM = 9;
// The hot-blood line starts every slot at this tier.
inline constexpr int64_t STAGE_RX_FIRST = 6;
inline constexpr int64_t kHotBloodEntries = 10;
inline constexpr int64_t SZ_PICES_ID = 4080001;
inline bool NEED_SEX_MATCH(int64_t position) { return position == 2; }
// The first piece of an entry for a sex: the weapon's at tier 0, the clothes' at tier 1.
inline int64_t STAGE_FIRST_EQUIP_ID(int64_t sex, int64_t entry) {
  if (entry == 1) return 1410000;
  if (entry == 2) return sex == 2 ? 1420011 : 1420010;
  return 0;
}
// The first hot-blood piece of an entry (1 to 10) for a sex; 0 where this
// client ships no hot-blood piece for the slot.
inline int64_t STAGE_FIRST_RX_EQUIP_ID(int64_t sex, int64_t entry) {
  if (entry == 1) return 1410760;
  if (entry == 2) return sex == 2 ? 1420761 : 1420760;
  return 0;
}
// The hot-blood page's entry e stands for slot e.
inline int64_t hotBloodPositionOf(int64_t entry) { return entry >= 1 && entry <= kHotBloodEntries ? entry : 0; }
// The fixed skill every god piece carries, shown beside its icon.
inline const char* SKILL_ICON = "icon/magic/shenyou.png";
inline const char* SKILL_STR = "<font color='#d6b95f'>[神佑]</font><br/><font color='#b1a685'>受到致命伤害时免于死亡,并恢复部分生命</font>";
inline const char* RX_SZ_SKILL_1 = "热血2件套";
inline const char* RX_SZ_SKILL_2 = "热血10件套";
// A hot-blood set's level by its set tier (6 and 7 at least, and each tier a worn piece can have).
inline int64_t RX_STAGE_TO_LEVEL(int64_t tier) { return tier <= 6 ? 1 : tier - 5; }
// The suit of a hot-blood set kind (1 two-piece, 2 ten-piece) at a set level.
inline int64_t RX_SZ_SKILL_ID(int kind, int64_t level) { return 90000 + kind * 100 + level; }
inline constexpr int64_t RXWS_SKILL_ID = 1190;
inline constexpr int64_t kLevelNeeded = 50;
inline constexpr int64_t kRedDotTab = 36510, kRedDotWeapon = 36511, kRedDotClothes = 36512;

// A god piece's tier: its tens digit.
inline int64_t tierOf(int64_t itemType) { return itemType % 100 / 10; }

}  // namespace game::ShenZhuangConst
