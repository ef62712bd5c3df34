// For world watchers acting outside a message, under the server's lock: the
// context of a connection's role, its module records reached through the
// server's locked record store.
#pragma once

#include <cstdint>

#include "tools/gameserver/GameServer.h"
#include "tools/gameserver/World.h"

namespace gameserver {

inline FeatureContext lockedContext(GameServer& server, World& w, int connection, int64_t roleId, int64_t nowMs) {
  const World::Player* p = w.player(connection);
  FeatureContext ctx{connection, roleId, nowMs, w, p ? p->send : World::Send{}};
  ctx.module = [&server, roleId](int64_t type) -> ModuleRecord& { return server.lockedModule(roleId, type); };
  ctx.sendModule = [&server, roleId](int64_t type) { server.lockedSendModule(roleId, type); };
  return ctx;
}

}  // namespace gameserver
