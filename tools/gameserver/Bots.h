// The stand-in game server's own players: a few scripted roles that walk
// about the town and the field by the step rule, and in the field go for the
// nearest monster and fight it with the normal attack, so that a client sees
// other players come, walk, fight and go.
#pragma once

#include <cstdint>

#include "tools/gameserver/World.h"

namespace gameserver {

class Bots {
 public:
  static constexpr int kWanderCells = 5;   // how far from home they walk about
  static constexpr int kHuntCells = 6;     // monsters they go for, from home
  static constexpr int64_t kStepMs = 600;
  static constexpr int64_t kBlowMs = 1000;

  // Puts the scripted players into the world (two in the town, two in the field).
  static void populate(World& w);
  static void tick(World& w, int64_t nowMs);
};

}  // namespace gameserver
