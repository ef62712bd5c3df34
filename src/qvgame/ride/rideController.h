// The mount, as far as the main player's value object and the inventory ask
// it so far.
#pragma once

#include <algorithm>
#include <cstdint>
#include <tuple>

#include "qvgame/global/model/constData/GameConsts.h"

namespace game {

namespace rideConst {
// Sub-family of mount and wing equipment (0 wing sub-equipment, 1 mount
// sub-equipment, 2 mount god-equipment, 3 wing god-equipment) -> the package
// of its worn pieces.
inline constexpr int64_t packageType(int64_t kind) {
  return kind == 1 || kind == 2 ? GameConsts::PACKAGE_TYPE::PACKEGE_TYPE_HORSE_EQUIP
                                : GameConsts::PACKAGE_TYPE::PACKAGE_TYPE_WING_EQUIP;
}
// The mount's highest level: eleven levels make a stage.
inline constexpr int64_t MaxHorseLevel = 109;
}  // namespace rideConst

struct rideController {
  // The main player's mount model; 0 while no mount is known.
  static int64_t getRideModelID() { return 0; }
  // (stage, star, overall level) of the player's mount; all 0 while no mount is known.
  static std::tuple<int64_t, int64_t, int64_t> get_horse_level() { return {0, 0, 0}; }
  // Whether the player's mount is activated: not while no mount is known.
  static bool hasHorseAct() { return false; }
  // The stage of a mount (or wing) level: one per eleven levels, the next
  // stage from a full eleventh level on, at most the last stage.
  static int64_t getJieByBigLevel(int64_t level) {
    int64_t stage = std::max<int64_t>((level + 10) / 11, 1);
    if (level > 0 && level % 11 == 0) stage += 1;
    return std::min(stage, (rideConst::MaxHorseLevel + 1) / 11);
  }
};

}  // namespace game
