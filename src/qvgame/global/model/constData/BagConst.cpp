/*
 * Holds the rows of the bag, warehouse and combining menus, each list built on first call and
 * returned by reference for the rest of the program.
 */
#include "qvgame/global/model/constData/BagConst.h"

#include "qvgame/global/model/constData/GameConsts.h"

namespace game::BagConst {

namespace PT = GameConsts::PACKAGE_TYPE;

// Kinds 3 and 5 have no named constant; they are item type / 1000000, so 5043002 is of kind 5.
const std::vector<MenuRow>& BagMenueInfo() {
  static const std::vector<MenuRow> rows{
      {"全部", PT::PACKAGE_TYPE_NORMAL, {}, true},
      {"装备", PT::PACKAGE_TYPE_NORMAL, {ITEM_TYPE::ITEM_TYPE_EQUIP, ITEM_TYPE::ITEM_TYPE_FUZHUANG}, false},
      {"道具", PT::PACKAGE_TYPE_NORMAL, {3, ITEM_TYPE::ITEM_TYPE_CAILIAO, 5}, false},
      {"魂石", PT::PACKAGE_TYPE_AMULET_STONE, {}, true},
      {"星命", PT::PACKAGE_TYPE_XINGMING, {}, true},
      {"神纹", PT::PACKEGE_TYPE_TEXTURE_STORAGE, {}, true},
  };
  return rows;
}

const std::vector<MenuRow>& CangKuMenueInfo() {
  static const std::vector<MenuRow> rows{
      {"仓库一", PT::PACKAGE_TYPE_STORAGE, {}, true},
      {"装备", PT::PACKAGE_TYPE_STORAGE, {ITEM_TYPE::ITEM_TYPE_EQUIP, ITEM_TYPE::ITEM_TYPE_FUZHUANG}, true},
      {"道具", PT::PACKAGE_TYPE_STORAGE, {3, ITEM_TYPE::ITEM_TYPE_CAILIAO, 5}, true},
  };
  return rows;
}

// Row order matters: CombineMenueRedDot gives its badges to the first four entries by position.
const std::vector<CombineRow>& CombineMenueCfg() {
  static const std::vector<CombineRow> rows{
      {"经验玉", {5043002, 5043003, 5043004, 5043005}, 90101},
      {"精炼石", {4010002}, 90102},
      {"书页", {5101010, 5101020, 5102010}, 90103},
      {"藏宝图", {5025102}, 90104},
  };
  return rows;
}

}  // namespace game::BagConst
