// The legend equipment, as far as the scene's players and the inventory ask
// it so far: the supreme suit is never complete while the legend package is
// not kept here, and the legend positions, kinds and slot sets the
// inventory's kind tests read.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <vector>

namespace game {

namespace LegendEquipConst {
inline constexpr int64_t RX_WEAPON_TYPEID = 1009001;
// The supreme suit's body model by sex (1 male, 2 female).
inline constexpr int64_t RX_CLOTH_TYPEID(int64_t sex) { return sex == 2 ? 2009002 : 2009001; }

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
}  // namespace LegendEquipConst

struct LegendEquipController {
  static bool isOpenAllSuite() { return false; }
};

}  // namespace game
