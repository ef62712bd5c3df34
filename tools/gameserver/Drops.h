// Ground items on the stand-in game server: a killed monster drops what its
// drop table gives (each entry by its chance) on free walkable cells around
// it, protected for the killer for a while and gone after a longer while;
// a pick-up is judged by the player's distance (not on the instance maps
// whose drops gather to the player) and the owner's protection,
// and the item picked is reported to the player's bag (money to its money).
#pragma once

#include <cstdint>
#include <vector>

#include "tools/gameserver/Refusal.h"
#include "tools/gameserver/World.h"

namespace gameserver {

class GameServer;

class Drops {
 public:
  static constexpr int64_t kOwnerMs = 30000;      // only the killer may take it
  static constexpr int64_t kLifetimeMs = 120000;  // then it is gone
  static constexpr int kPickCells = 1;            // the player stands on it or beside it
  // The instance maps whose drops gather to the player on their own (the
  // bosses' maps, the tower, the realms, the library): there a pick-up is
  // judged without the distance, the owner's protection still holds.
  static bool gathersItself(int mapId);
  // The bag's extra-data key of a stack's count.
  static constexpr int64_t kPileNumKey = 1;

  static void onKill(World& w, const World::Map& map, const World::Monster& mo, const World::MonsterType& t,
                     int64_t killerRole, int64_t nowMs);
  // Judges and, when allowed, carries out one pick-up.
  static Refusal pick(World& w, World::Player& p, int64_t dropId, int64_t nowMs);
  // Items that ran out leave the ground.
  static void tick(World& w, int64_t nowMs);
  // The ground kind of an item type: money kinds for types 1 to 4, else an item.
  static int kindOf(int64_t itemType);

  static void install(GameServer& server);
};

}  // namespace gameserver
