/*
 * Runs two small instance-like maps from talk to exit. A talk with one of two NPCs opens a menu,
 * the choice refills the map and teleports the role in, and the kill watcher keeps fallen monsters
 * down and reports defenders. The tick watcher or leave_map brings roles back to the town.
 * Progress lives in the world's own monster lists, not in this class.
 */
#include "tools/gameserver/NoviceMaps.h"

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "platform/base/Log.h"
#include "tools/gameserver/NpcMenu.h"
#include "tools/gameserver/Refusal.h"
#include "tools/gameserver/Teleport.h"
#include "tools/gameserver/Wire.h"

namespace gameserver {

namespace {
using core::Value;
using wire::L;
using wire::uints;
void log(const std::string& text) { platform::log::write(platform::log::Level::Info, "game server: " + text); }
constexpr int64_t kLeaveMap = 17000;
constexpr int kTownMap = 101;
constexpr World::Cell kTownCell{20, 12};
bool isDefender(int64_t type) {
  return std::find(NoviceMaps::kDefenders.begin(), NoviceMaps::kDefenders.end(), type) != NoviceMaps::kDefenders.end();
}
}  // namespace

NoviceMaps::NoviceMaps(GameServer& server) : server_(server) {
  NpcMenu::own(
      server, [this](FeatureContext& ctx, int64_t npcId) { return onTalk(ctx, npcId); },
      [this](FeatureContext& ctx, int64_t npcId, int64_t event) { onChoose(ctx, npcId, event); });
  // Fetched before the new handler is added; afterwards the lookup would find the handler below,
  // which would then pass messages to itself.
  nextLeave_ = server.handler("leave_map");
  registrations_.addHandler(server, "leave_map", [this](FeatureContext& ctx, const core::NetMessage& m) {
    const World::Player* p = ctx.roleId ? ctx.world.player(ctx.connection) : nullptr;
    // Roles on other maps keep the earlier leave_map behaviour.
    if (!p || !ours(p->mapId)) {
      if (nextLeave_) nextLeave_(ctx, m);
      return;
    }
    if (Refusal why = Teleport::to(ctx.world, ctx.connection, 0, kTownMap, kTownCell); why != Refusal::None)
      ctx.refused(kLeaveMap, why);
  });
  server.withWorld([this](World& w) {
    // Both maps are stocked at the start, before any role enters.
    restore(w, kTrialMap);
    restore(w, kSiegeMap);
    w.killWatchers.push_back(registrations_.guard([this, &w](World::Player&, const World::Monster& m, int64_t) { onKill(w, m); }));
    w.tickWatchers.push_back(registrations_.guard([this](World& world, int64_t) { onTick(world); }));
  });
}

// No value passes the talk to the earlier handlers, false means it was refused here, and true lets
// NpcMenu remember the talk for the choice that follows.
std::optional<bool> NoviceMaps::onTalk(FeatureContext& ctx, int64_t npcId) {
  if (npcId != kTrialNpc && npcId != kSiegeNpc) return std::nullopt;
  const World::Player* p = ctx.world.player(ctx.connection);
  if (!p) return std::nullopt;
  if (!NpcMenu::inReach(ctx.world, *p, npcId)) {
    ctx.refused(NpcMenu::kTriggerNpc, Refusal::TooFar);
    return false;
  }
  if (npcId == kTrialNpc)
    NpcMenu::show(ctx, npcId, "试炼引路人", "试炼之地有山寨头目作乱，击败它再沿路走出来。",
                  {{kEnterEvent, std::to_string(kTrialMap)}});
  else
    NpcMenu::show(ctx, npcId, "守城校尉", "叛军四员守将占了城头，去把他们一一击败！",
                  {{kEnterEvent, std::to_string(kSiegeMap)}});
  return true;
}

void NoviceMaps::onChoose(FeatureContext& ctx, int64_t npcId, int64_t event) {
  if (event != kEnterEvent) return ctx.refused(NpcMenu::kTaskEvent, Refusal::NoSuchTask);
  const World::Player* p = ctx.world.player(ctx.connection);
  // The role may have died or walked off since the talk opened, so life and reach are checked at
  // the choice as well.
  if (!p || !p->alive) return ctx.refused(NpcMenu::kTaskEvent, Refusal::Dead);
  if (!NpcMenu::inReach(ctx.world, *p, npcId)) return ctx.refused(NpcMenu::kTaskEvent, Refusal::TooFar);
  // Two NPCs suffice here, because a choice arrives only for a talk that onTalk opened.
  const int map = npcId == kTrialNpc ? kTrialMap : kSiegeMap;
  // This must come before the teleport: once the role is on the map, restore() finds it occupied
  // and does nothing.
  restore(ctx.world, map);
  if (Refusal why = Teleport::to(ctx.world, ctx.connection, 0, map, kEntry); why != Refusal::None)
    return ctx.refused(NpcMenu::kTaskEvent, why);
  log("role " + std::to_string(ctx.roleId) + " enters novice map " + std::to_string(map));
}

void NoviceMaps::restore(World& w, int mapId) {
  // Anyone on the map, even a dead role, blocks the refill, so no monster returns in the middle of
  // a fight.
  for (const auto& [c, p] : w.players())
    if (p.mapId == mapId) return;
  World::Map* map = w.mutableMap(mapId);
  if (!map) return;
  std::vector<std::pair<int64_t, World::Cell>> wanted;
  if (mapId == kTrialMap) wanted.push_back({kTrialBoss, kBossCell});
  else
    for (size_t i = 0; i < kDefenders.size(); ++i) wanted.push_back({kDefenders[i], kDefenderCells[i]});
  for (const auto& [type, cell] : wanted) {
    const World::Cell at = cell;
    const int64_t kind = type;
    const bool standing = std::any_of(map->monsters.begin(), map->monsters.end(),
                                      [&](const World::Monster& m) { return m.monsterType == kind && m.alive; });
    // A living monster is left as it is, wounds included. With three of four defenders down, just
    // those three are placed anew.
    if (standing) continue;
    // The fallen entry goes first; its respawn was put off for good, and it would otherwise stay
    // in the list beside its replacement.
    std::erase_if(map->monsters, [&](const World::Monster& m) { return m.monsterType == kind; });
    w.placeStayingMonster(mapId, kind, at);
  }
}

void NoviceMaps::onKill(World& w, const World::Monster& m) {
  const bool defender = isDefender(m.monsterType), boss = m.monsterType == kTrialBoss;
  // Kills of other monsters keep their normal respawn.
  if (!defender && !boss) return;
  // Down until a role comes onto the empty map.
  if (auto found = w.findMonster(m.actorId); found.second) found.second->respawnAtMs = std::numeric_limits<int64_t>::max();
  // The boss's fall is not announced; the message below is for the siege.
  if (!defender) return;
  // The second and third arguments are paired lists: key 1 takes the killed defender's type.
  const std::vector<Value> args = {L(kSiegeMap), uints({1}), uints({m.monsterType}), Value::array(), Value::array()};
  for (auto& [c, p] : w.players())
    if (p.mapId == kSiegeMap && p.send) p.send("map_param", args);
}

void NoviceMaps::onTick(World& w) {
  // Connections are gathered first, so that no teleport runs while the player list is being
  // walked.
  std::vector<int> leaving;
  for (const auto& [c, p] : w.players())
    if (ours(p.mapId) && p.alive && World::distance(p.cell, kPortal) <= kPortalReach) leaving.push_back(c);
  // The result is not looked at: a role whose teleport is refused is tried again on the next tick
  // while it stands near the portal. From cell (35, 33), one step from the portal, a role is
  // already taken.
  for (int c : leaving) Teleport::to(w, c, 0, kTownMap, kTownCell);
}

int NoviceMaps::defendersStanding() const {
  int n = 0;
  server_.withWorld([&](World& w) {
    // Fallen defenders stay in the list until the refill, so being listed is not enough to count.
    // A missing map counts as 0.
    if (const World::Map* map = w.map(kSiegeMap))
      for (const World::Monster& m : map->monsters) n += isDefender(m.monsterType) && m.alive;
  });
  return n;
}

bool NoviceMaps::bossStands() const {
  bool up = false;
  server_.withWorld([&](World& w) {
    // A missing map leaves the answer false.
    if (const World::Map* map = w.map(kTrialMap))
      for (const World::Monster& m : map->monsters) up = up || (m.monsterType == kTrialBoss && m.alive);
  });
  return up;
}

}  // namespace gameserver
