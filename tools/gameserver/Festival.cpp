/*
 * Runs timed holiday events from a table: events_ holds each event's window, and moduleOpen
 * decides whether a module in it takes claims. Scheduling or ending an event leads to announce,
 * which refreshes the running set, places bosses and tells connected players; onTick calls it too
 * when time alone opens or closes a window. A claim enters at onExecute, which picks the module's
 * method and answers with a refusal or the role's updated record. Most claim methods find the
 * table row, test the role's counts, give the items and only then record the claim. Kills,
 * recharges and purchases feed those counts through onKill, lockedCredit and countSpending.
 */
#include "tools/gameserver/Festival.h"

#include <algorithm>
#include <sstream>

#include "core/net/NetMessage.h"
#include "core/utils/Calendar.h"
#include "platform/base/Log.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "tools/gameserver/Bag.h"
#include "tools/gameserver/Gm.h"
#include "tools/gameserver/ItemShop.h"
#include "tools/gameserver/Recharge.h"
#include "tools/gameserver/Refusal.h"
#include "tools/gameserver/ServerCalendar.h"
#include "tools/gameserver/Tables.h"
#include "tools/gameserver/World.h"

namespace gameserver {

namespace {
using core::Value;
namespace MT = GameConsts::MODULE_TYPE;
constexpr int64_t kDaySecs = 86400;
Value L(int64_t n) { return Value(static_cast<long long>(n)); }
Value ints(const std::vector<int64_t>& v) {
  Value a = Value::array();
  for (int64_t n : v) a.push(L(n));
  return a;
}
// An argument that is no number becomes -1, which the indexed claims refuse as an index below 1.
int64_t arg(const core::NetMessage& m, size_t i) {
  const Value& v = m.at(i);
  return v.isNumber() ? v.asInt() : -1;
}
void log(const std::string& text) { platform::log::write(platform::log::Level::Info, "game server: festival " + text); }
// The module-data record of a holiday module this server keeps.
int64_t recordOf(int64_t module) {
  // Zero means that no record is kept here, as for module 9; onExecute then passes the claim to
  // the hook set by hostModules.
  switch (module) {
    case 1: return MT::MODULE_TYPE_FESTIVAL_1;
    case 2: return MT::MODULE_TYPE_FESTIVAL_2;
    case 4: return MT::MODULE_TYPE_FESTIVAL_4;
    case 6: return MT::MODULE_TYPE_FESTIVAL_6;
    case 7: return MT::MODULE_TYPE_FESTIVAL_7;
    case 8: return MT::MODULE_TYPE_FESTIVAL_8;
    case 10: return MT::MODULE_TYPE_FESTIVAL_10;
    case 5: return MT::MODULE_TYPE_FESTIVAL_5;
    case 12: return MT::MODULE_TYPE_FESTIVAL_12;
    case 27: return MT::MODULE_TYPE_FESTIVAL_27;
    default: return 0;
  }
}
// The keys of a module that start again each day (the others last the event).
bool dailyKey(int64_t module, int64_t key) {
  // Modules 2 and 4 keep their day counts below key 100 and their event-long counts above it, such
  // as the kills at key 101. Of module 10 only today's yuan (2) and the claimed daily tiers (3)
  // start again. Modules 6 and 27 fall to the default and keep all their keys.
  switch (module) {
    case 1: case 5: case 7: case 8: case 12: return true;
    case 2: case 4: return key < 100;
    case 10: return key == 2 || key == 3;
    default: return false;
  }
}
// Whether an item's jump link leads to a holiday window ("@use,3,<133xx..136xx>,...").
bool holidayLink(const std::string& link) {
  // Semicolons and empty pieces are dropped, and the added comma closes the last piece.
  // "@use,3,13305;" gives the third piece 13305, whose group 13305 / 100 = 133 is a holiday
  // window.
  std::vector<std::string> pieces;
  std::string piece;
  for (char ch : link + ",") {
    if (ch == ';') continue;
    if (ch != ',') {
      piece += ch;
    } else if (!piece.empty()) {
      pieces.push_back(piece);
      piece.clear();
    }
  }
  // At most nine digits and nothing but digits, so std::stoll below can neither throw nor
  // overflow.
  if (pieces.size() < 3 || pieces[2].size() > 9 || pieces[2].find_first_not_of("0123456789") != std::string::npos) return false;
  const int64_t group = std::stoll(pieces[2]) / 100;
  return group >= 133 && group <= 136;
}
// Monster types of one day's boss entry.
std::vector<std::pair<int64_t, World::Cell>> bossesOf(const Value& entry) {
  // The table writes a day's bosses either as one bare type or as a list whose rows are bare types
  // or tables with a position. Bare types get a default cell.
  std::vector<std::pair<int64_t, World::Cell>> out;
  if (entry.isNumber()) {
    out.push_back({entry.asInt(), World::Cell{}});
    return out;
  }
  for (size_t i = 1; i <= entry.size(); ++i) {
    const Value r = entry.get(static_cast<int64_t>(i));
    if (r.isNumber()) out.push_back({r.asInt(), World::Cell{}});
    else out.push_back({r.get("monster_type").asInt(), World::Cell{static_cast<int>(r.get("px").asInt()), static_cast<int>(r.get("py").asInt())}});
  }
  return out;
}
}  // namespace

// The table is read first, because the watchers, item hooks and handlers set up below all look
// things up in table_.
Festival::Festival(GameServer& server, Bag& bag, ItemShop& shop) : server_(server), bag_(bag), purse_(shop) {
  server.withWorld([this](World& w) {
    table_ = tables::read(w.resRoot() + "/config/Festival.txt", "Festival");
    w.tickWatchers.push_back(registrations_.guard([this](World& world, int64_t nowMs) { onTick(world, nowMs); }));
    w.killWatchers.push_back(registrations_.guard([this, &w](World::Player& p, const World::Monster& m, int64_t nowMs) {
      onKill(w, p.roleId, m.monsterType, nowMs);
    }));
  });
  // A holiday item that leads to its event's window is used in that window
  // while an event listing it runs; once none runs, the bag uses it up.
  Value items;
  server.withWorld([&](World& w) { items = tables::read(w.resRoot() + "/config/ItemTypeData.txt", "ItemTypeData"); });
  // A set, so that an item listed by several events gets one hook.
  std::set<int64_t> eventItems;
  if (const core::Table* acts = table_.tablePtr())
    for (const core::Key& act : acts->sortedKeys())
      if (const core::Table* listed = table_.get(act).get("festival_items").tablePtr())
        for (const core::Key& k : listed->sortedKeys())
          if (k.isInt() && holidayLink(items.get(k.asInt()).get("use_jump").toText())) eventItems.insert(k.asInt());
  // The hooks are set once for all listed items, and whether an event is running is asked at the
  // moment of use. Starting or ending an event therefore needs no change to the hooks.
  for (int64_t type : eventItems)
    bag_.setUseHook(type, [this, type](FeatureContext& ctx) -> std::optional<int64_t> {
      if (listedByRunningEvent(type, ctx.nowMs)) return errorNo(Refusal::EventItemInEvent);
      return std::nullopt;
    });
  registrations_.addHandler(server, "executeHoliydayEvent", [this](FeatureContext& ctx, const core::NetMessage& m) { onExecute(ctx, m); });
  // A player who enters gets the same three messages that announce sends to those already
  // connected. The info covers each event in events_, even one not yet begun or already over,
  // while steps and bosses cover running ones only.
  registrations_.addEnterHook(server, [this](FeatureContext& ctx) {
    ctx.send("festival_info", infoArgs());
    sendSteps(ctx.send, ctx.nowMs);
    sendBosses(ctx.send, ctx.nowMs);
  });
}

bool Festival::listedByRunningEvent(int64_t itemType, int64_t nowMs) const {
  for (const auto& [act, e] : events_)
    if (running(act, nowMs) && table_.get(act).get("festival_items").get(itemType).truthy()) return true;
  return false;
}

void Festival::installGmCommand(std::shared_ptr<Gm> gm) {
  gm->addCommand("festival", [this](FeatureContext& ctx, const std::vector<std::string>& words) {
    if (words.size() < 3) return;
    int64_t act = 0, seconds = -1;
    // std::stoll throws on text that is no number and on one too large; either way the command
    // does nothing.
    try {
      act = std::stoll(words[1]);
      seconds = std::stoll(words[2]);
    } catch (...) {
      return;
    }
    // The seconds are capped before the multiplication by 1000, so a huge argument cannot
    // overflow. Negative seconds fall through both branches and change nothing. The locked forms
    // are used because the command already holds the world in ctx.
    if (seconds > 0)
      lockedSchedule(ctx.world, act, ctx.nowMs, ctx.nowMs + std::min(seconds, kMaxGmSeconds) * 1000, ctx.nowMs);
    else if (seconds == 0)
      lockedEnd(ctx.world, act, ctx.nowMs);
  });
  // "@scriptevent <script> start <days> <ago>": the script of a holiday event
  // (kStepRecordBase + the festival's id) starts it: it began <ago> days ago
  // (0: now) and runs <days> days (0: seven). A script of no festival, or
  // another word than "start", does nothing.
  gm->addCommand("scriptevent", [this](FeatureContext& ctx, const std::vector<std::string>& words) {
    if (words.size() != 5 || words[2] != "start") return;
    int64_t script = 0, days = 0, ago = 0;
    try {
      script = std::stoll(words[1]);
      days = std::stoll(words[3]);
      ago = std::stoll(words[4]);
    } catch (...) {
      return;
    }
    // The lower bound excludes the base itself: script 1213 names festival 3, while 1210 would
    // name festival 0.
    if (script <= kStepRecordBase || script > kStepRecordBase + 1000000) return;
    if (days < 0 || days > kMaxGmDays || ago < 0 || ago > kMaxGmDays) return;
    const int64_t act = script - kStepRecordBase;
    // With 3 days and 1 ago, the window runs from one day before now to two days after it. If the
    // days ago are no fewer than the length, the window is stored and announced but is already
    // over.
    const int64_t start = ctx.nowMs - ago * kDaySecs * 1000;
    lockedSchedule(ctx.world, act, start, start + (days == 0 ? 7 : days) * kDaySecs * 1000, ctx.nowMs);
  });
}

// For callers that do not hold the server's lock: withWorld supplies the world that lockedSchedule
// needs. A caller already under the lock uses the locked form.
bool Festival::schedule(int64_t act, int64_t startMs, int64_t endMs) {
  bool ok = false;
  const int64_t now = server_.clockMillis();
  server_.withWorld([&](World& w) { ok = lockedSchedule(w, act, startMs, endMs, now); });
  return ok;
}

bool Festival::endNow(int64_t act) {
  bool ok = false;
  const int64_t now = server_.clockMillis();
  server_.withWorld([&](World& w) { ok = lockedEnd(w, act, now); });
  return ok;
}

bool Festival::lockedSchedule(World& w, int64_t act, int64_t startMs, int64_t endMs, int64_t nowMs) {
  if (!table_.get(act).isTable() || endMs <= startMs) return false;
  // The limit applies to new entries only; an event already in the map can get a new window even
  // when the map is full. Ended events stay in the map and count towards the limit.
  if (!events_.count(act) && events_.size() >= kMaxEvents) return false;
  events_[act] = {startMs, endMs};
  log("event " + std::to_string(act) + " from " + std::to_string(startMs / 1000) + " to " + std::to_string(endMs / 1000));
  announce(w, nowMs);
  return true;
}

bool Festival::lockedEnd(World& w, int64_t act, int64_t nowMs) {
  auto it = events_.find(act);
  if (it == events_.end()) return false;
  // The end only ever moves earlier, so an event that is already over keeps its old end. One that
  // has not begun gets its start pulled back as well, which leaves an empty window: ending
  // 100..200 at 150 gives 100..150, ending it at 50 gives 50..50.
  it->second.endMs = std::min(it->second.endMs, nowMs);
  if (it->second.startMs > it->second.endMs) it->second.startMs = it->second.endMs;
  log("event " + std::to_string(act) + " ends");
  announce(w, nowMs);
  return true;
}

bool Festival::running(int64_t act, int64_t nowMs) const {
  auto it = events_.find(act);
  // The start belongs to the window and the end does not, so an event ended at nowMs stops running
  // at that same instant.
  return it != events_.end() && it->second.startMs <= nowMs && nowMs < it->second.endMs;
}

// Only stores the step; clients learn of it with the next announce or when they enter. A step of 0
// or less closes the module, as moduleOpen shows.
void Festival::setStep(int64_t act, int64_t module, int64_t step) {
  server_.withWorld([&](World&) { steps_[{act, module}] = step; });
}

// Three parallel lists in the order of the event ids, with the times in seconds although events_
// keeps milliseconds.
std::vector<Value> Festival::infoArgs() const {
  std::vector<int64_t> ids, starts, ends;
  for (const auto& [act, e] : events_) {
    ids.push_back(act);
    starts.push_back(e.startMs / 1000);
    ends.push_back(e.endMs / 1000);
  }
  return {ints(ids), ints(starts), ints(ends)};
}

// Every player hears the events again, with the running events' steps and bosses.
void Festival::announce(World& w, int64_t nowMs) {
  // The running set must be brought up to date here: onTick compares against it, and with a stale
  // set it would announce again on each tick.
  lastRunning_.clear();
  for (const auto& [act, e] : events_)
    if (running(act, nowMs)) lastRunning_.insert(act);
  placeBosses(w, nowMs);
  const auto args = infoArgs();
  for (auto& [conn, p] : w.players()) {
    if (!p.send) continue;
    sendSteps(p.send, nowMs);
    sendBosses(p.send, nowMs);
    p.send("festival_info", args);
  }
}

// Catches the windows that open or close by the clock alone. Comparing whole sets also notices one
// event ending in the same tick as another begins.
void Festival::onTick(World& w, int64_t nowMs) {
  std::set<int64_t> now;
  for (const auto& [act, e] : events_)
    if (running(act, nowMs)) now.insert(act);
  if (now != lastRunning_) announce(w, nowMs);
}

// Sends one record for each running event, under the id base + act, so event 3 goes out as 1213.
// Keys and values are parallel lists of module types and their steps.
void Festival::sendSteps(const std::function<void(const std::string&, const std::vector<Value>&)>& send, int64_t nowMs) {
  for (const auto& [act, e] : events_) {
    if (!running(act, nowMs)) continue;
    std::vector<int64_t> keys, values;
    const Value modules = table_.get(act).get("modules");
    for (size_t j = 1; j <= modules.size(); ++j) {
      const int64_t type = modules.get(static_cast<int64_t>(j)).get("type").asInt();
      keys.push_back(type);
      values.push_back(stepOf(act, type));
    }
    send("systemdata_info", {L(kStepRecordBase + act), ints(keys), ints(values), Value::array(), Value::array()});
  }
}

// The holiday bosses of the running events stand all day (time 0) on their map.
void Festival::sendBosses(const std::function<void(const std::string&, const std::vector<Value>&)>& send, int64_t nowMs) {
  std::vector<int64_t> ids, times, maps;
  for (const auto& [act, e] : events_) {
    if (!moduleOpen(act, 9, nowMs)) continue;
    const Value req = moduleRow(act, 9).get("req");
    // A step beyond the table's last one uses the last: step 5 of a three-step list reads step 3.
    // placeBosses and onKill clamp in the same way, so the bosses announced, placed and counted
    // come from the same table entry.
    int64_t step = std::min<int64_t>(stepOf(act, 9), static_cast<int64_t>(req.size()));
    for (const auto& [type, cell] : bossesOf(req.get(step).get(openDay(act, nowMs)))) {
      ids.push_back(type);
      times.push_back(0);
      maps.push_back(kBossMap);
    }
  }
  if (!ids.empty()) send("battle_boss_flush", {ints(ids), ints(times), ints(maps)});
}

void Festival::placeBosses(World& w, int64_t nowMs) {
  for (const auto& [act, e] : events_) {
    // announce runs on each change of any event, so the set keeps a second call from putting
    // another set of monsters on the map.
    if (bossesPlaced_.count(act) || !moduleOpen(act, 9, nowMs)) continue;
    const Value req = moduleRow(act, 9).get("req");
    const int64_t step = std::min<int64_t>(stepOf(act, 9), static_cast<int64_t>(req.size()));
    const World::Map* m = w.map(kBossMap);
    // The act is marked as placed only after the map is found, so a missing map leaves it to be
    // tried at a later announce.
    if (!m) continue;
    bossesPlaced_.insert(act);
    // Only an entry with a positive x on a walkable cell becomes a monster here; sendBosses lists
    // the others all the same.
    for (const auto& [type, cell] : bossesOf(req.get(step).get(openDay(act, nowMs))))
      if (cell.x > 0 && m->walkable(cell)) w.placeStayingMonster(static_cast<int>(kBossMap), type, cell);
  }
}

Value Festival::moduleRow(int64_t act, int64_t module) const {
  const Value modules = table_.get(act).get("modules");
  for (size_t j = 1; j <= modules.size(); ++j)
    if (modules.get(static_cast<int64_t>(j)).get("type").asInt() == module) return modules.get(static_cast<int64_t>(j));
  return Value();
}

// An unset step counts as 1, the first step of the table, so events work without setStep.
int64_t Festival::stepOf(int64_t act, int64_t module) const {
  auto it = steps_.find({act, module});
  return it == steps_.end() ? 1 : it->second;
}

int64_t Festival::openDay(int64_t act, int64_t nowMs) const {
  auto it = events_.find(act);
  if (it == events_.end()) return 1;
  // Calendar days at midnight UTC+8, the event's first day being day 1.
  return std::max<int64_t>(1, ServerCalendar::dayOf(ServerCalendar::dateOf(it->second.startMs), nowMs));
}

// The event runs and the module's window holds now (counted from the event's start time of day).
bool Festival::moduleOpen(int64_t act, int64_t module, int64_t nowMs) const {
  if (!running(act, nowMs)) return false;
  const Value row = moduleRow(act, module);
  // A step of 0 or less switches the module off while its event keeps running.
  if (!row.isTable() || stepOf(act, module) <= 0) return false;
  const Event& e = events_.at(act);
  // start_day counts from 1 and open_day is a length; 0 means from the event's start and until its
  // end. For an event begun on Monday at 10:00, start_day 3 and open_day 2 open the module from
  // Wednesday 10:00 to Friday 10:00. These are spans of 24 hours, unlike openDay, which changes at
  // midnight. The running check above also cuts off a window that reaches past the event's end.
  const int64_t startDay = row.get("start_day").asInt(), days = row.get("open_day").asInt();
  const int64_t start = startDay != 0 ? e.startMs + (startDay - 1) * kDaySecs * 1000 : e.startMs;
  const int64_t end = days != 0 ? start + days * kDaySecs * 1000 : e.endMs;
  return start <= nowMs && nowMs < end;
}

ModuleRecord& Festival::record(FeatureContext& ctx, int64_t module) { return lockedRecord(ctx.roleId, module, ctx.nowMs); }

// The day reset happens on access, so code that reads or adds to a daily key must come through
// here and not through lockedModule. The result refers to the live record, so writes to it stay.
// There is one record for a role and module, shared by the events that have that module.
ModuleRecord& Festival::lockedRecord(int64_t roleId, int64_t module, int64_t nowMs) {
  ModuleRecord& r = server_.lockedModule(roleId, recordOf(module));
  const int64_t today = ServerCalendar::dateOf(nowMs);
  int64_t& day = dayOf_[{roleId, module}];
  if (day != today) {
    // erase returns the iterator after the removed key, which keeps the loop valid while it
    // deletes.
    for (auto it = r.ints.begin(); it != r.ints.end();)
      it = dailyKey(module, it->first) ? r.ints.erase(it) : std::next(it);
    day = today;
  }
  return r;
}

// The deposit record's sums belong to the day of its stamp; with another day's stamp, today's
// recharge is 0.
int64_t Festival::todayYuan(FeatureContext& ctx) const {
  ModuleRecord& dep = ctx.module(MT::MODULE_TYPE_DEPOSIT);
  return dep.ints[Recharge::kDate] == dayStamp(ctx.nowMs) ? dep.ints[Recharge::kTodayYuan] : 0;
}

// Turns the table's item rows into the two parallel lists that givePrize takes. Its refusal is
// answered as a full bag, and callers then return before they record the claim.
std::optional<int64_t> Festival::give(FeatureContext& ctx, const Value& items) {
  Value types = Value::array(), counts = Value::array();
  for (size_t i = 1; i <= items.size(); ++i) {
    types.push(L(items.get(static_cast<int64_t>(i)).get("itemtype").asInt()));
    counts.push(L(items.get(static_cast<int64_t>(i)).get("num").asInt()));
  }
  if (givePrize(ctx, bag_, purse_, types, counts)) return kMsgBagFull;
  return std::nullopt;
}

void Festival::onExecute(FeatureContext& ctx, const core::NetMessage& m) {
  if (ctx.roleId == 0) return ctx.failed(kExecute, 1);
  const int64_t act = arg(m, 0), module = arg(m, 1), index = arg(m, 2);
  auto refuse = [&](int64_t msg) { ctx.send("system_msg", {L(msg), Value::array()}); };
  // This check runs before all claims, so the methods below can count on a running event, a module
  // row that is a table and a step above 0.
  if (!moduleOpen(act, module, ctx.nowMs)) return refuse(kMsgNotOpen);
  const Value row = moduleRow(act, module);
  if (recordOf(module) == 0) {
    if (!moreModules_) return refuse(kMsgNotOpen);
    if (auto why = moreModules_(ctx, act, module, row, index)) refuse(*why);
    return;
  }
  std::optional<int64_t> why;
  // The cases must match recordOf: a module added only here would go to the hook above and not
  // reach its case, and one added only there would end in the default.
  switch (module) {
    case 1: why = claimLogin(ctx, act, row); break;
    case 4: case 6: why = goalTier(ctx, act, module, row, index); break;
    case 2: why = exchange(ctx, act, row, index); break;
    case 5: why = rechargeTier(ctx, act, row, index); break;
    case 7: why = buyShelf(ctx, act, row, index); break;
    case 8: why = recipe(ctx, act, row, index); break;
    case 10: why = continuousTier(ctx, act, row, index); break;
    case 12: why = buyPack(ctx, act, row, index); break;
    case 27: why = spendTier(ctx, act, row, index); break;
    default: why = kMsgNotOpen;
  }
  if (why) return refuse(*why);
  // Sent after a success only; a refused claim answers with the system message alone.
  ctx.sendModule(recordOf(module));
}

std::optional<int64_t> Festival::claimLogin(FeatureContext& ctx, int64_t act, const Value& row) {
  ModuleRecord& r = record(ctx, 1);
  if (r.ints[2] != 0) return kMsgClaimed;
  const Value items = row.get(stepOf(act, 1)).get(openDay(act, ctx.nowMs)).get("items");
  if (!items.isTable() || items.size() == 0) return kMsgNoSuchPrize;
  if (auto refused = give(ctx, items)) return refused;
  // Key 2 is set after the gift is given, so a full bag leaves the gift claimable. All keys of
  // module 1 are daily, which makes it one gift a day.
  r.ints[2] = 1;
  return std::nullopt;
}

std::optional<int64_t> Festival::exchange(FeatureContext& ctx, int64_t act, const Value& row, int64_t i) {
  const Value offer = row.get(stepOf(act, 2)).get(i);
  if (i < 1 || !offer.isTable()) return kMsgNoSuchPrize;
  ModuleRecord& r = record(ctx, 2);
  const int64_t person = offer.get("person_limit").asInt(), global = offer.get("global_limit").asInt();
  // A limit of 0 means no limit. Offer 4 counts today's exchanges at key 4 and those of the whole
  // event at key 104. Both lie in this role's record, so global_limit caps one role over the
  // event, not all roles together.
  if (person > 0 && r.ints[i] >= person) return kMsgLimit;
  if (global > 0 && r.ints[100 + i] >= global) return kMsgLimit;
  const int64_t cost = offer.get("req_itemtype").asInt(), need = offer.get("req_num").asInt();
  // An offer without a positive cost is refused, so a gap in the table does not become a free
  // exchange.
  if (need <= 0 || bag_.countOf(ctx.roleId, cost) < need) return kMsgNoItems;
  const Value reward = offer.get("items");
  // Space is checked before the cost is taken, with one free grid for each reward row, so that a
  // full bag does not cost the player the items.
  if (bag_.freeGrids(ctx.roleId) < static_cast<int64_t>(reward.size())) return kMsgBagFull;
  if (!bag_.takeByType(ctx, cost, need)) return kMsgNoItems;
  if (auto refused = give(ctx, reward)) return refused;
  ++r.ints[i];
  ++r.ints[100 + i];
  return std::nullopt;
}

std::optional<int64_t> Festival::rechargeTier(FeatureContext& ctx, int64_t act, const Value& row, int64_t i) {
  const Value tier = row.get(stepOf(act, 5)).get(i);
  if (i < 1 || !tier.isTable()) return kMsgNoSuchPrize;
  ModuleRecord& r = record(ctx, 5);
  if (r.ints[i] != 0) return kMsgClaimed;
  // Despite its name, req_gold is compared with today's recharge in yuan.
  if (todayYuan(ctx) < tier.get("req_gold").asInt()) return kMsgNotReached;
  if (auto refused = give(ctx, tier.get("items"))) return refused;
  r.ints[i] = 1;
  return std::nullopt;
}

// Today's pack i at the price of today's recharge tier: ceil(gold × max(10, rebate − extra) / 100).
std::optional<int64_t> Festival::buyPack(FeatureContext& ctx, int64_t act, const Value& row, int64_t i) {
  const Value pack = row.get(stepOf(act, 12)).get(openDay(act, ctx.nowMs)).get(i);
  if (i < 1 || !pack.isTable()) return kMsgNoSuchPrize;
  ModuleRecord& r = record(ctx, 12);
  if (r.ints[i] >= pack.get("times_limit").asInt()) return kMsgLimit;
  const int64_t yuan = todayYuan(ctx);
  int64_t extra = 0;
  const Value tiers = row.get("req");
  // The tiers must stand in rising order of rmb, because the loop stops at the first one not
  // reached. With tiers of 30 for 5 and 100 for 10, a recharge of 50 yuan gives an extra of 5.
  for (size_t k = 1; k <= tiers.size(); ++k) {
    const Value t = tiers.get(static_cast<int64_t>(k));
    if (t.get("rmb").asInt() > yuan) break;
    extra = t.get("rebate").asInt();
  }
  // rebate is the percentage to pay, not the part taken off. A pack of 199 gold at rebate 80 with
  // an extra of 5 is charged at 75 percent: (14925 + 99) / 100 = 150, which is 149.25 rounded up.
  const int64_t pct = std::max<int64_t>(10, pack.get("rebate").asInt() - extra);
  const int64_t gold = pack.get("gold").asInt();
  // Together with the floor of 10 percent this keeps the price at 1 ingot or more.
  if (gold <= 0) return kMsgNoSuchPrize;
  const int64_t price = (gold * pct + 99) / 100;
  if (purse_.ingots(ctx.roleId) < price) return kMsgNoIngots;
  const Value items = pack.get("items");
  if (bag_.freeGrids(ctx.roleId) < static_cast<int64_t>(items.size())) return kMsgBagFull;
  purse_.setIngots(ctx.world, ctx.roleId, purse_.ingots(ctx.roleId) - price);
  if (auto refused = give(ctx, items)) return refused;
  ++r.ints[i];
  countSpending(ctx, price);
  log("role " + std::to_string(ctx.roleId) + " buys pack " + std::to_string(i) + " for " + std::to_string(price));
  return std::nullopt;
}

std::optional<int64_t> Festival::spendTier(FeatureContext& ctx, int64_t act, const Value& row, int64_t i) {
  const Value tier = row.get(stepOf(act, 27)).get(i);
  if (i < 1 || i > 32 || !tier.isTable()) return kMsgNoSuchPrize;
  ModuleRecord& r = record(ctx, 27);
  // Tier i is bit i - 1 of key 2, so tier 3 is the value 4. The limit of 32 tiers keeps the shift
  // in range.
  const int64_t bit = int64_t{1} << (i - 1);
  if (r.ints[2] & bit) return kMsgClaimed;
  // req_rmb is compared with the ingots spent, which countSpending adds up at key 1. Neither key
  // is daily, so the sum and the claims carry on from day to day.
  if (r.ints[1] < tier.get("req_rmb").asInt()) return kMsgNotReached;
  if (auto refused = give(ctx, tier.get("items"))) return refused;
  r.ints[2] |= bit;
  return std::nullopt;
}

// A holiday boss of a running event killed: the kill counts for the event's goals, and the boss list says so.
void Festival::onKill(World& w, int64_t roleId, int64_t monsterType, int64_t nowMs) {
  bool holiday = false;
  for (const auto& [act, e] : events_) {
    if (!moduleOpen(act, 9, nowMs)) continue;
    const Value req = moduleRow(act, 9).get("req");
    const int64_t step = std::min<int64_t>(stepOf(act, 9), static_cast<int64_t>(req.size()));
    for (const auto& [type, cell] : bossesOf(req.get(step).get(openDay(act, nowMs)))) holiday |= type == monsterType;
  }
  if (!holiday) return;
  // Each module's record gains one kill even when several events have that module open.
  // lockedModule is enough here, since key 101 is no daily key and needs no reset first.
  for (int64_t module : {int64_t{4}, int64_t{6}}) {
    bool open = false;
    for (const auto& [act, e] : events_) open |= moduleOpen(act, module, nowMs);
    if (!open) continue;
    ++server_.lockedModule(roleId, recordOf(module)).ints[101];
    server_.lockedSendModule(roleId, recordOf(module));
  }
  // The 1 marks the boss as killed, where sendBosses sends 0 for a standing one. All connected
  // players hear it, not only the killer.
  for (auto& [conn, p] : w.players())
    if (p.send) p.send("battle_boss_flush", {ints({monsterType}), ints({1}), ints({kBossMap})});
}

// A goal of modules 4 and 6, judged by the server's own counts.
std::optional<int64_t> Festival::goalTier(FeatureContext& ctx, int64_t act, int64_t module, const Value& row, int64_t i) {
  const Value goal = row.get(stepOf(act, module)).get(i);
  // Goals stay below 100 so that a claim flag cannot land on the kill count at key 101.
  if (i < 1 || i >= 100 || !goal.isTable()) return kMsgNoSuchPrize;
  ModuleRecord& r = record(ctx, module);
  if (r.ints[i] != 0) return kMsgClaimed;
  // Kills are the default measure: they judge all of module 6 against req_km, and the goals of
  // module 4 from the third on against req_cond. Goal 1 of module 4 replaces them with today's
  // recharge, goal 2 with the liveness points.
  int64_t have = r.ints[101], need = goal.get("req_km").asInt();
  if (module == 4) {
    need = goal.get("req_cond").asInt();
    if (i == 1) {
      ModuleRecord& dep = ctx.module(MT::MODULE_TYPE_DEPOSIT);
      have = dep.ints[Recharge::kDate] == dayStamp(ctx.nowMs) ? dep.ints[Recharge::kToday] : 0;
    } else if (i == 2) {
      have = ctx.module(MT::MODULE_TYPE_LIVENESS).ints[100];
    }
  }
  if (have < need) return kMsgNotReached;
  if (auto refused = give(ctx, goal.get("items"))) return refused;
  r.ints[i] = 1;
  return std::nullopt;
}

// The spending counts for the cumulative-spending module of a running event.
void Festival::countSpending(FeatureContext& ctx, int64_t ingots) {
  // Only the first event with module 27 open is used: events share the role's record, so going on
  // would count the same ingots twice. The record is sent here because onExecute sends only that
  // of the module bought from.
  for (const auto& [other, e] : events_)
    if (moduleOpen(other, 27, ctx.nowMs)) {
      record(ctx, 27).ints[1] += ingots;
      ctx.sendModule(recordOf(27));
      return;
    }
}

// The next pack of shelf s's chain of today, at its table price.
std::optional<int64_t> Festival::buyShelf(FeatureContext& ctx, int64_t act, const Value& row, int64_t s) {
  // The shelf comes before the day here, while buyPack looks up the day first.
  const Value chain = row.get(stepOf(act, 7)).get(s).get(openDay(act, ctx.nowMs));
  if (s < 1 || s > 2 || !chain.isTable() || chain.size() == 0) return kMsgNoSuchPrize;
  ModuleRecord& r = record(ctx, 7);
  // Key s is the number of packs bought today from shelf s, so after two purchases the third pack
  // is offered and none can be skipped. The index in the request chooses the shelf only.
  const int64_t next = r.ints[s] + 1;
  if (next > static_cast<int64_t>(chain.size())) return kMsgLimit;
  const Value pack = chain.get(next);
  const int64_t price = pack.get("req_gold").asInt();
  // A price of 0 is allowed and gives the pack for nothing; a negative one would add ingots.
  if (price < 0) return kMsgNoSuchPrize;
  if (purse_.ingots(ctx.roleId) < price) return kMsgNoIngots;
  const Value items = pack.get("items");
  if (bag_.freeGrids(ctx.roleId) < static_cast<int64_t>(items.size())) return kMsgBagFull;
  purse_.setIngots(ctx.world, ctx.roleId, purse_.ingots(ctx.roleId) - price);
  if (auto refused = give(ctx, items)) return refused;
  ++r.ints[s];
  countSpending(ctx, price);
  return std::nullopt;
}

void Festival::useRecharge(Recharge& recharge) {
  // The callback is kept by the recharge feature, so guard makes it do nothing once this object
  // goes. Credits arrive as package ids and are turned into yuan by the package's price.
  recharge.onCredit(registrations_.guard([this, &recharge](World& w, int64_t roleId, int64_t packageId, int64_t nowMs, int64_t) {
    lockedCredit(w, roleId, recharge.price(packageId), nowMs);
  }));
}

// A recharge during an event with module 10 open: today's yuan, and a day
// more for each continuous goal whose amount today's recharge reached now.
void Festival::lockedCredit(World&, int64_t roleId, int64_t yuan, int64_t nowMs) {
  if (yuan <= 0) return;
  for (const auto& [act, e] : events_) {
    if (!moduleOpen(act, 10, nowMs)) continue;
    ModuleRecord& r = lockedRecord(roleId, 10, nowMs);
    // A goal gains a day only when this recharge carries the sum across its amount. For a goal of
    // 30, two recharges of 20 go from 20 to 40 and add one day; a third, from 40 to 60, adds none.
    // As lockedRecord clears key 2 on a new day, a goal gains at most one day for each date.
    const int64_t before = r.ints[2];
    r.ints[2] += yuan;
    const Value cont = moduleRow(act, 10).get("continue_day").get(stepOf(act, 10));
    for (size_t k = 1; k <= cont.size(); ++k) {
      const int64_t need = cont.get(static_cast<int64_t>(k)).get("rmb").asInt();
      if (before < need && r.ints[2] >= need) ++r.ints[10 + static_cast<int64_t>(k)];
    }
    server_.lockedSendModule(roleId, recordOf(10));
    // The first event with module 10 open takes the credit; another one would add the same yuan to
    // the same record.
    return;
  }
}

std::optional<int64_t> Festival::continuousTier(FeatureContext& ctx, int64_t act, const Value& row, int64_t i) {
  const Value daily = row.get(stepOf(act, 10));
  const Value cont = row.get("continue_day").get(stepOf(act, 10));
  // One index covers both lists: 1 to n are the daily tiers, and what follows are the continuous
  // goals. With 5 daily tiers, index 7 is goal 2, with its days at key 12 and its claim in bit 1
  // of key 20. Claims in key 3 are cleared each day, those in key 20 are not.
  const int64_t n = static_cast<int64_t>(daily.size());
  ModuleRecord& r = record(ctx, 10);
  if (i >= 1 && i <= n && i <= 32) {
    const int64_t bit = int64_t{1} << (i - 1);
    if (r.ints[3] & bit) return kMsgClaimed;
    if (r.ints[2] < daily.get(i).get("rmb").asInt()) return kMsgNotReached;
    if (auto refused = give(ctx, daily.get(i).get("items"))) return refused;
    r.ints[3] |= bit;
    return std::nullopt;
  }
  const int64_t k = i - n;
  if (k < 1 || k > 32 || k > static_cast<int64_t>(cont.size())) return kMsgNoSuchPrize;
  const int64_t bit = int64_t{1} << (k - 1);
  if (r.ints[20] & bit) return kMsgClaimed;
  if (r.ints[10 + k] < cont.get(k).get("charge_days").asInt()) return kMsgNotReached;
  if (auto refused = give(ctx, cont.get(k).get("items"))) return refused;
  r.ints[20] |= bit;
  return std::nullopt;
}

// Recipe i: every material from the bag, at most `limit` times a day (a limit of 0 allows none).
std::optional<int64_t> Festival::recipe(FeatureContext& ctx, int64_t act, const Value& row, int64_t i) {
  const Value r8 = row.get(stepOf(act, 8)).get(i);
  if (i < 1 || !r8.isTable()) return kMsgNoSuchPrize;
  ModuleRecord& r = record(ctx, 8);
  if (r.ints[i] >= r8.get("limit").asInt()) return kMsgLimit;
  // Materials are summed by type, because a recipe may list one type twice. Two rows of 3 need 6
  // in the bag, while checking each row alone would pass with 3.
  std::map<int64_t, int64_t> take;
  const Value req = r8.get("req_items");
  for (size_t k = 1; k <= req.size(); ++k) {
    const int64_t n = req.get(static_cast<int64_t>(k)).get("num").asInt();
    if (n <= 0) return kMsgNoSuchPrize;
    take[req.get(static_cast<int64_t>(k)).get("itemtype").asInt()] += n;
  }
  // All materials and the free space are checked before the first one is taken, so a shortage of
  // the last material does not use up the others.
  for (const auto& [type, n] : take)
    if (bag_.countOf(ctx.roleId, type) < n) return kMsgNoItems;
  const Value items = r8.get("items");
  if (bag_.freeGrids(ctx.roleId) < static_cast<int64_t>(items.size())) return kMsgBagFull;
  for (const auto& [type, n] : take)
    if (!bag_.takeByType(ctx, type, n)) return kMsgNoItems;
  if (auto refused = give(ctx, items)) return refused;
  ++r.ints[i];
  return std::nullopt;
}

}  // namespace gameserver
