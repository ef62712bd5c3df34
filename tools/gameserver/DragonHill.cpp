/*
 * Moves roles between their own map, the hill and its lands. enter remembers where a role came
 * from, and goHome uses that memory up. Reaching a land takes two messages: onTalk shows a guide's
 * dialogue and notes the guide, then onEvent reads the note and calls toLand. Talks and events
 * that belong to others go on to the handlers that were registered before.
 */
#include "tools/gameserver/DragonHill.h"

#include <string>

#include "tools/gameserver/NpcMenu.h"
#include "tools/gameserver/Tables.h"
#include "tools/gameserver/Teleport.h"

namespace gameserver {

namespace {
using core::Value;
// Where a role that came from no other map goes back to.
constexpr int kTown = 101;
constexpr int64_t kTriggerNpc = 153, kTaskEvent = 151;
// A missing or non-number value gives -1, which is neither a guide nor the land event.
int64_t arg(const core::NetMessage& m, size_t i) {
  return i < m.values.size() && m.values[i].isNumber() ? m.values[i].asInt() : -1;
}
const char* const kLandNames[DragonHill::kLands] = {"风之领地", "火之领地", "雷之领地", "电之领地"};
}  // namespace

DragonHill::DragonHill(GameServer& server) {
  server.withWorld([&](World& w) {
    const Value marks = tables::read(w.resRoot() + "/config/BossPosition.txt", "BossPosition");
    // The first four rounds are the home lands 801 to 804, the next four the cross-server ones: k
    // = 5 gives 1202.
    for (int k = 0; k < 2 * kLands; ++k) {
      const int land = k < kLands ? kFirstLand + k : kFirstCrossLand + k - kLands;
      const World::Map* map = w.map(land);
      const Value list = marks.get(static_cast<int64_t>(land));
      if (!map) continue;
      for (size_t i = 1; i <= list.size(); ++i) {
        const Value mark = list.get(static_cast<int64_t>(i));
        const World::Cell at{static_cast<int>(mark.get("x").asInt()), static_cast<int>(mark.get("y").asInt())};
        // A mark on a blocked cell is moved to the land's entry, and a placement that fails is
        // tried there once more.
        if (!w.placeStayingMonster(land, mark.get("monsterId").asInt(), map->walkable(at) ? at : map->entry))
          w.placeStayingMonster(land, mark.get("monsterId").asInt(), map->entry);
      }
    }
  });
  registrations_.addHandler(server, "enterDragonHill", [this](FeatureContext& ctx, const core::NetMessage&) {
    if (ctx.roleId == 0) return;
    if (Refusal why = enter(ctx); why != Refusal::None) ctx.refused(kEnter, why);
  });
  registrations_.addHandler(server, "leave_cross_server", [this](FeatureContext& ctx, const core::NetMessage& m) {
    if (ctx.roleId == 0) return;
    if (Refusal why = goHome(ctx); why != Refusal::None) ctx.refused(m.id, why);
  });
  // Fetched before the two registrations below; afterwards the lookup would find this class's own
  // handlers, and passing a message on would loop.
  nextTalk_ = server.handler("trigger_npc");
  nextEvent_ = server.handler("task_event");
  registrations_.addHandler(server, "trigger_npc", [this](FeatureContext& ctx, const core::NetMessage& m) { onTalk(ctx, m); });
  registrations_.addHandler(server, "task_event", [this](FeatureContext& ctx, const core::NetMessage& m) { onEvent(ctx, m); });
}

Refusal DragonHill::enter(FeatureContext& ctx) {
  World::Player* p = ctx.world.mutablePlayer(ctx.connection);
  if (!p) return Refusal::Dead;
  const World::Map* hill = ctx.world.map(kHill);
  if (!hill) return Refusal::NoDestination;
  if (p->mapId == kHill) return Refusal::TaskRunning;
  // Coming back from a land leaves back_ alone, so the way home still leads to where the role was
  // before the hill.
  if (isLand(p->mapId)) return Teleport::to(ctx.world, ctx.connection, 0, kHill, hill->entry);
  if (p->level < kLevel) return Refusal::LevelTooLow;
  // Copied before the teleport, which moves the player, and stored once that has succeeded.
  const Back from{p->mapId, p->cell};
  if (Refusal why = Teleport::to(ctx.world, ctx.connection, 0, kHill, hill->entry); why != Refusal::None) return why;
  back_[ctx.roleId] = from;
  return Refusal::None;
}

Refusal DragonHill::goHome(FeatureContext& ctx) {
  const World::Player* p = ctx.world.player(ctx.connection);
  if (!p) return Refusal::Dead;
  if (!onHill(p->mapId)) return Refusal::NoDestination;
  auto it = back_.find(ctx.roleId);
  Back to = it != back_.end() ? it->second : Back{kTown, {}};
  const World::Map* home = ctx.world.map(to.mapId);
  if (!home) return Refusal::NoDestination;
  // A remembered cell that can't be walked on is replaced by the map's entry.
  if (!home->walkable(to.cell)) to.cell = home->entry;
  if (Refusal why = Teleport::to(ctx.world, ctx.connection, 0, to.mapId, to.cell); why != Refusal::None) return why;
  // Forgotten after the teleport, so a refused one can be tried again with the same destination.
  back_.erase(ctx.roleId);
  talking_.erase(ctx.roleId);
  return Refusal::None;
}

Refusal DragonHill::toLand(FeatureContext& ctx, int64_t guide) {
  const World::Player* p = ctx.world.player(ctx.connection);
  if (!p) return Refusal::Dead;
  if (p->mapId != kHill || !NpcMenu::inReach(ctx.world, *p, guide)) return Refusal::TooFar;
  if (p->level < kLevel) return Refusal::LevelTooLow;
  const int first = crossOpen && crossOpen() ? kFirstCrossLand : kFirstLand;
  // Guide 120008 is the third, so it leads to 803, or to 1203 while cross-server play runs. The
  // caller has already kept the guide in range.
  const int landId = first + static_cast<int>(guide - kFirstGuide);
  const World::Map* land = ctx.world.map(landId);
  if (!land) return Refusal::NoDestination;
  return Teleport::to(ctx.world, ctx.connection, 0, landId, land->entry);
}

void DragonHill::onTalk(FeatureContext& ctx, const core::NetMessage& m) {
  const int64_t npcId = arg(m, 0);
  // Any new talk closes the open guide dialogue, so later events reach the next handler again.
  talking_.erase(ctx.roleId);
  if (ctx.roleId == 0 || npcId < kFirstGuide || npcId >= kFirstGuide + kLands) {
    if (nextTalk_) nextTalk_(ctx, m);
    return;
  }
  const World::Player* p = ctx.world.player(ctx.connection);
  if (!p || p->mapId != kHill || !NpcMenu::inReach(ctx.world, *p, npcId))
    return ctx.refused(kTriggerNpc, Refusal::TooFar);
  const std::string name = kLandNames[npcId - kFirstGuide];
  NpcMenu::show(ctx, npcId, name, name + "的守山首领就在前方。", {{kLandEvent, name}});
  talking_[ctx.roleId] = npcId;
}

void DragonHill::onEvent(FeatureContext& ctx, const core::NetMessage& m) {
  auto it = talking_.find(ctx.roleId);
  if (ctx.roleId == 0 || it == talking_.end()) {
    if (nextEvent_) nextEvent_(ctx, m);
    return;
  }
  if (arg(m, 0) != kLandEvent) return ctx.refused(kTaskEvent, Refusal::NoSuchTask);
  // toLand checks the reach again, as the role may have walked off since the talk. On a refusal
  // the dialogue stays open for another try.
  if (Refusal why = toLand(ctx, it->second); why != Refusal::None) return ctx.refused(kTaskEvent, why);
  talking_.erase(ctx.roleId);
}

}  // namespace gameserver
