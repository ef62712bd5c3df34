/*
 * Registers a handler that checks and stores a role's PK mode and an enter hook that sends it
 * back. Both lambdas hold the same shared map, which therefore outlives install and keeps a role's
 * choice between entries.
 */
#include "tools/gameserver/Pk.h"

#include <map>
#include <memory>

#include "core/net/NetMessage.h"
#include "tools/gameserver/GameServer.h"
#include "tools/gameserver/Refusal.h"
#include "tools/gameserver/World.h"

namespace gameserver {

namespace {
using core::Value;
Value L(int64_t v) { return Value(static_cast<long long>(v)); }
}  // namespace

void Pk::install(GameServer& server) {
  // role -> its PK mode; the lambdas run under the server's lock.
  auto modes = std::make_shared<std::map<int64_t, int64_t>>();
  const bool cross = server.serverId() > 10000;
  server.addHandler("pk_mode", [modes, cross](FeatureContext& ctx, const core::NetMessage& m) {
    const int64_t mode = m.get("mode").asInt();
    const World::Player* p = ctx.roleId ? ctx.world.playerByRole(ctx.roleId) : nullptr;
    if (!p) return ctx.refused(m.id, Refusal::Dead);
    // Valid modes are 0 to 5, and 5 also needs a server id above 10000.
    if (mode < 0 || mode >= kModes || (mode == kCampMode && !cross)) return ctx.refused(m.id, Refusal::BadPkMode);
    // The limit is inclusive: level 60 is refused, 61 may change.
    if (p->level <= kProtectedLevel) return ctx.refused(m.id, Refusal::NoviceProtected);
    (*modes)[ctx.roleId] = mode;
    ctx.send("pk_mode", {L(mode)});
  });
  server.addEnterHook([modes](FeatureContext& ctx) {
    // find rather than indexing, so that entering adds no entry; a role that has not chosen gets
    // mode 0.
    auto it = modes->find(ctx.roleId);
    ctx.send("pk_mode", {L(it == modes->end() ? 0 : it->second)});
    ctx.send("talk_channel", {L(1), L(kWorldChannel), L(0), L(0), L(0), L(ctx.nowMs / 1000), Value("系统"), L(0), Value(""),
                              Value(kWelcome), L(0), L(0)});
  });
}

}  // namespace gameserver
