// Teleports on the stand-in game server: an activity teleport by its row id
// (the activity teleport table) or a quest teleport by quest id and state
// (the quest teleport table) is judged by the row, the role's level, a
// living player and the destination (a map of this world, a walkable cell);
// an accepted one moves the player: onto another map by a map entry, within
// the map by a teleport move.
#pragma once

#include <cstdint>

#include "tools/gameserver/Refusal.h"
#include "tools/gameserver/World.h"

namespace gameserver {

class GameServer;

class Teleport {
 public:
  // Sends player `connection` to (`mapId`, `to`) when the world allows it.
  static Refusal to(World& w, int connection, int64_t levelReq, int mapId, World::Cell to);
  static Refusal activity(World& w, int connection, int64_t teleportId);
  static Refusal task(World& w, int connection, int64_t taskId, int64_t idx);

  static void install(GameServer& server);
};

}  // namespace gameserver
