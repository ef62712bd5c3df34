// BattleConsts: the battle and movement constants that path finding, the
// plane geometry and the map information share.
#pragma once

#include <map>
#include <string>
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

// Damage kinds of the server's damage messages and the passive words shown
// over an actor.
inline constexpr int DAMAGE_NORMAL = 0;
inline constexpr int DAMAGE_CRIT = 1;
inline constexpr int DAMAGE_MISS = 2;
inline constexpr int DAMAGE_HEAL = 3;
inline constexpr int DAMAGE_WUDI = 10;
inline constexpr int DAMAGE_MOSHEN = 11;
inline constexpr int DAMAGE_SLAUGHTER = 12;

// Seconds of one step of a rush (a step time, not a velocity).
inline constexpr double ROLE_FAST_MOVE_SPEED = 0.25;
// Seconds of the slide of a beat-back and of the flight of a beat-fly.
inline constexpr double BEAK_BACK_SPEED = 0.2;
// Opacity of an actor standing in translucent cover.
inline constexpr int ROLE_TRANSLUCENCE_VALUE = 150;

// Frame names of the model records by action number; the number is the last
// digits of the action's file stem.
inline const std::map<std::string, int>& MODEL_RES_ACTION_NAME() {
  static const std::map<std::string, int> m = {{"stand", 1},   {"run", 2},     {"attack1", 3},   {"attack2", 4},
                                                {"attack3", 5}, {"attack4", 6}, {"attack5", 7},   {"die", 8},
                                                {"hurt", 9},    {"ready", 10},  {"ridestand", 11}, {"riderun", 12}};
  return m;
}

}  // namespace BattleConsts
