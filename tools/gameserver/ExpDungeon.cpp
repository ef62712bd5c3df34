/*
 * Runs a one-wave dungeon per role. Message handlers look up the role's entry in roles_ through
 * state(), which rolls the daily count over, then judge the request and change the entry. mirror()
 * copies the entry into the module record the client is sent, so code that changes used, cleared
 * or waiting has to mirror afterwards. The world's kill and tick watchers drive a run between
 * messages: kills finish it, ticks drop it once the role is off the map.
 */
#include "tools/gameserver/ExpDungeon.h"

#include <algorithm>
#include <limits>

#include "platform/base/Log.h"
#include "tools/gameserver/Combat.h"
#include "tools/gameserver/DailyTasks.h"
#include "tools/gameserver/DungeonRefusals.h"
#include "tools/gameserver/Dungeons.h"
#include "tools/gameserver/NpcMenu.h"
#include "tools/gameserver/Purse.h"
#include "tools/gameserver/Tables.h"
#include "tools/gameserver/Teleport.h"

namespace gameserver {

namespace {
using core::Value;
Value L(int64_t n) { return Value(static_cast<long long>(n)); }
Value ints(const std::vector<int64_t>& v) {
  Value a = Value::array();
  for (int64_t n : v) a.push(L(n));
  return a;
}
// A missing or non-numeric value reads as -1, which matches no NPC, event, sweep or multiplier
// accepted below, so malformed messages fall into the ordinary refusals or go on to the next
// handler.
int64_t arg(const core::NetMessage& m, size_t i) {
  return i < m.values.size() && m.values[i].isNumber() ? m.values[i].asInt() : -1;
}
constexpr int64_t kSweepMsg = 28000, kLeaveMap = 17000;
constexpr int64_t kWaveMonster = 1020101;
constexpr int64_t kExpItem = 8;          // the reward tables' item type of experience
constexpr int64_t kTaskReached = 2;      // task_info flag bit
constexpr int64_t kValueEndTime = 1, kValueWave = 2, kValueDone = 3;
constexpr int64_t kRunSecs = 900;
void log(const std::string& text) { platform::log::write(platform::log::Level::Info, "game server: " + text); }
}  // namespace

ExpDungeon::ExpDungeon(GameServer& server) : server_(server) {
  std::string root;
  server.withWorld([&](World& w) { root = w.resRoot(); });
  // The first wave row of a difficulty gives its level; the sweep table its experience.
  tables::eachRow(tables::read(root + "/config/ExpFuBenData.txt", "ExpFuBenData"), [&](const core::Key& k, const Value& rows) {
    // Keys that are not integers are no difficulties and are skipped.
    if (!k.isInt()) return;
    reqLevel_[k.asInt()] = rows.get(1).get("req_zs").asInt();
  });
  tables::eachRow(tables::read(root + "/config/ExpSaoDangData.txt", "ExpSaoDangData"),
                  [&](const core::Key&, const Value& row) { clearExp_[row.get("mode").asInt()] = row.get("total_exp").asInt(); });
  privileges_ = tables::read(root + "/config/VipPrivilegeData.txt", "VipPrivilegeData");
  claimRows_ = tables::read(root + "/config/ExpStepSpendData.txt", "ExpStepSpendData");
  const Value fb = tables::read(root + "/config/FbMapData.txt", "FbMapData").get(kMap);
  taskId_ = fb.get("taskid").asInt();
  entry_ = {static_cast<int>(fb.get("posx").asInt()), static_cast<int>(fb.get("posy").asInt())};
  const Value steps = tables::read(root + "/config/TaskStepData.txt", "TaskStepData").get(2);
  // Table rows count from 1. The first row of this task that yields experience settles taskExp_;
  // later rows of the task are skipped once it is above 0.
  for (size_t i = 1; i <= steps.size(); ++i) {
    const Value row = steps.get(static_cast<int64_t>(i));
    if (row.get("task_id").asInt() != taskId_ || taskExp_ > 0) continue;
    const Value items = row.get("prize_item"), nums = row.get("prize_num");
    // Item types and amounts are parallel lists, so the shorter one bounds the walk. Several
    // experience entries in one row add up.
    for (size_t j = 1; j <= items.size() && j <= nums.size(); ++j)
      if (items.get(static_cast<int64_t>(j)).asInt() == kExpItem) taskExp_ += nums.get(static_cast<int64_t>(j)).asInt();
  }

  // The handlers already in place are taken before ours are registered, so that messages not meant
  // for the dungeon can be passed on to them.
  nextTalk_ = server.handler("trigger_npc");
  nextEvent_ = server.handler("task_event");
  nextSubmit_ = server.handler("submit_day_task");
  nextLeave_ = server.handler("leave_map");
  registrations_.addHandler(server, "trigger_npc", [this](FeatureContext& ctx, const core::NetMessage& m) {
    // Talking to any NPC ends the earlier talk. Only our NPC, found in reach, sets the flag again,
    // and that flag decides whether the next task_event belongs here.
    if (ctx.roleId != 0) state(ctx.roleId, ctx.nowMs).talking = false;
    if (arg(m, 0) != kNpc || ctx.roleId == 0) {
      if (nextTalk_) nextTalk_(ctx, m);
      return;
    }
    const World::Player* p = ctx.world.player(ctx.connection);
    if (!p || !NpcMenu::inReach(ctx.world, *p, kNpc)) return dungeonRefusals::refuse(ctx, NpcMenu::kTriggerNpc, Refusal::TooFar);
    NpcMenu::show(ctx, kNpc, "经验副本使者", "经验副本每日可入，完美通关后还可扫荡。", {{kEvent, std::to_string(kMap)}});
    state(ctx.roleId, ctx.nowMs).talking = true;
  });
  registrations_.addHandler(server, "task_event", [this](FeatureContext& ctx, const core::NetMessage& m) {
    if (ctx.roleId == 0 || !state(ctx.roleId, ctx.nowMs).talking) {
      if (nextEvent_) nextEvent_(ctx, m);
      return;
    }
    // The talk is used up before the event is judged, so one opened menu allows one try, whether
    // it is refused or not.
    state(ctx.roleId, ctx.nowMs).talking = false;
    if (arg(m, 0) != kEvent) return ctx.refused(NpcMenu::kTaskEvent, Refusal::NoSuchTask);
    if (Refusal why = enter(ctx); why != Refusal::None) dungeonRefusals::refuse(ctx, NpcMenu::kTaskEvent, why);
  });
  registrations_.addHandler(server, "user_sao_dang_exp_fb", [this](FeatureContext& ctx, const core::NetMessage& m) {
    if (ctx.roleId == 0) return;
    if (Refusal why = sweep(ctx, arg(m, 0)); why != Refusal::None) dungeonRefusals::refuse(ctx, kSweepMsg, why);
  });
  registrations_.addHandler(server, "take_copy_exp", [this](FeatureContext& ctx, const core::NetMessage& m) {
    if (ctx.roleId == 0) return;
    const Refusal why = takeExp(ctx, arg(m, 0));
    // These two refusals carry a text of their own; the others go through the shared dungeon
    // refusals.
    if (why == Refusal::NotEnoughMoney) return ctx.refusedWithText(m.id, errorNo(why), dungeonRefusals::kDiamondsShort);
    if (why == Refusal::AlreadyClaimed) return ctx.refusedWithText(m.id, errorNo(why), dungeonRefusals::kNothingToClaim);
    if (why != Refusal::None) dungeonRefusals::refuse(ctx, m.id, why);
  });
  registrations_.addHandler(server, "submit_day_task", [this](FeatureContext& ctx, const core::NetMessage& m) {
    // With no task id in the map table taskId_ is 0, and every submit is passed on rather than
    // matched against 0.
    if (ctx.roleId == 0 || arg(m, 0) != taskId_ || taskId_ == 0) {
      if (nextSubmit_) nextSubmit_(ctx, m);
      return;
    }
    if (arg(m, 1) != 1) return ctx.refused(m.id, Refusal::BadCount);
    if (Refusal why = claim(ctx); why != Refusal::None) ctx.refused(m.id, why);
  });
  registrations_.addHandler(server, "leave_map", [this](FeatureContext& ctx, const core::NetMessage& m) {
    // Looked up with find, not state(), so that a role that never used the dungeon gets no entry
    // just by leaving some map.
    auto it = ctx.roleId ? roles_.find(ctx.roleId) : roles_.end();
    if (it == roles_.end() || !it->second.run) {
      if (nextLeave_) nextLeave_(ctx, m);
      return;
    }
    if (Refusal why = leave(ctx); why != Refusal::None) ctx.refused(kLeaveMap, why);
  });
  server.withWorld([this](World& w) {
    w.killWatchers.push_back(registrations_.guard([this, &w](World::Player& p, const World::Monster& m, int64_t) { onKill(w, p, m); }));
    w.tickWatchers.push_back(registrations_.guard([this](World& world, int64_t) { onTick(world); }));
  });
}

int64_t ExpDungeon::dailyMax(int64_t roleId) const {
  return kDailyMax + Dungeons::vipExtra(privileges_, vipOf ? vipOf(roleId) : 0, "exp_fuben_times");
}

// An unknown difficulty asks the largest possible level, so the level check in enter() refuses it
// instead of letting it through at level 0.
int64_t ExpDungeon::reqLevel(int64_t difficulty) const {
  auto it = reqLevel_.find(difficulty);
  return it == reqLevel_.end() ? std::numeric_limits<int64_t>::max() : it->second;
}

int64_t ExpDungeon::clearExp(int64_t difficulty) const {
  auto it = clearExp_.find(difficulty);
  return it == clearExp_.end() ? 0 : it->second;
}

// Creates the entry on first use and resets only the attempts when the day changes: a role with 2
// used yesterday starts at 0, while its highest clear, waiting experience and any run going on are
// kept. The handlers call it before they read used.
ExpDungeon::RoleState& ExpDungeon::state(int64_t roleId, int64_t nowMs) {
  RoleState& r = roles_[roleId];
  const int64_t day = DailyTasks::dayOf(nowMs);
  if (r.day != day) {
    r.day = day;
    r.used = 0;
  }
  return r;
}

// Rebuilds the record from nothing, so a value that fell to 0 loses its key: after a claim the
// waiting key is absent, not 0. The attempts key is written even at 0.
void ExpDungeon::mirror(ModuleRecord& rec, const RoleState& r) const {
  rec.ints.clear();
  rec.ints[kUsedKey] = r.used;
  if (r.cleared > 0) rec.ints[kClearedKey] = r.cleared;
  if (r.waiting > 0) rec.ints[kWaitingKey] = r.waiting;
}

// All checks come before the teleport, and the attempt is counted only after it succeeds, so a
// refused entry costs nothing.
Refusal ExpDungeon::enter(FeatureContext& ctx) {
  RoleState& r = state(ctx.roleId, ctx.nowMs);
  World::Player* p = ctx.world.mutablePlayer(ctx.connection);
  if (!p) return Refusal::Dead;
  if (r.run) return Refusal::TaskRunning;
  // A role with nothing cleared gets 1, one with 4 cleared gets 5, and one with all 10 cleared
  // repeats 10.
  const int64_t difficulty = std::min(r.cleared + 1, kLevels);
  // No reincarnation on this server: the combined level is the level.
  if (p->level < reqLevel(difficulty)) return Refusal::LevelTooLow;
  if (r.used >= dailyMax(ctx.roleId)) return Refusal::NoAttemptsLeft;
  World::Map* map = ctx.world.mutableMap(static_cast<int>(kMap));
  const World::MonsterType* t = ctx.world.monsterType(kWaveMonster);
  if (!map || !t) return Refusal::NoDestination;
  Run run;
  run.difficulty = difficulty;
  // The way back must be noted before the teleport changes the role's map and cell.
  run.returnMap = p->mapId;
  run.returnCell = p->cell;
  if (Refusal why = Teleport::to(ctx.world, ctx.connection, 0, static_cast<int>(kMap), entry_); why != Refusal::None)
    return why;
  for (int i = 0; i < kWaveSize; ++i) {
    World::Monster mo;
    mo.actorId = ctx.world.newActorId();
    mo.monsterType = kWaveMonster;
    // The three monsters stand in a zigzag beside the entry: offsets (4, -1), (6, 0) and (4, 1).
    // One whose cell can't be walked on stands at the entry itself.
    World::Cell c{entry_.x + 4 + (i % 2) * 2, entry_.y - 1 + i};
    if (!map->walkable(c)) c = entry_;
    mo.cell = mo.home = c;
    mo.hp = t->hp;
    map->monsters.push_back(mo);
    // The ids tie the monsters to this run; onKill counts only these, and removeMonsters takes
    // them away by them.
    run.alive.insert(mo.actorId);
  }
  ++r.used;
  r.run = run;
  log("role " + std::to_string(ctx.roleId) + " enters the experience dungeon at difficulty " + std::to_string(difficulty));
  // The second list holds the values of the keys in the first, in the same order: the end time in
  // seconds, wave 1, not done. Entered at second 1000, the end is 1900.
  ctx.send("map_param", {L(kMap), ints({kValueEndTime, kValueWave, kValueDone}), ints({ctx.nowMs / 1000 + kRunSecs, 1, 0}),
                         Value::array(), Value::array()});
  // The wave was put on the map after the teleport, so the role's sight is refreshed to take it
  // in. The player is looked up afresh after the move.
  if (World::Player* in = ctx.world.mutablePlayer(ctx.connection)) ctx.world.refreshSight(*in);
  sendTask(ctx.send, r);
  mirror(ctx.module(kRecord), r);
  ctx.sendModule(kRecord);
  return Refusal::None;
}

Refusal ExpDungeon::sweep(FeatureContext& ctx, int64_t which) {
  RoleState& r = state(ctx.roleId, ctx.nowMs);
  World::Player* p = ctx.world.mutablePlayer(ctx.connection);
  if (!p) return Refusal::Dead;
  // 0 is the only sweep there is: the highest difficulty cleared.
  if (which != 0) return Refusal::BadCount;
  if (r.run) return Refusal::TaskRunning;
  if (r.cleared <= 0) return Refusal::NotReached;
  if (r.used >= dailyMax(ctx.roleId)) return Refusal::NoAttemptsLeft;
  // Sweeps and challenges draw on the same daily count.
  ++r.used;
  const int64_t exp = clearExp(r.cleared);
  log("role " + std::to_string(ctx.roleId) + " sweeps the experience dungeon at difficulty " + std::to_string(r.cleared) +
      " for " + std::to_string(exp) + " experience");
  Combat::addExperience(ctx.world, *p, exp);
  mirror(ctx.module(kRecord), r);
  ctx.sendModule(kRecord);
  return Refusal::None;
}

// Pays the task's own prize, once per run and only after the wave is dead. It is separate from the
// waiting experience that takeExp pays, and the run itself goes on until the role leaves.
Refusal ExpDungeon::claim(FeatureContext& ctx) {
  RoleState& r = state(ctx.roleId, ctx.nowMs);
  World::Player* p = ctx.world.mutablePlayer(ctx.connection);
  if (!p) return Refusal::Dead;
  if (!r.run) return Refusal::NoSuchTask;
  if (!r.run->done) return Refusal::NotReached;
  if (r.run->claimed) return Refusal::AlreadyClaimed;
  r.run->claimed = true;
  Combat::addExperience(ctx.world, *p, taskExp_);
  ctx.send("task_end", {L(taskId_)});
  return Refusal::None;
}

// The multiplier's row of the claim table prices the claim: the client's
// multiplier only picks a row, never the price.
Refusal ExpDungeon::takeExp(FeatureContext& ctx, int64_t multi) {
  RoleState& r = state(ctx.roleId, ctx.nowMs);
  World::Player* p = ctx.world.mutablePlayer(ctx.connection);
  if (!p) return Refusal::Dead;
  const Value row = claimRows_.get(multi);
  // The row must exist and name the same multiplier, so a gap in the table refuses the claim
  // instead of pricing it at 0.
  if (multi < 1 || multi > 3 || row.isNil() || row.get("multi").asInt() != multi) return Refusal::BadCount;
  if (r.waiting <= 0) return Refusal::AlreadyClaimed;
  if (!NpcMenu::inReach(ctx.world, *p, kNpc)) return Refusal::TooFar;
  if ((vipOf ? vipOf(ctx.roleId) : 0) < row.get("req_vip").asInt()) return Refusal::VipTooLow;
  // A negative price counts as free, so a claim can't add diamonds. Free claims need no shop.
  const int64_t price = std::max<int64_t>(0, row.get("req_gold").asInt());
  if (price > 0) {
    if (!shop_) return Refusal::NotEnoughMoney;
    Purse purse(*shop_);
    const int64_t held = purse.ingots(ctx.roleId);
    if (held < price) return Refusal::NotEnoughMoney;
    purse.setIngots(ctx.world, ctx.roleId, held - price);
  }
  // With 500 waiting, multiplier 3 gives 1500. The waiting amount is zeroed before the experience
  // is given, so a second claim finds nothing.
  const int64_t exp = r.waiting * multi;
  r.waiting = 0;
  log("role " + std::to_string(ctx.roleId) + " claims " + std::to_string(exp) + " experience of the experience dungeon at " +
      std::to_string(multi) + " times for " + std::to_string(price) + " diamonds");
  if (World::Player* in = ctx.world.mutablePlayer(ctx.connection)) Combat::addExperience(ctx.world, *in, exp);
  mirror(ctx.module(kRecord), r);
  ctx.sendModule(kRecord);
  return Refusal::None;
}

void ExpDungeon::removeMonsters(World& w, Run& run) {
  if (World::Map* map = w.mutableMap(static_cast<int>(kMap))) {
    // Killed monsters have already left the alive set, so their bodies are found by the mark
    // onKill puts on them, a respawn time at the maximum. Living monsters of other runs on the
    // same map stay.
    std::set<int64_t> ours = run.alive;
    for (const World::Monster& mo : map->monsters)
      if (mo.respawnAtMs == std::numeric_limits<int64_t>::max()) ours.insert(mo.actorId);
    std::erase_if(map->monsters, [&](const World::Monster& mo) { return ours.count(mo.actorId) > 0; });
  }
  run.alive.clear();
}

Refusal ExpDungeon::leave(FeatureContext& ctx) {
  RoleState& r = state(ctx.roleId, ctx.nowMs);
  const World::Player* p = ctx.world.player(ctx.connection);
  if (!r.run || !p || p->mapId != kMap) return Refusal::NoDestination;
  // A copy, because the reset below destroys the run while its return map and cell are still
  // needed for the teleport.
  Run run = *r.run;
  removeMonsters(ctx.world, run);
  r.run.reset();
  log("role " + std::to_string(ctx.roleId) + " leaves the experience dungeon");
  return Teleport::to(ctx.world, ctx.connection, 0, run.returnMap, run.returnCell);
}

void ExpDungeon::sendTask(const World::Send& send, const RoleState& r) const {
  if (!send || !r.run) return;
  // Kills are what is missing from the wave: with 1 of 3 alive the client is told 2.
  const int64_t kills = kWaveSize - static_cast<int64_t>(r.run->alive.size());
  send("task_info", {L(taskId_), L(r.run->done ? kTaskReached : 0), L(0), L(0), L(0), L(1), L(0), L(0), ints({kills})});
}

void ExpDungeon::onKill(World& w, World::Player& p, const World::Monster& m) {
  auto it = roles_.find(p.roleId);
  if (it == roles_.end() || !it->second.run) return;
  RoleState& r = it->second;
  Run& run = *r.run;
  // A monster outside the killer's own wave, or one already counted, changes nothing.
  if (!run.alive.erase(m.actorId)) return;
  // Keeps the dead monster from respawning and marks it for removeMonsters.
  if (auto [map, mo] = w.findMonster(m.actorId); mo) mo->respawnAtMs = std::numeric_limits<int64_t>::max();
  if (run.alive.empty() && !run.done) {
    run.done = true;
    // Repeating a difficulty can't lower the highest clear.
    r.cleared = std::max(r.cleared, run.difficulty);
    // What the run earned waits for the NPC's claim (an unclaimed earlier one is kept with it).
    r.waiting += clearExp(run.difficulty);
    log("role " + std::to_string(p.roleId) + " clears the experience dungeon at difficulty " +
        std::to_string(run.difficulty));
    if (p.send)
      p.send("map_param", {L(kMap), ints({kValueWave, kValueDone}), ints({1, 1}), Value::array(), Value::array()});
    // No message context exists here, so the record is reached through the server's locked calls.
    mirror(server_.lockedModule(p.roleId, kRecord), r);
    server_.lockedSendModule(p.roleId, kRecord);
  }
  sendTask(p.send, r);
}

void ExpDungeon::onTick(World& w) {
  // A role gone from the map (another teleport, logged out) ends its run.
  for (auto& [roleId, r] : roles_) {
    if (!r.run) continue;
    const World::Player* p = w.playerByRole(roleId);
    if (!p || p->mapId != kMap) {
      // The monsters go first, since the run holds their ids. The attempt stays used, and
      // experience already waiting is kept because it lies outside the run.
      removeMonsters(w, *r.run);
      r.run.reset();
    }
  }
}

void ExpDungeon::setCleared(int64_t roleId, int64_t difficulty) {
  // Changes the entry and its record under one lock, so the two agree when it is released.
  server_.withWorld([&](World&) {
    roles_[roleId].cleared = difficulty;
    mirror(server_.lockedModule(roleId, kRecord), roles_[roleId]);
  });
}
int64_t ExpDungeon::cleared(int64_t roleId) const {
  int64_t n = 0;
  server_.withWorld([&](World&) {
    // Looked up without creating an entry; an unknown role reads as 0.
    auto it = roles_.find(roleId);
    n = it == roles_.end() ? 0 : it->second.cleared;
  });
  return n;
}
int64_t ExpDungeon::waiting(int64_t roleId) const {
  int64_t n = 0;
  server_.withWorld([&](World&) {
    auto it = roles_.find(roleId);
    n = it == roles_.end() ? 0 : it->second.waiting;
  });
  return n;
}
void ExpDungeon::setWaiting(int64_t roleId, int64_t exp) {
  server_.withWorld([&](World&) {
    roles_[roleId].waiting = exp;
    mirror(server_.lockedModule(roleId, kRecord), roles_[roleId]);
  });
}
// Gives the count as last stored: reading doesn't roll the day over, state() does.
int64_t ExpDungeon::used(int64_t roleId) const {
  int64_t n = 0;
  server_.withWorld([&](World&) {
    auto it = roles_.find(roleId);
    n = it == roles_.end() ? 0 : it->second.used;
  });
  return n;
}

}  // namespace gameserver
