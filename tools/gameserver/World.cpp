#include "tools/gameserver/World.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "core/managers/TableParser.h"
#include "platform/base/Log.h"
#include "platform/native/MapData.h"
#include "qvgame/scene/MoveKey.h"
#include "qvgame/scene/model/consts/BattleConsts.h"

namespace gameserver {

using core::Value;

namespace {

constexpr int kRun = BattleConsts::ROLE_MOVE_TYPE_RUN;
constexpr int kStop = 0;
// How far a step's walk-clock reading may lie from the server's clock.
constexpr int64_t kClockToleranceMs = 5000;

Value L(int64_t v) { return Value(static_cast<long long>(v)); }

Value readTable(const std::string& path, const std::string& name) {
  std::ifstream in(path);
  if (!in) return Value();
  std::stringstream text;
  text << in.rdbuf();
  try {
    return core::tables::parseTable(text.str(), name).value;
  } catch (const std::exception& e) {
    platform::log::write(platform::log::Level::Error, "game server: table " + name + ": " + e.what());
    return Value();
  }
}

template <class F>
void eachRow(const Value& table, F f) {
  if (auto t = table.asTable())
    for (const core::Key& k : t->sortedKeys()) f(k, t->get(k));
}

}  // namespace

bool World::Map::walkable(Cell c) const {
  if (c.x < 0 || c.y < 0 || c.x >= width || c.y >= height) return false;
  return !grid || grid->isTileCanWalk(c.x, c.y);
}

World::World(const std::string& root) {
  const std::string cfg = root + "/config/";
  const Value mapRows = readTable(cfg + "MapData.txt", "MapData");
  eachRow(mapRows, [&](const core::Key& k, const Value& row) {
    if (!k.isInt()) return;
    Map m;
    m.id = static_cast<int>(k.asInt());
    const Value layout = readTable(cfg + "map/" + row.get("mapdoc").toText() + ".txt", "map");
    m.width = static_cast<int>(layout.get("mapWidth").asInt());
    m.height = static_cast<int>(layout.get("mapHeight").asInt());
    std::error_code ec;
    const std::filesystem::path grid = root + "/map/" + row.get("mapdoc").toText() + ".m";
    if (std::filesystem::exists(grid, ec)) {
      try {
        m.grid = cc::MapData::loadFile(grid);
      } catch (const std::exception&) {
        m.grid.reset();
      }
    }
    if (m.width <= 0 || m.height <= 0 || !m.grid) return;
    const Value relive = row.get("relivepoint").get(1);
    m.entry = {static_cast<int>(relive.get("posx").asInt()), static_cast<int>(relive.get("posy").asInt())};
    maps_[m.id] = std::move(m);
  });
  eachRow(readTable(cfg + "PortalData.txt", "PortalData"), [&](const core::Key& k, const Value& entry) {
    auto it = maps_.find(static_cast<int>(k.asInt()));
    if (it == maps_.end()) return;
    auto add = [&](const Value& e) {
      it->second.exits.push_back({{int(e.get("posx").asInt()), int(e.get("posy").asInt())},
                                  int(e.get("to_map").asInt()),
                                  {int(e.get("to_x").asInt()), int(e.get("to_y").asInt())}});
    };
    if (entry.get("posx").isNumber())
      add(entry);
    else
      for (size_t i = 1; i <= entry.size(); ++i) add(entry.get(int64_t(i)));
  });
  eachRow(readTable(cfg + "NpcData.txt", "NpcData"), [&](const core::Key& k, const Value& row) {
    auto it = maps_.find(static_cast<int>(row.get("map_id").asInt()));
    if (it == maps_.end()) return;
    it->second.npcs.push_back({nextActor_++, k.asInt(), {int(row.get("posx").asInt()), int(row.get("posy").asInt())}});
  });
  // Monsters: `count` of them on walkable cells within `range` of the bound cell.
  std::mt19937 rng(20260101);
  eachRow(readTable(cfg + "MonsterGeneratorData.txt", "MonsterGeneratorData"), [&](const core::Key&, const Value& row) {
    auto it = maps_.find(static_cast<int>(row.get("map_id").asInt()));
    if (it == maps_.end()) return;
    Map& m = it->second;
    const Cell bound{int(row.get("bound_x").asInt()), int(row.get("bound_y").asInt())};
    const int range = static_cast<int>(row.get("range").asInt());
    for (int64_t n = 0; n < row.get("count").asInt(); ++n) {
      Cell c = bound;
      for (int tries = 0; tries < 32; ++tries) {
        Cell t{bound.x + int(rng() % (2 * range + 1)) - range, bound.y + int(rng() % (2 * range + 1)) - range};
        if (m.walkable(t)) {
          c = t;
          break;
        }
      }
      if (!m.walkable(c)) continue;
      m.monsters.push_back({nextActor_++, row.get("monster_id").asInt(), c});
    }
  });
}

const World::Map* World::map(int id) const {
  auto it = maps_.find(id);
  return it == maps_.end() ? nullptr : &it->second;
}

const World::Player* World::player(int connection) const {
  auto it = players_.find(connection);
  return it == players_.end() ? nullptr : &it->second;
}

const World::Player* World::playerByRole(int64_t roleId) const {
  for (const auto& [c, p] : players_)
    if (p.roleId == roleId) return &p;
  return nullptr;
}

void World::sendView(const Map& m, const Send& send) const {
  for (const Npc& n : m.npcs) send("npc_info", {L(n.actorId), L(n.npcType), L(n.cell.x), L(n.cell.y), L(0)});
  for (const Monster& mo : m.monsters)
    send("monster_info", {L(mo.actorId), L(mo.monsterType), L(mo.cell.x), L(mo.cell.y), L(0)});
}

void World::enter(int connection, int64_t roleId, int64_t moveValue, int mapId, int64_t instanceId,
                  std::optional<Cell> at, const Send& send) {
  const Map* m = map(mapId);
  Player& p = players_[connection];
  p.roleId = roleId;
  p.mask = movekey::mask(roleId, moveValue);
  p.moveValue = moveValue;
  p.mapId = mapId;
  p.instanceId = instanceId;
  p.steps = 0;
  p.cell = at ? *at : m ? m->entry : Cell{20, 30};
  send("enter_map", {L(instanceId), L(p.cell.x), L(p.cell.y), L(mapId)});
  if (m) sendView(*m, send);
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
  auto pushBack = [&](const char* why) {
    platform::log::write(platform::log::Level::Info, std::string("game server: step of role ") +
                                                         std::to_string(p.roleId) + " refused (" + why + ")");
    send("kick_back", {L(p.roleId), L(dir >= 0 && dir < 8 ? dir : 0), L(p.cell.x), L(p.cell.y)});
    return Verdict::PushedBack;
  };
  const int64_t reading = movekey::readingOf(key, p.mask, nowMs);
  if (std::llabs(reading - nowMs) > kClockToleranceMs) return pushBack("key");
  if (type == kStop) {
    send("move_to", {L(p.roleId), L(p.cell.x), L(p.cell.y), L(dir), L(kStop), L(0)});
    return Verdict::Accepted;
  }
  if (type != kRun || dir < 0 || dir > 7 || !m) return pushBack("move type or direction");
  if (p.lastReading != 0 && reading - p.lastReading < movekey::kMinSpacingMs) return pushBack("too fast");
  const auto [dx, dy] = BattleConsts::DIR_DELTA[dir];
  // Server cells count rows from the top; the direction deltas are along y up.
  const Cell to{p.cell.x + dx, p.cell.y - dy};
  const bool corner = dx != 0 && dy != 0 && (!m->walkable({p.cell.x + dx, p.cell.y}) || !m->walkable({p.cell.x, p.cell.y - dy}));
  p.lastReading = reading;
  if (!m->walkable(to) || corner) {
    send("move_to", {L(p.roleId), L(p.cell.x), L(p.cell.y), L(dir), L(kRun), L(counter)});
    return Verdict::Echoed;
  }
  p.cell = to;
  ++p.steps;
  platform::log::write(platform::log::Level::Info, "game server: role " + std::to_string(p.roleId) + " stepped to (" +
                                                       std::to_string(p.cell.x) + ", " + std::to_string(p.cell.y) + ")");
  send("move_to", {L(p.roleId), L(p.cell.x), L(p.cell.y), L(dir), L(kRun), L(counter)});
  for (const Exit& e : m->exits) {
    if (e.cell == p.cell && map(e.toMap)) {
      enter(connection, p.roleId, p.moveValue, e.toMap, p.instanceId + 1, e.to, send);
      break;
    }
  }
  return Verdict::Accepted;
}

}  // namespace gameserver
