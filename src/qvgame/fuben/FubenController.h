// The dungeon instances, as far as the scene's value objects ask them so
// far: no activity data is known and the player is in no activity instance
// until the dungeon feature tracks them.
#pragma once

#include <cstdint>
#include <set>

#include "core/base/Value.h"

namespace game {

namespace FubenConst {
// Maps whose drops fly to the player and are collected automatically.
inline const std::set<int64_t>& flyMapID() {
  static const std::set<int64_t> s = {250};
  return s;
}
}  // namespace FubenConst

struct fubenController {
  // {InitValues, StrValues} of an activity or map, nil when none is known.
  static core::Value getActivityData(int64_t /*id*/) { return {}; }
  static bool isInFuben() { return false; }
  // A kill in the scene, passed to the open instance panel (none is built
  // yet, so the kill goes no further).
  static void be_kill(int64_t /*actorId*/, int64_t /*killerId*/) {}
  // The map corner's menu collapsed (true) or expanded: the open instance
  // panel shows its gold icon while collapsed; and the corner closes the
  // instance's challenge panel when the player leaves a safe zone. No
  // instance panel is built yet, so both go no further.
  static void setTttIconShow(bool /*shown*/) {}
  static void closeTTCJView() {}
};

}  // namespace game
