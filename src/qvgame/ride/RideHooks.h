// What the mount tells the features that show it, filled by each feature in
// its own hook block (see qvgame/mvc/Hooks.h).
#pragma once

#include <cstdint>
#include <optional>
#include <tuple>

#include "qvgame/mvc/Hooks.h"

namespace game::RideHooks {

// The skill books of a player's mount or wing changed.
HookList<void(int64_t roleId)>& playerBooksChanged();

}  // namespace game::RideHooks

namespace game {
struct RideViewData;
}

namespace game::RideHooks {

// The wings, which grow in the mount's windows: what those windows read of
// them, filled by the wing feature. Unfilled, the player has no wings.
struct WingStanding {
  HookSlot<bool()> present;                                 // the wing feature runs
  HookSlot<int64_t()> level;                                // big level, 0 without wings
  HookSlot<int64_t()> maxLevel;                             // the last row of the wing table
  HookSlot<RideViewData(std::optional<int64_t> stage)> page;  // what the wing page draws
};
WingStanding& wings();

// (tier, star, big level) of the player's wings, from the slots above.
std::tuple<int64_t, int64_t, int64_t> wingLevel();

}  // namespace game::RideHooks
