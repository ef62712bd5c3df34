// The legend equipment, as far as the scene's players and the inventory ask
// it so far: the supreme suit is never complete while the legend package is
// not kept here, and the legend positions, kinds and slot sets the
// inventory's kind tests read.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <vector>

#include "core/base/Value.h"

namespace game {

namespace LegendEquipConst {
inline constexpr int64_t RX_WEAPON_TYPEID = 1009001;
// The supreme suit's body model by sex (1 male, 2 female).
inline constexpr int64_t RX_CLOTH_TYPEID(int64_t sex) { return sex == 2 ? 2009002 : 2009001; }

// Legend position -> the server open day from which the character sheet
// shows its entry; positions without a row show from the first day.
inline const std::map<int64_t, int64_t>& LEGEND_EQUIP_OPEN_LEVEL() {
  static const std::map<int64_t, int64_t> t = {};
  return t;
}

// Legend kinds.
inline constexpr int64_t LEGEND_EQUIP_TYPE_SZ = 1;  // dragon-clan god equipment
inline constexpr int64_t LEGEND_EQUIP_TYPE_RX = 2;  // hot-blood
inline constexpr int64_t LEGEND_EQUIP_TYPE_TJ = 3;  // tejie ring
inline constexpr int64_t LEGEND_EQUIP_TYPE_WX = 4;  // five elements
inline constexpr int64_t LEGEND_EQUIP_TYPE_XZ = 5;  // honour medal

// Legend slot -> legend kind; a slot without a row has no kind.
inline const std::map<int64_t, int64_t>& LEGEND_EQUIP_POS_TYPE() {
  static const std::map<int64_t, int64_t> t = {
      {1, LEGEND_EQUIP_TYPE_SZ},  {2, LEGEND_EQUIP_TYPE_SZ},  {3, LEGEND_EQUIP_TYPE_SZ},  {4, LEGEND_EQUIP_TYPE_SZ},
      {5, LEGEND_EQUIP_TYPE_SZ},  {6, LEGEND_EQUIP_TYPE_SZ},  {7, LEGEND_EQUIP_TYPE_SZ},  {8, LEGEND_EQUIP_TYPE_SZ},
      {9, LEGEND_EQUIP_TYPE_SZ},  {10, LEGEND_EQUIP_TYPE_SZ}, {11, LEGEND_EQUIP_TYPE_TJ}, {12, LEGEND_EQUIP_TYPE_TJ},
      {13, LEGEND_EQUIP_TYPE_TJ}, {14, LEGEND_EQUIP_TYPE_TJ}, {15, LEGEND_EQUIP_TYPE_TJ}, {16, LEGEND_EQUIP_TYPE_TJ},
      {17, LEGEND_EQUIP_TYPE_WX}, {18, LEGEND_EQUIP_TYPE_WX}, {19, LEGEND_EQUIP_TYPE_WX}, {20, LEGEND_EQUIP_TYPE_WX},
      {21, LEGEND_EQUIP_TYPE_WX}, {22, LEGEND_EQUIP_TYPE_XZ}, {23, LEGEND_EQUIP_TYPE_TJ}, {24, LEGEND_EQUIP_TYPE_TJ},
      {25, LEGEND_EQUIP_TYPE_RX}, {26, LEGEND_EQUIP_TYPE_RX}, {27, LEGEND_EQUIP_TYPE_TJ},
  };
  return t;
}
// Extra legend slots, and the six tejie-ring slots that must all be worn
// before the sovereign ring.
inline const std::set<int64_t>& LEGEND_EQUIP_EXTERN_POS() {
  static const std::set<int64_t> t = {28, 29};
  return t;
}
inline const std::vector<int64_t>& ROLE_TEJIE_VIEW_POS_CHANGE_TAB() {
  static const std::vector<int64_t> t = {11, 12, 13, 14, 15, 16};
  return t;
}
// Slots whose worn piece is taken off from the legend package.
inline const std::set<int64_t>& RX_EQUIP_SECOND_STAGE() {
  static const std::set<int64_t> t = {25, 26};
  return t;
}
// The slots of the small four-piece set (hat, shield, cloak, mask), in order.
inline const std::vector<int64_t>& LEGEND_EQUIP_RARE_POS() {
  static const std::vector<int64_t> t = {11, 12, 13, 14};
  return t;
}
// Supreme hot-blood slots, and legend hot-blood slots.
inline const std::set<int64_t>& LEGEN_IS_ZHIZUN_REXUE() {
  static const std::set<int64_t> t = {26};
  return t;
}
inline const std::set<int64_t>& ROLE_RX_CHUANSHUO_POS() {
  static const std::set<int64_t> t = {25};
  return t;
}
// The slots the supreme suit counts.
inline const std::set<int64_t>& LEGEND_RX_ZHIZUN_POS_TAB() { return LEGEN_IS_ZHIZUN_REXUE(); }
// Job (1 warrior, 2 mage, 4 taoist) -> the units digit of a piece for that
// job and either sex; 0 for anything else.
inline constexpr int64_t THE_EQUIP_NONE_SEX_REQ(int64_t job) {
  return job == 1 ? 1 : job == 2 ? 4 : job == 4 ? 7 : 0;
}
// Sex (1 male, 2 female), then job -> the units digit for that job and sex.
inline constexpr int64_t THE_LEGEND_EQUIP_TAIL_NUM(int64_t sex, int64_t job) {
  const int64_t base = THE_EQUIP_NONE_SEX_REQ(job);
  return base == 0 || (sex != 1 && sex != 2) ? 0 : base + sex;
}
}  // namespace LegendEquipConst

struct LegendEquipController {
  static bool isOpenAllSuite() { return false; }
  // How many supreme hot-blood pieces are worn at `level` or above (the
  // level digits of the item type).
  static int64_t getZhiZunSuitByLevel(int64_t level = 1);
  // The supreme suit skill's level: the highest level from 15 down at which
  // eight supreme pieces are worn at that level or above; 0 when none.
  static int64_t getZhiZunSuitSkillLevel();
  // The fight of a piece's premium attributes: `attrs` (the record's own
  // when nil), each value * 1000 + code; keys with a rule of their own add
  // that rule's value, the others are weighed together as one set.
  static int64_t getTLJPFight(const core::Value& record, const core::Value& attrs = core::Value(),
                              std::optional<int> job = std::nullopt);
  // The rule of a premium key (81 to 89, the row of the premium list counted
  // from 1), or nothing for a key without one.
  static std::optional<int64_t> getSpecialFight(int key, const core::Value& record, int64_t value);
};

}  // namespace game
