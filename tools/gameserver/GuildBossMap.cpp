/*
 * Wraps the enter_guild_boss_map handler registered before it, so that a role which ends up in the
 * map has its former place remembered by back_.
 */
#include "tools/gameserver/GuildBossMap.h"

namespace gameserver {

GuildBossMap::GuildBossMap(GameServer& server)
    : nextEnter_(server.handler("enter_guild_boss_map")),
      back_(server, [](int mapId) { return mapId == kMap; }, "guild boss map") {
  registrations_.addHandler(server, "enter_guild_boss_map", [this](FeatureContext& ctx, const core::NetMessage& m) {
    const World::Player* before = ctx.roleId ? ctx.world.player(ctx.connection) : nullptr;
    // Map and cell are copied first, since the earlier handler may move the player.
    const int fromMap = before ? before->mapId : 0;
    const World::Cell fromCell = before ? before->cell : World::Cell{};
    if (nextEnter_) nextEnter_(ctx, m);
    const World::Player* after = ctx.roleId ? ctx.world.player(ctx.connection) : nullptr;
    if (after && after->mapId == kMap) back_.lockedRemember(ctx.roleId, fromMap, fromCell);
  });
}

}  // namespace gameserver
