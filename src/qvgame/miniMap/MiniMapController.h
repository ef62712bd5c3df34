// The minimap, as far as the scene model tells it: a monster's dot goes.
#pragma once

#include <cstdint>

namespace game {

struct MiniMapController {
  static void removeMonster(int64_t /*actorId*/) {}
};

}  // namespace game
