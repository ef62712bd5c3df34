// The mount's constants and its level arithmetic, which the wings share:
// every tier spans eleven big levels with stars 0 to 10, big level 0 means
// no mount, and a positive multiple of 11 already belongs to the next tier
// (at most the last one).
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>

#include "qvgame/global/model/constData/GameConsts.h"
#include "core/utils/Arith.h"

namespace game::rideConst {

inline constexpr int64_t MaxStar = 10;
// The character level (rebirths not counted) that activates the mount.
inline constexpr int64_t RideActLevel = 1;
inline constexpr int64_t SuccessEffect = 79994;

// The highest big level of the mount: the last row of HorseData.
int64_t MaxHorseLevel();

// Tiers of a table whose last big level is `maxLevel`: floor((max + 1) / 11).
inline constexpr int64_t tierCount(int64_t maxLevel) { return (maxLevel + 1) / 11; }
inline constexpr int64_t starOf(int64_t bigLevel) { return bigLevel < 0 ? 0 : bigLevel % 11; }
// The tier of a big level, at least 1; a positive multiple of 11 is one tier
// higher, but not above `tiers`.
inline constexpr int64_t tierOf(int64_t bigLevel, int64_t tiers) {
  if (bigLevel <= 0) return 1;
  int64_t tier = core::divUp(bigLevel, 11);
  if (bigLevel % 11 == 0) tier = tier + 1 > tiers ? (tiers < 1 ? tier : tiers) : tier + 1;
  return tier < 1 ? 1 : tier;
}

// Sub-family of mount and wing equipment (0 wing sub-equipment, 1 mount
// sub-equipment, 2 mount god-equipment, 3 wing god-equipment) -> the package
// of its worn pieces.
inline constexpr int64_t packageType(int64_t kind) {
  return kind == 1 || kind == 2 ? GameConsts::PACKAGE_TYPE::PACKEGE_TYPE_HORSE_EQUIP
                                : GameConsts::PACKAGE_TYPE::PACKAGE_TYPE_WING_EQUIP;
}

inline const char* equipName(int64_t pos) {
  static const char* const kNames[] = {"缰绳", "马鞍", "马镫", "蹄铁"};
  return pos >= 1 && pos <= 4 ? kNames[pos - 1] : "";
}

// The wing's four gear positions, by position 1 to 4.
inline const char* equipWingName(int64_t pos) {
  static const char* const kNames[] = {"羽翎", "翼骨", "翼环", "羽冠"};
  return pos >= 1 && pos <= 4 ? kNames[pos - 1] : "";
}

// The empty pictures of the mount's four gear positions, and of the wing's.
inline std::string ridBaseIcon(int64_t pos) { return "item_" + std::to_string(pos) + "_horse.png"; }
inline std::string wingBaseIcon(int64_t pos) { return "item_" + std::to_string(pos) + "_wing.png"; }

// The offset of a look drawn on the mount page (type 1 mount, 2 wing); 0, 80 without an entry.
inline std::pair<float, float> EffectPos(int type, int64_t model) {
  static const std::map<std::pair<int, int64_t>, std::pair<float, float>> kPos = {{{1, 40001}, {0, 60}},
                                                                                {{2, 30001}, {0, 100}}};
  auto it = kPos.find({type, model});
  return it == kPos.end() ? std::pair<float, float>{0, 80} : it->second;
}

}  // namespace game::rideConst
