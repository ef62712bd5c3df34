// The stand-in game server's world: the maps of the shipped tables with
// their walkable grids, NPCs and exits, monsters placed from the monster
// generator table, the ground items, and the players in them (real
// connections and scripted ones). Every client step is checked by the rule
// the client keeps (the key of this login, at least the step spacing apart,
// one cell, onto a walkable cell, no corner cut between two blocked cells); a
// bad one is answered the way a real server answers it: a forged or hurried
// step with a push-back, a step into a blocked cell with the echo of the true
// cell. Walking onto an exit takes the player to the exit's map.
//
// The world keeps the shared state and what each player sees (actors and
// ground items within sight); the features (Monsters, Combat, Drops,
// Teleport, Gather, Bots) keep their rules in their own files. Time-driven behaviour
// runs from `tick(nowMs)` on the server clock. Not thread-safe: the server
// calls it under its lock.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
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

  // Cells a player sees in each direction (Chebyshev distance).
  static constexpr int kSightCells = 12;

  struct Cell {
    int x = 0, y = 0;
    bool operator==(const Cell&) const = default;
  };
  // The larger of the two axis distances.
  static int distance(Cell a, Cell b);

  struct Npc {
    int64_t actorId = 0, npcType = 0;
    Cell cell;
  };
  // What the monster table says a monster fights with.
  struct MonsterType {
    int64_t id = 0;
    std::string name;
    int64_t hp = 1, attack = 0, defence = 0, exp = 0;
    int64_t moveMs = 600;     // time between two steps
    int attackRange = 1;      // cells
    int64_t attackCdMs = 1500;
    int viewRange = 5;        // cells within which it notices a player
    int64_t dropId = 0;
    int64_t reliveMs = 15000;
    int64_t flag = 0;         // the row's flag bits (Dig::kDigFlag: the corpse may be dug)
    int64_t kind = 1;         // 1 normal, 2 elite, 3 boss
  };
  struct Monster {
    int64_t actorId = 0, monsterType = 0;
    Cell cell;
    Cell home;                // where it was placed; it returns there
    int64_t hp = 1;
    bool alive = true;
    int64_t goneAtMs = 0;     // dead: leaves the players' sight then (its death plays until)
    int64_t respawnAtMs = 0;  // dead: stands again at home then
    int64_t targetRole = 0;   // the player it chases or fights, 0 none
    bool returning = false;   // walking home after losing its player
    bool staysPut = false;    // never steps (placed by an operator at a fixed cell)
    int64_t nextStepMs = 0, nextAttackMs = 0;
    int direction = 0;
    std::set<int64_t> diggers;  // roles that dug its corpse since it last died
    std::map<int, int64_t> statusUntilMs;  // status flag -> when it lapses (poison)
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
    // A cell of the safe zone (grid value 4): no monster fights there.
    bool safe(Cell c) const;
  };
  // An item on the ground.
  struct Drop {
    int64_t id = 0;
    int mapId = 0;
    Cell cell;
    int64_t itemType = 0;
    int type = 1;              // kind of ground item (item, copper ...)
    int64_t count = 1;
    int64_t owner = 0;         // role that may take it while protected, 0 anyone
    int64_t ownerUntilMs = 0;  // end of the owner's protection
    int64_t expireAtMs = 0;    // vanishes then
    int64_t dropper = 0;       // actor that dropped it
  };
  // A gatherable object (chest, herb, mine ...) or another interactive one.
  struct Interactive {
    int64_t id = 0;
    int64_t type = 0;         // its row of the interactive type table
    int kind = 0;             // 1 chest, 2 herb, 3 mine, 4 portal, 5 tombstone
    int mapId = 0;
    Cell cell;
    int range = 1;            // cells from which it is used
    int64_t restMs = 0;       // gathered, it is back after this long (0: never gone)
    bool present = true;
    int64_t backAtMs = 0;
    int64_t gatherer = 0;     // role gathering it now, 0 none
    Cell gatherFrom;          // where the gatherer stands; a step interrupts
    int64_t doneAtMs = 0;
  };
  struct Player {
    int64_t roleId = 0;
    std::string name;
    int64_t look = 11;
    int mapId = 0;
    int64_t instanceId = 0;
    Cell cell;
    int direction = 0;
    uint32_t mask = 0;
    int64_t moveValue = 0;
    int64_t lastReading = 0;  // walk clock of the last accepted step, 0 before one
    int64_t steps = 0;        // steps accepted on this map
    bool scripted = false;    // one of the server's own players (no connection)
    Cell home;                // a scripted player keeps near it
    int64_t guildId = 0;      // 0: no guild
    std::string guildName;
    int64_t titleId = 0;      // the title shown over the head, 0: none
    int64_t nextActMs = 0;    // a scripted player's next step or blow
    int64_t nextTalkMs = 0;   // a scripted player's next world chat line, 0 before one is due
    int64_t homeServer = 0;   // the server the role was made on (chat's camp on cross-server world lines)
    Send send;                // to this player's connection
    // Fight values.
    int64_t level = 1, exp = 0;
    int64_t hp = 1, maxHp = 1, mp = 0, maxMp = 0;
    int64_t money = 0;
    bool alive = true;
    int64_t reviveAtMs = 0;
    int64_t regenAtMs = 0;
    int64_t publicCdUntilMs = 0;
    std::map<int64_t, int64_t> skillCdUntilMs;  // skill id -> end of its cooldown
    std::map<int, int64_t> statusUntilMs;       // status flag -> when it lapses (the magic shield)
    std::map<int64_t, int64_t> skills;          // learned skill id -> level
    int64_t nextItemId = 1;
    int nextGrid = 1;
    // What this player's client has been told is in view.
    std::set<int64_t> seenActors;
    std::set<int64_t> seenDrops;
    std::set<int64_t> seenInteractives;
  };
  enum class Verdict { Accepted, Echoed, PushedBack, Ignored };

  // Loads the tables and maps below `resRoot` (the folder holding config/ and map/).
  explicit World(const std::string& resRoot);
  ~World();
  const std::string& resRoot() const { return root_; }

  const Map* map(int id) const;
  Map* mutableMap(int id);
  const Player* player(int connection) const;
  Player* mutablePlayer(int connection);
  const Player* playerByRole(int64_t roleId) const;
  Player* mutablePlayerByRole(int64_t roleId);
  std::map<int, Player>& players() { return players_; }
  const std::map<int, Player>& players() const { return players_; }
  std::map<int, Map>& maps() { return maps_; }
  const MonsterType* monsterType(int64_t id) const;
  Monster* monster(int mapId, int64_t actorId);
  // A monster anywhere, with the map it stands on.
  std::pair<Map*, Monster*> findMonster(int64_t actorId);
  std::map<int64_t, Drop>& drops() { return drops_; }
  std::map<int64_t, Interactive>& interactives() { return interactives_; }
  int64_t newActorId() { return nextActor_++; }
  int64_t newDropId() { return nextDrop_++; }
  // Puts a role on a walkable cell of its map (the operator's teleport); false
  // when the role is not in the world or the cell is not walkable.
  bool place(int64_t roleId, Cell cell);
  // Places a monster of a table type on a walkable cell of a map, where it
  // stays: it fights a player in its reach but never steps, and stands there
  // again after each respawn. Its actor id, or 0 when the map, the type or
  // the cell does not allow it.
  int64_t placeStayingMonster(int mapId, int64_t monsterType, Cell cell);

  // Puts a picked-up item into the player's bag (the inventory installs it):
  // the refusal text when the bag has no room, nothing when it went in.
  // Without an inventory the ground item becomes a new stack of its own.
  std::function<std::optional<std::string>(Player& p, int64_t itemType, int64_t count)> grantItem;

  // Features that follow what players kill and gather (the daily tasks)
  // watch here; the fights and the gathering call them as it happens.
  using KillWatcher = std::function<void(Player& killer, const Monster& m, int64_t nowMs)>;
  using GatherWatcher = std::function<void(Player& gatherer, const Interactive& i, int64_t nowMs)>;
  std::vector<KillWatcher> killWatchers;
  // Features that count the damage players deal (the guild boss) watch here.
  using DamageWatcher = std::function<void(Player& attacker, const Monster& m, int64_t damage, int64_t nowMs)>;
  std::vector<DamageWatcher> damageWatchers;
  std::vector<GatherWatcher> gatherWatchers;
  // The module_info arguments of a player's scene display set (the server
  // installs it); sent after the player's record to whoever sees him.
  std::function<std::vector<core::Value>(int64_t roleId)> sceneSetOf;
  // Features that tell a viewer more of a player coming into its view (the
  // skins he wears) watch here; called after the player's record is sent.
  std::vector<std::function<void(Player& viewer, const Player& seen)>> sightWatchers;
  // Called at the end of every tick (a feature that follows the clock, such as a day change).
  std::vector<std::function<void(World& w, int64_t nowMs)>> tickWatchers;
  // Called before a feature's message is handled, with the moment it is
  // handled at: what follows the clock (a day change) has happened by then,
  // even when the clock moved since the last tick.
  std::vector<std::function<void(World& w, int64_t nowMs)>> clockWatchers;

  // A whole number in [0, bound) from the world's random source; tests may
  // replace it to make chances certain.
  int roll(int bound);
  void setRoll(std::function<int(int)> r) { roll_ = std::move(r); }

  // A role enters `mapId` (its entry cell unless `at` is given): enter_map, the
  // NPCs and what it sees are sent.
  void enter(int connection, int64_t roleId, int64_t moveValue, int mapId, int64_t instanceId,
             std::optional<Cell> at, const Send& send);
  // The player's name and look, as other players see it.
  void describe(int connection, const std::string& name, int64_t look, int64_t level);
  void leave(int connection);
  // A client `move` (direction, move type, key, counter) at server time `nowMs`.
  Verdict onMove(int connection, const std::vector<core::Value>& args, int64_t nowMs, const Send& send);
  // Places a player on a cell of its map at once (a teleport inside the map).
  void place(Player& p, Cell c);

  // Runs everything that happens on the clock up to `nowMs`: monsters,
  // respawns, revivals, scripted players, ground items running out, and
  // what each player sees.
  void tick(int64_t nowMs);
  int64_t lastTick() const { return lastTick_; }

  // Sends to every player whose client has actor `actorId` in view (and to
  // the actor itself when it is a player).
  void toWatchers(int64_t actorId, const std::string& name, const std::vector<core::Value>& args);
  // Brings one player's view up to date: what came into sight is announced,
  // what left it (or died and fell) disappears.
  void refreshSight(Player& p);
  void refreshAllSights();

  // The record a client reads for a monster or another player entering its view.
  static std::vector<core::Value> monsterRecord(const Monster& m);
  static std::vector<core::Value> playerRecord(const Player& p);
  static std::vector<core::Value> dropRecord(const Drop& d);
  static std::vector<core::Value> interactiveRecord(const Interactive& i);

 private:
  void sendNpcs(const Map& m, const Send& send) const;
  std::string root_;
  std::map<int, Map> maps_;
  std::map<int64_t, MonsterType> monsterTypes_;
  std::map<int, Player> players_;
  std::map<int64_t, Drop> drops_;
  std::map<int64_t, Interactive> interactives_;
  std::function<int(int)> roll_;
  uint64_t rngState_ = 20260101;
  int64_t nextActor_ = 500000000;
  int64_t nextDrop_ = 1;
  int64_t lastTick_ = 0;
};

}  // namespace gameserver
