// StateConsts: actor state ids, action numbers, facings, move kinds, pet AI
// state ids and the few numbers the components and the states share.
#pragma once

#include <array>
#include <set>
#include <utility>

#include "qvgame/scene/model/consts/BattleConsts.h"

namespace StateConsts {

// Actor state ids. 0 and -1 are never ids: an object with no current state
// reports 0 and a state machine starts at -1.
namespace States {
inline constexpr int Idle = 1;
inline constexpr int Move = 2;
inline constexpr int Attack = 3;
inline constexpr int Rush = 4;
inline constexpr int Dizzy = 5;
inline constexpr int Died = 6;
inline constexpr int BeatBack = 7;
inline constexpr int BeatFly = 8;
inline constexpr int Ready = 9;
inline constexpr int Jump = 10;
inline constexpr int DoubleHit = 11;
inline constexpr int WaJue = 12;
inline constexpr int Gather = 13;
// Named, never registered.
inline constexpr int Fly = 14;
inline constexpr int JumpPoint = 15;
inline constexpr int FlyShoe = 16;
inline constexpr int ChangeMapUp = 17;
inline constexpr int ChangeMapDown = 18;
inline constexpr int FakeAnimation = 19;
}  // namespace States

// Action numbers; the same number names the action's frames in the model
// resources (the file stem of an action ends in it).
namespace Actions {
inline constexpr int Stand = 1;
inline constexpr int Move = 2;
inline constexpr int Atk1 = 3;
inline constexpr int Atk2 = 4;
inline constexpr int Atk3 = 5;
inline constexpr int Atk4 = 6;
inline constexpr int Atk5 = 7;
inline constexpr int Die = 8;
inline constexpr int Hurt = 9;
inline constexpr int Ready = 10;
inline constexpr int RideStand = 11;
inline constexpr int RideMove = 12;
inline constexpr std::array<int, 12> All = {Stand, Move, Atk1, Atk2,  Atk3,      Atk4,
                                            Atk5,  Die,  Hurt, Ready, RideStand, RideMove};
}  // namespace Actions

// The eight facings, the numbers of the server's direction fields.
namespace Directions {
inline constexpr int Down = BattleConsts::DIRECTION_DOWN;
inline constexpr int LeftDown = BattleConsts::DIRECTION_LEFT_DOWN;
inline constexpr int Left = BattleConsts::DIRECTION_LEFT;
inline constexpr int LeftUp = BattleConsts::DIRECTION_LEFT_UP;
inline constexpr int Up = BattleConsts::DIRECTION_UP;
inline constexpr int RightUp = BattleConsts::DIRECTION_RIGHT_UP;
inline constexpr int Right = BattleConsts::DIRECTION_RIGHT;
inline constexpr int RightDown = BattleConsts::DIRECTION_RIGHT_DOWN;
inline constexpr int None = BattleConsts::DIRECTION_NIL;
}  // namespace Directions

namespace MoveType {
inline constexpr int Move = 1;
inline constexpr int FastMove = 2;
inline constexpr int FastFollow = 3;
}  // namespace MoveType

namespace PetAIStates {
inline constexpr int Follow = 1;
inline constexpr int Fight = 2;
inline constexpr int FastFollow = 3;
inline constexpr int LockTarget = 4;
}  // namespace PetAIStates

namespace ChangeMapFlyType {
inline constexpr int None = 0;
}

// How far beyond its own position a beat-fly throws an actor, in pixels.
inline constexpr double BeatFlyDistance = 150;
// The gathering skill used when the gathered object names none.
inline constexpr int GatherSkillID = 90001;
// The strengthening buff.
inline constexpr int STATUS_CHAMPIONSHIP = 1201;
// The pet's follow distance in pixels.
inline constexpr double PetFollowDis = 100;

// The point in front of a player per facing, in pixels.
inline constexpr std::array<std::pair<int, int>, 8> FRONT_ATTACK_POINT = {
    {{0, -48}, {-48, -32}, {-48, 0}, {-48, 32}, {0, 48}, {48, 32}, {48, 0}, {48, -32}}};

// States on whose entry a player gets off its mount.
inline const std::set<int>& OtherShowState() {
  static const std::set<int> s = {States::Attack, States::Died, States::BeatFly, States::DoubleHit, States::WaJue,
                                  States::Gather};
  return s;
}

// Horizontal pixel offset of a wing per facing and wing stage (the wing's
// model id modulo 30000, stages 1 to 5).
inline int WingFrongDirPos(int dir, int stage) {
  static constexpr int table[8][5] = {{0, 0, 0, 0, 0},      {4, 4, 5, 6, 6},     {6, 6, 8, 9, 10},
                                      {4, 4, 5, 6, 6},      {0, 0, 0, 0, 0},     {-4, -4, -5, -6, -6},
                                      {-6, -6, -8, -9, -10}, {-4, -4, -5, -6, -6}};
  if (dir < 0 || dir > 7 || stage < 1 || stage > 5) return 0;
  return table[dir][stage - 1];
}

}  // namespace StateConsts
