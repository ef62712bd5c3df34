// BattleConsts: the battle and movement constants that path finding, the
// plane geometry, the map information and the scene's value objects share.
// The stand-in game server reads the same header, so both sides agree on the
// cell size, the volume unit and the step times.
#pragma once

#include <utility>

namespace BattleConsts {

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

// Step times: seconds for one straight grid step (not velocities).
inline constexpr double ROLE_FAST_MOVE_SPEED = 0.3;
inline constexpr double BEAK_BACK_SPEED = 0.15;
// The move type of running, sent with each walking step.
inline constexpr int ROLE_MOVE_TYPE_RUN = 1;
// Opacity (0 to 255) of an actor in translucent cover.
inline constexpr int ROLE_TRANSLUCENCE_VALUE = 150;
// The damage type of a heal.
inline constexpr int DAMAGE_HEAL = 2;

// Monster kinds (the `type` column of the monster table).
inline constexpr int MONSTER_TYPE_NORMAL = 1;
inline constexpr int MONSTER_TYPE_ELITE = 2;
inline constexpr int MONSTER_TYPE_BOSS = 3;

// Name colours as "#rrggbb" text.
inline constexpr const char* MONSTER_NAMECOLOR_NORMAL = "#FFFFFF";
inline constexpr const char* MONSTER_NAMECOLOR_ELITE = "#33CCFF";
inline constexpr const char* MONSTER_NAMECOLOR_BOSS = "#FF3333";
// The name colour of a monster kind (normal for an unknown kind).
inline const char* MONSTER_NAMECOLOR(int type) {
  return type == MONSTER_TYPE_BOSS    ? MONSTER_NAMECOLOR_BOSS
         : type == MONSTER_TYPE_ELITE ? MONSTER_NAMECOLOR_ELITE
                                      : MONSTER_NAMECOLOR_NORMAL;
}
inline constexpr const char* MONSTER_TOWER_SELF = "#33FF33";
inline constexpr const char* MONSTER_TOWER_ENEMY = "#FF3333";
inline constexpr const char* NPC_NAME_COLOR = "#FFFF66";
inline constexpr const char* COLLECT_NAME_COLOR = "#66FFCC";

}  // namespace BattleConsts
