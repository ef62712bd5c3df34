/*
 * Runs timed gathering of map objects as a small state machine stored in each World::Interactive.
 * A request passes through start, which claims the object for one role and sets its end time. tick
 * later releases the claim, either because the gatherer no longer qualifies or because the time is
 * up. The status flag on the player is set and cleared together with that claim.
 */
#include "tools/gameserver/Gather.h"

#include "qvgame/scene/model/consts/ObjectConsts.h"
#include "tools/gameserver/GameServer.h"

namespace gameserver {

using core::Value;

namespace {

Value L(int64_t v) { return Value(static_cast<long long>(v)); }

constexpr int kPortal = 4, kTombstone = 5;
constexpr int kGathering = ObjectConsts::STATUS_TYPE::STATUS_INTERACTIVE;

void sendMask(World& w, const World::Player& p) {
  int64_t word = 0;
  // Bit n stands for status flag n, so flags 1 and 3 give 2 + 8 = 10. The whole word is sent, not
  // the change.
  for (const auto& [flag, lapse] : p.statusUntilMs) word |= int64_t{1} << flag;
  w.toWatchers(p.roleId, "status_mask", {L(p.roleId), Value::array({L(word)})});
}

// The gathering status lies on a gatherer while he works: its record names
// the object, then its flag shows, so the players who see him know what he gathers.
void markGathering(World& w, World::Player& p, int64_t objectId, int64_t until, int64_t seconds) {
  p.statusUntilMs[kGathering] = until;
  w.toWatchers(p.roleId, "status_info",
               {L(p.roleId), L(kGathering), L(1), L(p.roleId), L(0), L(seconds), L(0), L(objectId), L(until)});
  sendMask(w, p);
}

void endGathering(World& w, World::Player& p) {
  // erase returns 0 when the flag was not set, and then no mask goes out.
  if (p.statusUntilMs.erase(kGathering)) sendMask(w, p);
}

}  // namespace

Refusal Gather::start(World& w, World::Player& p, int64_t id, int64_t now) {
  if (!p.alive) return Refusal::Dead;
  auto it = w.interactives().find(id);
  if (it == w.interactives().end() || !it->second.present || it->second.mapId != p.mapId) return Refusal::ObjectGone;
  World::Interactive& i = it->second;
  if (i.kind == kPortal || i.kind == kTombstone) return Refusal::NotGatherable;
  if (World::distance(i.cell, p.cell) > i.range) return Refusal::TooFar;
  // The role already gathering passes, so a repeated request restarts its own timer and start
  // cell.
  if (i.gatherer != 0 && i.gatherer != p.roleId) return Refusal::Busy;
  i.gatherer = p.roleId;
  i.gatherFrom = p.cell;
  // Started at 10000, the work ends at 13000.
  i.doneAtMs = now + kGatherMs;
  if (p.send) p.send("mapinteractive_active", {L(i.id), L(kGatherMs)});
  markGathering(w, p, i.id, i.doneAtMs, kGatherMs / 1000);
  return Refusal::None;
}

void Gather::tick(World& w, int64_t now) {
  for (auto& [id, i] : w.interactives()) {
    if (!i.present) {
      if (now >= i.backAtMs) i.present = true;  // the next sight refresh shows it
      continue;
    }
    if (i.gatherer == 0) continue;
    World::Player* p = w.mutablePlayerByRole(i.gatherer);
    // Any change of cell since the start interrupts, even one still within range.
    if (!p || !p->alive || p->mapId != i.mapId || !(p->cell == i.gatherFrom)) {
      if (p && p->send) p->send("mapinteractive_interrput", {L(i.id)});
      if (p) endGathering(w, *p);
      i.gatherer = 0;
      continue;
    }
    if (now < i.doneAtMs) continue;
    // Gathered. What an object yields is no table's: it only goes for its rest time.
    i.gatherer = 0;
    endGathering(w, *p);
    // Without a rest time the object stays present and can be claimed again at once.
    if (i.restMs > 0) {
      i.present = false;
      i.backAtMs = now + i.restMs;
    }
    // Watchers run after the claim and presence are settled, so they see the object's final state.
    for (const auto& watch : w.gatherWatchers) watch(*p, i, now);
  }
}

void Gather::install(GameServer& server) {
  server.addHandler("active_mapinteractive", [](FeatureContext& ctx, const core::NetMessage& m) {
    World::Player* p = ctx.world.mutablePlayer(ctx.connection);
    if (!p) return;
    const int64_t id = m.values.empty() ? 0 : m.values[0].asInt();
    if (Refusal r = start(ctx.world, *p, id, ctx.nowMs); r != Refusal::None) ctx.refused(m.id, r);
  });
}

}  // namespace gameserver
