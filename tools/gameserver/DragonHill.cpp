#include "tools/gameserver/DragonHill.h"

#include "tools/gameserver/Tables.h"
#include "tools/gameserver/Teleport.h"

namespace gameserver {

namespace {
using core::Value;
// Where a role that came from no other map goes back to.
constexpr int kTown = 101;
}  // namespace

DragonHill::DragonHill(GameServer& server) {
  server.withWorld([&](World& w) {
    const Value marks = tables::read(w.resRoot() + "/config/BossPosition.txt", "BossPosition");
    for (int k = 0; k < 2 * kLands; ++k) {
      const int land = k < kLands ? kFirstLand + k : kFirstCrossLand + k - kLands;
      const World::Map* map = w.map(land);
      const Value list = marks.get(static_cast<int64_t>(land));
      if (!map) continue;
      for (size_t i = 1; i <= list.size(); ++i) {
        const Value mark = list.get(static_cast<int64_t>(i));
        const World::Cell at{static_cast<int>(mark.get("x").asInt()), static_cast<int>(mark.get("y").asInt())};
        if (!w.placeStayingMonster(land, mark.get("monsterId").asInt(), map->walkable(at) ? at : map->entry))
          w.placeStayingMonster(land, mark.get("monsterId").asInt(), map->entry);
      }
    }
  });
  server.addHandler("enterDragonHill", [this](FeatureContext& ctx, const core::NetMessage&) {
    if (ctx.roleId == 0) return;
    if (Refusal why = enter(ctx); why != Refusal::None) ctx.failed(kEnter, errorNo(why));
  });
}

Refusal DragonHill::enter(FeatureContext& ctx) {
  World::Player* p = ctx.world.mutablePlayer(ctx.connection);
  if (!p) return Refusal::Dead;
  if (isLand(p->mapId)) {
    auto it = back_.find(ctx.roleId);
    Back to = it != back_.end() ? it->second : Back{kTown, {}};
    const World::Map* home = ctx.world.map(to.mapId);
    if (!home) return Refusal::NoDestination;
    if (!home->walkable(to.cell)) to.cell = home->entry;
    if (Refusal why = Teleport::to(ctx.world, ctx.connection, 0, to.mapId, to.cell); why != Refusal::None) return why;
    back_.erase(ctx.roleId);
    return Refusal::None;
  }
  if (p->level < kLevel) return Refusal::LevelTooLow;
  const int first = crossOpen && crossOpen() ? kFirstCrossLand : kFirstLand;
  const World::Map* land = ctx.world.map(first);
  if (!land) return Refusal::NoDestination;
  const Back from{p->mapId, p->cell};
  if (Refusal why = Teleport::to(ctx.world, ctx.connection, 0, first, land->entry); why != Refusal::None) return why;
  back_[ctx.roleId] = from;
  return Refusal::None;
}

}  // namespace gameserver
