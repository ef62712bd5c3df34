// The martial souls' fixed numbers: slots per kind and the soul levels that
// open them, the incubation slots, the top soul level and the recycling
// filters.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "qvgame/global/model/constData/GameConsts.h"

namespace game::WuHunConst {

inline constexpr int64_t KIND_ATTACK = 1;
inline constexpr int64_t KIND_DEFENCE = 2;
// The package each soul kind is worn in.
inline const std::map<int64_t, int64_t> viewPackageType{
    {KIND_ATTACK, GameConsts::PACKAGE_TYPE::PACKAGE_TYPE_ATK_WUHUN},
    {KIND_DEFENCE, GameConsts::PACKAGE_TYPE::PACKAGE_TYPE_DEF_WUHUN},
};

// Soul slots per kind.
inline constexpr int64_t EquipGridNum = 12;
// The soul level that opens soul slot `cell` of both kinds; 0 for a slot open from the start.
inline constexpr int64_t UnLockGrid(int64_t cell) {
  constexpr int64_t levels[13] = {0, 0, 0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100};
  return cell >= 1 && cell <= 12 ? levels[cell] : 0;
}

// Incubation slots and the soul level that opens each.
inline constexpr int64_t PreganatGrid = 4;
inline constexpr int64_t UnLockPreganant(int64_t slot) {
  constexpr int64_t levels[5] = {0, 0, 0, 20, 40};
  return slot >= 1 && slot <= 4 ? levels[slot] : 0;
}

// The highest soul level.
inline constexpr int64_t HouseMaxLevel = 100;

// The recycling filters in display order: the label and the highest
// configured quality the filter offers. The first is the default.
struct Condition {
  std::string label;
  int64_t quality;
};
inline const std::vector<Condition> CondtionNames{
    {"全部品质", 7},
    {"橙色及以下", 5},
    {"紫色及以下", 4},
    {"蓝色及以下", 3},
};

// The soul stone that ripens in an incubation slot, and the soul power recycling gives.
inline constexpr int64_t SOUL_STONE_ITEM = 106;
inline constexpr int64_t SOUL_POWER_ITEM = 107;
// The most item ids one recycling request carries.
inline constexpr size_t RECYCLE_BATCH = 100;
// The artifacts: types 1 to ARTIFACT_TYPES.
inline constexpr int64_t ARTIFACT_TYPES = 5;
// The highest star of a soul.
inline constexpr int64_t MAX_STAR = 10;
// The success effect shown once the server confirmed a change.
inline constexpr int64_t SUCCESS_EFFECT = 79994;
// The pages' rules texts (the recycling page shares the soul level's).
inline constexpr int64_t WEAR_RULES_TEXT = 235, LEVEL_RULES_TEXT = 236, INCUBATION_RULES_TEXT = 237,
                         ARTIFACT_RULES_TEXT = 239, ARTIFACT_DESCRIPTION_TEXT = 249;

}  // namespace game::WuHunConst
