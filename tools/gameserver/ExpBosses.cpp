/*
 * Runs a ladder of experience bosses, fought by each role on its own or, for levels already
 * cleared, swept for their sure drops without a fight. Challenge and sweep pass the same checks in
 * judge() and draw on one daily record of attempts, waiting time and highest cleared level. The
 * fights under way are kept in runs_ by role: enter() adds one, onKill() stamps its kill time, and
 * leave() or onTick() ends it and takes the boss off the map. Requests come in through message
 * handlers, kills and ticks through the world's watchers.
 */
#include "tools/gameserver/ExpBosses.h"

#include <algorithm>
#include <limits>

#include "platform/base/Log.h"
#include "tools/gameserver/Bag.h"
#include "tools/gameserver/BossMaps.h"
#include "tools/gameserver/DailyTasks.h"
#include "tools/gameserver/DungeonRefusals.h"
#include "tools/gameserver/Tables.h"
#include "tools/gameserver/Teleport.h"

namespace gameserver {

namespace {
using core::Value;
constexpr int64_t kEnter = 25000, kSweep = 25001, kLeaveMap = 17000;
constexpr int64_t kSure = 10000;  // a drop chance out of 10000 that always drops
constexpr int64_t kDayKey = 0;    // the day the record counts
void log(const std::string& text) { platform::log::write(platform::log::Level::Info, "game server: " + text); }
// A refused challenge or sweep is told in words, with the record as it
// stands: the page waits for an answer before it lets the player press again.
void refuse(FeatureContext& ctx, int64_t msgId, Refusal why) {
  dungeonRefusals::refuse(ctx, msgId, why, true);
  if (ctx.roleId != 0) ctx.sendModule(ExpBosses::kRecord);
}
}  // namespace

ExpBosses::ExpBosses(GameServer& server, Bag& bag, BossMaps& bossMaps) : server_(server), bag_(bag), bossMaps_(bossMaps) {
  std::string root;
  server.withWorld([&](World& w) { root = w.resRoot(); });
  const Value list = tables::read(root + "/config/BossSuoyinData.txt", "BossSuoyinData").get(kList);
  // The table counts from 1 and ladder_ from 0, so level 1 stands at ladder_[0]. The sure drops
  // below are filtered by this list, so it has to be filled first.
  for (size_t i = 1; i <= list.size(); ++i) ladder_.push_back(list.get(static_cast<int64_t>(i)).get("bossid").asInt());
  tables::eachRow(tables::read(root + "/config/BossSpendTypeData.txt", "BossSpendTypeData"),
                  [&](const core::Key&, const Value& row) {
                    if (row.get("map_id").asInt() == kMap) tokens_ = row.get("spend_num").asInt();
                  });
  const Value drops = tables::read(root + "/config/MonsterDropData.txt", "MonsterDropData");
  tables::eachRow(tables::read(root + "/config/MonsterTypeData.txt", "MonsterTypeData"),
                  [&](const core::Key&, const Value& row) {
                    const int64_t id = row.get("id").asInt();
                    if (std::find(ladder_.begin(), ladder_.end(), id) == ladder_.end()) return;
                    const Value d = drops.get(row.get("drop_id").asInt()).get("drops");
                    for (size_t i = 1; i <= d.size(); ++i) {
                      const Value e = d.get(static_cast<int64_t>(i));
                      // Only certain drops are kept, so a sweep's gains are fixed and need no
                      // dice. Entries of the same item add up: 2 and 3 of one item make 5.
                      if (e.get("rate").asInt() >= kSure) sureDrops_[id][e.get("itemtype").asInt()] += e.get("num").asInt();
                    }
                  });

  registrations_.addHandler(server, "enter_personal_exp_boss_map", [this](FeatureContext& ctx, const core::NetMessage&) {
    if (ctx.roleId == 0) return;
    if (Refusal why = enter(ctx); why != Refusal::None) refuse(ctx, kEnter, why);
  });
  registrations_.addHandler(server, "saodang_personalExpBoss", [this](FeatureContext& ctx, const core::NetMessage& m) {
    if (ctx.roleId == 0) return;
    // A missing or non-numeric level becomes 0, which sweep() refuses as not reached.
    const int64_t level = !m.values.empty() && m.values[0].isNumber() ? m.values[0].asInt() : 0;
    if (Refusal why = sweep(ctx, level); why != Refusal::None) refuse(ctx, kSweep, why);
  });
  // Fetched before our own handler is registered under the same name, so that a role without a
  // fight here still gets the earlier handling.
  nextLeave_ = server.handler("leave_map");
  registrations_.addHandler(server, "leave_map", [this](FeatureContext& ctx, const core::NetMessage& m) {
    if (ctx.roleId == 0 || !runs_.count(ctx.roleId)) {
      if (nextLeave_) nextLeave_(ctx, m);
      return;
    }
    if (Refusal why = leave(ctx); why != Refusal::None) ctx.refused(kLeaveMap, why);
  });
  server.withWorld([this](World& w) {
    w.killWatchers.push_back(registrations_.guard([this, &w](World::Player& p, const World::Monster& m, int64_t nowMs) { onKill(w, p, m, nowMs); }));
    w.tickWatchers.push_back(registrations_.guard([this](World& world, int64_t nowMs) { onTick(world, nowMs); }));
  });
}

// Levels count from 1; 0 means no such level, and judge() refuses on it.
int64_t ExpBosses::bossOf(int64_t level) const {
  return level >= 1 && level <= static_cast<int64_t>(ladder_.size()) ? ladder_[static_cast<size_t>(level - 1)] : 0;
}

std::map<int64_t, int64_t> ExpBosses::sweepGains(int64_t level) const {
  auto it = sureDrops_.find(bossOf(level));
  return it == sureDrops_.end() ? std::map<int64_t, int64_t>{} : it->second;
}

// The checks shared by challenge and sweep; the first that fails names the refusal. The record
// must come from today(), or another day's attempts would count.
Refusal ExpBosses::judge(FeatureContext& ctx, int64_t level, ModuleRecord& rec) {
  const World::Player* p = ctx.world.player(ctx.connection);
  if (!p) return Refusal::Dead;
  if (bossOf(level) == 0) return Refusal::BadCount;
  // With no rebirth source set the count is 0, which opens level 1 only. Level 3 needs 2 rebirths.
  const int64_t rebirths = bossMaps_.rebirthsOf ? bossMaps_.rebirthsOf(ctx.roleId) : 0;
  if (rebirths < level - 1) return Refusal::LevelTooLow;
  if (rec.ints[kUsed] >= kDailyMax) return Refusal::NoAttemptsLeft;
  // The record keeps whole seconds, the clock milliseconds. A wait that ends in this very second
  // is already over.
  if (rec.ints[kWaitUntil] > ctx.nowMs / 1000) return Refusal::StillWaiting;
  if (bossMaps_.heldTokens(ctx.roleId) < tokens_) return Refusal::TooFewTokens;
  return Refusal::None;
}

namespace {
// The role's record of today: a record of another day starts again.
ModuleRecord& today(FeatureContext& ctx) {
  ModuleRecord& rec = ctx.module(ExpBosses::kRecord);
  const int64_t day = DailyTasks::dayOf(ctx.nowMs);
  if (rec.ints[kDayKey] != day) {
    // Read before the record is replaced: the highest cleared level is all that outlives the day,
    // while attempts, waiting time and experience start from 0.
    const int64_t cleared = rec.ints[ExpBosses::kCleared];
    rec = {{{kDayKey, day}, {ExpBosses::kCleared, cleared}}, {}};
  }
  return rec;
}
}  // namespace

// Everything that can refuse, the teleport included, comes before the tokens are paid, so a
// refused challenge costs neither tokens nor an attempt.
Refusal ExpBosses::enter(FeatureContext& ctx) {
  if (runs_.count(ctx.roleId)) return Refusal::TaskRunning;
  ModuleRecord& rec = today(ctx);
  // The level after the highest cleared, held at the top: with 10 levels all cleared, level 10 is
  // fought again. An empty ladder gives level 0, which judge() refuses.
  const int64_t level = std::min<int64_t>(rec.ints[kCleared] + 1, static_cast<int64_t>(ladder_.size()));
  if (Refusal why = judge(ctx, level, rec); why != Refusal::None) return why;
  const World::Map* map = ctx.world.map(static_cast<int>(kMap));
  const World::MonsterType* type = ctx.world.monsterType(bossOf(level));
  if (!map || !type) return Refusal::NoDestination;
  const World::Player* p = ctx.world.player(ctx.connection);
  Run run;
  run.level = level;
  // The way back has to be noted before the teleport changes the player's map and cell.
  run.returnMap = p->mapId;
  run.returnCell = p->cell;
  if (Refusal why = Teleport::to(ctx.world, ctx.connection, 0, static_cast<int>(kMap), map->entry); why != Refusal::None)
    return why;
  bossMaps_.payTokens(ctx.world, ctx.roleId, tokens_);
  World::Monster mo;
  // Several roles may fight on this map at once; the actor id is what ties a boss to its run in
  // onKill() and removeBoss().
  mo.actorId = run.actorId = ctx.world.newActorId();
  mo.monsterType = type->id;
  mo.cell = mo.home = {map->entry.x + 3, map->entry.y + 2};
  mo.hp = type->hp;
  mo.staysPut = true;
  ctx.world.mutableMap(static_cast<int>(kMap))->monsters.push_back(mo);
  // Entered only once the player stands on the map, since onTick() ends the run of a role it finds
  // elsewhere.
  runs_[ctx.roleId] = run;
  ++rec.ints[kUsed];
  rec.ints[kExpGained] = 0;
  ctx.sendModule(kRecord);
  if (World::Player* in = ctx.world.mutablePlayer(ctx.connection)) ctx.world.refreshSight(*in);
  log("role " + std::to_string(ctx.roleId) + " challenges experience boss " + std::to_string(level));
  return Refusal::None;
}

Refusal ExpBosses::sweep(FeatureContext& ctx, int64_t level) {
  if (runs_.count(ctx.roleId)) return Refusal::TaskRunning;
  ModuleRecord& rec = today(ctx);
  // Also turns away level 0 and negative levels.
  if (level < 1 || level > rec.ints[kCleared]) return Refusal::NotReached;
  if (Refusal why = judge(ctx, level, rec); why != Refusal::None) return why;
  const std::map<int64_t, int64_t> gains = sweepGains(level);
  // One free grid is asked for each kind of item, before payment: three kinds need three grids,
  // whatever their counts.
  if (bag_.freeGrids(ctx.roleId) < static_cast<int64_t>(gains.size())) return Refusal::BagFull;
  bossMaps_.payTokens(ctx.world, ctx.roleId, tokens_);
  for (const auto& [item, count] : gains) bag_.giveItem(ctx, item, count);
  ++rec.ints[kUsed];
  // A sweep starts the wait at once, a challenge only when its boss dies.
  rec.ints[kWaitUntil] = ctx.nowMs / 1000 + kWaitSecs;
  ctx.sendModule(kRecord);
  log("role " + std::to_string(ctx.roleId) + " sweeps experience boss " + std::to_string(level));
  return Refusal::None;
}

// Call it only for a role with a run, as the handler checks: the lookup would otherwise create an
// empty one. The run is copied because the boss and the way back are needed after the erase.
// Leaving early gives back neither tokens nor attempt.
Refusal ExpBosses::leave(FeatureContext& ctx) {
  const Run run = runs_[ctx.roleId];
  runs_.erase(ctx.roleId);
  removeBoss(ctx.world, run);
  return Teleport::to(ctx.world, ctx.connection, 0, run.returnMap, run.returnCell);
}

void ExpBosses::removeBoss(World& w, const Run& run) {
  if (World::Map* map = w.mutableMap(static_cast<int>(kMap)))
    std::erase_if(map->monsters, [&](const World::Monster& mo) { return mo.actorId == run.actorId; });
}

void ExpBosses::onKill(World& w, World::Player& p, const World::Monster& m, int64_t nowMs) {
  auto it = runs_.find(p.roleId);
  // Only the role's own boss counts; killing another challenger's boss changes nothing in the
  // record.
  if (it == runs_.end() || it->second.actorId != m.actorId) return;
  // Keeps the dead boss from rising again while the player waits to be sent back.
  if (auto [map, mo] = w.findMonster(m.actorId); mo) mo->respawnAtMs = std::numeric_limits<int64_t>::max();
  ModuleRecord& rec = server_.lockedModule(p.roleId, kRecord);
  // Starts the countdown of kCloseMs after which onTick() sends the player back.
  it->second.killedAtMs = nowMs;
  rec.ints[kCleared] = std::max(rec.ints[kCleared], it->second.level);
  rec.ints[kWaitUntil] = nowMs / 1000 + kWaitSecs;
  // The boss's experience, which the fight gave the player.
  if (const World::MonsterType* t = w.monsterType(m.monsterType)) rec.ints[kExpGained] += t->exp;
  server_.lockedSendModule(p.roleId, kRecord);
  log("role " + std::to_string(p.roleId) + " clears experience boss " + std::to_string(it->second.level));
}

void ExpBosses::onTick(World& w, int64_t nowMs) {
  // Gathered first and teleported afterwards, so that the player list is not altered while it is
  // being walked.
  std::vector<std::pair<int, Run>> closing;
  for (const auto& [conn, p] : w.players()) {
    auto it = p.roleId ? runs_.find(p.roleId) : runs_.end();
    // A kill time of 0 means the boss still lives, and such a fight is not closed by time.
    if (it != runs_.end() && p.mapId == kMap && it->second.killedAtMs > 0 && nowMs - it->second.killedAtMs >= kCloseMs)
      closing.emplace_back(conn, it->second);
  }
  for (const auto& [conn, run] : closing) Teleport::to(w, conn, 0, run.returnMap, run.returnCell);
  // A role gone from the map (sent back, another teleport, logged out) ends its fight.
  for (auto it = runs_.begin(); it != runs_.end();) {
    const World::Player* p = w.playerByRole(it->first);
    // This also ends, in the same tick, the fights of players just sent back above. One whose
    // teleport was refused is still on the map, keeps its run and is tried again next tick.
    if (!p || p->mapId != kMap) {
      removeBoss(w, it->second);
      it = runs_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace gameserver
