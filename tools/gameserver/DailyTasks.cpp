/*
 * Keeps a role's daily records: two kinds of accepted task, the bounty list with its score tiers,
 * and the dragon-hill slots. The rule methods check a request and change the record they fetch
 * through a Records function, returning a Refusal; where money is involved they change balances
 * passed by reference, which the handler then writes back. The constructor connects these rules to
 * messages, while world watchers add progress from kills and gathering. Each record carries its
 * day under key 0 and is emptied when fetched on another day, so a reset does not depend on the
 * role being online at midnight.
 */
#include "tools/gameserver/DailyTasks.h"

#include <algorithm>
#include <string>

#include "core/utils/Calendar.h"
#include "platform/base/Log.h"
#include "tools/gameserver/Dungeons.h"
#include "tools/gameserver/Tables.h"

namespace gameserver {

namespace {
using core::Value;
Value L(int64_t v) { return Value(static_cast<long long>(v)); }

// The records that are brought to the current day and sent at entry and at the change of day; a
// new daily record type belongs here too.
constexpr int64_t kTypes[] = {DailyTasks::kExpTask, DailyTasks::kMasterTask, DailyTasks::kBounty,
                              DailyTasks::kDragonHill};
// Bounty record keys: claim flags of the tasks, the score, claim flags of the tiers.
constexpr int64_t kTaskClaims = 100, kScore = 101, kTierClaims = 102;
// Dragon-hill slots: the count each needs (as the client-task table's dragon-hill rows).
constexpr int64_t kDragonNeed[] = {3, 6, 9};

// Reads without inserting, where operator[] would leave a zero entry in the record for each key
// merely looked at.
int64_t at(const ModuleRecord& r, int64_t k) {
  auto it = r.ints.find(k);
  return it == r.ints.end() ? 0 : it->second;
}
// Flags count from 1, and an id outside 1 to 32 reads as not set. withFlag has no such check, so
// its callers must have validated the id: setting flag 3 in a word of 1 gives 5.
bool flag(int64_t word, int64_t k) { return k >= 1 && k <= 32 && ((static_cast<uint64_t>(word) >> (k - 1)) & 1U); }
int64_t withFlag(int64_t word, int64_t k) { return static_cast<int64_t>(static_cast<uint64_t>(word) | (1ULL << (k - 1))); }

// The module type of a daily task id (by its kind, id / 100000), or -1.
int64_t typeOf(int64_t taskId) {
  // Integer division leaves the kind: 300101 gives 3 and 400101 gives 4.
  switch (taskId / 100000) {
    case 3: return DailyTasks::kExpTask;
    case 4: return DailyTasks::kMasterTask;
    default: return -1;
  }
}
// Key 2 holds bought attempts and key 1 those used. Experience tasks add the free and VIP attempts
// and also subtract key 6; master tasks have only the bought ones, so 3 bought and 1 used leave 2.
int64_t remaining(const ModuleRecord& r, int64_t type, int64_t vipAttempts) {
  return type == DailyTasks::kExpTask ? at(r, 2) + DailyTasks::kExpFreeAttempts + vipAttempts - at(r, 1) - at(r, 6)
                                      : at(r, 2) - at(r, 1);
}
const DailyTasks::BountyTask* bountyTask(int64_t id) {
  for (const auto& t : DailyTasks::bountyTasks())
    if (t.id == id) return &t;
  return nullptr;
}
// The second field is 2 once the target is reached and 0 before; the progress travels in the
// closing array.
std::vector<Value> taskInfo(int64_t taskId, int64_t progress, bool reached) {
  return {L(taskId), L(reached ? 2 : 0), L(0), L(0), L(0), L(0), L(0), L(0), Value::array({L(progress)})};
}
}  // namespace

// Each row is id, target, score and what counts towards it. Ids double as record keys and as flag
// numbers, so they must stay within 1 to 32, clear of the day under key 0 and the keys from 100
// up. Task 2 counts nothing, so only the quick finish brings it to its target.
const std::vector<DailyTasks::BountyTask>& DailyTasks::bountyTasks() {
  // The client's task constants list the same ids, targets and scores.
  static const std::vector<BountyTask> t = {
      {1, 5, 10, Counts::Kills},    {2, 3, 10, Counts::Nothing}, {3, 20, 20, Counts::Kills},
      {4, 40, 20, Counts::Kills},   {5, 60, 30, Counts::Kills},  {6, 5, 20, Counts::Herbs},
      {7, 5, 20, Counts::Mines},    {8, 80, 30, Counts::Kills},  {9, 100, 40, Counts::Kills},
      {10, 150, 50, Counts::Kills},
  };
  return t;
}

// The ten bounty tasks are worth 250 together, so the last tier needs every one of them claimed.
const std::vector<int64_t>& DailyTasks::ladderScores() {
  static const std::vector<int64_t> t = {50, 100, 150, 250};
  return t;
}

// The kills that each acceptable task needs. An id must be listed here as well as have a known
// kind, or it cannot be accepted, handed in or quick-finished.
const std::map<int64_t, int64_t>& DailyTasks::dailyGoals() {
  static const std::map<int64_t, int64_t> t = {{300101, 1}, {400101, 10}};
  return t;
}

// The date as one number in the server's zone: year 2025, month 3, day 7 give 20250307. It suits
// comparison but not subtraction, as 20250401 less 20250331 is 70.
int64_t DailyTasks::dayOf(int64_t nowMs) {
  const core::calendar::Fields f = core::calendar::fieldsAtOffset(static_cast<double>(nowMs) / 1000.0, kZoneSeconds);
  return f.year * 10000LL + f.month * 100 + f.day;
}

// A change of day drops everything in the record: the running task, progress, claims and also
// bought attempts that were not used. Within the same day the call changes nothing.
void DailyTasks::toDay(ModuleRecord& r, int64_t day) {
  if (at(r, 0) == day && r.ints.count(0)) return;
  r.ints.clear();
  r.strs.clear();
  r.ints[0] = day;
}

// ------------------------------------------------------------------- rules

Refusal DailyTasks::accept(const Records& records, int64_t taskId, int64_t vipAttempts) {
  const int64_t type = typeOf(taskId);
  if (type < 0 || !dailyGoals().count(taskId)) return Refusal::NoSuchTask;
  ModuleRecord& r = records(type);
  // Key 3 holds the running task. Each kind has its own record, so one experience task and one
  // master task can run side by side.
  if (at(r, 3) != 0) return Refusal::TaskRunning;
  if (remaining(r, type, type == kExpTask ? std::max<int64_t>(0, vipAttempts) : 0) <= 0) return Refusal::NoAttemptsLeft;
  // Accepting does not count as a used attempt; key 1 rises only at the hand-in or the one-key
  // finish.
  r.ints[3] = taskId;
  r.ints[4] = 1;
  r.ints[kKeyProgress] = 0;
  return Refusal::None;
}

Refusal DailyTasks::submit(const Records& records, int64_t taskId, int64_t multiple) {
  const int64_t type = typeOf(taskId);
  if (type < 0 || !dailyGoals().count(taskId)) return Refusal::NoSuchTask;
  // Values other than 1, 3 and 5 are malformed, while 3 and 5 are valid choices that get the money
  // refusal below.
  if (multiple != 1 && multiple != 3 && multiple != 5) return Refusal::BadCount;
  // Handing in at three or five times costs ingots, which nobody holds here.
  if (multiple != 1) return Refusal::NotEnoughMoney;
  ModuleRecord& r = records(type);
  if (at(r, 3) != taskId) return Refusal::NotRunning;
  if (at(r, kKeyProgress) < dailyGoals().at(taskId)) return Refusal::NotReached;
  r.ints[1] = at(r, 1) + 1;
  // Removing the task frees the slot for the next accept.
  r.ints.erase(3);
  r.ints.erase(kKeyProgress);
  return Refusal::None;
}

// Spends from coins for experience tasks and from diamonds for master tasks. A refusal leaves
// record and balances untouched; on success the caller must store the changed balance.
Refusal DailyTasks::buy(const Records& records, int64_t taskId, int64_t count, int64_t& coins, int64_t& diamonds) {
  const int64_t type = typeOf(taskId);
  if (type < 0) return Refusal::NoSuchTask;
  // The count is bounded before it is multiplied into a price.
  if (count < 1 || count > kMaxBuy) return Refusal::BadCount;
  int64_t& balance = type == kExpTask ? coins : diamonds;
  const int64_t price = count * (type == kExpTask ? kExpAttemptPrice : kMasterAttemptPrice);
  if (balance < price) return Refusal::NotEnoughMoney;
  ModuleRecord& r = records(type);
  balance -= price;
  r.ints[2] = at(r, 2) + count;
  return Refusal::None;
}

Refusal DailyTasks::quickFinish(const Records& records, int64_t taskId, int64_t& boundDiamonds, int64_t& diamonds) {
  const int64_t type = typeOf(taskId);
  if (type < 0 || !dailyGoals().count(taskId)) return Refusal::NoSuchTask;
  ModuleRecord& r = records(type);
  // An accepted task already at its target waits for its hand-in: nothing runs to finish.
  if (at(r, 3) != taskId || at(r, kKeyProgress) >= dailyGoals().at(taskId)) return Refusal::NotRunning;
  int64_t& balance = type == kExpTask ? boundDiamonds : diamonds;
  const int64_t price = type == kExpTask ? kExpQuickFinishPrice : kMasterQuickFinishPrice;
  if (balance < price) return Refusal::NotEnoughMoney;
  balance -= price;
  // Only the progress jumps to the target. The task stays in key 3 and still has to be submitted,
  // which is when the attempt is counted.
  r.ints[kKeyProgress] = dailyGoals().at(taskId);
  return Refusal::None;
}

// Finds the price of one attempt in the stage that covers the given day. With rows for days 1 to
// 10 and 11 to 30, day 15 takes the second row, and so does day 45, because the walk ends there.
// No rows, or a price of 0 or less, gives nullopt, which oneKeyFinish turns into a refusal.
std::optional<int64_t> DailyTasks::oneKeyPrice(const Value& steps, int64_t kind, int64_t openDay) {
  const Value rows = steps.get(core::Key(kind));
  const auto list = rows.asTable();
  if (!list || list->size() == 0) return std::nullopt;
  Value stage;
  for (const core::Key& k : list->sortedKeys()) {
    const Value row = list->get(k);
    stage = row;  // no row holds the day: the last one
    if (row.get("begin_day").asInt() <= openDay && openDay <= row.get("end_day").asInt()) break;
  }
  const int64_t gold = stage.get("gold").asInt();
  if (gold <= 0) return std::nullopt;
  return gold;
}

Refusal DailyTasks::oneKeyFinish(const Records& records, int64_t taskId, int64_t multiple, const Standing& who,
                                 std::optional<int64_t> perAttempt, int64_t& boundDiamonds, int64_t& diamonds,
                                 int64_t& ended) {
  ended = 0;
  const int64_t type = typeOf(taskId);
  if (type < 0 || !perAttempt) return Refusal::NoSuchTask;
  if (multiple != 1) return Refusal::BadCount;
  const bool exp = type == kExpTask;
  // Either standing is enough; the request fails only when both the VIP level and the metem level
  // are too low.
  if (who.vip < (exp ? kExpOneKeyVip : kMasterOneKeyVip) && who.metem < (exp ? kExpOneKeyMetem : kMasterOneKeyMetem))
    return Refusal::VipTooLow;
  ModuleRecord& r = records(type);
  // What is left is this server's own count, whatever the request says.
  const int64_t left = remaining(r, type, exp ? std::max<int64_t>(0, who.vipAttempts) : 0);
  if (left <= 0) return Refusal::NoAttemptsLeft;
  int64_t& balance = exp ? boundDiamonds : diamonds;
  // Every attempt left is paid for at once: 4 left at 10 each cost 40.
  const int64_t price = left * *perAttempt;
  if (balance < price) return Refusal::NotEnoughMoney;
  balance -= price;
  // This brings the remaining attempts to exactly 0. A task still running is already among those
  // left, since accepting did not count it, so it is closed below without a further charge.
  r.ints[1] = at(r, 1) + left;
  // Handed back so that the handler can tell the client which task ended; 0 means none was
  // running.
  ended = at(r, 3);
  r.ints.erase(3);
  r.ints.erase(kKeyProgress);
  return Refusal::None;
}

// The op selects the action: 1 claims a finished task and adds its score, 2 lifts a task to its
// target for a sufficient VIP level, and 3 claims a score tier, with id then being the tier. After
// op 2 the task must still be claimed with op 1 before its score counts.
Refusal DailyTasks::claimBounty(const Records& records, int64_t id, int64_t op, int64_t vip) {
  ModuleRecord& r = records(kBounty);
  if (op == 3) {
    const auto& tiers = ladderScores();
    if (id < 1 || id > static_cast<int64_t>(tiers.size())) return Refusal::NoSuchTask;
    if (flag(at(r, kTierClaims), id)) return Refusal::AlreadyClaimed;
    if (at(r, kScore) < tiers[static_cast<size_t>(id - 1)]) return Refusal::ScoreTooLow;
    // The score is not spent: at 150 the first three tiers can each be claimed.
    r.ints[kTierClaims] = withFlag(at(r, kTierClaims), id);
    return Refusal::None;
  }
  const BountyTask* t = bountyTask(id);
  if (!t || (op != 1 && op != 2)) return Refusal::NoSuchTask;
  if (flag(at(r, kTaskClaims), id)) return Refusal::AlreadyClaimed;
  if (op == 2) {
    if (vip < kQuickFinishVip) return Refusal::VipTooLow;
    if (at(r, id) >= t->target) return Refusal::NotRunning;
    r.ints[id] = t->target;
    return Refusal::None;
  }
  if (at(r, id) < t->target) return Refusal::NotReached;
  r.ints[kTaskClaims] = withFlag(at(r, kTaskClaims), id);
  r.ints[kScore] = at(r, kScore) + t->score;
  return Refusal::None;
}

Refusal DailyTasks::takeDragonHill(const Records& records, int64_t slot) {
  if (slot < 1 || slot > 3) return Refusal::NoSuchTask;
  ModuleRecord& r = records(kDragonHill);
  // Keys 1 to 3 hold the slots' counts and 11 to 13 their claimed marks, so slot 2 needs 6 under
  // key 2 and is marked under key 12.
  if (at(r, 10 + slot) != 0) return Refusal::AlreadyClaimed;
  if (at(r, slot) < kDragonNeed[slot - 1]) return Refusal::NotReached;
  r.ints[10 + slot] = 1;
  return Refusal::None;
}

// ----------------------------------------------------------- the server

DailyTasks::Records DailyTasks::lockedRecords(int64_t roleId, int64_t day) {
  // For use where no FeatureContext exists, as in the watchers. The record is brought to the given
  // day at each fetch, so callers cannot see the previous day's values.
  return [this, roleId, day](int64_t type) -> ModuleRecord& {
    ModuleRecord& r = server_.lockedModule(roleId, type);
    toDay(r, day);
    return r;
  };
}

void DailyTasks::setVip(int64_t roleId, int64_t level) {
  server_.withWorld([&](World&) { vip_[roleId] = level; });
}

int64_t DailyTasks::expFreeAttempts(int64_t roleId) const {
  // vipOf takes precedence when set; the levels stored by setVip are the fallback.
  auto set = vip_.find(roleId);
  const int64_t vip = vipOf ? vipOf(roleId) : (set == vip_.end() ? 0 : set->second);
  return kExpFreeAttempts + Dungeons::vipExtra(privileges_, vip, "renwu_times");
}

DailyTasks::DailyTasks(GameServer& server) : server_(server) {
  std::string root;
  server.withWorld([&](World& w) { root = w.resRoot(); });
  privileges_ = tables::read(root + "/config/VipPrivilegeData.txt", "VipPrivilegeData");
  steps_ = tables::read(root + "/config/TaskStepData.txt", "TaskStepData");
  // A handler's records, brought to the day of the message.
  auto recordsOf = [](FeatureContext& ctx) -> Records {
    const int64_t day = dayOf(ctx.nowMs);
    // The returned function refers to the handler's context, so it must not outlive that call.
    return [&ctx, day](int64_t type) -> ModuleRecord& {
      ModuleRecord& r = ctx.module(type);
      toDay(r, day);
      return r;
    };
  };
  // Sends the refusal, or the listed records on success, and reports which it was. The rule runs
  // while the arguments are evaluated, so the records sent already hold its changes.
  auto answer = [](FeatureContext& ctx, const core::NetMessage& m, Refusal r, std::initializer_list<int64_t> types) {
    if (r != Refusal::None) {
      ctx.refused(m.id, r);
      return false;
    }
    for (int64_t t : types) ctx.sendModule(t);
    return true;
  };
  auto arg = [](const core::NetMessage& m, size_t i) { return i < m.values.size() ? m.values[i].asInt() : 0; };

  // The helper lambdas are captured by copy because they are locals of the constructor, which has
  // returned by the time a message arrives.
  registrations_.addHandler(server, "accept_day_task", [=, this](FeatureContext& ctx, const core::NetMessage& m) {
    const int64_t task = arg(m, 0);
    Records rec = recordsOf(ctx);
    // The tracker row first: the client derives the record's state from it.
    if (answer(ctx, m, accept(rec, task, expFreeAttempts(ctx.roleId) - kExpFreeAttempts), {}) && typeOf(task) >= 0) {
      ctx.send("task_info", taskInfo(task, 0, false));
      ctx.sendModule(typeOf(task));
    }
  });
  registrations_.addHandler(server, "submit_day_task", [=](FeatureContext& ctx, const core::NetMessage& m) {
    const int64_t task = arg(m, 0);
    Records rec = recordsOf(ctx);
    if (answer(ctx, m, submit(rec, task, arg(m, 1)), {})) {
      ctx.send("task_end", {L(task)});
      ctx.sendModule(typeOf(task));
    }
  });
  registrations_.addHandler(server, "quick_finish_day_task", [=, this](FeatureContext& ctx, const core::NetMessage& m) {
    const int64_t task = arg(m, 0);
    // The rule works on local copies of the balances; only an accepted request writes one back,
    // and only the currency that was spent.
    int64_t bound = purse_ ? purse_->boundIngots(ctx.roleId) : 0;
    int64_t diamonds = purse_ ? purse_->ingots(ctx.roleId) : 0;
    Records rec = recordsOf(ctx);
    if (!answer(ctx, m, quickFinish(rec, task, bound, diamonds), {})) return;
    if (typeOf(task) == kExpTask)
      purse_->setBoundIngots(ctx.world, ctx.roleId, bound);
    else
      purse_->setIngots(ctx.world, ctx.roleId, diamonds);
    // The tracker row first: the client derives the record's state from it.
    ctx.send("task_info", taskInfo(task, dailyGoals().at(task), true));
    ctx.sendModule(typeOf(task));
  });
  registrations_.addHandler(server, "one_key_finish", [=, this](FeatureContext& ctx, const core::NetMessage& m) {
    const int64_t task = arg(m, 0);
    // Without a purse both balances are 0. An accepted one-key finish has at least one attempt at
    // a positive price, so such a request is refused before purse_ is used below.
    int64_t bound = purse_ ? purse_->boundIngots(ctx.roleId) : 0;
    int64_t diamonds = purse_ ? purse_->ingots(ctx.roleId) : 0;
    Standing who;
    auto set = vip_.find(ctx.roleId);
    who.vip = vipOf ? vipOf(ctx.roleId) : (set == vip_.end() ? 0 : set->second);
    who.metem = metemLevel ? metemLevel(ctx.roleId) : 0;
    who.vipAttempts = expFreeAttempts(ctx.roleId) - kExpFreeAttempts;
    int64_t ended = 0;
    Records rec = recordsOf(ctx);
    // The client's count (the second field) is not read: the server counts
    // what is left, at its own stage's price.
    const auto price = oneKeyPrice(steps_, task / 100000, GameServer::dayOfDate(server_.startDate(), ctx.nowMs));
    if (!answer(ctx, m, oneKeyFinish(rec, task, arg(m, 2), who, price, bound, diamonds, ended), {})) return;
    if (typeOf(task) == kExpTask)
      purse_->setBoundIngots(ctx.world, ctx.roleId, bound);
    else
      purse_->setIngots(ctx.world, ctx.roleId, diamonds);
    if (ended != 0) ctx.send("task_end", {L(ended)});
    ctx.sendModule(typeOf(task));
  });
  // The star refresh costs what the task step table's stages price, which
  // this server does not read (no window of the client offers it).
  registrations_.addHandler(server, "flush_exp_task_star", [](FeatureContext& ctx, const core::NetMessage& m) {
    ctx.refused(m.id, Refusal::NotEnoughMoney);
  });
  registrations_.addHandler(server, "buy_day_task_tiems", [=, this](FeatureContext& ctx, const core::NetMessage& m) {
    World::Player* p = ctx.world.mutablePlayer(ctx.connection);
    // Experience attempts are paid from the player's money in the world, master attempts from the
    // purse.
    int64_t coins = p ? p->money : 0;
    int64_t diamonds = purse_ ? purse_->ingots(ctx.roleId) : 0;
    Records rec = recordsOf(ctx);
    const int64_t task = arg(m, 0);
    if (!answer(ctx, m, buy(rec, task, arg(m, 1), coins, diamonds), {typeOf(task)})) return;
    if (typeOf(task) == kExpTask) {
      if (p) p->money = coins;
    } else {
      purse_->setIngots(ctx.world, ctx.roleId, diamonds);
    }
  });
  registrations_.addHandler(server, "metem_task", [=, this](FeatureContext& ctx, const core::NetMessage& m) {
    Records rec = recordsOf(ctx);
    auto v = vip_.find(ctx.roleId);
    answer(ctx, m, claimBounty(rec, arg(m, 0), arg(m, 1), v == vip_.end() ? 0 : v->second), {kBounty});
  });
  registrations_.addHandler(server, "take_dragon_hill_task", [=](FeatureContext& ctx, const core::NetMessage& m) {
    Records rec = recordsOf(ctx);
    answer(ctx, m, takeDragonHill(rec, arg(m, 0)), {kDragonHill});
  });
  registrations_.addEnterHook(server, [=](FeatureContext& ctx) {
    Records rec = recordsOf(ctx);
    for (int64_t t : kTypes) {
      // Fetching the record moves it to today before it is sent; otherwise a returning player
      // would be shown the last visit's record.
      rec(t);
      ctx.sendModule(t);
    }
  });
  server.withWorld([this](World& w) {
    w.killWatchers.push_back(registrations_.guard([this](World::Player& p, const World::Monster&, int64_t now) { onKill(p, now); }));
    w.gatherWatchers.push_back(registrations_.guard(
        [this](World::Player& p, const World::Interactive& i, int64_t now) { onGather(p, i, now); }));
    w.tickWatchers.push_back(registrations_.guard([this](World& world, int64_t now) { onTick(world, now); }));
  });
}

void DailyTasks::onKill(World::Player& p, int64_t nowMs) {
  if (p.scripted) return;
  Records rec = lockedRecords(p.roleId, dayOf(nowMs));
  ModuleRecord& bounty = rec(kBounty);
  bool changed = false;
  for (const BountyTask& t : bountyTasks()) {
    // One kill advances every open kill task together: the fifth of the day completes task 1 and
    // brings task 3 to 5 of 20. Progress stops at the target.
    if (t.counts != Counts::Kills || flag(at(bounty, kTaskClaims), t.id) || at(bounty, t.id) >= t.target) continue;
    bounty.ints[t.id] = at(bounty, t.id) + 1;
    changed = true;
  }
  // Sent once after the loop, however many tasks moved.
  if (changed) server_.lockedSendModule(p.roleId, kBounty);
  for (int64_t type : {kExpTask, kMasterTask}) {
    ModuleRecord& r = rec(type);
    const int64_t task = at(r, 3);
    // With no task running the id is 0, which has no goal, so the record is skipped.
    auto goal = dailyGoals().find(task);
    if (goal == dailyGoals().end() || at(r, kKeyProgress) >= goal->second) continue;
    r.ints[kKeyProgress] = at(r, kKeyProgress) + 1;
    if (p.send) p.send("task_info", taskInfo(task, at(r, kKeyProgress), at(r, kKeyProgress) >= goal->second));
  }
}

void DailyTasks::onGather(World::Player& p, const World::Interactive& i, int64_t nowMs) {
  if (p.scripted) return;
  // Interactives of kind 2 count as herbs and kind 3 as mines; others end here without fetching a
  // record.
  const Counts kind = i.kind == 2 ? Counts::Herbs : i.kind == 3 ? Counts::Mines : Counts::Nothing;
  if (kind == Counts::Nothing) return;
  ModuleRecord& bounty = lockedRecords(p.roleId, dayOf(nowMs))(kBounty);
  for (const BountyTask& t : bountyTasks()) {
    if (t.counts != kind || flag(at(bounty, kTaskClaims), t.id) || at(bounty, t.id) >= t.target) continue;
    bounty.ints[t.id] = at(bounty, t.id) + 1;
    // Herbs and mines have one bounty task each, so at most one update goes out per gathering.
    server_.lockedSendModule(p.roleId, kBounty);
  }
}

void DailyTasks::onTick(World& w, int64_t nowMs) {
  const int64_t day = dayOf(nowMs);
  // The first tick only adopts the current day, so a server start is not taken for a change of
  // day.
  if (lastDay_ == 0) lastDay_ = day;
  if (day == lastDay_) return;
  lastDay_ = day;
  platform::log::write(platform::log::Level::Info, "game server: a new day " + std::to_string(day) +
                                                       " for the daily tasks");
  // The roles are gathered first, so no record is reset or sent while the player map is being
  // walked. Roles that are offline are reset when their records are next fetched.
  std::vector<int64_t> roles;
  for (const auto& entry : w.players())
    if (!entry.second.scripted) roles.push_back(entry.second.roleId);
  for (int64_t role : roles) {
    Records rec = lockedRecords(role, day);
    for (int64_t t : kTypes) {
      rec(t);
      server_.lockedSendModule(role, t);
    }
  }
}

}  // namespace gameserver
