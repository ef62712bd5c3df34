// The equipment forging service as the other features call it: it is told
// of every item record the inventory keeps, holds the suit tables of the
// legend suits and picks the selection the exchange pages start on. The
// forging screens are not part of this client, so no piece carries a
// strengthening or refining level: those queries answer an empty table and
// level 0. Its suit tip window shows the suit texts other features write.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "core/base/Value.h"
#include "qvgame/LegendEquip/constData/LegendEquipConst.h"

namespace game {

namespace ZhuZhaoConsts {
inline constexpr int64_t EQUIP_FUSION_MAX_LV = 10;
inline constexpr int64_t EnterLayer_ZL_2 = 30;
inline constexpr int64_t EnterLayer_ZL_3 = 60;
// Legend suit types: 1 god weapon and god armour, 2 the god-equipment
// armour pieces, 3 its jewellery, 6 the hot-blood rare pieces; the first
// position of a suit is its representative piece.
inline const std::map<int64_t, std::vector<int64_t>>& TYPE_TO_PART() {
  static const std::map<int64_t, std::vector<int64_t>> t = {
      {1, {1, 2}}, {2, {3, 9, 10}}, {3, {4, 5, 6, 7, 8}}, {6, {11, 12, 13, 14}}};
  return t;
}
inline const std::map<int64_t, int64_t>& PART_TO_TYPE() {
  static const std::map<int64_t, int64_t> t = LegendEquipConst::partsToTypes(TYPE_TO_PART());
  return t;
}
// The six piece names of a six-piece suit, each with a colour to fill.
inline const std::vector<const char*>& suitEquipName() {
  static const std::vector<const char*> t = {
      "<font color='%s'>头盔</font>", "<font color='%s'>项链</font>", "<font color='%s'>护腕</font>",
      "<font color='%s'>戒指</font>", "<font color='%s'>腰带</font>", "<font color='%s'>靴子</font>"};
  return t;
}
}  // namespace ZhuZhaoConsts

struct ZhuZhaoController {
  // Told of every record the inventory keeps, before it is stored.
  static void UpdateItem(const core::Value&) {}
  // Strengthening and refining levels of the worn ordinary pieces by position, and their lowest over the set.
  static std::vector<int64_t> getQiangHuaLevels() { return {}; }
  static std::map<int64_t, int64_t> getJLLevels() { return {}; }
  static int64_t getQHSuitLevel() { return 0; }
  static int64_t getJLSuitLevel() { return 0; }
  // The exchange pages' first selection: the page's own when it has one, else the first row.
  static std::optional<int64_t> getWhichSelect(std::optional<int64_t> current) { return current ? current : 1; }
  // Opens the suit tip window with the caller's texts (an open one shows the newer data):
  // win_title, and blocks 1 (the tier in force) and 2 (the next, may be absent), each
  // with titleValue, nameValue and attrValue.
  static void showSuitTipsByArgs(const core::Value& data);
};

}  // namespace game
