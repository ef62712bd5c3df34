/*
 * Loads the main-line tasks and the NPC greetings once, then moves each role's tasks from held to
 * finished as messages, world entries and kills come in. onTalk leaves an open dialogue in the
 * role's record and onEvent uses it up, so a choice counts only after a talk. The tables are
 * filled before the handlers are registered and do not change afterwards, while the role records
 * change under mu_. Ids enter the held map only from tasks_, which is why looking a held task up
 * with at() does not throw.
 */
#include "tools/gameserver/Tasks.h"

#include <algorithm>
#include <cstdlib>

#include "core/net/NetMessage.h"
#include "platform/base/Log.h"
#include "tools/gameserver/Combat.h"
#include "tools/gameserver/GameServer.h"
#include "tools/gameserver/Tables.h"
#include "tools/gameserver/World.h"

namespace gameserver {

namespace {
using core::Value;
Value L(int64_t v) { return Value(static_cast<long long>(v)); }

std::string str(const Value& v) { return v.isString() ? v.asString() : std::string(); }
}  // namespace

Tasks::Tasks(GameServer& server, const std::string& resRoot) : server_(server) {
  const std::string cfg = resRoot + "/config/";
  Value rows = tables::read(cfg + "TaskData.txt", "TaskData").get("tasks");
  Value texts = tables::read(cfg + "TaskTextData.txt", "TaskTextData");
  if (auto t = rows.asTable())
    for (const core::Key& k : t->sortedKeys()) {
      Value row = t->get(k);
      // Keeps rows of type 1 whose integer key lies between 100000 and 199999: 100123 / 100000 is
      // 1 and passes, 200001 / 100000 is 2 and is skipped.
      if (row.get("type").asInt() != 1 || !k.isInt() || k.asInt() / 100000 != 1) continue;
      Task task;
      task.id = k.asInt();
      task.name = str(row.get("name"));
      task.text = str(texts.get(k).get("text"));
      task.pubNpc = row.get("pubNpc").asInt();
      task.subNpc = row.get("subNpc").asInt();
      const Value req = row.get("req").get(1);
      // A num below 1 becomes 1, so a progress of 0 cannot count as reached.
      task.goal = std::max<int64_t>(1, req.get("num").asInt());
      task.reqType = req.get("type").asInt();
      task.reqId = req.get("id").asInt();
      // Other award kinds are passed over, a negative experience award adds nothing, and several
      // awards add up: 300 and 200 give 500.
      if (auto awards = row.get("award").asTable())
        for (const core::Key& a : awards->sortedKeys())
          if (const Value award = awards->get(a); award.get("type").asInt() == kAwardExp)
            task.exp += std::clamp<int64_t>(award.get("num").asInt(), 0, kMaxAwardExp);
      tasks_[task.id] = task;
    }
  if (auto t = tables::read(cfg + "NpcData.txt", "NpcData").asTable())
    for (const core::Key& k : t->sortedKeys())
      if (k.isInt()) greetings_[k.asInt()] = str(t->get(k).get("talk"));
  registrations_.addHandler(server, "trigger_npc", [this](FeatureContext& ctx, const core::NetMessage& m) {
    onTalk(ctx, m.get("npcid").asInt());
  });
  registrations_.addHandler(server, "task_event", [this](FeatureContext& ctx, const core::NetMessage& m) {
    onEvent(ctx, m.id, m.get("eventidx").asInt());
  });
  registrations_.addEnterHook(server, [this](FeatureContext& ctx) { onEnter(ctx); });
  server.withWorld([this](World& w) {
    w.killWatchers.push_back(registrations_.guard([this](World::Player& p, const World::Monster& mo, int64_t) {
      // Kills by scripted players stop here and move no task.
      if (!p.scripted) onKill(p.roleId, mo.monsterType, p.send);
    }));
  });
}

void Tasks::onKill(int64_t roleId, int64_t monsterType, const World::Send& send) {
  // The updates are gathered under the lock and sent after its release, so the send callback does
  // not run with mu_ held.
  std::vector<std::vector<Value>> infos;
  {
    std::lock_guard<std::mutex> lock(mu_);
    auto r = roles_.find(roleId);
    if (r == roles_.end()) return;
    for (auto& [id, h] : r->second.held) {
      const Task& t = tasks_.at(id);
      // A reached task takes no more kills: with a goal of 3, the third kill sets reached and a
      // fourth leaves progress at 3.
      if (t.reqType != kReqKill || t.reqId != monsterType || h.reached) continue;
      ++h.progress;
      h.reached = h.progress >= t.goal;
      platform::log::write(platform::log::Level::Info, "game server: role " + std::to_string(roleId) + " task " +
                                                           std::to_string(id) + " at " + std::to_string(h.progress) +
                                                           " of " + std::to_string(t.goal));
      infos.push_back(infoOf(id, h));
    }
  }
  // Without a send callback the kill still counts; only the message is left out.
  if (send)
    for (const auto& info : infos) send("task_info", info);
}

// True also when the task is held already, as emplace then keeps the existing progress. The role
// may be given a task before its first entry: its record is created here, and onEnter sends the
// task later. Nothing is sent from here.
bool Tasks::give(int64_t roleId, int64_t taskId) {
  std::lock_guard<std::mutex> lock(mu_);
  if (!tasks_.count(taskId)) return false;
  RoleTasks& r = roles_[roleId];
  if (r.finished.count(taskId)) return false;
  r.held.emplace(taskId, fresh(tasks_.at(taskId)));
  return true;
}

Tasks::Held Tasks::fresh(const Task& t) {
  Held h;
  if (t.reqType == kReqTalk) {
    // Progress is filled along with the flag, so the client gets a full count for an errand.
    h.progress = t.goal;
    h.reached = true;
  }
  return h;
}

// The fields go by position. Task 100003 with 2 kills and its goal not reached is sent as 100003,
// 0, 0, 0, 0, 1, 0, 0, [2]; once reached, the second field is 2.
std::vector<Value> Tasks::infoOf(int64_t taskId, const Held& h) const {
  Value target = Value::array({L(h.progress)});
  const int64_t flag = h.reached ? kFlagReachTarget : 0;
  return {L(taskId), L(flag), L(0), L(0), L(0), L(1), L(0), L(0), target};
}

// Null when the next task is held, when another NPC gives it, or when the line is done. With
// 100001 finished and 100002 held, the NPC that gives 100003 offers nothing yet. The caller holds
// mu_, since r lives in roles_.
const Tasks::Task* Tasks::nextMainFor(const RoleTasks& r, int64_t npcId) const {
  // The main line is taken in order: the first task neither finished nor held.
  for (const auto& [id, t] : tasks_) {
    if (r.finished.count(id)) continue;
    if (r.held.count(id)) return nullptr;
    return t.pubNpc == npcId ? &t : nullptr;
  }
  return nullptr;
}

void Tasks::onEnter(FeatureContext& ctx) {
  std::lock_guard<std::mutex> lock(mu_);
  RoleTasks& r = roles_[ctx.roleId];
  // A dialogue left open before this entry must not accept a choice after it.
  r.open.reset();
  if (!r.started) {
    // Set whether or not a task is given, so the starting task is considered at the first entry
    // only.
    r.started = true;
    // A new role (level 1, nothing held or done) starts on the main line.
    const World::Player* p = ctx.world.player(ctx.connection);
    if (p && p->level <= 1 && r.held.empty() && r.finished.empty() && !tasks_.empty())
      r.held.emplace(tasks_.begin()->first, fresh(tasks_.begin()->second));
  }
  Value ids = Value::array();
  for (int64_t id : r.finished) ids.push(L(id));
  ctx.send("finish_zx_id", {ids});
  for (const auto& [id, h] : r.held) ctx.send("task_info", infoOf(id, h));
}

void Tasks::onTalk(FeatureContext& ctx, int64_t npcId) {
  static constexpr int64_t kTriggerNpc = 153;
  if (ctx.roleId == 0) return ctx.failed(kTriggerNpc, kErrNotInWorld);
  const World::Player* p = ctx.world.player(ctx.connection);
  const World::Map* map = p ? ctx.world.map(p->mapId) : nullptr;
  const World::Npc* npc = nullptr;
  if (map)
    for (const World::Npc& n : map->npcs)
      if (n.npcType == npcId) npc = &n;
  // Reach is measured on each axis, so the area is a square: an offset of (3, 3) is in reach, (4,
  // 0) is not. A missing player or map leaves npc null and is refused the same way.
  if (!npc || std::abs(npc->cell.x - p->cell.x) > kTalkReach || std::abs(npc->cell.y - p->cell.y) > kTalkReach)
    return ctx.refusedWithText(kTriggerNpc, kErrNpcOutOfReach, refusalText(Refusal::TooFar));

  std::lock_guard<std::mutex> lock(mu_);
  RoleTasks& r = roles_[ctx.roleId];
  Dialogue d;
  d.npc = npcId;
  std::string name, text;
  // A reached task is handed in here before one still under way.
  std::optional<int64_t> here;
  // The lowest id wins unless a later task is reached and the chosen one is not: with 100001 under
  // way and 100002 reached, both for this NPC, 100002 is taken.
  for (const auto& [id, h] : r.held)
    if (tasks_.at(id).subNpc == npcId && (!here || (h.reached && !r.held.at(*here).reached))) here = id;
  if (here) {
    const int64_t id = *here;
    const Held& h = r.held.at(id);
    const Task& t = tasks_.at(id);
    d.task = id;
    name = t.name;
    if (h.reached) {
      text = "做得好，{name}。";
      // Accepting and handing in both use choice index 1; the kind stored with it tells onEvent
      // which was offered.
      d.events[1] = kEventHandIn;
    } else {
      // No event is added here, so any choice in this dialogue is refused.
      text = "还没有完成吗？";
    }
  }
  // Zero can mean "no task" because the ids loaded start at 100000.
  if (d.task == 0)
    if (const Task* t = nextMainFor(r, npcId)) {
      d.task = t->id;
      name = t->name;
      text = t->text;
      d.events[1] = kEventAccept;
    }
  // The count check keeps operator[] from adding an entry for an NPC without a greeting.
  if (d.task == 0) text = greetings_.count(npcId) ? greetings_[npcId] : std::string();
  ctx.send("task_talk", {L(npcId), L(d.task), Value(name)});
  ctx.send("task_talk_txt", {L(npcId), L(d.task), Value(text)});
  for (const auto& [idx, kind] : d.events) ctx.send("task_event", {L(npcId), L(d.task), L(idx), L(kind), Value("")});
  ctx.send("task_talk_end", {L(npcId), L(d.task), Value(name)});
  // Replaces any earlier dialogue, so only choices of the latest talk count. A bare greeting is
  // stored too, with no events to choose.
  r.open = d;
}

void Tasks::onEvent(FeatureContext& ctx, int64_t msgId, int64_t eventIdx) {
  if (ctx.roleId == 0) return ctx.failed(msgId, kErrNotInWorld);
  // A unique_lock, because the hand-in below releases it before the function ends.
  std::unique_lock<std::mutex> lock(mu_);
  RoleTasks& r = roles_[ctx.roleId];
  // A tap on a dialogue that closed already (a second tap, a stale line) is refused in words.
  if (!r.open || !r.open->events.count(eventIdx))
    return ctx.refusedWithText(msgId, kErrNoSuchEvent, refusalText(Refusal::NoSuchTask));
  // Copied first, since reset() destroys the stored dialogue. Closing it before acting means that
  // a second tap finds nothing to repeat.
  const Dialogue d = *r.open;
  r.open.reset();
  const int64_t kind = d.events.at(eventIdx);
  if (kind == kEventAccept) {
    const Held h = fresh(tasks_.at(d.task));
    r.held[d.task] = h;
    ctx.send("task_info", infoOf(d.task, h));
  } else if (kind == kEventHandIn) {
    auto it = r.held.find(d.task);
    // Checked again because progress() may have lowered the task below its goal since the talk.
    // The dialogue is closed by now, so the role has to talk to the NPC again.
    if (it == r.held.end() || !it->second.reached)
      return ctx.refusedWithText(msgId, kErrNoSuchEvent, refusalText(Refusal::NotReached));
    r.held.erase(it);
    r.finished.insert(d.task);
    platform::log::write(platform::log::Level::Info, "game server: role " + std::to_string(ctx.roleId) +
                                                         " hands in task " + std::to_string(d.task));
    ctx.send("task_end", {L(d.task)});
    // The main line goes on: its next task is held at once, and the client runs it.
    for (const auto& [id, t] : tasks_)
      if (!r.finished.count(id)) {
        // A next task already held, through give() for example, keeps its progress and is not sent
        // again.
        if (!r.held.count(id)) {
          const Held next = fresh(t);
          r.held.emplace(id, next);
          ctx.send("task_info", infoOf(id, next));
        }
        // Stops at the first unfinished task, held or not, so one hand-in starts at most one task.
        break;
      }
    // The award's experience, given with the tasks let go (a level-up reaches other features).
    const int64_t exp = tasks_.at(d.task).exp;
    // std::mutex is not recursive: a feature that called held() or progress() during the level-up
    // would lock it twice. The role record r must not be touched after this.
    lock.unlock();
    if (exp > 0)
      if (World::Player* p = ctx.world.mutablePlayer(ctx.connection)) Combat::addExperience(ctx.world, *p, exp);
  }
}

// The value replaces the old progress instead of adding to it, and reached follows it both ways:
// with a goal of 5, reporting 5 sets it and reporting 4 afterwards clears it.
bool Tasks::progress(int64_t roleId, int64_t taskId, int64_t value) {
  std::vector<Value> info;
  {
    std::lock_guard<std::mutex> lock(mu_);
    auto r = roles_.find(roleId);
    if (r == roles_.end()) return false;
    auto h = r->second.held.find(taskId);
    if (h == r->second.held.end()) return false;
    h->second.progress = value;
    h->second.reached = value >= tasks_.at(taskId).goal;
    info = infoOf(taskId, h->second);
  }
  server_.push("task_info", info);
  return true;
}

// Returns a copy, so the caller can read it without the lock; an unknown role gets no record from
// asking.
std::optional<Tasks::Held> Tasks::held(int64_t roleId, int64_t taskId) const {
  std::lock_guard<std::mutex> lock(mu_);
  auto r = roles_.find(roleId);
  if (r == roles_.end()) return std::nullopt;
  auto h = r->second.held.find(taskId);
  if (h == r->second.held.end()) return std::nullopt;
  return h->second;
}

std::set<int64_t> Tasks::finished(int64_t roleId) const {
  std::lock_guard<std::mutex> lock(mu_);
  auto r = roles_.find(roleId);
  return r == roles_.end() ? std::set<int64_t>{} : r->second.finished;
}

}  // namespace gameserver
