// DynamicZOrderConsts: the z-order a model part takes among its siblings for
// the pose being played, so the weapon and the wings pass behind the body
// when the actor faces away.
#pragma once

#include <optional>

#include "qvgame/scene/model/consts/StateConsts.h"

namespace DynamicZOrderConsts {

namespace Type {
inline constexpr int Body = 1;
inline constexpr int Weapon = 2;
inline constexpr int WingLeft = 3;
inline constexpr int Hair = 4;
}  // namespace Type

// The z-order of a part type for an action in a view direction (0 to 7).
inline std::optional<int> getZOrder(int action, int dir, int type) {
  (void)action;
  using namespace StateConsts::Directions;
  const bool away = dir == Up || dir == RightUp || dir == LeftUp;
  switch (type) {
    case Type::Body: return 10;
    case Type::Weapon: return away ? 5 : 20;
    case Type::WingLeft: return away ? 30 : 8;
    default: return std::nullopt;
  }
}

}  // namespace DynamicZOrderConsts
