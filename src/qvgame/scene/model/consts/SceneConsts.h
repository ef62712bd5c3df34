// SceneConsts: the scene constants that the map information and the
// area-of-interest set-up read.
#pragma once

#include <cstdint>

#include "qvgame/scene/model/consts/BattleConsts.h"

namespace SceneConsts {

// Pixel size of one area-of-interest cell: one map cell.
inline constexpr double AoiGridWidth = BattleConsts::GRID_LENGTH_W;
inline constexpr double AoiGridHeight = BattleConsts::GRID_LENGTH_H;

// Bits of a map's `flag`.
namespace MAPFLAG {
inline constexpr int64_t MAPFLAG_COLLISION1 = 1 << 0;  // monsters block the path
inline constexpr int64_t MAPFLAG_COLLISION2 = 1 << 1;  // players block
inline constexpr int64_t MAPFLAG_COLLISION3 = 1 << 2;  // NPCs block
inline constexpr int64_t MAPFLAG_DISABLE_FLYMAP = 1 << 3;
inline constexpr int64_t MAPFLAG_DISABLE_RANDTRANS = 1 << 4;
inline constexpr int64_t MAPFLAG_DISABLE_HERO = 1 << 5;
inline constexpr int64_t MAPFLAG_DISABLE_RIDING = 1 << 6;
}  // namespace MAPFLAG

// Bits of a map's `client_flag`.
namespace MAPFLAG_CLIENT {
inline constexpr int64_t MAPFLAG_CLIENT_DISABLE_CLOTH_WEAPON = 1 << 0;
inline constexpr int64_t MAPFLAG_CLIENT_DISABLE_WING = 1 << 1;
inline constexpr int64_t MAPFLAG_CLIENT_DISABLE_TITLE = 1 << 2;
}  // namespace MAPFLAG_CLIENT

}  // namespace SceneConsts
