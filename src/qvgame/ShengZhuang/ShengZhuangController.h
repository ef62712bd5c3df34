// The holy armour and the divine souls, as far as the scene's players and the
// inventory ask them so far: their packages and feature ids, and levels that
// stay 0 (the suit never complete) while the feature's information is not kept.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>

#include "qvgame/global/model/constData/GameConsts.h"

namespace game {

namespace ShengZhuangConst {
// The holy-armour body model shown in the scene, by sex.
inline constexpr int64_t SHENGZHUANG_SCENE_CLOTH(int64_t sex) { return sex == 2 ? 2008002 : 2008001; }

// Types 1 to 4: Azure Dragon, Vermilion Bird, White Tiger, Black Tortoise.
// Divine-soul type -> the package of its worn souls, and holy-armour type ->
// the package of its worn armour; a type the server keeps no package for has
// no row.
inline const std::map<int64_t, int64_t>& SH_PACKAGES() {
  static const std::map<int64_t, int64_t> t = {{1, GameConsts::PACKAGE_TYPE::PACKAGE_TYPE_SH_QL}};
  return t;
}
inline const std::map<int64_t, int64_t>& SJ_PACKAGE_TYPE() {
  static const std::map<int64_t, int64_t> t = {{1, GameConsts::PACKAGE_TYPE::PACKAGE_TYPE_SJ_QL},
                                               {2, GameConsts::PACKAGE_TYPE::PACKAGE_TYPE_SJ_HH}};
  return t;
}
// Package -> true for the divine-soul packages, resp. the holy-armour packages.
inline const std::map<int64_t, bool>& SH_PACKAGE() {
  static const std::map<int64_t, bool> t = {{GameConsts::PACKAGE_TYPE::PACKAGE_TYPE_SH_QL, true}};
  return t;
}
inline const std::map<int64_t, bool>& IS_SL_PACKAGE() {
  static const std::map<int64_t, bool> t = {{GameConsts::PACKAGE_TYPE::PACKAGE_TYPE_SJ_QL, true},
                                            {GameConsts::PACKAGE_TYPE::PACKAGE_TYPE_SJ_HH, true}};
  return t;
}
// Soul type -> the feature id that opens it.
inline const std::map<int64_t, int64_t>& SH_SYS() {
  static const std::map<int64_t, int64_t> t = {{1, 11801}, {2, 11802}, {3, 11803}, {4, 11804}};
  return t;
}
// floor(value / 1000) of a holy-armour piece -> the soul type whose suit it needs.
inline const std::map<int64_t, int64_t>& SH_PACKAGE_TO_SJ() {
  static const std::map<int64_t, int64_t> t = {{1, 1}, {2, 2}, {3, 3}, {4, 4}};
  return t;
}
// The holy-armour figures of the character sheets by sex: the entering
// model played once, then the body shown alone.
inline constexpr int64_t SHENGZHUANG_ENTER_CLOTH_TYPEID(int64_t sex) { return sex == 2 ? 2008012 : 2008011; }
inline constexpr int64_t SHENGZHUANG_CLOTH_TYPEID(int64_t sex) { return sex == 2 ? 2008002 : 2008001; }
// The part effect of holy-armour part 1 to 8 and its offset on the part's cell.
inline constexpr int64_t PART_TO_EFFECT(int64_t part) { return 100008000 + part; }
inline constexpr std::pair<float, float> PART_TO_EFFECT_POS_FIX(int64_t) { return {0, 0}; }
// The attribute set a full Azure Dragon set gives a profession (its holy light, level 1).
inline constexpr int64_t SHENGZHUANG_ATTRTAB(int64_t job) { return 1950000001 + job * 10000; }
// The holy-equipment feature.
inline constexpr int64_t SYS_ID = 14500;
}  // namespace ShengZhuangConst

struct ShengZhuangController {
  // Whether the holy-equipment feature is open for the player.
  static bool checkIsOpenSG();
  // At least 8 pieces of the first holy-armour package of that level.
  static bool getCurSZSuitLvAndNum(int /*minLevel*/ = 0) { return false; }
  // The divine-soul suit level of a soul type (the lowest piece level over a
  // full set) and the divine-power level of a type: 0 while the feature's
  // information is not kept.
  static int64_t get_sh_suit_level(int64_t /*soulType*/) { return 0; }
  static int64_t get_sl_level(int64_t /*type*/) { return 0; }
  // Whether a divine soul may go into a slot of its type, resp. holy armour
  // of a level be worn, with the refusal's text. The feature's own slot and
  // level rules are not kept here: the server judges the request.
  static std::pair<bool, std::string> check_open_shenhun(int64_t /*soulType*/, int64_t /*slot*/) { return {true, ""}; }
  static std::pair<bool, std::string> check_open_shenjia(int64_t /*armourType*/, int64_t /*level*/) { return {true, ""}; }
};

}  // namespace game
