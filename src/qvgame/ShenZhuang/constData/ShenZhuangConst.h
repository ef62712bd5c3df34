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
inline constexpr int64_t STAGE_RX_NUM = 10;
inline constexpr int64_t SZ_PICES_ID = 4080001;
inline bool NEED_SEX_MATCH(int64_t position) { return position == 2; }
// The first piece of an entry for a sex: the weapon's at tier 0, the clothes' at tier 1.
inline int64_t STAGE_FIRST_EQUIP_ID(int64_t sex, int64_t entry) {
  if (entry == 1) return 1410000;
  if (entry == 2) return sex == 2 ? 1420011 : 1420010;
  return 0;
}
inline constexpr int64_t RXWS_SKILL_ID = 1190;
inline constexpr int64_t kLevelNeeded = 50;
inline constexpr int64_t kRedDotTab = 36510, kRedDotWeapon = 36511, kRedDotClothes = 36512;

// A god piece's tier: its tens digit.
inline int64_t tierOf(int64_t itemType) { return itemType % 100 / 10; }

}  // namespace game::ShenZhuangConst
