/*
 * Runs dungeon visits on the server from the NPC dialogue to the way out. The constructor loads
 * the tables and hooks into the server's messages, kills and ticks; after that a visit goes
 * through onTalk, onEvent, enter, onKill, claim and leave, in that order. What ties those calls
 * together is the role's entry in roles_: its open dialogue, its current run, the day's used
 * entries and the dungeons it may sweep. sweep skips the visit and pays the reward directly,
 * sharing rewardOf and give with claim. The personal bosses use the same Run but keep their kills
 * in a module record, and onTick separately tells players when a boss of the open world falls or
 * returns.
 */
#include "tools/gameserver/Dungeons.h"

#include <algorithm>
#include <limits>

#include "platform/base/Log.h"
#include "tools/gameserver/Bag.h"
#include "tools/gameserver/DailyTasks.h"
#include "tools/gameserver/DungeonRefusals.h"
#include "tools/gameserver/NpcMenu.h"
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
// Value lists count from 1, hence the loop from 1 to size() inclusive; starting at 0 would read a
// place before the first element and miss the last.
std::vector<int64_t> intsOf(const Value& list) {
  std::vector<int64_t> out;
  for (size_t i = 1; i <= list.size(); ++i) out.push_back(list.get(static_cast<int64_t>(i)).asInt());
  return out;
}
// A missing or non-numeric argument becomes -1, so handlers can pass it on unchecked: -1 is no
// sweep kind, and in onEvent it gives a negative position, which is refused.
int64_t arg(const core::NetMessage& m, size_t i) {
  return i < m.values.size() && m.values[i].isNumber() ? m.values[i].asInt() : -1;
}
// Item types below this are currencies, kept in purses rather than bags.
constexpr int64_t kFirstItemType = 100;
// The one currency type that give() credits, to RoleState::diamonds; the sweep pays from the same
// purse.
constexpr int64_t kDiamonds = 3;
constexpr int64_t kTaskReached = 2;  // task_info flag bit
constexpr int64_t kTriggerNpc = 153, kTaskEvent = 151, kLeaveMap = 17000, kSweep = 17002;

void log(const std::string& text) { platform::log::write(platform::log::Level::Info, "game server: " + text); }
}  // namespace

Dungeons::Dungeons(GameServer& server, Bag& bag) : server_(server), bag_(bag) {
  std::string root;
  server.withWorld([&](World& w) { root = w.resRoot(); });
  const Value maps = tables::read(root + "/config/FbMapData.txt", "FbMapData");
  tables::eachRow(maps, [&](const core::Key&, const Value& row) {
    const int64_t kind = row.get("type").asInt();
    if (kind != kKindMaterial && kind != kKindTreasure) return;
    Dungeon d;
    d.mapId = row.get("map_id").asInt();
    d.kind = kind;
    d.taskId = row.get("taskid").asInt();
    d.times = row.get("times").asInt();
    d.reqLevel = row.get("req_level").asInt();
    d.reqItem = row.get("req_item").asInt();
    d.reqNum = row.get("req_numbers").asInt();
    d.reqGold = row.get("req_gold").asInt();
    d.secs = row.get("secs").asInt();
    d.name = row.get("map_name").toText();
    d.entry = {static_cast<int>(row.get("posx").asInt()), static_cast<int>(row.get("posy").asInt())};
    dungeons_.push_back(d);
  });
  // The position in this vector is part of the protocol: onTalk sends kFirstEvent + position and
  // onEvent turns it back into an index. The order must therefore stay fixed once the constructor
  // is done.
  std::sort(dungeons_.begin(), dungeons_.end(), [](const Dungeon& a, const Dungeon& b) { return a.mapId < b.mapId; });
  steps_ = tables::read(root + "/config/TaskStepData.txt", "TaskStepData").get(2);
  privileges_ = tables::read(root + "/config/VipPrivilegeData.txt", "VipPrivilegeData");
  tables::eachRow(tables::read(root + "/config/MonsterTypeData.txt", "MonsterTypeData"),
                  [&](const core::Key&, const Value& row) {
                    if (row.get("type").asInt() == kBossType) bossTypes_.insert(row.get("id").asInt());
                  });

  // Rows are indexed by boss id first because the list read next sets the order, while the level
  // and stage stand in this other table.
  std::map<int64_t, Value> personalRows;
  tables::eachRow(tables::read(root + "/config/PersonalBossData.txt", "PersonalBossData"),
                  [&](const core::Key&, const Value& row) { personalRows[row.get("id").asInt()] = row; });
  const Value list = tables::read(root + "/config/BossSuoyinData.txt", "BossSuoyinData").get(100);
  for (size_t i = 1; i <= list.size(); ++i) {
    const int64_t id = list.get(static_cast<int64_t>(i)).get("bossid").asInt();
    // A listed boss without a row is still pushed. Dropping it would shift every later boss by one
    // place, and the day's record names bosses by place.
    const Value row = personalRows.count(id) ? personalRows[id] : Value();
    personal_.push_back({id, row.get("req_level").asInt(), row.get("req_stage").asInt()});
  }
  personalLevel_ = tables::read(root + "/config/BossData.txt", "BossData").get(kPersonalMap).get("req_level").asInt();

  // Fetched before this class registers under the same names, so that talks, events and
  // submissions that are not its own can be handed on to whoever handled them before.
  nextTalk_ = server.handler("trigger_npc");
  nextEvent_ = server.handler("task_event");
  nextSubmit_ = server.handler("submit_day_task");
  registrations_.addHandler(server, "trigger_npc", [this](FeatureContext& ctx, const core::NetMessage& m) { onTalk(ctx, m); });
  registrations_.addHandler(server, "task_event", [this](FeatureContext& ctx, const core::NetMessage& m) { onEvent(ctx, m); });
  registrations_.addHandler(server, "submit_day_task", [this](FeatureContext& ctx, const core::NetMessage& m) {
    if (ctx.roleId == 0) return;
    const int64_t task = arg(m, 0);
    // Several features share submit_day_task, so the task id decides: a task that belongs to no
    // loaded dungeon goes to the earlier handler untouched.
    const bool ours = std::any_of(dungeons_.begin(), dungeons_.end(), [&](const Dungeon& d) { return d.taskId == task; });
    if (!ours) {
      if (nextSubmit_) nextSubmit_(ctx, m);
      return;
    }
    if (arg(m, 1) != 1) return ctx.refused(m.id, Refusal::BadCount);
    if (Refusal why = claim(ctx, task); why != Refusal::None) ctx.refused(m.id, why);
  });
  registrations_.addHandler(server, "leave_map", [this](FeatureContext& ctx, const core::NetMessage&) {
    if (ctx.roleId == 0) return;
    if (Refusal why = leave(ctx); why != Refusal::None) ctx.refused(kLeaveMap, why);
  });
  registrations_.addHandler(server, "query_fb_task", [this](FeatureContext& ctx, const core::NetMessage&) {
    if (ctx.roleId == 0) return;
    sendRecords(ctx, state(ctx.roleId, ctx.nowMs));
  });
  registrations_.addHandler(server, "user_sd_material_fb", [this](FeatureContext& ctx, const core::NetMessage& m) {
    if (ctx.roleId == 0) return;
    const Refusal why = sweep(ctx, arg(m, 0), intsOf(m.get("maps")), intsOf(m.get("counts")));
    if (why != Refusal::None) ctx.refused(kSweep, why);
  });
  registrations_.addHandler(server, "enter_material_fb", [this](FeatureContext& ctx, const core::NetMessage& m) {
    if (ctx.roleId == 0) return;
    const World::Player* p = ctx.world.player(ctx.connection);
    if (!p) return;
    // Picking a grade is judged and logged, but stores nothing: the reward later follows from the
    // level at the claim, not from this choice.
    if (!gradeOpen(arg(m, 0), p->level)) return dungeonRefusals::refuse(ctx, m.id, Refusal::MaterialGradeClosed);
    log("role " + std::to_string(ctx.roleId) + " picks material grade " + std::to_string(arg(m, 0)));
  });
  registrations_.addHandler(server, "enter_personal_boss_map", [this](FeatureContext& ctx, const core::NetMessage& m) {
    if (ctx.roleId == 0) return;
    if (Refusal why = enterPersonal(ctx, arg(m, 0)); why != Refusal::None) ctx.refused(m.id, why);
  });
  registrations_.addHandler(server, "query_battle_boss", [this](FeatureContext& ctx, const core::NetMessage&) {
    std::vector<std::pair<int, const World::Monster*>> all;
    // Bosses on the personal map are left out here as in onTick, since they belong to single roles
    // and not to the world everybody shares.
    for (const auto& [id, map] : ctx.world.maps())
      for (const World::Monster& mo : map.monsters)
        if (bossTypes_.count(mo.monsterType) && id != kPersonalMap) all.emplace_back(id, &mo);
    ctx.send("battle_boss_flush", bossFlush(all));
  });
  server.withWorld([this](World& w) {
    // Both watchers capture this, so they go through registrations_ like the handlers and are tied
    // to its lifetime.
    w.killWatchers.push_back(registrations_.guard([this, &w](World::Player& p, const World::Monster& m, int64_t) { onKill(w, p, m); }));
    w.tickWatchers.push_back(registrations_.guard([this](World& world, int64_t nowMs) { onTick(world, nowMs); }));
  });
}

// Walks down from the role's level to the nearest row that exists. With rows for levels 1 and 3,
// level 5 reads row 3 and level 2 reads row 1; level 0 never enters the loop and gets 0. The
// search stops at the first row found, even when that row lacks the key.
int64_t Dungeons::vipExtra(const Value& privileges, int64_t vip, const std::string& key) {
  for (int64_t i = vip; i >= 1; --i)
    if (const Value row = privileges.get(i); row.isTable()) {
      // A row naming no value under the key grants one attempt.
      const Value extra = row.get(key);
      return extra.isNil() ? 1 : extra.asInt();
    }
  return 0;
}

// The thousands of req_zs name the grade and the whole number is the level needed. A row of 2080
// belongs to grade 2 (2080 / 1000): a combined level of 2100 opens it, 2050 does not.
bool Dungeons::gradeOpen(int64_t rebirths, int64_t allLevel) const {
  for (size_t i = 1; i <= steps_.size(); ++i) {
    const Value row = steps_.get(static_cast<int64_t>(i));
    const int64_t req = row.get("req_zs").asInt();
    if (req / 1000 == rebirths && req <= allLevel) return true;
  }
  return false;
}

// Worked out anew on each call, so a changed VIP level counts at once. A table value of 1 with 2
// extra attempts allows 3 entries; without vipOf the role counts as level 0 and gets the table
// value alone.
int64_t Dungeons::timesOf(const Dungeon& d, int64_t roleId) const {
  return d.times + vipExtra(privileges_, vipOf ? vipOf(roleId) : 0, "cailiaofb_times");
}

// Returns null for a map outside the dungeon table, which callers must test. The pointer stays
// good because dungeons_ is filled in the constructor and not changed afterwards.
const Dungeons::Dungeon* Dungeons::dungeon(int64_t mapId) const {
  for (const Dungeon& d : dungeons_)
    if (d.mapId == mapId) return &d;
  return nullptr;
}

// The way handlers reach a role's state: it creates the entry on first use and empties the used
// entries when the day has changed. Only those are daily; the run, the cleared dungeons and the
// diamonds carry over, so a run begun before the day's change goes on. References stay valid while
// other roles are added, as std::map does not move its nodes.
Dungeons::RoleState& Dungeons::state(int64_t roleId, int64_t nowMs) {
  RoleState& r = roles_[roleId];
  const int64_t day = DailyTasks::dayOf(nowMs);
  if (r.day != day) {
    r.day = day;
    r.today = {};
  }
  return r;
}

// Takes the first row of the task whose day range holds openDay, or else the task's last row. With
// ranges 1 to 3 and 4 to 7, day 5 takes the second row at the break, and day 9 ends the loop with
// the second row too. A negative price counts as 0.
int64_t Dungeons::gradePrice(int64_t taskId, int64_t openDay) const {
  Value chosen;
  for (size_t i = 1; i <= steps_.size(); ++i) {
    const Value row = steps_.get(static_cast<int64_t>(i));
    if (row.get("task_id").asInt() != taskId) continue;
    chosen = row;  // past every grade: the last one
    if (row.get("begin_day").asInt() <= openDay && openDay <= row.get("end_day").asInt()) break;
  }
  return std::max<int64_t>(0, chosen.get("gold").asInt());
}

// The last fitting row in table order wins, not the one with the highest req_zs, so a task's rows
// have to stand in ascending order. With rows at 0, 80 and 1000, level 90 gets the row at 80. An
// item listed twice has its counts added, and an item without a matching count is left off.
std::map<int64_t, int64_t> Dungeons::rewardOf(int64_t taskId, int64_t allLevel) const {
  std::map<int64_t, int64_t> out;
  Value chosen;
  for (size_t i = 1; i <= steps_.size(); ++i) {
    const Value row = steps_.get(static_cast<int64_t>(i));
    if (row.get("task_id").asInt() == taskId && row.get("req_zs").asInt() <= allLevel) chosen = row;
  }
  const Value items = chosen.get("prize_item"), nums = chosen.get("prize_num");
  for (size_t i = 1; i <= items.size() && i <= nums.size(); ++i)
    out[items.get(static_cast<int64_t>(i)).asInt()] += nums.get(static_cast<int64_t>(i)).asInt();
  return out;
}

// ------------------------------------------------------------------ dialogue

void Dungeons::onTalk(FeatureContext& ctx, const core::NetMessage& m) {
  const int64_t npcId = arg(m, 0);
  // Any new talk closes the old dialogue first, even one with a foreign NPC. Otherwise talking
  // would stay set and onEvent would take the other NPC's events for dungeon choices.
  if (ctx.roleId != 0) state(ctx.roleId, ctx.nowMs).talking = false;
  if ((npcId != kNpc && npcId != kTreasureNpc && npcId != kGuideNpc) || ctx.roleId == 0) {
    if (nextTalk_) nextTalk_(ctx, m);
    return;
  }
  const World::Player* p = ctx.world.player(ctx.connection);
  if (!p || !NpcMenu::inReach(ctx.world, *p, npcId)) return ctx.refused(kTriggerNpc, Refusal::TooFar);
  const bool treasure = npcId == kTreasureNpc;
  const std::string name = treasure ? "藏宝殿使者" : npcId == kGuideNpc ? "日常副本使者" : "副本使者";
  const std::string words = treasure ? "藏宝殿每日可入一次，殿中所得尽归你。" : "材料副本每日可入，通关后还可扫荡。";
  ctx.send("task_talk", {L(npcId), L(0), Value(name)});
  ctx.send("task_talk_txt", {L(npcId), L(0), Value(words)});
  // The index sent is the place in the whole of dungeons_, not among the dungeons shown, so
  // numbers may have gaps: a dungeon at place 2 is event 102 whichever NPC offers it.
  for (size_t i = 0; i < dungeons_.size(); ++i)
    if (dungeons_[i].kind == (treasure ? kKindTreasure : kKindMaterial))
      ctx.send("task_event", {L(npcId), L(0), L(kFirstEvent + static_cast<int64_t>(i)), L(1),
                              Value(std::to_string(dungeons_[i].mapId))});
  ctx.send("task_talk_end", {L(npcId), L(0), Value(name)});
  RoleState& r = state(ctx.roleId, ctx.nowMs);
  r.talking = true;
  r.talkNpc = npcId;
}

void Dungeons::onEvent(FeatureContext& ctx, const core::NetMessage& m) {
  // The open dialogue alone tells whose event this is, since event numbers of other features may
  // overlap with those here.
  if (ctx.roleId == 0 || !state(ctx.roleId, ctx.nowMs).talking) {
    if (nextEvent_) nextEvent_(ctx, m);
    return;
  }
  RoleState& r = state(ctx.roleId, ctx.nowMs);
  const int64_t pos = arg(m, 0) - kFirstEvent;
  // Only an event the NPC talked to offers.
  const int64_t kind = r.talkNpc == kTreasureNpc ? kKindTreasure : kKindMaterial;
  // The kind is checked as well as the range, because a client could send the index of a material
  // dungeon while talking to the treasure hall's keeper.
  if (pos < 0 || pos >= static_cast<int64_t>(dungeons_.size()) || dungeons_[static_cast<size_t>(pos)].kind != kind)
    return ctx.refused(kTaskEvent, Refusal::NoSuchTask);
  // Closed before the entry is judged, so a refused entry needs a new talk. An index refused above
  // leaves the dialogue open.
  r.talking = false;
  if (Refusal why = enter(ctx, dungeons_[static_cast<size_t>(pos)]); why != Refusal::None)
    ctx.refused(kTaskEvent, why);
}

// ------------------------------------------------------------------ the run

Refusal Dungeons::enter(FeatureContext& ctx, const Dungeon& d) {
  // Everything that can refuse comes before anything is charged: the checks first, then the
  // teleport, and only then the entry item and the day's count. A refused teleport thus costs the
  // role nothing.
  RoleState& r = state(ctx.roleId, ctx.nowMs);
  World::Player* p = ctx.world.mutablePlayer(ctx.connection);
  if (!p) return Refusal::Dead;
  if (r.run) return Refusal::TaskRunning;
  if (p->level < d.reqLevel) return Refusal::LevelTooLow;
  if (r.today.used[d.mapId] >= timesOf(d, ctx.roleId)) return Refusal::NoAttemptsLeft;
  if (d.reqItem > 0 && d.reqNum > 0 && bag_.countOf(ctx.roleId, d.reqItem) < d.reqNum) return Refusal::TooFewMaterials;
  Run run;
  run.mapId = d.mapId;
  // The way back has to be noted before the teleport, which changes where the player is.
  run.returnMap = p->mapId;
  run.returnCell = p->cell;
  if (Refusal why = Teleport::to(ctx.world, ctx.connection, d.reqLevel, static_cast<int>(d.mapId), d.entry);
      why != Refusal::None)
    return why;
  if (d.reqItem > 0 && d.reqNum > 0) bag_.takeItems(ctx, {{d.reqItem, d.reqNum}});
  ++r.today.used[d.mapId];
  if (entered) entered(ctx.world, ctx.roleId);
  log("role " + std::to_string(ctx.roleId) + " enters dungeon " + std::to_string(d.mapId));
  // The end time is in whole seconds: at nowMs 5000000 with 600 secs it is 5000 + 600 = 5600.
  const int64_t end = ctx.nowMs / 1000 + d.secs;
  ctx.send("map_param", {L(d.mapId), ints({kValueEndTime, kValueWave, kValueDone}), ints({end, 1, 0}), Value::array(),
                         Value::array()});
  // Stored before the wave is spawned, so that spawnWave writes the wave number and actor ids into
  // the role's own run, where onKill looks for them, and not into the local copy.
  r.run = run;
  spawnWave(ctx.world, *r.run);
  sendTask(ctx.send, *r.run);
  sendRecords(ctx, r);
  return Refusal::None;
}

Refusal Dungeons::enterPersonal(FeatureContext& ctx, int64_t bossId) {
  RoleState& r = state(ctx.roleId, ctx.nowMs);
  World::Player* p = ctx.world.mutablePlayer(ctx.connection);
  const World::Map* map = ctx.world.map(static_cast<int>(kPersonalMap));
  if (!p) return Refusal::Dead;
  if (!map) return Refusal::NoDestination;
  if (r.run) return Refusal::TaskRunning;
  if (p->level < personalLevel_) return Refusal::LevelTooLow;
  ModuleRecord& rec = ctx.module(kPersonalRecord);
  // Key 0 holds the day the flags belong to. On another day the whole record is replaced, which
  // drops yesterday's kills in one step.
  if (rec.ints[0] != DailyTasks::dayOf(ctx.nowMs)) rec = {{{0, DailyTasks::dayOf(ctx.nowMs)}}, {}};
  // The boss asked for: one of the list, of the role's level and stage, still standing today.
  const auto asked = std::find_if(personal_.begin(), personal_.end(),
                                  [&](const PersonalBoss& b) { return b.monster == bossId; });
  if (asked == personal_.end()) return Refusal::NoSuchPersonalBoss;
  if (asked->reqStage != 0 || asked->reqLevel > p->level) return Refusal::LevelTooLow;
  // The flags are shifted by one to leave key 0 to the day: the boss at place 0 has key 1. The
  // loop below and onKill use the same shift.
  if (rec.ints[static_cast<int64_t>(asked - personal_.begin()) + 1] != 0) return Refusal::PersonalBossKilled;
  // The role's own bosses: of its level and stage (no reincarnation here: stage 0), not killed today.
  std::vector<std::pair<size_t, int64_t>> bosses;
  for (size_t i = 0; i < personal_.size(); ++i) {
    const PersonalBoss& b = personal_[i];
    if (b.reqStage == 0 && b.reqLevel <= p->level && rec.ints[static_cast<int64_t>(i) + 1] == 0)
      bosses.emplace_back(i, b.monster);
  }
  if (bosses.empty()) return Refusal::NoAttemptsLeft;
  Run run;
  run.mapId = kPersonalMap;
  run.returnMap = p->mapId;
  run.returnCell = p->cell;
  if (Refusal why = Teleport::to(ctx.world, ctx.connection, personalLevel_, static_cast<int>(kPersonalMap), map->entry);
      why != Refusal::None)
    return why;
  World::Map* m = ctx.world.mutableMap(static_cast<int>(kPersonalMap));
  for (size_t k = 0; k < bosses.size(); ++k) {
    const World::MonsterType* t = ctx.world.monsterType(bosses[k].second);
    if (!t) continue;
    World::Monster mo;
    mo.actorId = ctx.world.newActorId();
    mo.monsterType = bosses[k].second;
    // Places repeat after four bosses: x is 6, 11, 16, 21 and then 6 again, all in row 5.
    mo.cell = mo.home = {6 + 5 * static_cast<int>(k % 4), 5};
    mo.hp = t->hp;
    mo.staysPut = true;
    m->monsters.push_back(mo);
    run.alive.insert(mo.actorId);
  }
  r.run = run;
  log("role " + std::to_string(ctx.roleId) + " enters the personal bosses' map");
  // The player was already on the map when the bosses were added, so his sight has to be brought
  // up to date afterwards.
  if (World::Player* in = ctx.world.mutablePlayer(ctx.connection)) ctx.world.refreshSight(*in);
  ctx.sendModule(kPersonalRecord);
  return Refusal::None;
}

void Dungeons::spawnWave(World& w, Run& run) {
  World::Map* map = w.mutableMap(static_cast<int>(run.mapId));
  const World::MonsterType* t = w.monsterType(kWaveMonster);
  if (!map || !t) return;
  // Counted only once the map and the monster type are known to exist; without them the run is
  // left as it was.
  ++run.wave;
  run.alive.clear();
  // The wave stands at the mouth of the hall, in sight of the entry.
  const World::Cell centre{10, map->height / 2 - 1};
  for (int i = 0; i < kWaveSize; ++i) {
    World::Monster mo;
    mo.actorId = w.newActorId();
    mo.monsterType = kWaveMonster;
    // Sets the wave in a small wedge. On a map of height 20 the centre is (10, 9) and the three
    // stand at (10, 8), (12, 9) and (10, 10); one whose cell cannot be walked on moves to the
    // centre.
    World::Cell c{centre.x + (i % 2) * 2, centre.y - 1 + i};
    if (!map->walkable(c)) c = centre;
    mo.cell = mo.home = c;
    mo.hp = t->hp;
    map->monsters.push_back(mo);
    run.alive.insert(mo.actorId);
  }
  for (auto& [conn, p] : w.players())
    if (p.mapId == run.mapId) w.refreshSight(p);
}

// Sends nothing for a run on a map outside the dungeon table, or when there is no sender to use.
// The reached flag follows run.done, so the last kill must set that before this is called.
void Dungeons::sendTask(const World::Send& send, const Run& run) const {
  const Dungeon* d = dungeon(run.mapId);
  if (!d || !send) return;
  send("task_info", {L(d->taskId), L(run.done ? kTaskReached : 0), L(0), L(0), L(0), L(1), L(0), L(0),
                     ints({run.kills})});
}

// Looks the role up with find instead of state(), so a kill by a role unknown here creates no
// entry and does not turn the day over.
void Dungeons::onKill(World& w, World::Player& p, const World::Monster& m) {
  auto it = roles_.find(p.roleId);
  if (it == roles_.end() || !it->second.run) return;
  Run& run = *it->second.run;
  // The erase is both test and bookkeeping: a monster that is not of this run yields 0 and is
  // ignored, so the same actor cannot count twice.
  if (!run.alive.erase(m.actorId)) return;
  // Wave monsters and personal bosses stand up no more.
  if (auto [map, mo] = w.findMonster(m.actorId); mo) mo->respawnAtMs = std::numeric_limits<int64_t>::max();
  if (run.mapId == kPersonalMap) {
    for (size_t i = 0; i < personal_.size(); ++i)
      if (personal_[i].monster == m.monsterType) {
        server_.lockedModule(p.roleId, kPersonalRecord).ints[static_cast<int64_t>(i) + 1] = 1;
        server_.lockedSendModule(p.roleId, kPersonalRecord);
      }
    run.done = run.alive.empty();
    return;
  }
  ++run.kills;
  // With two waves of three, the third kill spawns wave 2 and the sixth sets done. The map values
  // go out after spawnWave so that they carry the new wave number.
  if (run.alive.empty()) {
    if (run.wave < kWaves) {
      spawnWave(w, run);
    } else {
      run.done = true;
      log("role " + std::to_string(p.roleId) + " clears dungeon " + std::to_string(run.mapId));
    }
    if (p.send)
      p.send("map_param", {L(run.mapId), ints({kValueWave, kValueDone}), ints({run.wave, run.done ? 1 : 0}),
                           Value::array(), Value::array()});
  }
  sendTask(p.send, run);
}

// Works only while the run exists, so the claim has to come before leave, which drops the run.
Refusal Dungeons::claim(FeatureContext& ctx, int64_t taskId) {
  RoleState& r = state(ctx.roleId, ctx.nowMs);
  const Dungeon* d = r.run ? dungeon(r.run->mapId) : nullptr;
  if (!d || d->taskId != taskId) return Refusal::NoSuchTask;
  if (!r.run->done) return Refusal::NotReached;
  if (r.run->claimed) return Refusal::AlreadyClaimed;
  const World::Player* p = ctx.world.player(ctx.connection);
  if (!give(ctx, r, rewardOf(taskId, p ? p->level : 0))) return Refusal::BagFull;
  // Set only after give succeeded: with a full bag the run stays unclaimed and the player can make
  // room and try again. The dungeon becomes open to sweeps here too, so clearing the waves without
  // claiming is not enough.
  r.run->claimed = true;
  r.cleared.insert(d->mapId);
  ctx.send("task_end", {L(taskId)});
  sendRecords(ctx, r);
  return Refusal::None;
}

void Dungeons::removeMonsters(World& w, Run& run) {
  World::Map* map = w.mutableMap(static_cast<int>(run.mapId));
  if (!map) return;
  // The living monsters are known from the run, but onKill has already taken the dead ones out of
  // it. Those are found by the respawn time it gave them, the largest possible value; left alone
  // they would stay in the map's list for good.
  std::set<int64_t> ours = run.alive;
  for (const World::Monster& mo : map->monsters)
    if (mo.respawnAtMs == std::numeric_limits<int64_t>::max()) ours.insert(mo.actorId);
  std::erase_if(map->monsters, [&](const World::Monster& mo) { return ours.count(mo.actorId) > 0; });
  run.alive.clear();
}

Refusal Dungeons::leave(FeatureContext& ctx) {
  RoleState& r = state(ctx.roleId, ctx.nowMs);
  const World::Player* p = ctx.world.player(ctx.connection);
  if (!r.run || !p || p->mapId != r.run->mapId) return Refusal::NoDestination;
  // A copy, because the map and cell to return to are still needed after the run is reset.
  Run run = *r.run;
  removeMonsters(ctx.world, run);
  r.run.reset();
  log("role " + std::to_string(ctx.roleId) + " leaves dungeon " + std::to_string(run.mapId));
  return Teleport::to(ctx.world, ctx.connection, 0, run.returnMap, run.returnCell);
}

// ------------------------------------------------------------------ sweeps

Refusal Dungeons::sweep(FeatureContext& ctx, int64_t kind, const std::vector<int64_t>& maps,
                        const std::vector<int64_t>& counts) {
  // Judges all maps in a first pass that changes no entries, items or diamonds, so one bad map
  // refuses the whole sweep before anything is paid.
  RoleState& r = state(ctx.roleId, ctx.nowMs);
  const World::Player* p = ctx.world.player(ctx.connection);
  if (!p) return Refusal::Dead;
  if ((kind != kSweepEntry && kind != kSweepList && kind != kSweepPage) || maps.empty() || maps.size() != counts.size() ||
      (kind != kSweepList && maps.size() != 1))
    return Refusal::BadCount;
  // Counted from the server's start date, unlike the calendar day in state(); it picks the grade
  // row whose begin_day and end_day enclose it.
  const int64_t day = GameServer::dayOfDate(server_.startDate(), ctx.nowMs);
  // Each map is checked against the entries used before the sweep, so a map named twice could pass
  // both checks with one attempt left.
  if (std::set<int64_t>(maps.begin(), maps.end()).size() != maps.size()) return Refusal::BadCount;
  int64_t diamonds = 0;
  std::map<int64_t, int64_t> items, costItems;
  std::vector<std::pair<const Dungeon*, int64_t>> runs;
  for (size_t i = 0; i < maps.size(); ++i) {
    const Dungeon* d = dungeon(maps[i]);
    if (!d) return Refusal::NoSuchTask;
    const int64_t n = counts[i], used = r.today.used[d->mapId];
    const int64_t times = timesOf(*d, ctx.roleId);
    // More than a full day's entries is a bad count, while the later check refuses what is merely
    // used up. With 3 a day and 2 used, asking for 4 gives BadCount and asking for 2 gives
    // NoAttemptsLeft.
    if (n < 1 || n > times) return Refusal::BadCount;
    if (!r.cleared.count(d->mapId)) return Refusal::NotReached;
    if (p->level < d->reqLevel) return Refusal::LevelTooLow;
    if (used + n > times) return Refusal::NoAttemptsLeft;
    if (kind == kSweepPage) {
      // Each use is priced by its place in the day. At a price of 50, three uses on a fresh day
      // cost 0 + 50 + 50 = 100, and two uses after an earlier one also cost 100.
      for (int64_t k = 0; k < n; ++k) diamonds += useCost(*d, used + k);
    } else {
      // The entry windows price every entry at the grade's price: the
      // dungeon's own task for one dungeon, the first dungeon's for the list.
      diamonds += n * gradePrice(kind == kSweepList ? kGradeTask : d->taskId, day);
    }
    // Summed per item over all dungeons before the bag is asked, so two dungeons wanting the same
    // item cannot both count on the same pieces.
    if (d->reqItem > 0 && d->reqNum > 0) costItems[d->reqItem] += d->reqNum * n;
    runs.emplace_back(d, n);
  }
  for (const auto& [type, n] : costItems)
    if (bag_.countOf(ctx.roleId, type) < n) return Refusal::TooFewMaterials;
  if (r.diamonds < diamonds) return Refusal::NotEnoughMoney;
  for (const auto& [d, n] : runs)
    for (const auto& [type, count] : rewardOf(d->taskId, p->level)) items[type] += count * n;
  if (!costItems.empty() && !bag_.takeItems(ctx, costItems)) return Refusal::TooFewMaterials;
  r.diamonds -= diamonds;
  if (!give(ctx, r, items)) {
    r.diamonds += diamonds;
    return Refusal::BagFull;
  }
  // Entries are counted only once the reward is in hand. Each dungeon gets its own result message,
  // while the diamonds in each log line are the sum for the whole sweep.
  for (const auto& [d, n] : runs) {
    r.today.used[d->mapId] += n;
    std::vector<int64_t> types, amounts;
    for (const auto& [type, count] : rewardOf(d->taskId, p->level)) {
      types.push_back(type);
      amounts.push_back(count * n);
    }
    log("role " + std::to_string(ctx.roleId) + " sweeps dungeon " + std::to_string(d->mapId) + " " +
        std::to_string(n) + " times for " + std::to_string(diamonds) + " diamonds");
    ctx.send("sao_dang_result", {L(d->mapId), L(n), ints(types), ints(amounts)});
  }
  sendRecords(ctx, r);
  return Refusal::None;
}

// Asks for one free grid per item type before handing out anything, so a bag too full for that
// refuses with nothing given. Currencies need no grid, and counts of 0 or less are skipped.
bool Dungeons::give(FeatureContext& ctx, RoleState& r, const std::map<int64_t, int64_t>& items) {
  int64_t stacks = 0;
  for (const auto& [type, n] : items)
    if (type >= kFirstItemType && n > 0) ++stacks;
  if (bag_.freeGrids(ctx.roleId) < stacks) return false;
  for (const auto& [type, n] : items) {
    if (n <= 0) continue;
    if (type == kDiamonds) {
      r.diamonds += n;
    } else if (type >= kFirstItemType) {
      if (bag_.giveItem(ctx, type, n)) return false;
    }
  }
  return true;
}

// Expects a state fresh from state(), so that the counts are today's. The three lists run in
// parallel and name every loaded dungeon, with 0 for those not entered.
void Dungeons::sendRecords(FeatureContext& ctx, RoleState& r) {
  std::vector<int64_t> maps, times, ends;
  for (const Dungeon& d : dungeons_) {
    maps.push_back(d.mapId);
    times.push_back(r.today.used[d.mapId]);
    ends.push_back(0);
  }
  ctx.send("user_fb_info", {ints(maps), ints(times), ints(ends)});
}

// ------------------------------------------------------------------ bosses

std::vector<Value> Dungeons::bossFlush(const std::vector<std::pair<int, const World::Monster*>>& bosses) const {
  std::vector<int64_t> ids, times, maps;
  for (const auto& [mapId, mo] : bosses) {
    ids.push_back(mo->monsterType);
    // A living boss is sent as 0 and a fallen one with its respawn time in whole seconds, so 90500
    // ms becomes 90.
    times.push_back(mo->alive ? 0 : mo->respawnAtMs / 1000);
    maps.push_back(mapId);
  }
  return {ints(ids), ints(times), ints(maps)};
}

// Finds deaths and respawns by comparing each boss with what the last tick saw, so no other code
// has to report them; a boss that falls and returns between two ticks goes unnoticed. The
// collected pointers lead into the maps' monster lists and are used within this call alone.
void Dungeons::onTick(World& w, int64_t) {
  std::vector<std::pair<int, const World::Monster*>> changed;
  for (const auto& [id, map] : w.maps())
    for (const World::Monster& mo : map.monsters) {
      if (!bossTypes_.count(mo.monsterType) || id == kPersonalMap) continue;
      // A boss first seen is where the state starts.
      auto [it, fresh] = bossAlive_.try_emplace(mo.actorId, mo.alive);
      if (!fresh && it->second != mo.alive) {
        it->second = mo.alive;
        changed.emplace_back(id, &mo);
      }
    }
  if (changed.empty()) return;
  const std::vector<Value> flush = bossFlush(changed);
  for (auto& [conn, p] : w.players())
    if (p.send) p.send("battle_boss_flush", flush);
}

// The test accessors take the server's lock, under which the handlers run.
void Dungeons::setDiamonds(int64_t roleId, int64_t n) {
  server_.withWorld([&](World&) { roles_[roleId].diamonds = n; });
}
int64_t Dungeons::diamonds(int64_t roleId) const {
  int64_t n = 0;
  server_.withWorld([&](World&) {
    auto it = roles_.find(roleId);
    n = it == roles_.end() ? 0 : it->second.diamonds;
  });
  return n;
}
// Reads without state(), so it neither creates a role nor turns the day over: the count is the one
// of the role's last active day.
int64_t Dungeons::used(int64_t roleId, int64_t mapId) const {
  int64_t n = 0;
  server_.withWorld([&](World&) {
    auto it = roles_.find(roleId);
    if (it == roles_.end()) return;
    auto u = it->second.today.used.find(mapId);
    n = u == it->second.today.used.end() ? 0 : u->second;
  });
  return n;
}
bool Dungeons::cleared(int64_t roleId, int64_t mapId) const {
  bool yes = false;
  server_.withWorld([&](World&) {
    auto it = roles_.find(roleId);
    yes = it != roles_.end() && it->second.cleared.count(mapId) > 0;
  });
  return yes;
}
// Stands in for a claimed run, so that a sweep can be tried without fighting through the waves
// first.
void Dungeons::markCleared(int64_t roleId, int64_t mapId) {
  server_.withWorld([&](World&) { roles_[roleId].cleared.insert(mapId); });
}

}  // namespace gameserver
