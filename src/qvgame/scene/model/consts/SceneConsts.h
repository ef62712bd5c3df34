// SceneConsts: the scene constants: the scene model's own events, the
// area-of-interest cell, the map flag bits and the kinds of drops. The
// stand-in game server reads the same header.
#pragma once

#include <cstdint>
#include <map>

#include "core/base/Event.h"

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

// Events that the scene model fires on itself (the scene view listens).
namespace Events {
enum : core::EventId {
  EnterScene = 1,
  LeaveScene,
  ResetScene,
  InitMainPlayer,
  AddMonster,
  AddPet,
  AddEntity,
  RemoveEntity,
  DieMonster,
  DieMonsterOtherType,
};
}  // namespace Events

// Pixels added to half the screen's width and height for the screen watcher.
inline constexpr double ScreenBorder = 96;

// Kinds of ground items (`type` of the server's drop record).
namespace DROP_TYPE {
inline constexpr int DT_ITEM = 1;
inline constexpr int DT_COPPER = 2;
inline constexpr int DT_GOLD = 3;
inline constexpr int DT_YUANBAO = 4;
inline constexpr int DT_ZS_YUANBAO = 5;
}  // namespace DROP_TYPE
// The item type under which instance panels count a money drop.
inline const std::map<int, int64_t>& DROP_TYPE_ITME() {
  static const std::map<int, int64_t> m = {{DROP_TYPE::DT_COPPER, 1},
                                           {DROP_TYPE::DT_GOLD, 2},
                                           {DROP_TYPE::DT_YUANBAO, 3},
                                           {DROP_TYPE::DT_ZS_YUANBAO, 4}};
  return m;
}

}  // namespace SceneConsts
