// What the mount tells the features that show it, filled by each feature in
// its own hook block (see qvgame/mvc/Hooks.h).
#pragma once

#include <cstdint>

#include "qvgame/mvc/Hooks.h"

namespace game::RideHooks {

// The skill books of a player's mount or wing changed.
HookList<void(int64_t roleId)>& playerBooksChanged();

}  // namespace game::RideHooks
