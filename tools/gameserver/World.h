// The stand-in game server's world: the maps of the shipped tables with
// their walkable grids, NPCs and exits, monsters placed from the monster
// generator table, and the players in them. Every client step is checked by
// the rule the client keeps (the key of this login, at least the step
// spacing apart, one cell, onto a walkable cell, no corner cut between two
// blocked cells); a bad one is answered the way a real server answers it:
// a forged or hurried step with a push-back, a step into a blocked cell with
// the echo of the true cell. Walking onto an exit takes the player to the
// exit's map. Not thread-safe: the server calls it under its lock.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/base/Value.h"

namespace cc {
class MapData;
}

namespace gameserver {

class World {
 public:
  using Send = std::function<void(const std::string& name, const std::vector<core::Value>& args)>;

  struct Cell {
    int x = 0, y = 0;
    bool operator==(const Cell&) const = default;
  };
  struct Npc {
    int64_t actorId = 0, npcType = 0;
    Cell cell;
  };
  struct Monster {
    int64_t actorId = 0, monsterType = 0;
    Cell cell;
  };
  struct Exit {
    Cell cell;
    int toMap = 0;
    Cell to;
  };
  struct Map {
    int id = 0;
    int width = 0, height = 0;
    std::shared_ptr<cc::MapData> grid;
    Cell entry;
    std::vector<Npc> npcs;
    std::vector<Monster> monsters;
    std::vector<Exit> exits;
    bool walkable(Cell c) const;
  };
  struct Player {
    int64_t roleId = 0;
    int mapId = 0;
    int64_t instanceId = 0;
    Cell cell;
    uint32_t mask = 0;
    int64_t moveValue = 0;
    int64_t lastReading = 0;  // walk clock of the last accepted step, 0 before one
    int64_t steps = 0;        // steps accepted on this map
  };
  enum class Verdict { Accepted, Echoed, PushedBack, Ignored };

  // Loads the tables and maps below `resRoot` (the folder holding config/ and map/).
  explicit World(const std::string& resRoot);

  const Map* map(int id) const;
  const Player* player(int connection) const;
  const Player* playerByRole(int64_t roleId) const;
  // Puts a role on a walkable cell of its map (the operator's teleport); false
  // when the role is not in the world or the cell is not walkable.
  bool place(int64_t roleId, Cell cell);

  // A role enters `mapId` (its entry cell unless `at` is given): enter_map and
  // what stands in the map are sent.
  void enter(int connection, int64_t roleId, int64_t moveValue, int mapId, int64_t instanceId,
             std::optional<Cell> at, const Send& send);
  void leave(int connection) { players_.erase(connection); }
  // A client `move` (direction, move type, key, counter) at server time `nowMs`.
  Verdict onMove(int connection, const std::vector<core::Value>& args, int64_t nowMs, const Send& send);

 private:
  void sendView(const Map& m, const Send& send) const;
  std::map<int, Map> maps_;
  std::map<int, Player> players_;
  int64_t nextActor_ = 500000000;
};

}  // namespace gameserver
