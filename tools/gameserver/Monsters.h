// Monster behaviour of the stand-in game server: a monster notices a living
// player within its sight, chases it along walkable cells one step per its
// step time, hits it in reach on its attack cooldown, gives up when the
// player leaves (dies, leaves the map or runs beyond the leash) and walks
// home, where it heals; a dead one stands again at home after its respawn
// time. A monster placed to stay fights what comes into its reach but never
// steps. All on the server clock.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "tools/gameserver/World.h"

namespace gameserver {

class Monsters {
 public:
  // How far from its home a monster follows a player.
  static constexpr int kLeashCells = 10;
  // How far around its cell a walk is searched.
  static constexpr int kSearchCells = 16;

  static void tick(World& w, int64_t nowMs);

  // The first cell of a shortest walk (eight ways, no corner cut between two
  // blocked cells, around cells `blocked` names) from `from` to a cell within
  // `reach` cells of `goal`; nothing when none is found or `from` is such a cell.
  static std::optional<World::Cell> nextStep(const World::Map& m, World::Cell from, World::Cell goal, int reach,
                                             const std::function<bool(World::Cell)>& blocked);
  // The direction of a one-cell step (server cells, rows counted downwards).
  static int directionOf(World::Cell from, World::Cell to);
  // Whether a living actor other than `self` stands on the cell.
  static bool occupied(const World& w, int mapId, World::Cell c, int64_t self);
};

}  // namespace gameserver
