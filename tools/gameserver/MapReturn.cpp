/*
 * Brings a role back from the maps that isOurs_ accepts. lockedTake teleports a role onto such a
 * map and stores its former map and cell in back_. The constructor's leave_map handler later uses
 * that entry up, falling back to kTown, and hands leave_map on other maps to the handler
 * registered before it.
 */
#include "tools/gameserver/MapReturn.h"

#include <utility>

#include "platform/base/Log.h"
#include "tools/gameserver/Teleport.h"

namespace gameserver {

namespace {
constexpr int64_t kLeaveMap = 17000;
}  // namespace

MapReturn::MapReturn(GameServer& server, std::function<bool(int)> isOurs, std::string what)
    : isOurs_(std::move(isOurs)), what_(std::move(what)) {
  // Fetched before the own handler is added, so nextLeave_ names the earlier handler and not this
  // one.
  nextLeave_ = server.handler("leave_map");
  registrations_.addHandler(server, "leave_map", [this](FeatureContext& ctx, const core::NetMessage& m) {
    const World::Player* p = ctx.roleId ? ctx.world.player(ctx.connection) : nullptr;
    if (!p || !isOurs_(p->mapId)) {
      if (nextLeave_) nextLeave_(ctx, m);
      return;
    }
    Back to = back_.count(ctx.roleId) ? back_[ctx.roleId] : Back{};
    // An entry serves one return, so it is copied out and then erased.
    back_.erase(ctx.roleId);
    if (to.mapId == 0 || !ctx.world.map(to.mapId)) {
      const World::Map* town = ctx.world.map(kTown);
      if (!town) return ctx.refused(kLeaveMap, Refusal::NoDestination);
      to = Back{kTown, town->entry};
    }
    platform::log::write(platform::log::Level::Info, "game server: " + what_ + " left");
    if (Refusal why = Teleport::to(ctx.world, ctx.connection, 0, to.mapId, to.cell); why != Refusal::None)
      ctx.refused(kLeaveMap, why);
  });
}

void MapReturn::lockedRemember(int64_t roleId, int fromMap, World::Cell fromCell) {
  // Moving between two of these maps keeps the first outside origin.
  if (fromMap != 0 && !isOurs_(fromMap)) back_[roleId] = Back{fromMap, fromCell};
}

Refusal MapReturn::lockedTake(World& w, int64_t roleId, int mapId) {
  int connection = 0;
  const World::Player* p = nullptr;
  for (const auto& [conn, pl] : w.players())
    if (pl.roleId == roleId) connection = conn, p = &pl;
  const World::Map* map = w.map(mapId);
  if (!p || !map || !isOurs_(mapId)) return Refusal::NoDestination;
  // Copied first, because p points at the live player the teleport moves.
  const Back from{p->mapId, p->cell};
  const Refusal why = Teleport::to(w, connection, 0, mapId, map->entry);
  if (why == Refusal::None) lockedRemember(roleId, from.mapId, from.cell);
  return why;
}

}  // namespace gameserver
