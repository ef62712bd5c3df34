// The holy equipment's fixed numbers: the god-soul and holy-armour packages
// by set, their names and open limits, the divine-power names and materials,
// and the looks of the holy armour. Sets 1 to 4 are the four symbol beasts:
// Azure Dragon, Vermilion Bird, White Tiger, Black Tortoise.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "qvgame/global/model/constData/GameConsts.h"

namespace game::ShengZhuangConst {

namespace PT = GameConsts::PACKAGE_TYPE;

// The holy-equipment feature.
inline constexpr int64_t SYS_ID = 14500;
// Major kinds of the pieces' item types (floor(type / 1000000)).
inline constexpr int64_t KIND_SHENHUN = 10;
inline constexpr int64_t KIND_SHENGZHUANG = 11;

// God-soul set -> the package of its worn pieces (grid = slot).
inline const std::map<int64_t, int64_t>& SH_PACKAGES() {
  static const std::map<int64_t, int64_t> t = {{1, PT::PACKAGE_TYPE_SH_QL},
                                               {2, PT::PACKAGE_TYPE_SH_QL + 1},
                                               {3, PT::PACKAGE_TYPE_SH_QL + 2},
                                               {4, PT::PACKAGE_TYPE_SJ_HH}};
  return t;
}
// Package -> true for the god-soul packages.
inline const std::map<int64_t, bool>& SH_PACKAGE() {
  static const std::map<int64_t, bool> t = [] {
    std::map<int64_t, bool> m;
    for (const auto& [set, pkg] : SH_PACKAGES()) m[pkg] = true;
    return m;
  }();
  return t;
}
// Slots of each god-soul set.
inline int64_t SH_POS(int64_t set) { return set >= 1 && set <= 4 ? 8 : 0; }
inline constexpr int64_t SH_OPEN_MAX = 2;
inline std::string SH_NAME(int64_t set) {
  static const char* names[] = {"", "青龙神魂", "朱雀神魂", "白虎神魂", "玄武神魂"};
  return set >= 1 && set <= 4 ? names[set] : "";
}
// God-soul upgrade materials.
inline bool SH_TOOL(int64_t itemType) { return itemType >= 4080161 && itemType <= 4080164; }
// God-soul set -> the feature id the bag's better-piece check tests.
inline const std::map<int64_t, int64_t>& SH_SYS() {
  static const std::map<int64_t, int64_t> t = {{1, 11801}, {2, 11802}, {3, 11803}, {4, 11804}};
  return t;
}
// floor(value / 1000) of a holy-armour piece -> the god-soul set whose suit it needs.
inline const std::map<int64_t, int64_t>& SH_PACKAGE_TO_SJ() {
  static const std::map<int64_t, int64_t> t = {{1, 1}, {2, 2}, {3, 3}, {4, 4}};
  return t;
}

// Holy-armour set -> the package of its worn pieces (grid = slot). Only the
// Azure Dragon set is kept by the server so far; the other sets have no
// package (package 27 is the fourth god-soul set's).
inline const std::map<int64_t, int64_t>& SJ_PACKAGE_TYPE() {
  static const std::map<int64_t, int64_t> t = {{1, PT::PACKAGE_TYPE_SJ_QL}};
  return t;
}
inline const std::map<int64_t, bool>& IS_SL_PACKAGE() {
  static const std::map<int64_t, bool> t = [] {
    std::map<int64_t, bool> m;
    for (const auto& [set, pkg] : SJ_PACKAGE_TYPE()) m[pkg] = true;
    return m;
  }();
  return t;
}
inline constexpr int64_t SJ_OPEN_MAX = 1;
// Slots of a holy-armour set.
inline constexpr int64_t SJ_SLOTS = 8;
inline std::string SJ_TYPE_NAME(int64_t set) {
  static const char* names[] = {"", "青龙", "朱雀", "白虎", "玄武"};
  return set >= 1 && set <= 4 ? names[set] : "";
}
inline const std::vector<std::string>& SJ_POS_NAME() {
  static const std::vector<std::string> t = {"圣盔", "圣链", "圣甲", "圣腕", "圣戒", "圣带", "圣靴", "圣刃"};
  return t;
}
// Holy-armour materials.
inline bool SJ_TOOL(int64_t itemType) { return itemType >= 4080171 && itemType <= 4080178; }

// Divine power: five types; the fifth needs the other four.
inline std::string SL_NAMES(int64_t type) {
  static const char* names[] = {"", "青龙之力", "朱雀之力", "白虎之力", "玄武之力", "四象之力"};
  return type >= 1 && type <= 5 ? names[type] : "";
}
inline constexpr int64_t SL_OPEN_MAX = 5;
inline constexpr int64_t SL_TYPE_MAX = 5;
inline bool SL_TOOL(int64_t itemType) { return itemType >= 4080151 && itemType <= 4080155; }
inline int64_t SL_SYS(int64_t type) { return type >= 1 && type <= 5 ? 14500 + type : 0; }

// The holy-armour body model shown in the scene, by sex.
inline constexpr int64_t SHENGZHUANG_SCENE_CLOTH(int64_t sex) { return sex == 2 ? 2008002 : 2008001; }
// The holy-armour figures of the windows by sex: the entering model played
// once, then the body shown alone.
inline constexpr int64_t SHENGZHUANG_ENTER_CLOTH_TYPEID(int64_t sex) { return sex == 2 ? 2008012 : 2008011; }
inline constexpr int64_t SHENGZHUANG_CLOTH_TYPEID(int64_t sex) { return sex == 2 ? 2008002 : 2008001; }
// The holy armour's skill showcase: the skill cast, the summon type beside the
// caster, and where the caster stands, the summon stands and the cast aims
// (points of the showcase's figure widget).
inline constexpr int64_t SKILL_SHOW_SKILL = 1001100;
inline constexpr int64_t SKILL_SHOW_SUMMON_TYPE = 4;
inline constexpr std::pair<float, float> SKILL_SHOW_CASTER_POS{50, 50};
inline constexpr std::pair<float, float> SKILL_SHOW_SUMMON_POS{200, 180};
inline constexpr std::pair<float, float> SKILL_SHOW_TARGET{500, 300};
// The part effect of holy-armour slot 1 to 8 and its offset on the slot's frame.
inline constexpr int64_t PART_TO_EFFECT(int64_t part) { return 100008000 + part; }
inline constexpr std::pair<float, float> PART_TO_EFFECT_POS_FIX(int64_t) { return {0, 0}; }
// The attribute set a full Azure Dragon set gives a profession (its holy light).
inline constexpr int64_t SHENGZHUANG_ATTRTAB(int64_t job) { return 1950000001 + job * 10000; }

}  // namespace game::ShengZhuangConst
