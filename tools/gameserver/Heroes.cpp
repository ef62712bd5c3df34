/*
 * Keeps one hero per role, with its health, and tells the owner's client about it. putOut only
 * stores the hero; the next tick that finds the owner among the players sends it, and so does each
 * later change of map or instance. Healing is reported at once.
 */
#include "tools/gameserver/Heroes.h"

#include <algorithm>
#include <string>
#include <vector>

#include "config/AttributeConsts.h"
#include "tools/gameserver/Wire.h"

namespace gameserver {

namespace {
using core::Value;
using wire::L;
using wire::uints;
}  // namespace

Heroes::Heroes(GameServer& server) : server_(server) {
  registrations_.watchOn(server);
  server.withWorld([this](World& w) { w.tickWatchers.push_back(registrations_.guard([this](World& world, int64_t) { onTick(world); })); });
}

void Heroes::putOut(int64_t roleId, int64_t level, int64_t hp, int64_t maxHp) {
  server_.withWorld([&](World& w) {
    Hero& h = heroes_[roleId];
    // The actor id is set once, so putting the hero out again keeps the id the client knows.
    if (h.actorId == 0) h.actorId = kFirstHeroActor + roleId;
    h.level = level;
    // The maximum is fixed first because the clamp needs it: hp 50 with maxHp 0 is stored as 1 of
    // 1.
    h.maxHp = std::max<int64_t>(1, maxHp);
    h.hp = std::clamp<int64_t>(hp, 0, h.maxHp);
    // Told again at the next tick.
    h.mapId = -1;
    (void)w;
  });
}

int64_t Heroes::hp(int64_t roleId) const {
  int64_t n = 0;
  server_.withWorld([&](World&) {
    if (auto it = heroes_.find(roleId); it != heroes_.end()) n = it->second.hp;
  });
  return n;
}

Refusal Heroes::heal(World& w, int64_t roleId) {
  auto it = heroes_.find(roleId);
  if (it == heroes_.end()) return Refusal::HeroNotOut;
  Hero& h = it->second;
  if (h.hp >= h.maxHp) return Refusal::HealthFull;
  h.hp = h.maxHp;
  // The hero holds no connection, so its owner is looked up by role id; an absent owner still gets
  // the hero healed.
  for (const auto& [c, p] : w.players())
    if (p.roleId == roleId && p.send)
      p.send("role_attributes", {L(h.actorId), uints({AttributeConsts::_ROLEATTRIB_HP, AttributeConsts::_ROLEATTRIB_MAXHP}),
                                 uints({h.hp, h.maxHp})});
  return Refusal::None;
}

void Heroes::onTick(World& w) {
  for (const auto& [c, p] : w.players()) {
    auto it = heroes_.find(p.roleId);
    if (it == heroes_.end()) continue;
    Hero& h = it->second;
    // Compares with the place last told, so a hero is sent once per map and instance, not on every
    // tick.
    if (h.mapId == p.mapId && h.instanceId == p.instanceId) continue;
    h.mapId = p.mapId;
    h.instanceId = p.instanceId;
    tell(p, h);
  }
}

void Heroes::tell(const World::Player& p, const Hero& h) {
  if (!p.send) return;
  p.send("hero_based_info", {L(h.actorId), L(p.roleId), L(h.level), L(p.cell.x), L(p.cell.y), L(0), Value(p.name)});
  p.send("role_attributes", {L(h.actorId), uints({AttributeConsts::_ROLEATTRIB_HP, AttributeConsts::_ROLEATTRIB_MAXHP}),
                             uints({h.hp, h.maxHp})});
}

}  // namespace gameserver
