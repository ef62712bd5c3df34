#include "tools/gameserver/GuildBossMap.h"

#include "platform/base/Log.h"
#include "tools/gameserver/Refusal.h"
#include "tools/gameserver/Teleport.h"

namespace gameserver {

namespace {
constexpr int64_t kLeaveMap = 17000;
}  // namespace

GuildBossMap::GuildBossMap(GameServer& server) {
  nextEnter_ = server.handler("enter_guild_boss_map");
  server.addHandler("enter_guild_boss_map", [this](FeatureContext& ctx, const core::NetMessage& m) {
    const World::Player* before = ctx.roleId ? ctx.world.player(ctx.connection) : nullptr;
    const Back from = before && before->mapId != kMap ? Back{before->mapId, before->cell} : Back{};
    if (nextEnter_) nextEnter_(ctx, m);
    const World::Player* after = ctx.roleId ? ctx.world.player(ctx.connection) : nullptr;
    if (after && after->mapId == kMap && from.mapId != 0) back_[ctx.roleId] = from;
  });
  nextLeave_ = server.handler("leave_map");
  server.addHandler("leave_map", [this](FeatureContext& ctx, const core::NetMessage& m) {
    const World::Player* p = ctx.roleId ? ctx.world.player(ctx.connection) : nullptr;
    if (!p || p->mapId != kMap) {
      if (nextLeave_) nextLeave_(ctx, m);
      return;
    }
    Back to = back_.count(ctx.roleId) ? back_[ctx.roleId] : Back{};
    back_.erase(ctx.roleId);
    if (to.mapId == 0 || !ctx.world.map(to.mapId)) {
      const World::Map* town = ctx.world.map(kTown);
      if (!town) return ctx.failed(kLeaveMap, errorNo(Refusal::NoDestination));
      to = Back{kTown, town->entry};
    }
    platform::log::write(platform::log::Level::Info, "game server: guild boss map left");
    if (Refusal why = Teleport::to(ctx.world, ctx.connection, 0, to.mapId, to.cell); why != Refusal::None)
      ctx.failed(kLeaveMap, errorNo(why));
  });
}

}  // namespace gameserver
