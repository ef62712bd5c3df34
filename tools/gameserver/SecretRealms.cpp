/*
 * Runs timed solo stays on the realm maps. A stay, kept per role in stays_, remembers the realm,
 * the way back, the end time and the guardian's actor id. enter creates it after the rules and the
 * teleport succeed; it ends through leave_map, when the time runs out, or when the tick finds the
 * role on another map. Entries are counted in a module record that starts afresh each day.
 */
#include "tools/gameserver/SecretRealms.h"

#include <algorithm>
#include <limits>

#include "platform/base/Log.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "tools/gameserver/DailyTasks.h"
#include "tools/gameserver/DungeonRefusals.h"
#include "tools/gameserver/Recharge.h"
#include "tools/gameserver/Tables.h"
#include "tools/gameserver/Teleport.h"

namespace gameserver {

namespace {
using core::Value;
namespace MT = GameConsts::MODULE_TYPE;
Value L(int64_t n) { return Value(static_cast<long long>(n)); }
Value ints(const std::vector<int64_t>& v) {
  Value a = Value::array();
  for (int64_t n : v) a.push(L(n));
  return a;
}
constexpr int64_t kEnterRealm = 44000, kLeaveMap = 17000;
constexpr int64_t kNeverAgain = std::numeric_limits<int64_t>::max();
void log(const std::string& text) { platform::log::write(platform::log::Level::Info, "game server: " + text); }
}  // namespace

SecretRealms::SecretRealms(GameServer& server) : server_(server) {
  std::string root;
  server.withWorld([&](World& w) { root = w.resRoot(); });
  tables::eachRow(tables::read(root + "/config/FbMapData.txt", "FbMapData"), [&](const core::Key&, const Value& row) {
    if (row.get("type").asInt() != kKind) return;
    Realm r;
    r.mapId = row.get("map_id").asInt();
    r.reqLevel = row.get("req_level").asInt();
    r.secs = row.get("secs").asInt();
    r.guardian = row.get("boss_id").asInt();
    r.entry = {static_cast<int>(row.get("posx").asInt()), static_cast<int>(row.get("posy").asInt())};
    realms_.push_back(r);
  });
  // Clients name a realm by its place in this order, counted from 1, so sorting by map id makes
  // the index independent of the table's row order.
  std::sort(realms_.begin(), realms_.end(), [](const Realm& a, const Realm& b) { return a.mapId < b.mapId; });

  registrations_.addHandler(server, "enter_resource_secret_area", [this](FeatureContext& ctx, const core::NetMessage& m) {
    if (ctx.roleId == 0) return;
    // A missing or non-numeric argument becomes index 0, which realm() answers with null.
    const int64_t index = !m.values.empty() && m.values[0].isNumber() ? m.values[0].asInt() : 0;
    if (Refusal why = enter(ctx, index); why != Refusal::None) dungeonRefusals::refuse(ctx, kEnterRealm, why);
  });
  // Fetched before the handler below is added, so that it holds the earlier leave_map handler and
  // not this one, which would call itself.
  nextLeave_ = server.handler("leave_map");
  registrations_.addHandler(server, "leave_map", [this](FeatureContext& ctx, const core::NetMessage& m) {
    const World::Player* p = ctx.roleId ? ctx.world.player(ctx.connection) : nullptr;
    auto it = stays_.find(ctx.roleId);
    // Only a role standing in its own realm is handled here; other leave_map requests pass to the
    // earlier handler.
    if (!p || it == stays_.end() || p->mapId != it->second.mapId) {
      if (nextLeave_) nextLeave_(ctx, m);
      return;
    }
    if (Refusal why = leave(ctx.world, ctx.connection, ctx.roleId); why != Refusal::None)
      ctx.refused(kLeaveMap, why);
  });
  server.withWorld([this](World& w) {
    w.killWatchers.push_back(registrations_.guard([this, &w](World::Player&, const World::Monster& m, int64_t) {
      // A killed guardian stays dead, but the stay itself goes on until the role leaves or its
      // time ends.
      for (auto& [role, s] : stays_)
        if (s.guardian == m.actorId)
          if (auto [map, mo] = w.findMonster(m.actorId); mo) mo->respawnAtMs = kNeverAgain;
    }));
    w.tickWatchers.push_back(registrations_.guard([this](World& world, int64_t nowMs) { onTick(world, nowMs); }));
  });
}

const SecretRealms::Realm* SecretRealms::realm(int64_t index) const {
  if (index < 1 || index > static_cast<int64_t>(realms_.size())) return nullptr;
  return &realms_[static_cast<size_t>(index - 1)];
}

// The first entry of a day is free and the second needs a recharge made that day. The daily limit
// is tested first, so a recharge cannot lift it.
Refusal SecretRealms::entryRule(int64_t usedToday, bool rechargedToday) {
  if (usedToday >= kEntriesPerDay) return Refusal::SecretRealmDone;
  if (usedToday == 1 && !rechargedToday) return Refusal::SecretRealmNeedsRecharge;
  return Refusal::None;
}

Refusal SecretRealms::enter(FeatureContext& ctx, int64_t index) {
  const Realm* r = realm(index);
  World::Player* p = ctx.world.mutablePlayer(ctx.connection);
  if (!p) return Refusal::Dead;
  if (!r || !ctx.world.map(static_cast<int>(r->mapId))) return Refusal::NoDestination;
  if (stays_.count(ctx.roleId)) return Refusal::TaskRunning;
  // Each rebirth weighs 1000 levels: two rebirths at level 150 make 2150 against req_level.
  // Without a rebirthsOf callback the plain level counts.
  const int64_t level = (rebirthsOf ? rebirthsOf(ctx.roleId) : 0) * 1000 + p->level;
  if (level < r->reqLevel) return Refusal::LevelTooLow;
  ModuleRecord& rec = ctx.module(MT::MODULE_TYPE_RESOURCE_SECRET);
  const int64_t today = DailyTasks::dayOf(ctx.nowMs);
  // Key 0 holds the day and the realm indexes hold that day's entries. On another day the record
  // is replaced, which clears the counts; indexes start at 1, so they cannot collide with the day.
  if (rec.ints[0] != today) rec = {{{0, today}}, {}};
  const ModuleRecord& deposit = ctx.module(MT::MODULE_TYPE_DEPOSIT);
  auto at = [&](int64_t key) { auto it = deposit.ints.find(key); return it == deposit.ints.end() ? 0 : it->second; };
  // The amount counts only if its date is today's, so yesterday's recharge does not open a second
  // entry.
  const bool recharged = at(Recharge::kDate) == dayStamp(ctx.nowMs) && at(Recharge::kToday) > 0;
  if (Refusal why = entryRule(rec.ints[index], recharged); why != Refusal::None) return why;

  Stay s;
  s.index = index;
  s.mapId = r->mapId;
  // The way back must be noted before the teleport changes the player's map and cell.
  s.returnMap = p->mapId;
  s.returnCell = p->cell;
  const World::Map* dest = ctx.world.map(static_cast<int>(r->mapId));
  const World::Cell cell = dest->walkable(r->entry) ? r->entry : dest->entry;
  if (Refusal why = Teleport::to(ctx.world, ctx.connection, 0, static_cast<int>(r->mapId), cell); why != Refusal::None)
    return why;
  // Counted only after the teleport has succeeded, so a refused one costs no entry.
  ++rec.ints[index];
  s.endSecs = ctx.nowMs / 1000 + r->secs;
  // The guardian stands a few cells ahead of the way in.
  if (const World::MonsterType* t = ctx.world.monsterType(r->guardian)) {
    World::Map* map = ctx.world.mutableMap(static_cast<int>(r->mapId));
    World::Monster mo;
    mo.actorId = ctx.world.newActorId();
    mo.monsterType = r->guardian;
    // Six cells up from the arrival cell, but not above row 1: y 20 gives 14, and y 4 gives 1. If
    // that cell cannot be walked on, the guardian stands on the arrival cell.
    World::Cell c{cell.x, std::max(1, cell.y - 6)};
    mo.cell = mo.home = map->walkable(c) ? c : cell;
    mo.hp = t->hp;
    mo.staysPut = true;
    map->monsters.push_back(mo);
    s.guardian = mo.actorId;
  }
  stays_[ctx.roleId] = s;
  log("role " + std::to_string(ctx.roleId) + " enters secret realm " + std::to_string(index));
  ctx.send("map_param", {L(r->mapId), ints({kValueEndTime}), ints({s.endSecs}), Value::array(), Value::array()});
  ctx.sendModule(MT::MODULE_TYPE_RESOURCE_SECRET);
  // The guardian was added after the teleport, so the player's sight is refreshed to take it in.
  if (World::Player* in = ctx.world.mutablePlayer(ctx.connection)) ctx.world.refreshSight(*in);
  return Refusal::None;
}

void SecretRealms::removeGuardian(World& w, const Stay& s) {
  if (World::Map* map = w.mutableMap(static_cast<int>(s.mapId)))
    std::erase_if(map->monsters, [&](const World::Monster& mo) { return mo.actorId == s.guardian; });
}

// The role must have a stay, as both callers check. It is copied because the entry is erased
// before the return place is used.
Refusal SecretRealms::leave(World& w, int connection, int64_t roleId) {
  const Stay s = stays_[roleId];
  stays_.erase(roleId);
  removeGuardian(w, s);
  log("role " + std::to_string(roleId) + " leaves secret realm " + std::to_string(s.index));
  return Teleport::to(w, connection, 0, s.returnMap, s.returnCell);
}

void SecretRealms::onTick(World& w, int64_t nowMs) {
  std::vector<std::pair<int, int64_t>> due;
  for (auto& [conn, p] : w.players()) {
    auto it = p.roleId ? stays_.find(p.roleId) : stays_.end();
    if (it == stays_.end()) continue;
    // The role is already elsewhere, so the guardian and the stay go but no teleport follows.
    if (p.mapId != it->second.mapId) {  // moved away by other means
      removeGuardian(w, it->second);
      stays_.erase(it);
    } else if (nowMs / 1000 >= it->second.endSecs) {
      due.emplace_back(conn, p.roleId);
    }
  }
  // Leaving teleports the player, so it waits until the loop over the players is done.
  for (auto& [conn, roleId] : due) leave(w, conn, roleId);
}

// Returns 0 for a role without a stay; the lookup runs inside withWorld.
int64_t SecretRealms::guardianOf(int64_t roleId) const {
  int64_t id = 0;
  server_.withWorld([&](World&) {
    auto it = stays_.find(roleId);
    if (it != stays_.end()) id = it->second.guardian;
  });
  return id;
}

}  // namespace gameserver
