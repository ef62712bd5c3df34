// What the scene tells the features of an actor's attribute messages, filled
// by each feature in its own hook block (see qvgame/mvc/Hooks.h).
#pragma once

#include "core/base/Value.h"
#include "qvgame/mvc/Hooks.h"

namespace game::SceneHooks {

// An actor's attributes changed (role_id, the type and value lists), after the scene model applied them.
inline HookList<void(const core::Value& record)>& actorAttributes() {
  static HookList<void(const core::Value& record)> hook;
  return hook;
}

}  // namespace game::SceneHooks
