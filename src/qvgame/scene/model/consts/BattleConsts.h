// BattleConsts: the battle and movement constants that path finding, the
// plane geometry, the map information, the scene's value objects and its
// drawn actors share. The grid's own values live with the kernel's path
// finding (core/utils/GridConsts.h); the game reads them under this name.
// The stand-in game server reads the same header, so both sides agree.
#pragma once

#include <map>
#include <string>
#include <utility>

#include "core/utils/GridConsts.h"

namespace BattleConsts {

using namespace core::grid;

// Damage kinds of the server's damage messages and the passive words shown
// over an actor.
inline constexpr int DAMAGE_NORMAL = 0;
inline constexpr int DAMAGE_CRIT = 1;
inline constexpr int DAMAGE_MISS = 2;
inline constexpr int DAMAGE_HEAL = 3;
inline constexpr int DAMAGE_WUDI = 10;
inline constexpr int DAMAGE_MOSHEN = 11;
inline constexpr int DAMAGE_SLAUGHTER = 12;

// Default flight time of a skill's fly effect, in seconds.
inline constexpr double MAGIC_FLY_SPEED = 0.3;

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

// The move type of running, sent with each walking step.
inline constexpr int ROLE_MOVE_TYPE_RUN = 1;
// The hit box of a model whose pictures give none, in pixels.
inline constexpr double DEFAULT_MODEL_BOUNDINGBOX_WIDTH = 60;
inline constexpr double DEFAULT_MODEL_BOUNDINGBOX_HEIGHT = 100;
inline constexpr int MAP_CAMER_OFFSETY = -140;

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
// HP bar pictures: the main player's own, and every other actor's.
inline constexpr const char* HP_BAR_IMG_GREED = "ui/scene/hp_bar_green.png";
inline constexpr const char* HP_BAR_IMG_RED = "ui/scene/hp_bar_red.png";
// The first camp colour: the names of portals and of map objects.
inline constexpr const char* CAMP_COLOR1 = "#33FF66";
// The second camp colour: who is at work on a map object.
inline constexpr const char* CAMP_COLOR2 = "#78FFA0";

}  // namespace BattleConsts
