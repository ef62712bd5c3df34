/*
 * Judges a teleport request and carries out the accepted one. Both message handlers read ids from
 * the message, look up a row in a cached table and hand its level, map and arrival cell to the
 * shared check in `to`, which either moves the player or returns the reason it did not. A refusal
 * travels back up unchanged, and the handler sends it under the id of the message that asked.
 */
#include "tools/gameserver/Teleport.h"

#include <map>
#include <mutex>

#include "platform/base/Log.h"
#include "tools/gameserver/GameServer.h"
#include "tools/gameserver/Tables.h"

namespace gameserver {

using core::Value;

namespace {

// A teleport table of one resource folder, read once.
const Value& table(const World& w, const std::string& name) {
  static std::mutex mu;
  static std::map<std::pair<std::string, std::string>, Value> cache;
  std::lock_guard<std::mutex> lock(mu);
  auto key = std::make_pair(w.resRoot(), name);
  auto it = cache.find(key);
  // The folder is part of the key, so worlds with different resource roots keep separate tables.
  // Whatever the first read gives is kept for the life of the process, and later edits to the file
  // are not seen.
  if (it == cache.end()) it = cache.emplace(key, tables::read(w.resRoot() + "/config/" + name + ".txt", name)).first;
  // The reference outlives the lock: map entries stay where they are when others are added, and
  // nothing here erases one.
  return it->second;
}

// The arrival cell of a row: the first of its lists.
World::Cell arrivalOf(const Value& row) {
  // A coordinate may be a plain number or a list. For a list such as {12, 15} element 1, which is
  // 12, is taken.
  auto first = [](const Value& v) { return static_cast<int>(v.isNumber() ? v.asNumber() : v.get(1).asNumber()); };
  return {first(row.get("posx")), first(row.get("posy"))};
}

int64_t arg(const core::NetMessage& m, size_t i) { return i < m.values.size() ? m.values[i].asInt() : 0; }

}  // namespace

Refusal Teleport::to(World& w, int connection, int64_t levelReq, int mapId, World::Cell cell) {
  World::Player* p = w.mutablePlayer(connection);
  if (!p || !p->alive) return Refusal::Dead;
  // Requirements of 1000 and above are reincarnation levels, which no role here has.
  if (levelReq >= 1000 || p->level < levelReq) return Refusal::LevelTooLow;
  const World::Map* m = w.map(mapId);
  if (!m) return Refusal::NoDestination;
  if (!m->walkable(cell)) return Refusal::DestinationBlocked;
  platform::log::write(platform::log::Level::Info, "game server: role " + std::to_string(p->roleId) +
                                                       " teleports to map " + std::to_string(mapId) + " at (" +
                                                       std::to_string(cell.x) + ", " + std::to_string(cell.y) + ")");
  if (mapId == p->mapId) {
    w.place(*p, cell);
  } else {
    // Copied first, so that the callback handed to enter does not live in the record p points to.
    const World::Send send = p->send;
    w.enter(connection, p->roleId, p->moveValue, mapId, p->instanceId + 1, cell, send);
  }
  return Refusal::None;
}

Refusal Teleport::activity(World& w, int connection, int64_t id) {
  const Value row = table(w, "ActiveTeleport").get(id);
  if (!row.isTable()) return Refusal::NoSuchTeleport;
  return to(w, connection, row.get("level_req").asInt(), static_cast<int>(row.get("mapid").asInt()), arrivalOf(row));
}

Refusal Teleport::task(World& w, int connection, int64_t taskId, int64_t idx) {
  const Value entry = table(w, "TaskTeleport").get(taskId);
  if (!entry.isTable()) return Refusal::NoSuchTeleport;
  // One record, or a list of them by quest state.
  Value row;
  if (entry.get("idx").isNumber()) {
    if (entry.get("idx").asInt() == idx) row = entry;
  } else {
    // Lists count from 1. The scan does not stop at a match, so of several records with the same
    // idx the last one counts; with no match row stays empty and is refused below.
    for (size_t i = 1; i <= entry.size(); ++i)
      if (entry.get(int64_t(i)).get("idx").asInt() == idx) row = entry.get(int64_t(i));
  }
  if (!row.isTable()) return Refusal::NoSuchTeleport;
  return to(w, connection, row.get("level_req").asInt(), static_cast<int>(row.get("mapid").asInt()), arrivalOf(row));
}

void Teleport::install(GameServer& server) {
  server.addHandler("teleport_event", [](FeatureContext& ctx, const core::NetMessage& m) {
    if (Refusal r = activity(ctx.world, ctx.connection, arg(m, 0)); r != Refusal::None) ctx.refused(m.id, r);
  });
  server.addHandler("teleport_task", [](FeatureContext& ctx, const core::NetMessage& m) {
    if (Refusal r = task(ctx.world, ctx.connection, arg(m, 0), arg(m, 1)); r != Refusal::None)
      ctx.refused(m.id, r);
  });
}

}  // namespace gameserver
