/*
 * Runs a one-role dungeon of successive monster waves, entered through an NPC's menu once a day.
 * onTalk shows the menu and marks the role as talking, which lets onEvent take the next task event
 * and call enter. From then on onKill drives the run, counting kills and placing the next wave
 * when one is cleared. A run ends through leave, or through onTick when the role is no longer on
 * the map. Messages meant for other features are passed to the handlers found at construction.
 */
#include "tools/gameserver/WaveDungeon.h"

#include <algorithm>
#include <limits>

#include "platform/base/Log.h"
#include "tools/gameserver/DailyTasks.h"
#include "tools/gameserver/NpcMenu.h"
#include "tools/gameserver/Tables.h"
#include "tools/gameserver/Teleport.h"
#include "tools/gameserver/Wire.h"

namespace gameserver {

namespace {
using core::Value;
using wire::L;
using wire::uints;
void log(const std::string& text) { platform::log::write(platform::log::Level::Info, "game server: " + text); }
// Gives -1 for a value that is missing or not a number.
int64_t arg(const core::NetMessage& m, size_t i) {
  return i < m.values.size() && m.values[i].isNumber() ? m.values[i].asInt() : -1;
}
constexpr int64_t kLeaveMap = 17000;
constexpr int kColumns = 8;  // the wave stands in rows of eight before the way in
}  // namespace

WaveDungeon::WaveDungeon(GameServer& server) : server_(server) {
  std::string root;
  server.withWorld([&](World& w) { root = w.resRoot(); });
  // A difficulty's first wave row gives its number of waves.
  tables::eachRow(tables::read(root + "/config/ExpFuBenData.txt", "ExpFuBenData"), [&](const core::Key& k, const Value& rows) {
    if (k.isInt()) waves_[k.asInt()] = rows.get(1).get("stage_tatol_num").asInt();
  });
  // The earlier handlers are fetched before this class registers its own under the same names. In
  // the other order it could get its own handler back and pass messages to itself without end.
  nextTalk_ = server.handler("trigger_npc");
  nextEvent_ = server.handler("task_event");
  nextLeave_ = server.handler("leave_map");
  registrations_.addHandler(server, "trigger_npc", [this](FeatureContext& ctx, const core::NetMessage& m) { onTalk(ctx, m); });
  registrations_.addHandler(server, "task_event", [this](FeatureContext& ctx, const core::NetMessage& m) { onEvent(ctx, m); });
  registrations_.addHandler(server, "leave_map", [this](FeatureContext& ctx, const core::NetMessage& m) {
    // A role without a run here is leaving some other map, so the message goes on to the earlier
    // handler.
    if (ctx.roleId == 0 || !runs_.count(ctx.roleId)) {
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

void WaveDungeon::onTalk(FeatureContext& ctx, const core::NetMessage& m) {
  const World::Player* p = ctx.roleId ? ctx.world.player(ctx.connection) : nullptr;
  // Any new talk cancels the earlier menu, whichever NPC it is with; the mark is set again only
  // once this menu has really been shown.
  if (ctx.roleId) talking_[ctx.roleId] = false;
  if (arg(m, 0) != kNpc || !p) {
    if (nextTalk_) nextTalk_(ctx, m);
    return;
  }
  if (!NpcMenu::inReach(ctx.world, *p, kNpc)) return ctx.refused(NpcMenu::kTriggerNpc, Refusal::TooFar);
  NpcMenu::show(ctx, kNpc, "伏魔谷守将", "伏魔谷中妖物成群，一波接一波，杀得越多经验越多。",
                {{kEnterEvent, std::to_string(kMap)}});
  talking_[ctx.roleId] = true;
}

void WaveDungeon::onEvent(FeatureContext& ctx, const core::NetMessage& m) {
  if (ctx.roleId == 0 || !talking_[ctx.roleId]) {
    if (nextEvent_) nextEvent_(ctx, m);
    return;
  }
  // A shown menu serves one event. The mark is cleared even if the event is wrong or entering
  // fails, so the role must talk to the NPC again.
  talking_[ctx.roleId] = false;
  if (arg(m, 0) != kEnterEvent) return ctx.refused(NpcMenu::kTaskEvent, Refusal::NoSuchTask);
  if (Refusal why = enter(ctx); why != Refusal::None) ctx.refused(NpcMenu::kTaskEvent, why);
}

Refusal WaveDungeon::enter(FeatureContext& ctx) {
  World::Player* p = ctx.world.mutablePlayer(ctx.connection);
  if (!p || !p->alive) return Refusal::Dead;
  if (runs_.count(ctx.roleId)) return Refusal::TaskRunning;
  const int64_t today = DailyTasks::dayOf(ctx.nowMs);
  if (auto it = lastDay_.find(ctx.roleId); it != lastDay_.end() && it->second == today) return Refusal::NoAttemptsLeft;
  // An empty table is ruled out here because rbegin below needs at least one entry.
  if (waves_.empty() || !ctx.world.map(kMap)) return Refusal::NoDestination;
  // The difficulty above the highest cleared, at most the last.
  const auto& cleared = ctx.module(kExpCopyRecord).ints;
  const int64_t above = (cleared.count(kClearedKey) ? cleared.at(kClearedKey) : 0) + 1;
  // With 4 cleared and a table that ends at 3, the role enters 3 again; with 1 cleared he enters
  // 2. With no record he starts at 1.
  const int64_t difficulty = std::min(above, waves_.rbegin()->first);
  const auto d = waves_.find(difficulty);
  if (d == waves_.end() || d->second <= 0 || !ctx.world.monsterType(kWaveMonster)) return Refusal::NoDestination;
  Run run;
  run.s = {difficulty, 1, 0, 0, d->second};
  // Remembered before the teleport changes them, since leave sends the role back to this spot.
  run.returnMap = p->mapId;
  run.returnCell = p->cell;
  if (Refusal why = Teleport::to(ctx.world, ctx.connection, 0, kMap, kEntry); why != Refusal::None) return why;
  // The day's attempt is spent only after the teleport has succeeded, so a refused entry costs
  // nothing.
  lastDay_[ctx.roleId] = today;
  // spawnWave must work on the stored run, not the local one, because onKill and removeMonsters
  // look for the monster ids there.
  Run& r = runs_[ctx.roleId] = run;
  spawnWave(ctx.world, r);
  log("role " + std::to_string(ctx.roleId) + " enters the wave dungeon at difficulty " + std::to_string(difficulty));
  // The wave was placed after the role arrived, so his sight is refreshed to include it.
  if (World::Player* in = ctx.world.mutablePlayer(ctx.connection)) ctx.world.refreshSight(*in);
  sendState(ctx.send, r);
  return Refusal::None;
}

// The wave stands in rows, each monster on its cell: the player takes them on
// one by one instead of the whole wave at once.
void WaveDungeon::spawnWave(World& w, Run& run) {
  for (int i = 0; i < kWaveSize; ++i) {
    // Monsters stand two cells apart, eight to a row. Number 0 stands at x - 8, y - 6 from the
    // entry and number 7 at x + 6; number 8 starts the next row at x - 8, y - 8.
    const World::Cell c{kEntry.x - kColumns + (i % kColumns) * 2, kEntry.y - 6 - (i / kColumns) * 2};
    const int64_t id = w.placeStayingMonster(kMap, kWaveMonster, c);
    // An id of 0 means nothing was placed, and it must not enter alive, where it could never be
    // killed and would hold the wave open.
    if (id == 0) continue;
    run.alive.insert(id);
    run.all.insert(id);
  }
}

void WaveDungeon::removeMonsters(World& w, Run& run) {
  if (World::Map* map = w.mutableMap(kMap)) {
    // Only the living are announced as gone, while the erase below uses all, which also holds the
    // dead still kept on the map.
    for (int64_t id : run.alive) w.toWatchers(id, "role_disappear", {L(id)});
    std::erase_if(map->monsters, [&](const World::Monster& mo) { return run.all.count(mo.actorId) > 0; });
  }
  run.alive.clear();
  run.all.clear();
}

void WaveDungeon::onKill(World& w, World::Player& p, const World::Monster& m) {
  auto it = runs_.find(p.roleId);
  if (it == runs_.end()) return;
  Run& run = it->second;
  // Erasing doubles as the test: a monster that is not of this role's run, or was already counted,
  // gives 0 and is ignored. Other roles' waves on the same map therefore do not count.
  if (!run.alive.erase(m.actorId)) return;
  // The wave's dead stay dead; they go with the run.
  if (auto [map, mo] = w.findMonster(m.actorId); mo) mo->respawnAtMs = std::numeric_limits<int64_t>::max();
  if (const World::MonsterType* t = w.monsterType(m.monsterType)) run.s.exp += t->exp;
  ++run.s.kills;
  // Kills start again with each wave while the experience keeps adding up. With 3 waves, clearing
  // the third places nothing more, and the run stays until the role leaves.
  if (run.alive.empty() && run.s.wave < run.s.waves) {
    ++run.s.wave;
    run.s.kills = 0;
    spawnWave(w, run);
    w.refreshSight(p);
  }
  sendState(p.send, run);
}

Refusal WaveDungeon::leave(FeatureContext& ctx) {
  auto it = runs_.find(ctx.roleId);
  if (it == runs_.end()) return Refusal::NotRunning;
  // Copied out because the erase destroys the stored run, while its monsters and return spot are
  // still needed. The run is over even if the teleport is then refused.
  Run run = it->second;
  runs_.erase(it);
  removeMonsters(ctx.world, run);
  log("role " + std::to_string(ctx.roleId) + " leaves the wave dungeon at wave " + std::to_string(run.s.wave));
  return Teleport::to(ctx.world, ctx.connection, 0, run.returnMap, run.returnCell);
}

void WaveDungeon::onTick(World& w) {
  for (auto it = runs_.begin(); it != runs_.end();) {
    const World::Player* p = w.playerByRole(it->first);
    if (p && p->mapId == kMap) {
      ++it;
      continue;
    }
    // A role that went offline or reached another map by other means loses the run without being
    // moved. lastDay_ is kept, so he cannot enter again that day.
    removeMonsters(w, it->second);
    it = runs_.erase(it);
  }
}

void WaveDungeon::sendState(const World::Send& send, const Run& run) {
  if (!send) return;
  // The two lists match by position: wave, experience, kills. Changing the order in one means
  // changing it in the other.
  send("map_param", {L(kMap), uints({kValueWave, kValueExp, kValueKills}), uints({run.s.wave, run.s.exp, run.s.kills}),
                     Value::array(), Value::array()});
}

WaveDungeon::State WaveDungeon::stateOf(int64_t roleId) const {
  // A role without a run gets a default State, not an error.
  State s;
  server_.withWorld([&](World&) {
    auto it = runs_.find(roleId);
    if (it != runs_.end()) s = it->second.s;
  });
  return s;
}

}  // namespace gameserver
