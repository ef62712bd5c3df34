/*
 * Runs a timed activity on a stack of floors: it opens by the table's hours or on demand, places
 * bosses, moves players in, up and out, and closes again. The constructor reads the tables and
 * hooks into kills, ticks, two messages and the NPC menu; from then on onTick drives opening,
 * closing and the delayed move back, while the handlers lead to enter, goUp and the way out. These
 * share floors_, bosses_ and players_, where floors_ outlives a run so that players still standing
 * there after the end are recognized. Changes of a boss or of the end reach clients through
 * sendFloor and sendTo.
 */
#include "tools/gameserver/DemonRealm.h"

#include <algorithm>

#include "core/utils/Calendar.h"
#include "platform/base/Log.h"
#include "tools/gameserver/Bag.h"
#include "tools/gameserver/DailyTasks.h"
#include "tools/gameserver/NpcMenu.h"
#include "tools/gameserver/Tables.h"
#include "tools/gameserver/Teleport.h"
#include "tools/gameserver/Wire.h"

namespace gameserver {

namespace {
using core::Value;
using wire::L;
constexpr int64_t kTeleportEvent = 240, kLeaveMap = 17000;
constexpr int64_t kGoEvent = 1;
// A value that is not a number reads as -1, which can't equal the entry teleport's id, so such a
// message is passed on to the earlier handler.
int64_t arg(const core::NetMessage& m, size_t i) {
  const Value& v = m.at(i);
  return v.isNumber() ? v.asInt() : -1;
}
void log(const std::string& text) { platform::log::write(platform::log::Level::Info, "game server: " + text); }
// Splits a clock time written as the digits hhmmss: 193000 gives 19 hours, 30 minutes and 0
// seconds, so 68400 + 1800 = 70200.
int64_t secondsOfDay(int64_t hhmmss) { return hhmmss / 10000 * 3600 + hhmmss / 100 % 100 * 60 + hhmmss % 100; }
Value ints(const std::vector<int64_t>& v) {
  Value a = Value::array();
  for (int64_t n : v) a.push(L(n));
  return a;
}
// The guide's character id of a floor row's link text "{npc,map,x,y}" (0 for none).
int64_t guideOf(const std::string& des) {
  // The number right after the brace is read up to the first character that is not a digit, so
  // "{77,5,10,12}" gives 77. A text without a brace gives 0, which talk treats as a floor without
  // a guide.
  const size_t open = des.find('{');
  if (open == std::string::npos) return 0;
  return std::atoll(des.c_str() + open + 1);
}
}  // namespace

DemonRealm::DemonRealm(GameServer& server, Bag& bag) : server_(server), bag_(bag) {
  server.withWorld([this](World& w) {
    const std::string root = w.resRoot() + "/config/";
    const Value shows = tables::read(root + "ActivityShowData.txt", "ActivityShowData").get(int64_t{1});
    for (size_t i = 1; i <= shows.size(); ++i) {
      const Value r = shows.get(static_cast<int64_t>(i));
      // If no row has this id, both times stay 0 and the start < end test in onTick keeps the
      // timetable from opening the realm; openNow still works.
      if (r.get("id").asInt() != kRow) continue;
      startSecs_ = secondsOfDay(r.get("time_start").asInt());
      endSecs_ = secondsOfDay(r.get("time_end").asInt());
      level_ = r.get("level_limit").asInt();
    }
    groups_ = tables::read(root + "FuBenSWMYMap.txt", "FuBenSWMYMap");
    tables::eachRow(tables::read(root + "NpcData.txt", "NpcData"), [&](const core::Key& k, const Value& row) {
      if (k.isInt()) npcNames_[k.asInt()] = row.get("name").toText();
    });
    w.killWatchers.push_back(registrations_.guard([this, &w](World::Player&, const World::Monster& m, int64_t) {
      // Bosses are matched by actor id, not monster type, so another monster of the same type
      // doesn't count. The dead flag lets one death be sent once until onTick sees the boss alive
      // again.
      for (Boss& b : bosses_)
        if (b.actorId == m.actorId && !b.dead) {
          b.dead = true;
          sendFloor(w, b.mapId);
        }
    }));
    w.tickWatchers.push_back(registrations_.guard([this](World& world, int64_t nowMs) { onTick(world, nowMs); }));
  });
  // Fetched before the new handler is added, so that teleports other than the entry still reach
  // the one registered earlier. The same order holds for leave_map below.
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
    // Both tests are needed: the map must be one of the floors and the role must have come in
    // through enter, since only then is there a return place to use. Otherwise the message goes to
    // the earlier handler.
    if (!p || !floorOf(p->mapId) || it == players_.end() || !it->second.inside) {
      if (nextLeave_) nextLeave_(ctx, m);
      return;
    }
    it->second.inside = false;
    const Refusal why = Teleport::to(ctx.world, ctx.connection, 0, it->second.returnMap, it->second.returnCell);
    if (why != Refusal::None) ctx.refused(kLeaveMap, why);
  });
  NpcMenu::own(
      server, [this](FeatureContext& ctx, int64_t npcId) { return talk(ctx, npcId); },
      [this](FeatureContext& ctx, int64_t npcId, int64_t event) {
        if (event != kGoEvent) return ctx.refused(NpcMenu::kTaskEvent, Refusal::NoSuchTask);
        const World::Player* p = ctx.world.player(ctx.connection);
        // The envoy's way in is the entry teleport's, with its refusals; it asks to be in reach.
        Refusal why = Refusal::None;
        // A connection without a player skips the reach test and gets its refusal from enter.
        if (npcId == kEnvoy)
          why = p && !NpcMenu::inReach(ctx.world, *p, npcId) ? Refusal::TooFar : enter(ctx);
        else
          why = goUp(ctx, npcId);
        if (why != Refusal::None) ctx.refused(NpcMenu::kTaskEvent, why);
      });
}

// ------------------------------------------------------------------ the operator's side

bool DemonRealm::openNow(int64_t seconds) {
  // Returns false for zero or negative seconds and when no floor group fits today. On a realm
  // already open it only moves the end to `seconds` from now and returns true.
  bool done = false;
  const int64_t now = server_.clockMillis();
  server_.withWorld([&](World& w) {
    if (seconds <= 0) return;
    open(w, now, now + seconds * 1000);
    done = open_;
  });
  return done;
}

bool DemonRealm::isOpen() const {
  bool open = false;
  const_cast<GameServer&>(server_).withWorld([&](World&) { open = open_; });
  return open;
}

std::vector<int64_t> DemonRealm::floors() const {
  std::vector<int64_t> ids;
  const_cast<GameServer&>(server_).withWorld([&](World&) {
    for (const Floor& f : floors_) ids.push_back(f.mapId);
  });
  return ids;
}

// Bosses are listed in the order they were placed, so the first match is the floor's first. After
// the end the list is empty and this gives 0.
int64_t DemonRealm::bossActor(int64_t mapId) const {
  int64_t id = 0;
  const_cast<GameServer&>(server_).withWorld([&](World&) {
    for (const Boss& b : bosses_)
      if (b.mapId == mapId && id == 0) id = b.actorId;
  });
  return id;
}

// ------------------------------------------------------------------ the run

const DemonRealm::Floor* DemonRealm::floorOf(int64_t mapId) const {
  // The pointer leads into floors_ and is good only until chooseFloors rebuilds the list.
  for (const Floor& f : floors_)
    if (f.mapId == mapId) return &f;
  return nullptr;
}

void DemonRealm::chooseFloors(int64_t nowMs) {
  // A server never merged reads the groups without a merge count, by its open day.
  const int64_t day = GameServer::dayOfDate(server_.startDate(), nowMs);
  floors_.clear();
  if (auto all = groups_.asTable())
    for (const core::Key& k : all->sortedKeys()) {
      const Value group = groups_.get(k);
      const Value first = group.get(int64_t{1});
      // The first row speaks for its whole group, and once one group has filled floors_ the later
      // ones are skipped. Both ends of the day window count: on day 4, groups for days 1-3 and 4-9
      // give the second.
      if (!floors_.empty() || !first.isTable() || first.get("merge_num").asInt() != 0) continue;
      if (day < first.get("startDay").asInt() || day > first.get("endDay").asInt()) continue;
      for (size_t i = 1; i <= group.size(); ++i) {
        const Value r = group.get(static_cast<int64_t>(i));
        Floor f;
        f.mapId = r.get("mapid").asInt();
        f.need = r.get("num").asInt();
        f.guide = guideOf(r.get("des").toText());
        const Value ids = r.get("bossId");
        for (size_t b = 1; b <= ids.size(); ++b) f.bossTypes.push_back(ids.get(static_cast<int64_t>(b)).asInt());
        floors_.push_back(f);
      }
    }
}

void DemonRealm::open(World& w, int64_t nowMs, int64_t endMs) {
  // A second opening during a run changes the end alone; floors, bosses and their dead flags stay
  // as they are.
  if (open_) {
    endMs_ = endMs;
    return;
  }
  chooseFloors(nowMs);
  // Leaves before openedDay_ is set, so within the table's hours the next tick tries again.
  if (floors_.empty()) return;
  open_ = true;
  endMs_ = endMs;
  // Cancels a move back still pending from the run before, which would otherwise pull players out
  // of the new one.
  moveBackAtMs_ = 0;
  openedDay_ = DailyTasks::dayOf(nowMs);
  bosses_.clear();
  for (const Floor& f : floors_)
    for (size_t i = 0; i < f.bossTypes.size(); ++i) {
      // Bosses of one floor stand three cells apart in a row: x = 25, 28, 31 at y = 25. One that
      // gets no actor id is left out of the list.
      const World::Cell at{kBossCell.x + static_cast<int>(i) * 3, kBossCell.y};
      if (const int64_t id = w.placeStayingMonster(static_cast<int>(f.mapId), f.bossTypes[i], at))
        bosses_.push_back({id, f.bossTypes[i], f.mapId, false});
    }
  log("the demon realm opens on " + std::to_string(floors_.size()) + " floors");
}

void DemonRealm::close(World& w, int64_t nowMs) {
  open_ = false;
  endMs_ = nowMs;
  // Players stay on the floors for five more seconds; onTick calls moveBack once this time is
  // reached.
  moveBackAtMs_ = nowMs + kMoveBackMs;
  for (const Boss& b : bosses_) {
    if (World::Map* m = w.mutableMap(static_cast<int>(b.mapId)))
      std::erase_if(m->monsters, [&](const World::Monster& mo) { return mo.actorId == b.actorId; });
    w.toWatchers(b.actorId, "role_disappear", {L(b.actorId)});
  }
  // Cleared after the loop that needs the actor ids and before the floors are told, so that last
  // message carries just the end time, which is now.
  bosses_.clear();
  for (const Floor& f : floors_) sendFloor(w, f.mapId);
  log("the demon realm ends");
}

void DemonRealm::moveBack(World& w) {
  moveBackAtMs_ = 0;
  for (auto& [role, pl] : players_) {
    if (!pl.inside) continue;
    // Cleared even for a role not in the world at this moment, who is then not moved by this run's
    // end.
    pl.inside = false;
    for (auto& [conn, p] : w.players())
      if (p.roleId == role && floorOf(p.mapId)) Teleport::to(w, conn, 0, pl.returnMap, pl.returnCell);
  }
}

Refusal DemonRealm::enter(FeatureContext& ctx) {
  World::Player* p = ctx.world.mutablePlayer(ctx.connection);
  if (!p || !p->alive) return Refusal::Dead;
  if (!open_ || floors_.empty()) return Refusal::ActivityClosed;
  if (p->level < level_) return Refusal::LevelTooLow;
  const int64_t first = floors_.front().mapId;
  const World::Map* map = ctx.world.map(static_cast<int>(first));
  if (!map) return Refusal::NoDestination;
  Player& pl = players_[ctx.roleId];
  // The return place is taken only when coming from outside. A player who uses the entry again
  // from an upper floor keeps his first one; otherwise leaving would put him back inside the
  // realm.
  if (!floorOf(p->mapId)) {
    pl.returnMap = p->mapId;
    pl.returnCell = p->cell;
  }
  if (Refusal why = Teleport::to(ctx.world, ctx.connection, level_, static_cast<int>(first), map->entry); why != Refusal::None)
    return why;
  // Set only after the teleport succeeded, so a refused entry gives no claim to the way back.
  pl.inside = true;
  // Looked up again after the move, because sendTo picks the bosses by the map the player stands
  // on now.
  if (const World::Player* now = ctx.world.player(ctx.connection)) sendTo(*now);
  log("role " + std::to_string(ctx.roleId) + " enters the demon realm");
  return Refusal::None;
}

// The end, and the kill state of every boss of the player's floor under its monster id.
void DemonRealm::sendTo(const World::Player& p) const {
  if (!p.send || !floorOf(p.mapId)) return;
  // Keys and values run in parallel, and key 1 holds the end in whole seconds. With one boss of
  // type 900 lying dead, the keys are {1, 900} and the values {end, 1}.
  std::vector<int64_t> keys = {1}, vals = {endMs_ / 1000};
  for (const Boss& b : bosses_)
    if (b.mapId == p.mapId) {
      keys.push_back(b.monsterType);
      vals.push_back(b.dead ? 1 : 0);
    }
  p.send("map_param", {L(p.mapId), ints(keys), ints(vals), Value::array(), Value::array()});
}

void DemonRealm::sendFloor(World& w, int64_t mapId) const {
  for (auto& [conn, p] : w.players())
    if (p.mapId == mapId) sendTo(p);
}

void DemonRealm::onTick(World& w, int64_t nowMs) {
  if (open_ && nowMs >= endMs_) close(w, nowMs);
  if (!open_ && moveBackAtMs_ > 0 && nowMs >= moveBackAtMs_) moveBack(w);
  // A boss standing again is alive again.
  for (Boss& b : bosses_) {
    if (!b.dead) continue;
    const World::Map* m = w.map(static_cast<int>(b.mapId));
    if (!m) continue;
    for (const World::Monster& mo : m->monsters)
      if (mo.actorId == b.actorId && mo.alive) {
        b.dead = false;
        sendFloor(w, b.mapId);
      }
  }
  const auto f = core::calendar::fieldsAtOffset(static_cast<double>(nowMs) / 1000.0, DailyTasks::kZoneSeconds);
  const int64_t secs = f.hour * 3600 + f.min * 60 + f.sec;
  // The day's first millisecond in the server's zone: at 20:00:05.250 secs is 72005, so 72005000
  // and 250 ms are taken off. The table's end is added to it, so a late opening still ends on
  // time.
  const int64_t midnightMs = nowMs - secs * 1000 - (nowMs % 1000);
  // The start second is included and the end second is not. openedDay_ allows the timetable one
  // opening a day, and a run opened by hand counts too, so it isn't followed by a second one that
  // day.
  if (!open_ && startSecs_ < endSecs_ && openedDay_ != DailyTasks::dayOf(nowMs) && secs >= startSecs_ && secs < endSecs_)
    open(w, nowMs, midnightMs + endSecs_ * 1000);
}

// ------------------------------------------------------------------ the guides

std::optional<bool> DemonRealm::talk(FeatureContext& ctx, int64_t npcId) {
  const World::Player* p = ctx.roleId ? ctx.world.player(ctx.connection) : nullptr;
  if (p && npcId == kEnvoy) {
    if (!NpcMenu::inReach(ctx.world, *p, npcId)) {
      ctx.refused(NpcMenu::kTriggerNpc, Refusal::TooFar);
      return false;
    }
    // The menu is shown whether or not the realm is open; a closed realm is refused by enter once
    // the option is chosen.
    NpcMenu::show(ctx, npcId, npcNames_.count(npcId) ? npcNames_.at(npcId) : "", "神威魔域已开启，勇士可愿一探？",
                  {{kGoEvent, "进入神威魔域"}});
    return true;
  }
  const Floor* f = p ? floorOf(p->mapId) : nullptr;
  // No value means the character is not one of this realm's, false that the talk was refused, true
  // that a menu was shown. The test for 0 keeps a floor without a guide from matching an npc id of
  // 0.
  if (!f || f->guide == 0 || f->guide != npcId) return std::nullopt;
  if (!NpcMenu::inReach(ctx.world, *p, npcId)) {
    ctx.refused(NpcMenu::kTriggerNpc, Refusal::TooFar);
    return false;
  }
  const std::string name = npcNames_.count(npcId) ? npcNames_.at(npcId) : "";
  NpcMenu::show(ctx, npcId, name, "点燃" + std::to_string(f->need) + "支焰火，便可登上下一层。", {{kGoEvent, "登上下一层"}});
  return true;
}

// Checks everything it can before fireworks are taken, so a wrong guide, a closed realm or a
// missing map costs nothing. The return place is left alone, so leaving from an upper floor leads
// back to where the player first came in.
Refusal DemonRealm::goUp(FeatureContext& ctx, int64_t npcId) {
  World::Player* p = ctx.world.mutablePlayer(ctx.connection);
  if (!p || !p->alive) return Refusal::Dead;
  const Floor* f = floorOf(p->mapId);
  if (!f || f->guide != npcId || f->need <= 0) return Refusal::NoSuchTask;
  if (!open_) return Refusal::ActivityClosed;
  if (!NpcMenu::inReach(ctx.world, *p, npcId)) return Refusal::TooFar;
  const auto at = std::find_if(floors_.begin(), floors_.end(), [&](const Floor& each) { return each.mapId == f->mapId; });
  // floors_ is ordered bottom first, so the next element is the floor above, and the last one has
  // nowhere to go.
  if (at == floors_.end() || at + 1 == floors_.end()) return Refusal::NoSuchTask;
  const int64_t to = (at + 1)->mapId;
  const World::Map* map = ctx.world.map(static_cast<int>(to));
  if (!map) return Refusal::NoDestination;
  // The server counts the fireworks; the client's count is only shown.
  if (bag_.countOf(ctx.roleId, kFirework) < f->need) return Refusal::NotEnoughFireworks;
  if (!bag_.takeItems(ctx, {{kFirework, f->need}})) return Refusal::NotEnoughFireworks;
  if (Refusal why = Teleport::to(ctx.world, ctx.connection, 0, static_cast<int>(to), map->entry); why != Refusal::None)
    return why;
  if (const World::Player* now = ctx.world.player(ctx.connection)) sendTo(*now);
  log("role " + std::to_string(ctx.roleId) + " climbs to demon-realm floor " + std::to_string(to));
  return Refusal::None;
}

}  // namespace gameserver
