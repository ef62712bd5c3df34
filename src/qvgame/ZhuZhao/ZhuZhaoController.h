// The equipment forging service as the other features call it: it is told
// of every item record the inventory keeps, holds the suit tables of the
// legend suits and picks the selection the exchange pages start on. The
// strengthening and refining levels are read from the worn ordinary pieces'
// extra data and the rune stones' levels and attributes from the stone
// package, as the server keeps them. The forging screens themselves are not
// part of this client: its window (view/ZhuZhaoBaseView) shows where each
// stands. Its badges answer from what the player holds (the worn pieces'
// levels, the stones and the materials in the bag) for the badge rows 501 to
// 522 on that window's tabs, under the system menu's forging entry (500), and
// for the guide's quick jumps. Its suit tip
// window shows the suit texts other features write; its rune-stone tip is the
// common item tip.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "qvgame/mvc/BaseController.h"
#include "qvgame/mvc/BaseModel.h"

#include "core/base/Value.h"
#include "qvgame/global/model/constData/BagConst.h"
#include "qvgame/global/model/constData/LegendEquipConst.h"

namespace game {

namespace ZhuZhaoConsts {
inline constexpr int64_t EnterLayer_ZL_2 = 30;
inline constexpr int64_t EnterLayer_ZL_3 = 60;
// The ordinary equipment's positions, and the extra-data key of a piece's
// refining level (its strengthening level is ITEM_FIELD_DATA_ADDTION_LVE).
inline constexpr int64_t EQUIP_POSITIONS = 10;
inline constexpr int64_t ITEM_FIELD_DATA_REFINE_LEVEL = 16;
// The spirit-injection level of a worn piece, in its extra data.
inline constexpr int64_t ITEM_FIELD_DATA_ZHULING_LEVEL = 17;
// The highest fusion level of ordinary equipment (the bag counts the fusion
// attributes up to it).
inline constexpr int64_t EQUIP_FUSION_MAX_LV = BagConst::EQUIP_FUSION_MAX_LV;
// Highest strengthening, refining, spirit-injection and star levels, and the
// materials one step takes: level L to L + 1 costs L + 1 of them.
inline constexpr int64_t QH_MAX_LEVEL = 20, JL_MAX_LEVEL = 15, ZL_MAX_LEVEL = 10, STAR_MAX_LEVEL = 10;
inline constexpr int64_t QH_STONE = 4010001;     // 强化石
inline constexpr int64_t JL_STONE = 4010002;     // 精炼石
inline constexpr int64_t ZL_STONE = 4080120;     // 通灵石
inline constexpr int64_t STAR_STONE = 4080117;   // 星辰石, the supreme pieces' stars
inline constexpr int64_t QUEN_STONE = 4080121;   // 淬炼石, the Quenmar pieces' stars
// Soul stones: three of one kind and level make one of the next level, up to this one.
inline constexpr int64_t HS_MERGE_COUNT = 3, HS_MAX_LEVEL = 10;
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

class ZhuZhaoModel : public BaseModel {
  CLIENT_CLASS(ZhuZhaoModel, BaseModel, "qvgame.ZhuZhao.model.ZhuZhaoModel")

 public:
  void ctor() {}
};

// The forging feature: what the worn pieces and the stores hold, asked of the
// inventory; it keeps no state of its own.
class ZhuZhaoController : public BaseController {
  CLIENT_CLASS(ZhuZhaoController, BaseController, "qvgame.ZhuZhao.ZhuZhaoController")

 public:
  void ctor(int) {}
  // Told of every record the inventory keeps, before it is stored.
  static void UpdateItem(const core::Value&) {}
  // Strengthening levels of the worn ordinary pieces by position (entry 1 is
  // position 1, 0 where nothing is worn; empty when nothing is), and the
  // lowest over the whole set (0 while a position is empty).
  static std::vector<int64_t> getQiangHuaLevels();
  static int64_t getQHSuitLevel();
  // The worn ordinary pieces by position, and one extra-data level of each.
  static std::map<int64_t, core::Value> wornPieces();
  static int64_t pieceLevel(const core::Value& piece, int64_t exdataKey);
  // A worn piece's fusion cap (0: it cannot be fused), at most EQUIP_FUSION_MAX_LV.
  static int64_t fusionCap(const core::Value& piece);
  // The soul stones of the stone store: item type -> count.
  static std::map<int64_t, int64_t> soulStones();
  // Refining levels by position of the worn pieces, and the lowest over the whole set.
  static std::map<int64_t, int64_t> getJLLevels();
  static int64_t getJLSuitLevel();
  // The rune stones: (the lowest stone level, the stones' total level), their
  // levels, and their attribute ids; (0, 0) and empty without stones.
  static std::pair<int64_t, int64_t> getCurSuitIndex();
  static std::vector<int64_t> getBagAllLevel();
  static std::vector<int64_t> getAllAttrs();
  // The rune-stone tip of a stone's record (the common item tip of its item).
  static void showFuShiTipBag(const core::Value& record);
  // The forging badges: rune stones, strengthening, refining, fusion, soul
  // stones, spirit injection by position and its compose, star-up (1 supreme,
  // 2 Quenmar) and compose (1 supreme, 2 rings, 3 items, 4 war souls).
  // Each answers false while its data is not known (no worn piece, no bag).
  static bool checkRed();
  static bool checkQHRed();
  static bool jinliang_check();
  static bool checkRHRed();
  static bool checkHSRed();
  static bool checkIsCanZL(int64_t pos);
  static bool checkCombine();
  static bool checkRedDotUpStar(int64_t kind);
  static bool checkRedDotComposite(int64_t kind);
  // The exchange pages' first selection: the page's own when it has one, else the first row.
  static std::optional<int64_t> getWhichSelect(std::optional<int64_t> current) { return current ? current : 1; }
  // Opens the suit tip window with the caller's texts (an open one shows the newer data):
  // win_title, and blocks 1 (the tier in force) and 2 (the next, may be absent), each
  // with titleValue, nameValue and attrValue.
  static void showSuitTipsByArgs(const core::Value& data);
};

}  // namespace game
