// The holy armour, as far as the scene's players ask it so far: the suit is
// never complete while its package is not kept.
#pragma once

#include <cstdint>

namespace game {

namespace ShengZhuangConst {
// The holy-armour body model shown in the scene, by sex.
inline constexpr int64_t SHENGZHUANG_SCENE_CLOTH(int64_t sex) { return sex == 2 ? 2008002 : 2008001; }
}  // namespace ShengZhuangConst

struct ShengZhuangController {
  // At least 8 pieces of the first holy-armour package of that level.
  static bool getCurSZSuitLvAndNum(int /*minLevel*/ = 0) { return false; }
};

}  // namespace game
