/*
 * Runs one tower climb per role, as an entry in `runs_` that lasts from entering until leave_map.
 * Entering and going on both end in `startFloor`, which places the boss and sets the deadline;
 * after that either the kill watcher marks the floor cleared or the tick watcher marks it lost.
 * Progress outlives the climb in the role's module records, which the day's award and the lottery
 * read. The constructor loads the tables first and then puts its handlers in front of those
 * already registered.
 */
#include "tools/gameserver/Tower.h"

#include <algorithm>
#include <limits>

#include "platform/base/Log.h"
#include "tools/gameserver/Bag.h"
#include "tools/gameserver/NpcMenu.h"
#include "tools/gameserver/Recharge.h"
#include "tools/gameserver/Tables.h"
#include "tools/gameserver/Teleport.h"
#include "tools/gameserver/Wire.h"

namespace gameserver {

namespace {
using core::Value;
using wire::L;
using wire::uints;
void log(const std::string& text) { platform::log::write(platform::log::Level::Info, "game server: " + text); }
// Pairs the two lists by position, stopping at the shorter one, and adds up counts of a repeated
// item: items {5, 5, 7} with counts {1, 2} give 3 of item 5 and nothing of item 7.
std::map<int64_t, int64_t> pairsOf(const Value& items, const Value& counts) {
  std::map<int64_t, int64_t> out;
  for (size_t i = 1; i <= items.size() && i <= counts.size(); ++i)
    out[items.get(static_cast<int64_t>(i)).asInt()] += counts.get(static_cast<int64_t>(i)).asInt();
  return out;
}
}  // namespace

Tower::Tower(GameServer& server, Bag& bag) : server_(server), bag_(bag) {
  std::string root;
  // Only the path is fetched under the server's lock; the files are read after it is released.
  server.withWorld([&](World& w) { root = w.resRoot(); });
  std::map<int64_t, Floor> byFloor;
  tables::eachRow(tables::read(root + "/config/MonsterTowerData.txt", "MonsterTowerData"),
                  [&](const core::Key& k, const Value& row) {
                    byFloor[k.asInt()] = {row.get("monster_type").asInt(),
                                          pairsOf(row.get("award_item"), row.get("award_item_num"))};
                  });
  // Floors are numbered from 1 without gaps; the table ends at the first gap.
  for (int64_t f = 1; byFloor.count(f); ++f) floors_.push_back(byFloor[f]);
  tables::eachRow(tables::read(root + "/config/LuckyTttData.txt", "LuckyTttData"),
                  [&](const core::Key& k, const Value& row) {
                    // The row key holds both numbers: 30007 is slot 7 of cycle 3.
                    wheel_[k.asInt() / 10000][k.asInt() % 10000] = {row.get("itemtype").asInt(),
                                                                    row.get("itemnum").asInt()};
                  });

  // The earlier handlers must be fetched before this class registers its own under the same names.
  // Fetched later, they would be its own, and passing a message on would call itself without end.
  nextTalk_ = server.handler("trigger_npc");
  nextLeave_ = server.handler("leave_map");
  registrations_.addHandler(server, "trigger_npc", [this](FeatureContext& ctx, const core::NetMessage& m) { onTalk(ctx, m); });
  // Wraps a member function as a handler: a message without a role is dropped, and any refusal
  // goes out under the id of the message.
  auto answer = [&server](const std::string& name, Refusal (Tower::*op)(FeatureContext&), Tower* self) {
    self->registrations_.addHandler(server, name, [self, op](FeatureContext& ctx, const core::NetMessage& m) {
      if (ctx.roleId == 0) return;
      if (Refusal why = (self->*op)(ctx); why != Refusal::None) ctx.refused(m.id, why);
    });
  };
  answer("userEnterTTT", &Tower::enter, this);
  answer("ttt_startNext", &Tower::next, this);
  answer("take_monster_tower_day_award", &Tower::dayAward, this);
  answer("monster_tower_gambing", &Tower::draw, this);
  registrations_.addHandler(server, "leave_map", [this](FeatureContext& ctx, const core::NetMessage& m) {
    if (ctx.roleId == 0) return;
    if (!runs_.count(ctx.roleId)) {
      if (nextLeave_) nextLeave_(ctx, m);
      return;
    }
    if (Refusal why = leave(ctx); why != Refusal::None) ctx.refused(m.id, why);
  });
  server.withWorld([this](World& w) {
    // The watcher's arguments do not include the world, so it keeps a reference to it; the world
    // has to outlive the watcher.
    w.killWatchers.push_back(registrations_.guard([this, &w](World::Player& p, const World::Monster& m, int64_t) { onKill(w, p, m); }));
    w.tickWatchers.push_back(registrations_.guard([this](World& world, int64_t nowMs) { onTick(world, nowMs); }));
  });
}

void Tower::onTalk(FeatureContext& ctx, const core::NetMessage& m) {
  const int64_t npcId = !m.values.empty() ? m.values[0].asInt() : 0;
  const World::Player* p = ctx.roleId ? ctx.world.player(ctx.connection) : nullptr;
  if (npcId != kNpc || !p) {
    if (nextTalk_) nextTalk_(ctx, m);
    return;
  }
  if (!NpcMenu::inReach(ctx.world, *p, kNpc)) return ctx.refused(NpcMenu::kTriggerNpc, Refusal::TooFar);
  NpcMenu::show(ctx, kNpc, "通天塔使者", "通天塔一层一个守关首领，越往上越难。", {});
}

Refusal Tower::enter(FeatureContext& ctx) {
  World::Player* p = ctx.world.mutablePlayer(ctx.connection);
  if (!p || !p->alive) return Refusal::Dead;
  if (runs_.count(ctx.roleId)) return Refusal::TaskRunning;
  if (!ctx.world.map(kMap)) return Refusal::NoDestination;
  const int64_t highest = ctx.module(kTowerRecord).ints[1];
  if (highest >= floors()) return Refusal::AtTopLevel;
  Run run;
  // The way back is noted before the teleport, which changes the player's map and cell.
  run.returnMap = p->mapId;
  run.returnCell = p->cell;
  if (Refusal why = Teleport::to(ctx.world, ctx.connection, 0, kMap, kEntry); why != Refusal::None) return why;
  log("role " + std::to_string(ctx.roleId) + " enters the tower at floor " + std::to_string(highest + 1));
  Run& r = runs_[ctx.roleId] = run;
  // The player is looked up again because entering another map may have renewed the record p
  // pointed to. The run is stored only after the teleport succeeded, so a refused entry leaves no
  // climb behind.
  if (World::Player* in = ctx.world.mutablePlayer(ctx.connection)) startFloor(ctx.world, *in, r, highest + 1, ctx.nowMs);
  return Refusal::None;
}

// The floor must lie between 1 and floors(), as it indexes the table at floor - 1; enter and next
// refuse at the top before adding one. Resetting both flags opens the run to kills and to the
// deadline again. Started at nowMs 1000000, the fight ends at 1180000, which is sent as second
// 1180.
void Tower::startFloor(World& w, World::Player& p, Run& run, int64_t floor, int64_t nowMs) {
  removeBoss(w, run);
  run.floor = floor;
  run.cleared = run.lost = false;
  run.fightEndMs = nowMs + kFightSecs * 1000;
  run.boss = w.placeStayingMonster(kMap, floors_[static_cast<size_t>(floor - 1)].monster, kBossCell);
  w.refreshSight(p);
  if (p.send)
    p.send("map_param", {L(kMap), uints({kValueFightEnd, kValueFloor}), uints({run.fightEndMs / 1000, floor}),
                         Value::array(), Value::array()});
}

// A run without a boss has the id 0 and is left alone, so calling this again after a loss or
// before the first floor does nothing.
void Tower::removeBoss(World& w, Run& run) {
  if (!run.boss) return;
  if (World::Map* m = w.mutableMap(kMap))
    std::erase_if(m->monsters, [&](const World::Monster& mo) { return mo.actorId == run.boss; });
  w.toWatchers(run.boss, "role_disappear", {L(run.boss)});
  run.boss = 0;
}

void Tower::onKill(World& w, World::Player& p, const World::Monster& m) {
  auto it = runs_.find(p.roleId);
  // Only the climber's kill of the current boss counts, and only once; a floor already lost can't
  // be cleared any more.
  if (it == runs_.end() || it->second.boss != m.actorId || it->second.cleared || it->second.lost) return;
  Run& run = it->second;
  run.cleared = true;
  // The slain boss stays in the map's list until the next floor or the leaving removes it. The
  // largest possible time keeps it from respawning until then.
  if (auto [map, mo] = w.findMonster(m.actorId); mo) mo->respawnAtMs = std::numeric_limits<int64_t>::max();
  // A reference into the record, so the assignment below changes the record itself before it is
  // sent. The maximum keeps a higher record from being lowered.
  int64_t& highest = server_.lockedModule(p.roleId, kTowerRecord).ints[1];
  highest = std::max(highest, run.floor);
  server_.lockedSendModule(p.roleId, kTowerRecord);
  log("role " + std::to_string(p.roleId) + " clears tower floor " + std::to_string(run.floor));
  std::vector<int64_t> types{kValueCleared}, values{1};
  if (run.floor >= floors()) {
    types.push_back(kValueAll);
    values.push_back(1);
  }
  if (p.send) p.send("map_param", {L(kMap), uints(types), uints(values), Value::array(), Value::array()});
}

void Tower::onTick(World& w, int64_t nowMs) {
  for (auto& [roleId, run] : runs_) {
    if (run.cleared || run.lost || nowMs < run.fightEndMs) continue;
    // The run stays in the map after a loss. As it is not cleared, next refuses it, and enter
    // refuses while it exists, so the role has to leave before trying the floor again.
    run.lost = true;
    removeBoss(w, run);
    if (World::Player* p = w.mutablePlayerByRole(roleId); p && p->send)
      p->send("map_param", {L(kMap), uints({kValueLost}), uints({1}), Value::array(), Value::array()});
  }
}

Refusal Tower::next(FeatureContext& ctx) {
  auto it = runs_.find(ctx.roleId);
  World::Player* p = ctx.world.mutablePlayer(ctx.connection);
  if (it == runs_.end() || !p || p->mapId != kMap) return Refusal::NotRunning;
  if (!it->second.cleared) return Refusal::NotReached;
  if (it->second.floor >= floors()) return Refusal::AtTopLevel;
  startFloor(ctx.world, *p, it->second, it->second.floor + 1, ctx.nowMs);
  return Refusal::None;
}

Refusal Tower::leave(FeatureContext& ctx) {
  // A copy, since the entry is erased at once while the boss id and the way back are still needed.
  Run run = runs_[ctx.roleId];
  runs_.erase(ctx.roleId);
  removeBoss(ctx.world, run);
  log("role " + std::to_string(ctx.roleId) + " leaves the tower");
  return Teleport::to(ctx.world, ctx.connection, 0, run.returnMap, run.returnCell);
}

Refusal Tower::dayAward(FeatureContext& ctx) {
  ModuleRecord& rec = ctx.module(kTowerRecord);
  // Capped because the record could exceed the table and is used as an index below: with 50
  // floors, a record of 60 pays floor 50.
  const int64_t highest = std::min(rec.ints[1], floors());
  if (highest <= 0) return Refusal::NotReached;
  // The claim is the day's (key 0 the day it was made): a new day clears it.
  const int64_t today = dayStamp(ctx.nowMs);
  if (rec.ints[0] != today) rec.ints[2] = 0;
  if (rec.ints[2] != 0) return Refusal::AlreadyClaimed;
  const auto& award = floors_[static_cast<size_t>(highest - 1)].dayAward;
  // Asks for one free grid per kind of item before anything is given, so a full bag leaves the
  // claim open.
  if (bag_.freeGrids(ctx.roleId) < static_cast<int64_t>(award.size())) return Refusal::BagFull;
  for (const auto& [type, n] : award) bag_.giveItem(ctx, type, n);
  rec.ints[0] = today;
  rec.ints[2] = 1;
  ctx.sendModule(kTowerRecord);
  return Refusal::None;
}

Refusal Tower::draw(FeatureContext& ctx) {
  const int64_t highest = ctx.module(kTowerRecord).ints[1];
  ModuleRecord& rec = ctx.module(kLotteryRecord);
  const int64_t used = rec.ints[0];
  // One draw per ten floors, less those used: a record of 37 earns 3, so after 2 draws 1 is left.
  if (drawsLeft(highest, used) <= 0) return Refusal::NoAttemptsLeft;
  // A new cycle starts with an empty record.
  if (used % 10 == 0)
    for (int64_t k = 1; k <= 10; ++k) rec.ints[k] = 0;
  // Cycles past the tenth reuse its wheel: 120 draws used would be cycle 13, capped to 10. A cycle
  // absent from the table gives an empty wheel, refused below.
  const auto& slots = wheel_[cycleOf(used)];
  std::vector<int64_t> open;
  for (const auto& [slot, prize] : slots) {
    bool drawn = false;
    // Unused keys hold 0, so slots in the table have to be numbered from 1; a slot 0 would always
    // look drawn.
    for (int64_t k = 1; k <= 10; ++k) drawn = drawn || rec.ints[k] == slot;
    if (!drawn) open.push_back(slot);
  }
  if (open.empty()) return Refusal::NoAttemptsLeft;
  if (bag_.freeGrids(ctx.roleId) < 1) return Refusal::BagFull;
  const int64_t slot = open[static_cast<size_t>(ctx.world.roll(static_cast<int>(open.size())))];
  const Prize prize = slots.at(slot);
  bag_.giveItem(ctx, prize.item, prize.count);
  // With 12 draws used, the slot goes to key 3 and the count becomes 13.
  rec.ints[used % 10 + 1] = slot;
  rec.ints[0] = used + 1;
  ctx.sendModule(kLotteryRecord);
  return Refusal::None;
}

int64_t Tower::lockedHighest(int64_t roleId) const { return server_.lockedModule(roleId, kTowerRecord).ints[1]; }

int64_t Tower::highest(int64_t roleId) const {
  int64_t n = 0;
  server_.withWorld([&](World&) { n = lockedHighest(roleId); });
  return n;
}
void Tower::setHighest(int64_t roleId, int64_t floor) {
  server_.withWorld([&](World&) { server_.lockedModule(roleId, kTowerRecord).ints[1] = floor; });
}

}  // namespace gameserver
