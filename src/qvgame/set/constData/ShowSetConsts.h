// The rows of the display settings pages: per sub-tab the pieces a player
// may hide, with where the piece is worn (a grid of a package, the whole
// hot-blood or holy-armour set, or the wing), the key of the setting that
// hides it and its name.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "qvgame/global/model/constData/GameConsts.h"

namespace game::ShowSetConsts {

// Rows that stand for a whole worn set rather than one grid.
inline constexpr int64_t ReXue_SELF_DEFINE = 100;
inline constexpr int64_t ShengJia_SELF_DEFINE = 101;
inline constexpr int64_t WING = -1;
// The dragon-seal feature, which gives the footprint sub-tab.
inline constexpr int64_t kFootprintFeature = 11700;
inline constexpr int64_t kFootprintKey = 4;
// The holy-armour suit row shows this piece's icon.
inline constexpr int64_t kHolySuitIconItem = 11101010;

struct DisplaySettingRow {
  int64_t pos = 0;  // a grid, ReXue_SELF_DEFINE, ShengJia_SELF_DEFINE or WING
  int64_t ptype = 0;
  int64_t key = 0;
  std::string name;
};

inline const std::vector<std::vector<DisplaySettingRow>>& ROLE_SHOW_SET_TAB() {
  namespace PT = GameConsts::PACKAGE_TYPE;
  static const std::vector<std::vector<DisplaySettingRow>> t = {
      // 1: the look in the character screens.
      {{1, PT::PACKAGE_TYPE_EQUIP_NORMAL, 1, "武器"},
       {2, PT::PACKAGE_TYPE_EQUIP_NORMAL, 2, "衣服"},
       {WING, 0, 3, "翅膀"},
       {ReXue_SELF_DEFINE, 0, 8, "至尊热血"},
       {ShengJia_SELF_DEFINE, 0, 9, "圣甲"}},
      // 2: the look in the world.
      {{1, PT::PACKEGE_TYPE_lEGEND_EQUIP, 1, "神装武器"},
       {2, PT::PACKEGE_TYPE_lEGEND_EQUIP, 2, "神装衣服"},
       {WING, 0, 3, "翅膀"},
       {ReXue_SELF_DEFINE, 0, 8, "热血外观"},
       {ShengJia_SELF_DEFINE, 0, 9, "圣甲"}},
      // 3: the footprint, one dragon seal at a time.
      {{1, PT::PACKAGE_TYPE_DRAGON_STAMP, kFootprintKey, ""},
       {2, PT::PACKAGE_TYPE_DRAGON_STAMP, kFootprintKey, ""},
       {3, PT::PACKAGE_TYPE_DRAGON_STAMP, kFootprintKey, ""},
       {4, PT::PACKAGE_TYPE_DRAGON_STAMP, kFootprintKey, ""},
       {5, PT::PACKAGE_TYPE_DRAGON_STAMP, kFootprintKey, ""}},
  };
  return t;
}

}  // namespace game::ShowSetConsts
