// Gatherable objects on the stand-in game server: a chest, herb or mine is
// gathered by a living player within the object's range, one player at a
// time; gathering takes a while, a step or a death interrupts it, and a
// gathered object is gone until its rest time has passed.
#pragma once

#include <cstdint>

#include "tools/gameserver/Refusal.h"
#include "tools/gameserver/World.h"

namespace gameserver {

class GameServer;

class Gather {
 public:
  static constexpr int64_t kGatherMs = 3000;

  static Refusal start(World& w, World::Player& p, int64_t id, int64_t nowMs);
  // Interruptions, finished gatherings and objects coming back.
  static void tick(World& w, int64_t nowMs);

  static void install(GameServer& server);
};

}  // namespace gameserver
