/*
 * Builds a game world from table files and then keeps each client's picture of it in step with the
 * server's state. Loading goes from maps to what stands on them, so later tables can drop rows
 * whose map was not loaded. A connection normally passes through describe, enter, any number of
 * onMove calls and leave. Joining, walking, teleporting, leaving and the clock all lead to
 * refreshAllSights, which compares what is within sight with the seen sets kept in each player and
 * sends only the difference. Messages about an actor already in view go through those same seen
 * sets, so they have to be sent before the sets are refreshed.
 */
#include "tools/gameserver/World.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "platform/base/Log.h"
#include "platform/native/MapData.h"
#include "qvgame/scene/MoveKey.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/scene/model/consts/BattleConsts.h"
#include "tools/gameserver/Bots.h"
#include "tools/gameserver/Combat.h"
#include "tools/gameserver/Drops.h"
#include "tools/gameserver/Gather.h"
#include "tools/gameserver/Monsters.h"
#include "tools/gameserver/Tables.h"

namespace gameserver {

using core::Value;

namespace {

constexpr int kRun = GameConsts::MOVE_MODE::MOVEMODE_RUN;
constexpr int kStop = GameConsts::MOVE_MODE::MOVEMODE_STOP;
// How far a step's walk-clock reading may lie from the server's clock.
constexpr int64_t kClockToleranceMs = 5000;
// The grid value of the safe zone's cells.
constexpr int kSafeGroup = 4;

Value L(int64_t v) { return Value(static_cast<long long>(v)); }

}  // namespace

// A diagonal step counts as one, so a range is a square around a cell: (0, 0) and (3, -5) are 5
// apart.
int World::distance(Cell a, Cell b) { return std::max(std::abs(a.x - b.x), std::abs(a.y - b.y)); }

// The bounds test comes first, so the grid is not asked about a cell outside the map's size.
// Without a grid every cell inside the bounds counts as walkable.
bool World::Map::walkable(Cell c) const {
  if (c.x < 0 || c.y < 0 || c.x >= width || c.y >= height) return false;
  return !grid || grid->isTileCanWalk(c.x, c.y);
}

bool World::Map::safe(Cell c) const { return grid && grid->getData(c.x, c.y) == kSafeGroup; }

// The order of the tables matters. Portals, NPCs, interactive objects and monsters look their map
// up in maps_, and a monster takes its starting hp from monsterTypes_, so maps and monster types
// have to be filled before them.
World::World(const std::string& root) : root_(root) {
  const std::string cfg = root + "/config/";
  const Value mapRows = tables::read(cfg + "MapData.txt", "MapData");
  tables::eachRow(mapRows, [&](const core::Key& k, const Value& row) {
    if (!k.isInt()) return;
    Map m;
    m.id = static_cast<int>(k.asInt());
    const Value layout = tables::read(cfg + "map/" + row.get("mapdoc").toText() + ".txt", "map");
    m.width = static_cast<int>(layout.get("mapWidth").asInt());
    m.height = static_cast<int>(layout.get("mapHeight").asInt());
    // With an error code, exists reports a failed lookup as false instead of throwing, and the map
    // is then treated as having no grid.
    std::error_code ec;
    const std::filesystem::path grid = root + "/map/" + row.get("mapdoc").toText() + ".m";
    if (std::filesystem::exists(grid, ec)) {
      // A grid that fails to load costs only its own map, which the check below drops; the
      // remaining maps still load.
      try {
        m.grid = cc::MapData::loadFile(grid);
      } catch (const std::exception&) {
        m.grid.reset();
      }
    }
    // A map without a size or a grid is left out altogether, so map() returns null for its id and
    // the rows below that name it are skipped.
    if (m.width <= 0 || m.height <= 0 || !m.grid) return;
    // Lists in the tables count from 1: this is the first revival point, used as the cell where a
    // role arrives when no other is given.
    const Value relive = row.get("relivepoint").get(1);
    m.entry = {static_cast<int>(relive.get("posx").asInt()), static_cast<int>(relive.get("posy").asInt())};
    maps_[m.id] = std::move(m);
  });
  // The target map is not checked here, since it may not be loaded; onMove checks it when a player
  // steps on the exit.
  tables::eachRow(tables::read(cfg + "PortalData.txt", "PortalData"), [&](const core::Key& k, const Value& entry) {
    auto it = maps_.find(static_cast<int>(k.asInt()));
    if (it == maps_.end()) return;
    auto add = [&](const Value& e) {
      it->second.exits.push_back({{int(e.get("posx").asInt()), int(e.get("posy").asInt())},
                                  int(e.get("to_map").asInt()),
                                  {int(e.get("to_x").asInt()), int(e.get("to_y").asInt())}});
    };
    // An entry is either a single exit with its own posx or a list of exits numbered from 1.
    if (entry.get("posx").isNumber())
      add(entry);
    else
      for (size_t i = 1; i <= entry.size(); ++i) add(entry.get(int64_t(i)));
  });
  tables::eachRow(tables::read(cfg + "NpcData.txt", "NpcData"), [&](const core::Key& k, const Value& row) {
    auto it = maps_.find(static_cast<int>(row.get("map_id").asInt()));
    if (it == maps_.end()) return;
    // NPCs and monsters draw their ids from the same counter, so no two of them share one.
    it->second.npcs.push_back({nextActor_++, k.asInt(), {int(row.get("posx").asInt()), int(row.get("posy").asInt())}});
  });
  tables::eachRow(tables::read(cfg + "MonsterTypeData.txt", "MonsterTypeData"), [&](const core::Key& k, const Value& r) {
    MonsterType t;
    t.id = k.asInt();
    t.name = r.get("name").toText();
    // The lower bounds here and below keep a row with missing or zero values usable: hp 0 becomes
    // 1, and relive_secs 0 becomes 1 second, stored as 1000 ms.
    t.hp = std::max<int64_t>(1, r.get("hp").asInt(1));
    t.attack = r.get("attack").asInt();
    t.defence = r.get("defence").asInt();
    t.exp = r.get("exp").asInt();
    // A monster is never set to step faster than the spacing demanded of players in onMove.
    t.moveMs = std::max<int64_t>(movekey::kMinSpacingMs, r.get("move_ms").asInt(600));
    t.attackRange = static_cast<int>(std::max<int64_t>(1, r.get("attack_range").asInt(1)));
    t.attackCdMs = std::max<int64_t>(100, r.get("attack_cd").asInt(1500));
    t.viewRange = static_cast<int>(r.get("view_range").asInt(5));
    t.dropId = r.get("drop_id").asInt();
    t.reliveMs = std::max<int64_t>(1, r.get("relive_secs").asInt(15)) * 1000;
    t.flag = r.get("flag").asInt(0);
    t.kind = r.get("type").asInt(1);
    monsterTypes_[t.id] = t;
  });
  // Interactive objects where their generator rows put them, with their type's kind and range.
  const Value kinds = tables::read(cfg + "InteractiveTypeData.txt", "InteractiveTypeData");
  int64_t nextInteractive = 1;
  tables::eachRow(tables::read(cfg + "InteractiveGeneratorData.txt", "InteractiveGeneratorData"),
                  [&](const core::Key&, const Value& row) {
    const int mapId = static_cast<int>(row.get("map_id").asInt());
    const Value type = kinds.get(row.get("interactive_type").asInt());
    // A row with no active value counts as active; only an explicit 0 switches it off.
    if (!maps_.count(mapId) || !type.isTable() || row.get("active").asInt(1) == 0) return;
    Interactive i;
    i.id = nextInteractive++;
    i.type = row.get("interactive_type").asInt();
    i.kind = static_cast<int>(type.get("type").asInt());
    i.mapId = mapId;
    i.cell = {int(row.get("bound_x").asInt()), int(row.get("bound_y").asInt())};
    i.range = static_cast<int>(std::max<int64_t>(1, type.get("range").asInt(1)));
    i.restMs = row.get("rest_seconds").asInt() * 1000;
    interactives_[i.id] = i;
  });
  // Monsters: `count` of them on walkable cells within `range` of the bound cell.
  tables::eachRow(tables::read(cfg + "MonsterGeneratorData.txt", "MonsterGeneratorData"),
                  [&](const core::Key&, const Value& row) {
    auto it = maps_.find(static_cast<int>(row.get("map_id").asInt()));
    if (it == maps_.end()) return;
    Map& m = it->second;
    const Cell bound{int(row.get("bound_x").asInt()), int(row.get("bound_y").asInt())};
    const int range = static_cast<int>(row.get("range").asInt());
    for (int64_t n = 0; n < row.get("count").asInt(); ++n) {
      Cell c = bound;
      // With range 3, roll(7) gives 0 to 6, so each axis shifts by -3 to 3. After 32 misses the
      // monster falls back to the bound cell, and if that is blocked too it is left out, so fewer
      // than count may be placed.
      for (int tries = 0; tries < 32; ++tries) {
        Cell t{bound.x + roll(2 * range + 1) - range, bound.y + roll(2 * range + 1) - range};
        if (m.walkable(t)) {
          c = t;
          break;
        }
      }
      if (!m.walkable(c)) continue;
      Monster mo;
      mo.actorId = nextActor_++;
      mo.monsterType = row.get("monster_id").asInt();
      mo.cell = mo.home = c;
      const MonsterType* type = monsterType(mo.monsterType);
      // A type missing from the type table still yields a monster, with 1 hp.
      mo.hp = type ? type->hp : 1;
      m.monsters.push_back(mo);
    }
  });
}

World::~World() = default;

// Adding to the map's monster list may move its elements, so Monster pointers obtained earlier for
// this map must not be used after this call.
int64_t World::placeStayingMonster(int mapId, int64_t type, Cell cell) {
  Map* m = mutableMap(mapId);
  const MonsterType* t = monsterType(type);
  if (!m || !t || !m->walkable(cell)) return 0;
  Monster mo;
  mo.actorId = nextActor_++;
  mo.monsterType = type;
  mo.cell = mo.home = cell;
  mo.hp = t->hp;
  mo.staysPut = true;
  m->monsters.push_back(mo);
  return mo.actorId;
}

int World::roll(int bound) {
  if (bound <= 1) return 0;
  // A replacement source is held to the promised range: with bound 10, an answer of 12 becomes 9
  // and -1 becomes 0.
  if (roll_) return std::clamp(roll_(bound), 0, bound - 1);
  // A small fixed-seed generator: the same world on every start.
  rngState_ ^= rngState_ << 13;
  rngState_ ^= rngState_ >> 7;
  rngState_ ^= rngState_ << 17;
  // The state is unsigned, so the remainder lies in 0 to bound - 1. The shifts above can never
  // leave a state of zero, which is why the seed must not be zero.
  return static_cast<int>(rngState_ % static_cast<uint64_t>(bound));
}

const World::Map* World::map(int id) const {
  auto it = maps_.find(id);
  return it == maps_.end() ? nullptr : &it->second;
}

World::Map* World::mutableMap(int id) {
  auto it = maps_.find(id);
  return it == maps_.end() ? nullptr : &it->second;
}

const World::Player* World::player(int connection) const {
  auto it = players_.find(connection);
  return it == players_.end() ? nullptr : &it->second;
}

World::Player* World::mutablePlayer(int connection) {
  auto it = players_.find(connection);
  return it == players_.end() ? nullptr : &it->second;
}

// Walks all players, as they are keyed by connection and not by role. A connection that has been
// described but has not entered holds role 0.
const World::Player* World::playerByRole(int64_t roleId) const {
  for (const auto& [c, p] : players_)
    if (p.roleId == roleId) return &p;
  return nullptr;
}

World::Player* World::mutablePlayerByRole(int64_t roleId) {
  for (auto& [c, p] : players_)
    if (p.roleId == roleId) return &p;
  return nullptr;
}

const World::MonsterType* World::monsterType(int64_t id) const {
  auto it = monsterTypes_.find(id);
  return it == monsterTypes_.end() ? nullptr : &it->second;
}

// The pointer leads into the map's monster list and holds only until that list grows or shrinks.
World::Monster* World::monster(int mapId, int64_t actorId) {
  Map* m = mutableMap(mapId);
  if (!m) return nullptr;
  for (Monster& mo : m->monsters)
    if (mo.actorId == actorId) return &mo;
  return nullptr;
}

std::pair<World::Map*, World::Monster*> World::findMonster(int64_t actorId) {
  for (auto& [id, m] : maps_)
    for (Monster& mo : m.monsters)
      if (mo.actorId == actorId) return {&m, &mo};
  return {nullptr, nullptr};
}

std::vector<Value> World::monsterRecord(const Monster& m) {
  return {L(m.actorId), L(m.monsterType), L(m.cell.x), L(m.cell.y), L(m.direction)};
}

std::vector<Value> World::playerRecord(const Player& p) {
  return {L(p.roleId), Value(p.name), L(p.look), L(p.cell.x), L(p.cell.y), L(p.direction), L(p.guildId), Value(p.guildName)};
}

// The end of the owner's protection is sent in whole seconds, rounded down: 12999 ms goes out as
// 12.
std::vector<Value> World::dropRecord(const Drop& d) {
  return {L(d.id),    L(d.itemType), L(d.cell.x),  L(d.cell.y), L(d.type), L(d.count),
          L(d.owner), L(d.ownerUntilMs / 1000), L(d.dropper)};
}

std::vector<Value> World::interactiveRecord(const Interactive& i) {
  return {L(i.id), L(i.type), L(i.cell.x), L(i.cell.y), L(0), L(0), L(0), Value("")};
}

// Checks the role, the map and the cell, then hands over to the overload that takes a Player,
// which checks nothing itself.
bool World::place(int64_t roleId, Cell cell) {
  Player* p = mutablePlayerByRole(roleId);
  if (!p) return false;
  const Map* m = map(p->mapId);
  if (!m || !m->walkable(cell)) return false;
  place(*p, cell);
  return true;
}

// NPCs are sent once on entering, whatever their distance; refreshSight does not track them.
void World::sendNpcs(const Map& m, const Send& send) const {
  for (const Npc& n : m.npcs) send("npc_info", {L(n.actorId), L(n.npcType), L(n.cell.x), L(n.cell.y), L(0)});
}

void World::enter(int connection, int64_t roleId, int64_t moveValue, int mapId, int64_t instanceId,
                  std::optional<Cell> at, const Send& send) {
  const Map* m = map(mapId);
  // Creates the entry when the connection was not described before; its role is then 0.
  Player& p = players_[connection];
  if (p.roleId != roleId) {
    // A role new to the world (described just before, or not at all): its
    // fight values start from its level.
    Player fresh;
    // Only a described entry, still at role 0, passes its name, look and level on. An entry that
    // held another role is replaced entirely, so nothing of that role leaks into the new one. The
    // same role entering another map skips this block and keeps its hp, experience and cooldowns.
    if (p.roleId == 0) {
      fresh.name = p.name;
      fresh.look = p.look;
      fresh.level = p.level;
    }
    p = std::move(fresh);
    p.roleId = roleId;
    // Runs after the level is in place, because the fight values are worked out from it.
    Combat::initFightValues(p);
  }
  p.send = send;
  // onMove needs this mask to read the walk clock out of each step's key, so it must belong to the
  // role and move value of this login.
  p.mask = movekey::mask(roleId, moveValue);
  p.moveValue = moveValue;
  p.mapId = mapId;
  p.instanceId = instanceId;
  p.steps = 0;
  // Zero lifts the spacing check for the first step after arriving.
  p.lastReading = 0;
  // The given cell wins, then the map's entry; the fixed cell serves only when the map is not
  // loaded.
  p.cell = at ? *at : m ? m->entry : Cell{20, 30};
  // Empty seen sets make the refresh below announce everything around the new cell and send no
  // disappearances for the map just left.
  p.seenActors.clear();
  p.seenDrops.clear();
  p.seenInteractives.clear();
  if (send) send("enter_map", {L(instanceId), L(p.cell.x), L(p.cell.y), L(mapId)});
  if (m && send) sendNpcs(*m, send);
  refreshAllSights();
}

// Meant to come before enter, which takes these values over for a role new to the connection.
void World::describe(int connection, const std::string& name, int64_t look, int64_t level) {
  Player& p = players_[connection];
  if (p.roleId != 0) {
    // Another role on this connection before: it is gone from the world.
    p = Player{};
    refreshAllSights();
  }
  p.name = name;
  p.look = look;
  p.level = std::max<int64_t>(1, level);
}

void World::leave(int connection) {
  if (players_.erase(connection)) refreshAllSights();
}

// The caller vouches for the cell. The move goes out before the refresh, to those who saw the
// player at the old cell; anyone who gains sight of him gets a record that already holds the new
// cell, and anyone left out of range gets a disappearance.
void World::place(Player& p, Cell c) {
  p.cell = c;
  p.lastReading = 0;
  toWatchers(p.roleId, "move_to", {L(p.roleId), L(c.x), L(c.y), L(p.direction), L(GameConsts::MOVE_MODE::MOVEMODE_TELEPORTATION), L(0)});
  refreshAllSights();
}

// Goes by the seen sets of the last refresh, so an actor that has just come into range is not yet
// covered.
void World::toWatchers(int64_t actorId, const std::string& name, const std::vector<Value>& args) {
  for (auto& [c, p] : players_) {
    if (!p.send) continue;
    if (p.roleId == actorId || p.seenActors.count(actorId)) p.send(name, args);
  }
}

// Collects what is in range now, then sends disappearances for what was seen and is gone and
// records for what is new. Actors seen before and still in range get nothing here; their movement
// is reported separately. A player without a send function is skipped and keeps its old sets.
void World::refreshSight(Player& p) {
  if (!p.send) return;
  const Map* m = map(p.mapId);
  std::set<int64_t> actors, drops, interactives;
  if (m) {
    for (const Monster& mo : m->monsters) {
      // A corpse stays in view until the tick clock reaches goneAtMs: with 5000 it is still seen
      // at tick 4999 and gone at 5000.
      const bool standing = mo.alive || mo.goneAtMs > lastTick_;
      if (standing && distance(mo.cell, p.cell) <= kSightCells) actors.insert(mo.actorId);
    }
    for (const auto& [c, o] : players_)
      if (o.roleId != p.roleId && o.mapId == p.mapId && distance(o.cell, p.cell) <= kSightCells) actors.insert(o.roleId);
    for (const auto& [id, d] : drops_)
      if (d.mapId == p.mapId && distance(d.cell, p.cell) <= kSightCells) drops.insert(id);
    for (const auto& [id, i] : interactives_)
      if (i.present && i.mapId == p.mapId && distance(i.cell, p.cell) <= kSightCells) interactives.insert(id);
  }
  for (int64_t id : p.seenActors)
    if (!actors.count(id)) p.send("role_disappear", {L(id)});
  for (int64_t id : p.seenDrops)
    if (!drops.count(id)) p.send("mapitem_disappear", {L(id)});
  for (int64_t id : actors) {
    if (p.seenActors.count(id)) continue;
    // Roles and monsters share one id set, so the lookup tells them apart, roles first.
    if (const Player* o = playerByRole(id)) {
      p.send("role_info", playerRecord(*o));
      if (sceneSetOf) p.send("module_info", sceneSetOf(o->roleId));
      if (o->titleId > 0) p.send("title_show_info", {L(o->roleId), L(o->titleId)});
      for (const auto& watch : sightWatchers) watch(p, *o);
    } else if (Monster* mo = monster(p.mapId, id)) {
      p.send("monster_info", monsterRecord(*mo));
      p.send("role_attributes", Combat::monsterAttributes(*this, *mo));
    }
  }
  for (int64_t id : drops)
    if (!p.seenDrops.count(id)) p.send("mapitem_in_view", dropRecord(drops_.at(id)));
  for (int64_t id : p.seenInteractives)
    if (!interactives.count(id)) p.send("mapinteractive_disappear", {L(id)});
  for (int64_t id : interactives)
    if (!p.seenInteractives.count(id)) p.send("mapinteractive_in_view", interactiveRecord(interactives_.at(id)));
  // The sets are replaced only after all sending, so a sight watcher called above still finds the
  // previous ones.
  p.seenActors = std::move(actors);
  p.seenDrops = std::move(drops);
  p.seenInteractives = std::move(interactives);
}

void World::refreshAllSights() {
  for (auto& [c, p] : players_) refreshSight(p);
}

void World::tick(int64_t nowMs) {
  // A moment before the last tick is dropped, so the world's clock never runs backwards; the same
  // moment again is let through.
  if (nowMs < lastTick_) return;
  // Set before the sights are refreshed, because refreshSight measures corpses against it. The
  // features run first so that their changes reach the clients within the same tick.
  lastTick_ = nowMs;
  Monsters::tick(*this, nowMs);
  Combat::tick(*this, nowMs);
  Bots::tick(*this, nowMs);
  Drops::tick(*this, nowMs);
  Gather::tick(*this, nowMs);
  refreshAllSights();
  for (const auto& watch : tickWatchers) watch(*this, nowMs);
}

World::Verdict World::onMove(int connection, const std::vector<Value>& args, int64_t nowMs, const Send& send) {
  auto it = players_.find(connection);
  if (it == players_.end() || args.size() < 4) {
    platform::log::write(platform::log::Level::Info, "game server: a step of connection " + std::to_string(connection) +
                                                         " ignored: no role in a map or a short message");
    return Verdict::Ignored;
  }
  Player& p = it->second;
  const Map* m = map(p.mapId);
  const int dir = static_cast<int>(args[0].asInt());
  const int type = static_cast<int>(args[1].asInt());
  const uint32_t key = static_cast<uint32_t>(args[2].asInt());
  const int64_t counter = args[3].asInt();
  // Refuses a step without changing the player: the client is sent back to the cell the server
  // holds. A direction outside 0 to 7 is sent as 0.
  auto pushBack = [&](const char* why) {
    platform::log::write(platform::log::Level::Info, std::string("game server: step of role ") +
                                                         std::to_string(p.roleId) + " refused (" + why + ")");
    send("kick_back", {L(p.roleId), L(dir >= 0 && dir < 8 ? dir : 0), L(p.cell.x), L(p.cell.y)});
    return Verdict::PushedBack;
  };
  const int64_t reading = movekey::readingOf(key, p.mask, nowMs);
  // A key made with another mask will normally decode to a time far from the server's. At 100000
  // ms, readings from 95000 to 105000 pass.
  if (std::llabs(reading - nowMs) > kClockToleranceMs) return pushBack("key");
  if (!p.alive) return pushBack("dead");
  // Stopping changes neither the cell nor lastReading, so it does not delay the next step.
  if (type == kStop) {
    send("move_to", {L(p.roleId), L(p.cell.x), L(p.cell.y), L(dir), L(kStop), L(0)});
    for (auto& [c, o] : players_)
      if (o.send && o.roleId != p.roleId && o.seenActors.count(p.roleId))
        o.send("move_to", {L(p.roleId), L(p.cell.x), L(p.cell.y), L(dir), L(kStop), L(0)});
    return Verdict::Accepted;
  }
  // The direction must be checked before it indexes DIR_DELTA below.
  if (type != kRun || dir < 0 || dir > 7 || !m) return pushBack("move type or direction");
  // Compares the client's own clock readings, not arrival times, so steps bunched up by the
  // network still pass. Sending an old key again gives a difference of zero or less and is
  // refused.
  if (p.lastReading != 0 && reading - p.lastReading < movekey::kMinSpacingMs) return pushBack("too fast");
  const auto [dx, dy] = BattleConsts::DIR_DELTA[dir];
  // Server cells count rows from the top; the direction deltas are along y up.
  const Cell to{p.cell.x + dx, p.cell.y - dy};
  // A diagonal step needs both cells beside it free: going from (10, 10) to (11, 9), a block at
  // either (11, 10) or (10, 9) is enough to stop it.
  const bool corner = dx != 0 && dy != 0 && (!m->walkable({p.cell.x + dx, p.cell.y}) || !m->walkable({p.cell.x, p.cell.y - dy}));
  // Stored before the blocked test, so a step that is only echoed counts for the spacing as well.
  p.lastReading = reading;
  if (!m->walkable(to) || corner) {
    send("move_to", {L(p.roleId), L(p.cell.x), L(p.cell.y), L(dir), L(kRun), L(counter)});
    return Verdict::Echoed;
  }
  p.cell = to;
  p.direction = dir;
  ++p.steps;
  platform::log::write(platform::log::Level::Info, "game server: role " + std::to_string(p.roleId) + " stepped to (" +
                                                       std::to_string(p.cell.x) + ", " + std::to_string(p.cell.y) + ")");
  // The sender gets its counter back with the move; the other viewers get 0.
  send("move_to", {L(p.roleId), L(p.cell.x), L(p.cell.y), L(dir), L(kRun), L(counter)});
  for (auto& [c, o] : players_)
    if (o.send && o.roleId != p.roleId && o.seenActors.count(p.roleId))
      o.send("move_to", {L(p.roleId), L(p.cell.x), L(p.cell.y), L(dir), L(kRun), L(0)});
  for (const Exit& e : m->exits) {
    // An exit to a map that is not loaded is an ordinary cell. enter refreshes all sights itself,
    // hence the direct return, and it does not look at exits, so arriving on one does not lead
    // onward.
    if (e.cell == p.cell && map(e.toMap)) {
      enter(connection, p.roleId, p.moveValue, e.toMap, p.instanceId + 1, e.to, send);
      return Verdict::Accepted;
    }
  }
  refreshAllSights();
  return Verdict::Accepted;
}

}  // namespace gameserver
