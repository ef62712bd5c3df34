/*
 * Places the bosses of one map from its marker table and ties their respawn to entry instead of to
 * a timer. The actor ids collected at construction are what the kill watcher, lockedEnter and
 * lockedStanding all work from. A kill puts the respawn time out of reach, and the next entry
 * brings it back to the present.
 */
#include "tools/gameserver/ScriptedBossMap.h"

#include <limits>

#include "tools/gameserver/Tables.h"

namespace gameserver {

namespace {
using core::Value;
// A respawn time that the clock does not reach.
constexpr int64_t kNever = std::numeric_limits<int64_t>::max();
}  // namespace

ScriptedBossMap::ScriptedBossMap(GameServer& server)
    : back_(server, [](int mapId) { return mapId == kMap; }, "boss map " + std::to_string(kMap)) {
  registrations_.watchOn(server);
  server.withWorld([&](World& w) {
    const Value marks = tables::read(w.resRoot() + "/config/BossPosition.txt", "BossPosition").get(kMap);
    for (size_t i = 1; i <= marks.size(); ++i) {
      const Value m = marks.get(static_cast<int64_t>(i));
      const World::Cell at{static_cast<int>(m.get("x").asInt()), static_cast<int>(m.get("y").asInt())};
      // Actor 0 means no monster was placed, so that marker is left out.
      if (const int64_t actor = w.placeStayingMonster(kMap, m.get("monsterId").asInt(), at); actor != 0)
        actors_.push_back(actor);
    }
    // A boss killed stays down for the rest of the run.
    w.killWatchers.push_back(registrations_.guard([this, world = &w](World::Player&, const World::Monster& m, int64_t) {
      for (int64_t actor : actors_)
        if (actor == m.actorId)
          if (World::Monster* mo = world->monster(kMap, actor)) mo->respawnAtMs = kNever;
    }));
  });
}

void ScriptedBossMap::installGmCommand(const std::shared_ptr<Gm>& gm) {
  gm->addCommand("xsboss", [this](FeatureContext& ctx, const std::vector<std::string>&) { lockedEnter(ctx.world, ctx.roleId); });
}

Refusal ScriptedBossMap::lockedEnter(World& w, int64_t roleId) {
  // Only dead bosses are touched; those still standing keep their present state. Setting the time
  // to the last tick makes the respawn due.
  for (int64_t actor : actors_)
    if (World::Monster* mo = w.monster(kMap, actor); mo && !mo->alive) mo->respawnAtMs = w.lastTick();
  return back_.lockedTake(w, roleId, kMap);
}

std::vector<int64_t> ScriptedBossMap::lockedStanding(World& w) const {
  std::vector<int64_t> out;
  for (int64_t actor : actors_)
    if (World::Monster* mo = w.monster(kMap, actor); mo && mo->alive) out.push_back(mo->monsterType);
  return out;
}

}  // namespace gameserver
