/*
 * Runs a timed activity on its own group of maps, with every step taken inside the server's world.
 * The constructor reads the hours, bosses and character names from tables, then hooks into kills,
 * ticks, two messages and the character menu. open places the monsters and clears the player
 * records; onTick calls it at the table's hour, and closes again when the end stamp passes.
 * Between the two, enter, take and onKill work on players_, which holds each role's points and way
 * back. close only removes the monsters and sets a stamp; a later tick calls moveBack.
 */
#include "tools/gameserver/Battlefield.h"

#include <algorithm>

#include "core/utils/Calendar.h"
#include "platform/base/Log.h"
#include "tools/gameserver/DailyTasks.h"
#include "tools/gameserver/NpcMenu.h"
#include "tools/gameserver/Tables.h"
#include "tools/gameserver/Teleport.h"
#include "tools/gameserver/Wire.h"

namespace gameserver {

namespace {
using core::Value;
constexpr int64_t kTeleportEvent = 240, kLeaveMap = 17000;
constexpr int64_t kGoEvent = 1;
// The refusal's text: too few points for the way up (a system message).
constexpr int64_t kMsgTooFewPoints = 45003;
using wire::L;
// A value that is no number becomes -1, which is not the entry teleport's id, so such a message
// goes on to the earlier handler.
int64_t arg(const core::NetMessage& m, size_t i) {
  const Value& v = m.at(i);
  return v.isNumber() ? v.asInt() : -1;
}
void log(const std::string& text) { platform::log::write(platform::log::Level::Info, "game server: " + text); }
// Splits a clock time written as one number: 193000 gives 19 * 3600 + 30 * 60 + 0 = 70200 seconds.
int64_t secondsOfDay(int64_t hhmmss) { return hhmmss / 10000 * 3600 + hhmmss / 100 % 100 * 60 + hhmmss % 100; }
}  // namespace

Battlefield::Battlefield(GameServer& server) : server_(server) {
  server.withWorld([this](World& w) {
    const std::string root = w.resRoot() + "/config/";
    const Value shows = tables::read(root + "ActivityShowData.txt", "ActivityShowData").get(int64_t{1});
    for (size_t i = 1; i <= shows.size(); ++i) {
      const Value r = shows.get(static_cast<int64_t>(i));
      // Without a matching row both times stay 0, and onTick then never opens by the clock;
      // openNow still works.
      if (r.get("id").asInt() != kRow) continue;
      startSecs_ = secondsOfDay(r.get("time_start").asInt());
      endSecs_ = secondsOfDay(r.get("time_end").asInt());
    }
    tables::eachRow(tables::read(root + "BossPosition.txt", "BossPosition"), [&](const core::Key& k, const Value& rows) {
      if (!k.isInt() || !ours(k.asInt())) return;
      // A map's entry may be a list of rows or one row itself; of a list the first row counts.
      const Value row = rows.get(int64_t{1}).isTable() ? rows.get(int64_t{1}) : rows;
      Boss b;
      b.monsterType = row.get("monsterId").asInt();
      b.cell = {static_cast<int>(row.get("x").asInt()), static_cast<int>(row.get("y").asInt())};
      // The actor id stays 0 here, as the boss has no monster on the map until open places it.
      bosses_[k.asInt()] = b;
    });
    tables::eachRow(tables::read(root + "NpcData.txt", "NpcData"), [&](const core::Key& k, const Value& row) {
      if (k.isInt() && ours(row.get("map_id").asInt())) npcNames_[k.asInt()] = row.get("name").toText();
    });
    // The kill callback is handed no world, so this one keeps a reference to w; the tick callback
    // gets its world as an argument.
    w.killWatchers.push_back(registrations_.guard([this, &w](World::Player& p, const World::Monster& m, int64_t nowMs) { onKill(w, p, m, nowMs); }));
    w.tickWatchers.push_back(registrations_.guard([this](World& world, int64_t nowMs) { onTick(world, nowMs); }));
  });
  // Fetched before our own handler is registered under the same name. Teleports to other places
  // are passed on to it; fetched afterwards, it could be our own handler calling itself.
  nextTeleport_ = server.handler("teleport_event");
  registrations_.addHandler(server, "teleport_event", [this](FeatureContext& ctx, const core::NetMessage& m) {
    if (ctx.roleId == 0 || arg(m, 0) != kEntryTeleport) {
      if (nextTeleport_) nextTeleport_(ctx, m);
      return;
    }
    if (const Refusal why = enter(ctx); why != Refusal::None) ctx.refused(kTeleportEvent, why);
  });
  nextLeave_ = server.handler("leave_map");
  registrations_.addHandler(server, "leave_map", [this](FeatureContext& ctx, const core::NetMessage& m) {
    const World::Player* p = ctx.world.player(ctx.connection);
    auto it = players_.find(ctx.roleId);
    // Both must hold, the role standing on one of our maps and being marked inside. Otherwise the
    // message belongs to another feature and goes down the chain.
    if (!p || !ours(p->mapId) || it == players_.end() || !it->second.inside) {
      if (nextLeave_) nextLeave_(ctx, m);
      return;
    }
    // With the mark gone, moveBack passes over this role when the activity ends.
    it->second.inside = false;
    const Refusal why = Teleport::to(ctx.world, ctx.connection, 0, it->second.returnMap, it->second.returnCell);
    if (why != Refusal::None) ctx.refused(kLeaveMap, why);
  });
  NpcMenu::own(
      server, [this](FeatureContext& ctx, int64_t npcId) { return talk(ctx, npcId); },
      [this](FeatureContext& ctx, int64_t npcId, int64_t event) {
        if (event != kGoEvent) return ctx.refused(NpcMenu::kTaskEvent, Refusal::NoSuchTask);
        // Only the lack of points has a text of its own; the other refusals go out under the
        // menu's task event.
        const Refusal why = take(ctx, npcId);
        if (why == Refusal::NotReached)
          ctx.send("system_msg", {L(kMsgTooFewPoints), Value::array()});
        else if (why != Refusal::None)
          ctx.refused(NpcMenu::kTaskEvent, why);
      });
}

// ------------------------------------------------------------------ the operator's side

bool Battlefield::openNow(int64_t seconds) {
  if (seconds <= 0) return false;
  const int64_t now = server_.clockMillis();
  // The end is a millisecond stamp: openNow(60) ends 60000 ms from now. If the activity already
  // runs, this only moves its end.
  server_.withWorld([&](World& w) { open(w, now, now + seconds * 1000); });
  return true;
}

// Ends the run early through the same close as the clock, so the players still get the delay
// before they are moved. Nothing happens when it is closed.
void Battlefield::endNow() {
  const int64_t now = server_.clockMillis();
  server_.withWorld([&](World& w) {
    if (open_) close(w, now);
  });
}

bool Battlefield::isOpen() const {
  bool o = false;
  // withWorld cannot be called on a const server, hence the cast; the callback only reads. points
  // and bossActor do the same.
  const_cast<GameServer&>(server_).withWorld([&](World&) { o = open_; });
  return o;
}

int64_t Battlefield::points(int64_t roleId, int64_t mapId) const {
  int64_t n = 0;
  const_cast<GameServer&>(server_).withWorld([&](World&) {
    // The records are cleared at the next opening, not at the close, so the points of a finished
    // run can still be read. An unknown role or map gives 0.
    const auto it = players_.find(roleId);
    if (it != players_.end() && it->second.points.count(mapId)) n = it->second.points.at(mapId);
  });
  return n;
}

// Skips the points that take asks for, but the activity must be open and the role must have come
// in through enter, so that a way back is recorded.
bool Battlefield::moveTo(int64_t roleId, int64_t mapId) {
  bool done = false;
  server_.withWorld([&](World& w) {
    const auto it = players_.find(roleId);
    const World::Map* map = w.map(static_cast<int>(mapId));
    if (!open_ || !ours(mapId) || !map || it == players_.end() || !it->second.inside) return;
    for (auto& [conn, p] : w.players())
      if (p.roleId == roleId && !p.scripted)
        done = Teleport::to(w, conn, 0, static_cast<int>(mapId), map->entry) == Refusal::None;
    // Looked up after the teleport, since sendOnEntry picks the values by the map the player
    // stands on now.
    if (const World::Player* p = w.playerByRole(roleId); done && p) sendOnEntry(w, *p);
  });
  return done;
}

int64_t Battlefield::bossActor(int64_t mapId) const {
  int64_t id = 0;
  // Gives 0 before the first opening and after a close, because close resets the ids.
  const_cast<GameServer&>(server_).withWorld([&](World&) {
    if (bosses_.count(mapId)) id = bosses_.at(mapId).actorId;
  });
  return id;
}

// ------------------------------------------------------------------ the run

void Battlefield::open(World& w, int64_t nowMs, int64_t endMs) {
  // Set ahead of the test for a running activity: a second call moves the end and leaves monsters,
  // points and players as they are.
  endMs_ = endMs;
  if (open_) return;
  open_ = true;
  // Drops a move back still pending from the run before.
  moveBackAtMs_ = 0;
  // Marks the day as used for the clock in onTick, also when an operator opened, so the table's
  // hours do not start a second run that day.
  openedDay_ = DailyTasks::dayOf(nowMs);
  players_.clear();
  const World::MonsterType* t = w.monsterType(kMonsterType);
  // If the monster type is unknown the loop does not run at all, and the floors stay without these
  // monsters.
  for (int64_t m = kFirstFloor; m <= kLastFloor && t; ++m) {
    World::Map* map = w.mutableMap(static_cast<int>(m));
    if (!map) continue;
    for (int i = 0; i < kMonstersPerFloor; ++i) {
      World::Monster mo;
      mo.actorId = w.newActorId();
      mo.monsterType = kMonsterType;
      // Two columns, one row further for each monster. On a map 40 high the four stand at (10,19),
      // (12,20), (10,21) and (12,22); a blocked cell is replaced by the map's entry.
      World::Cell c{10 + (i % 2) * 2, map->height / 2 - 1 + i};
      if (!map->walkable(c)) c = map->entry;
      mo.cell = mo.home = c;
      mo.hp = t->hp;
      map->monsters.push_back(mo);
      // The ids are kept for two uses: onKill tells our monsters from others by them, and close
      // knows what to remove.
      floorMonsters_.push_back(mo.actorId);
    }
  }
  for (auto& [m, b] : bosses_) {
    World::Map* map = w.mutableMap(static_cast<int>(m));
    const World::MonsterType* bt = w.monsterType(b.monsterType);
    // A boss whose map or type is unknown is not placed; the other bosses still are.
    if (!map || !bt) continue;
    World::Monster mo;
    mo.actorId = w.newActorId();
    mo.monsterType = b.monsterType;
    mo.cell = mo.home = map->walkable(b.cell) ? b.cell : map->entry;
    mo.hp = bt->hp;
    map->monsters.push_back(mo);
    b.actorId = mo.actorId;
    b.dead = false;
    b.backAtMs = 0;
  }
  log("the ancient battlefield opens");
}

void Battlefield::close(World& w, int64_t nowMs) {
  open_ = false;
  // The players stay where they are for 5000 ms more; onTick moves them once this stamp is
  // reached.
  moveBackAtMs_ = nowMs + kMoveBackMs;
  // Collects floor and boss ids before both are reset below, as the removal goes by actor id.
  std::vector<int64_t> gone = floorMonsters_;
  for (auto& [m, b] : bosses_) gone.push_back(b.actorId);
  // The range also runs over ids between the last floor and the hub. Only monsters with a
  // collected id are erased, so others on those maps remain.
  for (int64_t m = kFirstFloor; m <= kLastBeast; ++m)
    if (World::Map* map = w.mutableMap(static_cast<int>(m)))
      std::erase_if(map->monsters, [&](const World::Monster& mo) {
        return std::find(gone.begin(), gone.end(), mo.actorId) != gone.end();
      });
  floorMonsters_.clear();
  for (auto& [m, b] : bosses_) b.actorId = 0;
  // Players still on these maps have their sight refreshed, since monsters near them have just
  // gone.
  for (auto& [conn, p] : w.players())
    if (ours(p.mapId)) w.refreshSight(p);
  log("the ancient battlefield ends");
}

void Battlefield::moveBack(World& w) {
  // Zero means nothing is pending, so the following ticks do not run this again.
  moveBackAtMs_ = 0;
  for (auto& [role, e] : players_) {
    if (!e.inside) continue;
    // Cleared for every role, connected or not. The teleport below is only for those still on our
    // maps; whoever went elsewhere is left there.
    e.inside = false;
    for (auto& [conn, pl] : w.players())
      if (pl.roleId == role && ours(pl.mapId)) Teleport::to(w, conn, 0, e.returnMap, e.returnCell);
  }
}

Refusal Battlefield::enter(FeatureContext& ctx) {
  World::Player* p = ctx.world.mutablePlayer(ctx.connection);
  if (!p || !p->alive) return Refusal::Dead;
  if (!open_) return Refusal::ActivityClosed;
  const World::Map* map = ctx.world.map(static_cast<int>(kFirstFloor));
  if (!map) return Refusal::NoDestination;
  Player& e = players_[ctx.roleId];
  // The way back is taken only when coming from outside. Using the entry teleport again from a
  // floor keeps the first one, which would otherwise become a battlefield map.
  if (!ours(p->mapId)) {
    e.returnMap = p->mapId;
    e.returnCell = p->cell;
  }
  if (Refusal why = Teleport::to(ctx.world, ctx.connection, 0, static_cast<int>(kFirstFloor), map->entry);
      why != Refusal::None)
    return why;
  // Set only once the teleport has worked, since onKill, moveTo and moveBack all go by this mark.
  // Points from earlier in the run are kept.
  e.inside = true;
  sendOnEntry(ctx.world, *p);
  log("role " + std::to_string(ctx.roleId) + " enters the ancient battlefield");
  return Refusal::None;
}

std::vector<Value> Battlefield::values(int64_t mapId, int64_t roleId) const {
  // Two lists read in step, a type and its value, with times in seconds. A role with 300 points on
  // a floor whose boss lives gets types 1, 2, 4 and values end, 300, 0.
  std::vector<int64_t> types = {1}, vals = {endMs_ / 1000};
  if (mapId >= kFirstFloor && mapId <= kLastFloor) {
    const auto it = players_.find(roleId);
    types.push_back(2);
    vals.push_back(it != players_.end() && it->second.points.count(mapId) ? it->second.points.at(mapId) : 0);
  }
  if (const auto b = bosses_.find(mapId); b != bosses_.end()) {
    if (b->second.dead) {
      types.push_back(3);
      vals.push_back(b->second.backAtMs / 1000);
    }
    types.push_back(4);
    vals.push_back(b->second.dead ? 1 : 0);
  }
  return {L(mapId), wire::uints(types), wire::uints(vals), Value::array(), Value::array()};
}

void Battlefield::sendOnEntry(World& w, const World::Player& p) const {
  (void)w;
  if (!p.send || !ours(p.mapId)) return;
  p.send("map_param", values(p.mapId, p.roleId));
  if (p.mapId == kHub)
    for (int64_t m = kFirstBeast; m <= kLastBeast; ++m) p.send("map_param", values(m, p.roleId));
}

void Battlefield::sendBoss(World& w, int64_t mapId) const {
  const bool beast = mapId >= kFirstBeast && mapId <= kLastBeast;
  // Built anew for each receiver, because on a floor the values include that player's own points.
  for (auto& [conn, p] : w.players())
    if (p.send && (p.mapId == mapId || (beast && p.mapId == kHub))) p.send("map_param", values(mapId, p.roleId));
}

void Battlefield::onKill(World& w, World::Player& p, const World::Monster& m, int64_t nowMs) {
  if (!open_ || !ours(p.mapId)) return;
  auto it = players_.find(p.roleId);
  if (it == players_.end() || !it->second.inside) return;
  auto boss = bosses_.find(p.mapId);
  // Compared by actor id, so another monster of the same type on the map does not count as the
  // boss.
  const bool isBoss = boss != bosses_.end() && boss->second.actorId == m.actorId;
  const bool isFloorMonster = std::find(floorMonsters_.begin(), floorMonsters_.end(), m.actorId) != floorMonsters_.end();
  if (!isBoss && !isFloorMonster) return;
  if (p.mapId >= kFirstFloor && p.mapId <= kLastFloor) {
    // A floor's boss scores like any of its monsters, so five kills make the 500 points the guide
    // asks for. On the hub and the beast maps nothing is scored.
    it->second.points[p.mapId] += kPointsPerKill;
    if (p.send) p.send("map_param", values(p.mapId, p.roleId));
  }
  if (isBoss) {
    boss->second.dead = true;
    const World::MonsterType* t = w.monsterType(m.monsterType);
    // The monster's own respawn stamp is used when it lies ahead; otherwise the return is reckoned
    // from the type's revival time.
    boss->second.backAtMs = m.respawnAtMs > nowMs ? m.respawnAtMs : nowMs + (t ? t->reliveMs : 0);
    sendBoss(w, p.mapId);
  }
}

void Battlefield::onTick(World& w, int64_t nowMs) {
  // After a close in this tick the next line does not fire yet, as its stamp lies 5000 ms ahead.
  if (open_ && nowMs >= endMs_) close(w, nowMs);
  if (!open_ && moveBackAtMs_ > 0 && nowMs >= moveBackAtMs_) moveBack(w);
  // The table's hours, once a day.
  const auto f = core::calendar::fieldsAtOffset(static_cast<double>(nowMs) / 1000.0, DailyTasks::kZoneSeconds);
  const int64_t secs = f.hour * 3600 + f.min * 60 + f.sec;
  // Opens at any tick within the hours, so a server started late still runs the rest: with an end
  // at 72000 and now at 70200, 1800 seconds remain. The end must be later than the start, so hours
  // across midnight never open here.
  if (!open_ && endSecs_ > startSecs_ && openedDay_ != DailyTasks::dayOf(nowMs) && secs >= startSecs_ && secs < endSecs_)
    open(w, nowMs, nowMs + (endSecs_ - secs) * 1000);
  if (!open_) return;
  // A boss that stands again.
  for (auto& [mapId, b] : bosses_) {
    if (!b.dead) continue;
    const World::Map* map = w.map(static_cast<int>(mapId));
    if (!map) continue;
    const int64_t actor = b.actorId;
    const auto mo = std::find_if(map->monsters.begin(), map->monsters.end(),
                                 [actor](const World::Monster& x) { return x.actorId == actor; });
    // This code does not revive the boss; it waits until the world shows the monster alive, then
    // clears the mark and tells the players.
    if (mo == map->monsters.end() || !mo->alive) continue;
    b.dead = false;
    b.backAtMs = 0;
    sendBoss(w, mapId);
  }
}

// ------------------------------------------------------------------ the characters

std::optional<bool> Battlefield::talk(FeatureContext& ctx, int64_t npcId) {
  const World::Player* p = ctx.roleId ? ctx.world.player(ctx.connection) : nullptr;
  const bool guide = p && p->mapId >= kFirstFloor && p->mapId <= kLastFloor && npcId == p->mapId * 100 + 1;
  const bool portal = p && p->mapId == kHub && npcId >= kFirstPortal && npcId < kFirstPortal + (kLastBeast - kFirstBeast + 1);
  if (!guide && !portal) return std::nullopt;
  if (!NpcMenu::inReach(ctx.world, *p, npcId)) {
    ctx.refused(NpcMenu::kTriggerNpc, Refusal::TooFar);
    return false;
  }
  const std::string name = npcNames_.count(npcId) ? npcNames_.at(npcId) : "";
  NpcMenu::show(ctx, npcId, name, guide ? "积分达到500，我便送你前往下一层。" : "神兽已在等候挑战者。",
                {{kGoEvent, guide ? "前往下一层" : "前往兽域"}});
  return true;
}

// Judges everything afresh, because the choice arrives as its own message and the role may have
// died, moved or run out of time since the menu was shown.
Refusal Battlefield::take(FeatureContext& ctx, int64_t npcId) {
  World::Player* p = ctx.world.mutablePlayer(ctx.connection);
  if (!p || !p->alive) return Refusal::Dead;
  if (!open_) return Refusal::ActivityClosed;
  if (!NpcMenu::inReach(ctx.world, *p, npcId)) return Refusal::TooFar;
  int64_t to = 0;
  if (p->mapId >= kFirstFloor && p->mapId <= kLastFloor && npcId == p->mapId * 100 + 1) {
    const auto it = players_.find(ctx.roleId);
    const int64_t have = it != players_.end() && it->second.points.count(p->mapId) ? it->second.points.at(p->mapId) : 0;
    // Points are compared, not spent, so a role back on this floor in the same run may go up again
    // at once.
    if (have < kPointsUp) return Refusal::NotReached;
    to = p->mapId == kLastFloor ? kHub : p->mapId + 1;
  } else if (p->mapId == kHub && npcId >= kFirstPortal && npcId <= kFirstPortal + (kLastBeast - kFirstBeast)) {
    // The portal's offset picks the map: 28302 is one past the first portal and leads to 986 + 1 =
    // 987.
    to = kFirstBeast + (npcId - kFirstPortal);
  } else {
    return Refusal::NoSuchTask;
  }
  const World::Map* map = ctx.world.map(static_cast<int>(to));
  if (!map) return Refusal::NoDestination;
  if (Refusal why = Teleport::to(ctx.world, ctx.connection, 0, static_cast<int>(to), map->entry); why != Refusal::None)
    return why;
  if (const World::Player* now = ctx.world.player(ctx.connection)) sendOnEntry(ctx.world, *now);
  log("role " + std::to_string(ctx.roleId) + " goes on to map " + std::to_string(to));
  return Refusal::None;
}

}  // namespace gameserver
