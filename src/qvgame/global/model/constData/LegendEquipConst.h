// The legend equipment's positions, their kinds, the digit tables of the
// item types and the position lists the legend pages, the inventory, the
// character sheet and the scene read.
//
// A legend item type is family * 100000 + position * 1000 + level * 10 +
// digit; the digit names the job and sex the piece fits (0 every job, 1/4/7
// warrior/mage/Taoist of either sex, +1 male, +2 female).
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace game {

namespace LegendEquipConst {

// Positions.
inline constexpr int64_t LEGEND_EQUIP_POSITION_EQUIPBEGIN = 1;
inline constexpr int64_t LEGEND_EQUIP_POSITION_WEAPON = 1;
inline constexpr int64_t LEGEND_EQUIP_POSITION_ARMOR = 2;
inline constexpr int64_t LEGEND_EQUIP_POSITION_HELMET = 3;
inline constexpr int64_t LEGEND_EQUIP_POSITION_NECKLACE = 4;
inline constexpr int64_t LEGEND_EQUIP_POSITION_HAND_L = 5;
inline constexpr int64_t LEGEND_EQUIP_POSITION_HAND_R = 6;
inline constexpr int64_t LEGEND_EQUIP_POSITION_RING_L = 7;
inline constexpr int64_t LEGEND_EQUIP_POSITION_RING_R = 8;
inline constexpr int64_t LEGEND_EQUIP_POSITION_GIRDLE = 9;
inline constexpr int64_t LEGEND_EQUIP_POSITION_SHOES = 10;
inline constexpr int64_t LEGEND_EQUIP_POSITION_SPECIAL_RING = 11;
inline constexpr int64_t LEGEND_EQUIP_POSITION_GUANYIN = 12;
inline constexpr int64_t LEGEND_EQUIP_POSITION_CLOAK = 13;
inline constexpr int64_t LEGEND_EQUIP_POSITION_MASK = 14;
inline constexpr int64_t LEGEND_EQUIP_POSITION_LULL_RING = 15;
inline constexpr int64_t LEGEND_EQUIP_POSITION_REBORN_RING = 16;
inline constexpr int64_t LEGEND_EQUIP_POSITION_REBORN_JIN = 17;
inline constexpr int64_t LEGEND_EQUIP_POSITION_REBORN_MU = 18;
inline constexpr int64_t LEGEND_EQUIP_POSITION_REBORN_SHUI = 19;
inline constexpr int64_t LEGEND_EQUIP_POSITION_REBORN_HUO = 20;
inline constexpr int64_t LEGEND_EQUIP_POSITION_REBORN_TU = 21;
inline constexpr int64_t LEGEND_POSITION_MEDAL_EQUIP = 22;
inline constexpr int64_t LEGEND_POSITION_ZUZHOU_EQUIP = 23;
inline constexpr int64_t LEGEND_POSITION_HUTI_EQUIP = 24;
inline constexpr int64_t LEGEND_POSITION_DEC_DMG_RING = 25;
inline constexpr int64_t LEGEND_POSITION_MAGIC_RING = 26;
inline constexpr int64_t LEGEND_POSITION_GOVERN_RING = 27;
inline constexpr int64_t LEGEND_POSITION_DEF_SHOULDER_L = 28;
inline constexpr int64_t LEGEND_POSITION_DEF_SHOULDER_R = 29;
inline constexpr int64_t LEGEND_POSITION_DEF_KNEE_L = 30;
inline constexpr int64_t LEGEND_POSITION_DEF_KNEE_R = 31;
inline constexpr int64_t LEGEND_POSITION_WAR_CHESS = 32;  // the supreme sword
inline constexpr int64_t LEGEND_POSITION_DRAG_VEIN = 33;  // the supreme armour
inline constexpr int64_t LEGEND_POSITION_DRAGON_PATTERN = 34;
inline constexpr int64_t LEGEND_POSITION_WAR_BANNER = 35;

// Position kinds (the page a position belongs to); 0 is no kind.
inline constexpr int64_t LEGEND_EQUIP_TYPE_SZ = 1;  // god equipment, positions 3 to 10
inline constexpr int64_t LEGEND_EQUIP_TYPE_RX = 2;  // hot-blood: 1, 2, the rare 11 to 14 and the supreme 28 to 35
inline constexpr int64_t LEGEND_EQUIP_TYPE_TJ = 3;  // special rings: 15, 16, 23 to 27
inline constexpr int64_t LEGEND_EQUIP_TYPE_WX = 4;  // five-element beads: 17 to 21
inline constexpr int64_t LEGEND_EQUIP_TYPE_XZ = 5;  // medal: 22

inline const std::map<int64_t, int64_t>& LEGEND_EQUIP_POS_TYPE() {
  static const std::map<int64_t, int64_t> t = [] {
    std::map<int64_t, int64_t> m;
    for (int64_t p : {1, 2, 11, 12, 13, 14, 28, 29, 30, 31, 32, 33, 34, 35}) m[p] = LEGEND_EQUIP_TYPE_RX;
    for (int64_t p = 3; p <= 10; ++p) m[p] = LEGEND_EQUIP_TYPE_SZ;
    for (int64_t p : {15, 16, 23, 24, 25, 26, 27}) m[p] = LEGEND_EQUIP_TYPE_TJ;
    for (int64_t p = 17; p <= 21; ++p) m[p] = LEGEND_EQUIP_TYPE_WX;
    m[22] = LEGEND_EQUIP_TYPE_XZ;
    return m;
  }();
  return t;
}

// Job (1 warrior, 2 mage, 4 Taoist) -> the either-sex digit; 0 for anything else.
inline constexpr int64_t THE_EQUIP_NONE_SEX_REQ(int64_t job) { return job == 1 ? 1 : job == 2 ? 4 : job == 4 ? 7 : 0; }
// Sex (1 male, 2 female), then job -> the sex-bound digit; 0 for anything else.
inline constexpr int64_t THE_LEGEND_EQUIP_TAIL_NUM(int64_t sex, int64_t job) {
  const int64_t base = THE_EQUIP_NONE_SEX_REQ(job);
  return base == 0 || (sex != 1 && sex != 2) ? 0 : base + sex;
}

// The supreme positions drawn in the two columns of the sheet and the supreme page.
inline const std::vector<int64_t>& ROLE_RX_VIEW_POS_CHANGE_TAB() {
  static const std::vector<int64_t> t = {28, 29, 30, 31, 34, 35};
  return t;
}
// The supreme hot-blood suit: the six column positions, then the war chess
// and the dragon vein; the first is the slot the supreme page opens on.
inline const std::vector<int64_t>& LEGEND_RX_ZHIZUN_POS_TAB() {
  static const std::vector<int64_t> t = {28, 29, 30, 31, 34, 35, LEGEND_POSITION_WAR_CHESS, LEGEND_POSITION_DRAG_VEIN};
  return t;
}
inline const std::set<int64_t>& LEGEN_IS_ZHIZUN_REXUE() {
  static const std::set<int64_t> t(LEGEND_RX_ZHIZUN_POS_TAB().begin(), LEGEND_RX_ZHIZUN_POS_TAB().end());
  return t;
}
// The second stage's hot-blood positions (the supreme page, after the second
// merge): the supreme positions. Their pieces are taken off the legend package.
inline const std::set<int64_t>& RX_EQUIP_SECOND_STAGE() { return LEGEN_IS_ZHIZUN_REXUE(); }
// Second-stage positions whose pieces fit every job (digit 0).
inline const std::set<int64_t>& RX_EQUIP_SECOND_STAGE_NOJOB() {
  static const std::set<int64_t> t = {LEGEND_POSITION_DRAGON_PATTERN, LEGEND_POSITION_WAR_BANNER};
  return t;
}
// Positions beyond 1 to 16 the inventory also counts as legend equipment.
inline const std::set<int64_t>& LEGEND_EQUIP_EXTERN_POS() {
  static const std::set<int64_t> t = {28, 29, 30, 31, 32, 33, 34, 35};
  return t;
}
// The hot-blood legend positions (god weapon and god armour).
inline const std::set<int64_t>& ROLE_RX_CHUANSHUO_POS() {
  static const std::set<int64_t> t = {LEGEND_EQUIP_POSITION_WEAPON, LEGEND_EQUIP_POSITION_ARMOR};
  return t;
}
// The rare positions in the rare page's order (hat, shield, face guard,
// cloak: its badges are read by this index), and the special rings in the
// ring page's and the sheet's order (the seventh is the sovereign ring, worn
// only once the first six are).
inline const std::vector<int64_t>& LEGEND_EQUIP_RARE_POS() {
  static const std::vector<int64_t> t = {11, 12, 14, 13};
  return t;
}
inline const std::vector<int64_t>& LEGEND_EQUIP_RING_POS() {
  static const std::vector<int64_t> t = {15, 16, 23, 24, 25, 26, 27};
  return t;
}
inline const std::vector<int64_t>& ROLE_TEJIE_VIEW_POS_CHANGE_TAB() { return LEGEND_EQUIP_RING_POS(); }
// The character sheet's legend slots: three left, six right (the ninth the
// medal), then the five beads.
inline const std::vector<int64_t>& ROLE_VIEW_POS_CHANGE_TAB() {
  static const std::vector<int64_t> t = {1, 2, 11, 12, 13, 14, 15, 16, 22, 17, 18, 19, 20, 21};
  return t;
}
inline const std::set<int64_t>& ROLE_VIEW_SHOW() {
  static const std::set<int64_t> t = {22};
  return t;
}
inline const std::map<int64_t, std::string>& ROLE_RX_ZHIZUN_NAME_TAB() {
  static const std::map<int64_t, std::string> t = {{28, "至尊护肩"}, {29, "至尊护肩"}, {30, "至尊护膝"}, {31, "至尊护膝"},
                                                   {32, "至尊神剑"}, {33, "至尊神甲"}, {34, "至尊龙纹"}, {35, "至尊战旗"}};
  return t;
}
// The god-equipment page's slots: three left, five right.
inline const std::vector<int64_t>& LEGEND_VIEW_POS_CHANGE_TAB() {
  static const std::vector<int64_t> t = {3, 4, 5, 6, 7, 8, 9, 10};
  return t;
}
// Position -> the server open day from which a page or the sheet makes its
// slot; unlisted positions show from the first day. The helmet and the
// necklace come first, the bracelets on day 3, the rings on day 5, the
// girdle and the shoes on day 7.
inline const std::map<int64_t, int64_t>& LEGEND_EQUIP_OPEN_LEVEL() {
  static const std::map<int64_t, int64_t> t = {{LEGEND_EQUIP_POSITION_HAND_L, 3}, {LEGEND_EQUIP_POSITION_HAND_R, 3},
                                               {LEGEND_EQUIP_POSITION_RING_L, 5}, {LEGEND_EQUIP_POSITION_RING_R, 5},
                                               {LEGEND_EQUIP_POSITION_GIRDLE, 7}, {LEGEND_EQUIP_POSITION_SHOES, 7}};
  return t;
}
// The top level of the god weapon and armour: the last one their upgrade rows reach.
inline constexpr int64_t LEGEND_EQUIP_MAX_LEVEL = 12;
// The war outfit: the lowest level of its model pieces (family 11), its
// slots over the worn ordinary equipment, and its suits (the first position
// of a suit is its representative piece).
inline constexpr int64_t TLZZ_EQUIP_LV = 1;
inline const std::vector<int64_t>& TLZZ_VIEW_POS_CHANGE_TAB() {
  static const std::vector<int64_t> t = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
  return t;
}
inline const std::map<int64_t, std::vector<int64_t>>& TYPE_TO_PART() {
  static const std::map<int64_t, std::vector<int64_t>> t = {{1, {1, 2}}, {2, {3, 9, 10}}, {3, {4, 5, 6, 7, 8}}};
  return t;
}
// Position -> suit type, read off a suit table.
inline std::map<int64_t, int64_t> partsToTypes(const std::map<int64_t, std::vector<int64_t>>& typeToPart) {
  std::map<int64_t, int64_t> m;
  for (const auto& [type, parts] : typeToPart)
    for (int64_t p : parts) m[p] = type;
  return m;
}
inline const std::map<int64_t, int64_t>& PART_TO_TYPE() {
  static const std::map<int64_t, int64_t> t = partsToTypes(TYPE_TO_PART());
  return t;
}

// The supreme hot-blood looks: the weapon, the body by sex (1 male, 2
// female), and the item whose icon stands for the supreme outlook.
inline constexpr int64_t RX_WEAPON_TYPEID = 1009001;
inline constexpr int64_t RX_CLOTH_TYPEID(int64_t sex) { return sex == 2 ? 2009002 : 2009001; }
inline constexpr int64_t RX_CLOTH_ICON_ID = 1433011;

// The letters that write a hot-blood piece's name in the hot-blood font, for
// the player's job; "" past level 10 or for an unknown job.
std::string getTheRXEquipName(int64_t position, int64_t level, int64_t job);

}  // namespace LegendEquipConst

}  // namespace game
