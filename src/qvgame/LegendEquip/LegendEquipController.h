// The legend equipment, as far as the scene's players ask it so far: the
// supreme suit is never complete while the legend package is not kept.
#pragma once

#include <cstdint>

namespace game {

namespace LegendEquipConst {
inline constexpr int64_t RX_WEAPON_TYPEID = 1009001;
// The supreme suit's body model by sex (1 male, 2 female).
inline constexpr int64_t RX_CLOTH_TYPEID(int64_t sex) { return sex == 2 ? 2009002 : 2009001; }
}  // namespace LegendEquipConst

struct LegendEquipController {
  static bool isOpenAllSuite() { return false; }
};

}  // namespace game
