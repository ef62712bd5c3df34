/*
 * Runs the hall's entrance, its single keeper and the way out. Talking to the guard opens a menu,
 * the chosen event moves the role in and notes where it came from, and leaving uses that note. A
 * kill sets the time of the next coming, which the tick watches for to place a new keeper.
 * Messages that are not for the hall pass on to the handlers that were registered before.
 */
#include "tools/gameserver/SkyBookMap.h"

#include <limits>

#include "platform/base/Log.h"
#include "tools/gameserver/NpcMenu.h"
#include "tools/gameserver/Teleport.h"
#include "tools/gameserver/Wire.h"

namespace gameserver {

namespace {
using core::Value;
using wire::L;
using wire::uints;
void log(const std::string& text) { platform::log::write(platform::log::Level::Info, "game server: " + text); }
// A missing or non-numeric argument becomes -1, which matches neither the guard nor the enter
// event.
int64_t arg(const core::NetMessage& m, size_t i) {
  return i < m.values.size() && m.values[i].isNumber() ? m.values[i].asInt() : -1;
}
constexpr int64_t kLeaveMap = 17000;
constexpr int kTownMap = 101;
constexpr World::Cell kTownCell{20, 12};
}  // namespace

// The earlier handlers must be fetched before this class adds its own under the same names, or
// passing a message on could lead back here.
SkyBookMap::SkyBookMap(GameServer& server) : server_(server) {
  nextTalk_ = server.handler("trigger_npc");
  nextEvent_ = server.handler("task_event");
  nextLeave_ = server.handler("leave_map");
  registrations_.addHandler(server, "trigger_npc", [this](FeatureContext& ctx, const core::NetMessage& m) { onTalk(ctx, m); });
  registrations_.addHandler(server, "task_event", [this](FeatureContext& ctx, const core::NetMessage& m) { onEvent(ctx, m); });
  registrations_.addHandler(server, "leave_map", [this](FeatureContext& ctx, const core::NetMessage& m) {
    const World::Player* p = ctx.roleId ? ctx.world.player(ctx.connection) : nullptr;
    if (!p || p->mapId != kMap) {
      if (nextLeave_) nextLeave_(ctx, m);
      return;
    }
    // The town is the way out for a role in the hall with no noted place.
    Stay back{kTownMap, kTownCell};
    if (auto it = stays_.find(ctx.roleId); it != stays_.end()) back = it->second;
    stays_.erase(ctx.roleId);
    if (Refusal why = Teleport::to(ctx.world, ctx.connection, 0, back.returnMap, back.returnCell); why != Refusal::None)
      ctx.refused(kLeaveMap, why);
  });
  server.withWorld([this](World& w) {
    keeper_ = w.placeStayingMonster(kMap, kKeeper, kKeeperCell);
    // The kill callback is given no world, so the reference is captured; the world must outlive
    // this watcher.
    w.killWatchers.push_back(registrations_.guard([this, &w](World::Player& p, const World::Monster& m, int64_t) { onKill(w, p, m); }));
    w.tickWatchers.push_back(registrations_.guard([this](World& world, int64_t now) { onTick(world, now); }));
  });
}

void SkyBookMap::onTalk(FeatureContext& ctx, const core::NetMessage& m) {
  const World::Player* p = ctx.roleId ? ctx.world.player(ctx.connection) : nullptr;
  // Any new talk first ends the guard's menu, so a later event chosen at another NPC is not taken
  // for an entry here.
  if (ctx.roleId) talking_[ctx.roleId] = false;
  if (arg(m, 0) != kNpc || !p) {
    if (nextTalk_) nextTalk_(ctx, m);
    return;
  }
  if (!NpcMenu::inReach(ctx.world, *p, kNpc)) return ctx.refused(NpcMenu::kTriggerNpc, Refusal::TooFar);
  NpcMenu::show(ctx, kNpc, "藏经阁守卫", "藏经使者守着天书残卷，击败它便可带走残卷。", {{kEnterEvent, std::to_string(kMap)}});
  talking_[ctx.roleId] = true;
}

void SkyBookMap::onEvent(FeatureContext& ctx, const core::NetMessage& m) {
  if (ctx.roleId == 0 || !talking_[ctx.roleId]) {
    if (nextEvent_) nextEvent_(ctx, m);
    return;
  }
  // One menu gives one choice: the next event goes to the earlier handler until the guard is
  // spoken to again.
  talking_[ctx.roleId] = false;
  if (arg(m, 0) != kEnterEvent) return ctx.refused(NpcMenu::kTaskEvent, Refusal::NoSuchTask);
  const World::Player* p = ctx.world.player(ctx.connection);
  if (!p || !p->alive) return ctx.refused(NpcMenu::kTaskEvent, Refusal::Dead);
  // Copied before the teleport, which changes the player's place, and stored only after it
  // succeeds, so a refused entry leaves no note.
  const Stay stay{p->mapId, p->cell};
  if (Refusal why = Teleport::to(ctx.world, ctx.connection, 0, kMap, kEntry); why != Refusal::None)
    return ctx.refused(NpcMenu::kTaskEvent, why);
  stays_[ctx.roleId] = stay;
  log("role " + std::to_string(ctx.roleId) + " enters the sky-book hall");
  tell(ctx.world, ctx.world.player(ctx.connection));
}

void SkyBookMap::onKill(World& w, World::Player& p, const World::Monster& m) {
  if (m.actorId != keeper_ || keeper_ == 0) return;
  // The keeper comes back as a new one when its time comes, not by the map's respawn.
  if (auto [map, mo] = w.findMonster(m.actorId); mo) mo->respawnAtMs = std::numeric_limits<int64_t>::max();
  // A kill at tick 500000 sets 560000, which the hall is told as second 560.
  comesAtMs_ = w.lastTick() + kRespawnMs;
  if (w.grantItem) w.grantItem(p, kFragment, kFragmentsPerKill);
  log("role " + std::to_string(p.roleId) + " kills the scripture keeper");
  tell(w, nullptr);
}

void SkyBookMap::onTick(World& w, int64_t nowMs) {
  if (comesAtMs_ == 0 || nowMs < comesAtMs_) return;
  if (World::Map* map = w.mutableMap(kMap)) {
    // The old keeper is removed and its disappearance sent while keeper_ still holds its id;
    // placing the new one overwrites it.
    std::erase_if(map->monsters, [&](const World::Monster& mo) { return mo.actorId == keeper_; });
    w.toWatchers(keeper_, "role_disappear", {L(keeper_)});
  }
  keeper_ = w.placeStayingMonster(kMap, kKeeper, kKeeperCell);
  // Cleared before tell, so that the hall hears 0, and so that the next tick does not place
  // another keeper.
  comesAtMs_ = 0;
  // Players already in the hall have their sight refreshed, as the keeper was placed without them
  // moving.
  for (auto& [c, p] : w.players())
    if (p.mapId == kMap) w.refreshSight(p);
  tell(w, nullptr);
}

// With no player given, everyone in the hall is told. Milliseconds are cut to whole seconds, so
// 560999 goes out as 560.
void SkyBookMap::tell(World& w, const World::Player* only) const {
  const std::vector<core::Value> args = {L(kMap), uints({1}), uints({comesAtMs_ / 1000}), Value::array(), Value::array()};
  if (only) {
    if (only->send) only->send("map_param", args);
    return;
  }
  for (auto& [c, p] : w.players())
    if (p.mapId == kMap && p.send) p.send("map_param", args);
}

int64_t SkyBookMap::nextComing() const {
  int64_t n = 0;
  server_.withWorld([&](World&) { n = comesAtMs_ / 1000; });
  return n;
}

}  // namespace gameserver
