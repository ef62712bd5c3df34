// The facings, cell sizes and movement lengths of the world's grid, as the
// kernel's path finding and plane geometry read them. The game names the same
// values BattleConsts (qvgame/scene/model/consts/BattleConsts.h).
#pragma once

#include <utility>

namespace core::grid {


// The eight facings, 0 facing down and rising clockwise on screen (the
// numbers of the server's direction fields); DIRECTION_NIL is no direction.
inline constexpr int DIRECTION_DOWN = 0;
inline constexpr int DIRECTION_LEFT_DOWN = 1;
inline constexpr int DIRECTION_LEFT = 2;
inline constexpr int DIRECTION_LEFT_UP = 3;
inline constexpr int DIRECTION_UP = 4;
inline constexpr int DIRECTION_RIGHT_UP = 5;
inline constexpr int DIRECTION_RIGHT = 6;
inline constexpr int DIRECTION_RIGHT_DOWN = 7;
inline constexpr int DIRECTION_NIL = -1;

// One cell step {dx, dy} along the pixel axes (y up) for each facing.
inline constexpr std::pair<int, int> DIR_DELTA[8] = {{0, -1}, {-1, -1}, {-1, 0}, {-1, 1},
                                                     {0, 1},  {1, 1},   {1, 0},  {1, -1}};

// Pixel length of one volume unit.
inline constexpr double GRID_LENGTH = 16;
// Pixel size of one map cell, the same on every map.
inline constexpr double GRID_LENGTH_W = 48;
inline constexpr double GRID_LENGTH_H = 32;

// Longest jump between map areas, in pixels.
inline constexpr double ROLE_JUMP_LENGTH = 320;
// Step at which straight walks and walkability probes are sampled, in pixels.
inline constexpr double ROLE_CHECK_STEP_LENGTH = 16;

}  // namespace core::grid
