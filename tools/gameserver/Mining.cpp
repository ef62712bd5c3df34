/*
 * Runs the mine: a role enters through the overseer's talk, hires a miner on a spot, and later
 * takes the reward or pays to end the wait, while other roles may rob the miner. The role's module
 * record decides whether a mining is running, waiting for its reward or absent; miners_ and
 * miningOn_ hold who stands where, by spot and by role. The message handlers turn a returned
 * Refusal into a reply, so each rule method checks everything first and changes state only after
 * its last check. Whenever a spot is taken or freed, tellSpots brings the players on the map up to
 * date.
 */
#include "tools/gameserver/Mining.h"

#include <algorithm>

#include "platform/base/Log.h"
#include "tools/gameserver/Bag.h"
#include "tools/gameserver/Combat.h"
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
// A missing or non-numeric argument becomes -1, which matches no NPC, event or spot here, so
// malformed messages fall into the ordinary refusals.
int64_t arg(const core::NetMessage& m, size_t i) {
  return i < m.values.size() && m.values[i].isNumber() ? m.values[i].asInt() : -1;
}
constexpr int64_t kStartMsg = 44500, kQuickMsg = 44501, kAwardMsg = 44502, kRobMsg = 44503;
// Whole days on the server clock: the value steps up at each multiple of 86400 seconds, so
// 86399999 ms is still day 0 and 86400000 ms is day 1.
int64_t dayOf(int64_t nowMs) { return nowMs / 1000 / 86400; }
// The prize types that takeAward and rob pay out; a prize of another type is passed over without a
// refusal.
constexpr int64_t kItemAward = 9, kExpAward = 7;
}  // namespace

// Integer division rounds down, so with gold 20 for 600 seconds, 90 seconds left cost 90 * 20 /
// 600 = 3, and 29 seconds left cost 0. The zero checks also keep a grade without a duration from
// dividing by zero.
int64_t Mining::quickFinishCost(int64_t secondsLeft, const Grade& g) {
  if (secondsLeft <= 0 || g.seconds <= 0) return 0;
  return secondsLeft * g.gold / g.seconds;
}

Mining::Mining(GameServer& server, Bag& bag, ItemShop& shop) : server_(server), bag_(bag), purse_(shop) {
  std::string root;
  server.withWorld([&](World& w) { root = w.resRoot(); });
  const Value spots = tables::read(root + "/config/MinePosData.txt", "MinePosData").get(kMap);
  // The table counts from 1 and spots_ from 0, so spot n is read everywhere as spots_[n - 1].
  for (size_t i = 1; i <= spots.size(); ++i) {
    const Value s = spots.get(static_cast<int64_t>(i));
    spots_.push_back({static_cast<int>(s.get("pos_x").asInt()), static_cast<int>(s.get("pos_y").asInt())});
  }
  tables::eachRow(tables::read(root + "/config/MinerTypeData.txt", "MinerTypeData"), [&](const core::Key& k, const Value& r) {
    if (!k.isInt()) return;
    Grade g{r.get("gold").asInt(), r.get("mine_time").asInt(), {}};
    const Value types = r.get("prize_types"), ids = r.get("prize_ids"), amounts = r.get("prize_amouts");
    // The three prize columns are parallel lists; the shortest one sets the number of prizes, so
    // an incomplete entry is dropped rather than read as zeros.
    for (size_t i = 1; i <= types.size() && i <= ids.size() && i <= amounts.size(); ++i) {
      const auto at = static_cast<int64_t>(i);
      g.prizes.push_back({types.get(at).asInt(), ids.get(at).asInt(), amounts.get(at).asInt()});
    }
    grades_[k.asInt()] = g;
  });
  // These must be fetched before the handlers below are registered: they are the ones onTalk and
  // onEvent pass foreign messages to, and fetched later they could lead back into this class.
  nextTalk_ = server.handler("trigger_npc");
  nextEvent_ = server.handler("task_event");
  registrations_.addHandler(server, "trigger_npc", [this](FeatureContext& ctx, const core::NetMessage& m) { onTalk(ctx, m); });
  registrations_.addHandler(server, "task_event", [this](FeatureContext& ctx, const core::NetMessage& m) { onEvent(ctx, m); });
  registrations_.addHandler(server, "start_mine", [this](FeatureContext& ctx, const core::NetMessage& m) {
    if (ctx.roleId == 0) return;
    if (Refusal why = start(ctx, arg(m, 0), arg(m, 1)); why != Refusal::None) ctx.refused(kStartMsg, why);
  });
  registrations_.addHandler(server, "quick_finish_mine", [this](FeatureContext& ctx, const core::NetMessage&) {
    if (ctx.roleId == 0) return;
    if (Refusal why = quickFinish(ctx); why != Refusal::None) ctx.refused(kQuickMsg, why);
  });
  registrations_.addHandler(server, "take_mine_award", [this](FeatureContext& ctx, const core::NetMessage&) {
    if (ctx.roleId == 0) return;
    if (Refusal why = takeAward(ctx); why != Refusal::None) ctx.refused(kAwardMsg, why);
  });
  registrations_.addHandler(server, "rob_mine", [this](FeatureContext& ctx, const core::NetMessage& m) {
    if (ctx.roleId == 0) return;
    if (Refusal why = rob(ctx, arg(m, 0)); why != Refusal::None) ctx.refused(kRobMsg, why);
  });
  server.withWorld([this](World& w) { w.tickWatchers.push_back(registrations_.guard([this](World& world, int64_t now) { onTick(world, now); })); });
}

// Any NPC talk first clears the role's flag, so turning to another NPC or standing too far away
// withdraws the offer to enter. Only a menu really shown sets it again.
void Mining::onTalk(FeatureContext& ctx, const core::NetMessage& m) {
  const World::Player* p = ctx.roleId ? ctx.world.player(ctx.connection) : nullptr;
  if (ctx.roleId) talking_[ctx.roleId] = false;
  if (arg(m, 0) != kNpc || !p) {
    if (nextTalk_) nextTalk_(ctx, m);
    return;
  }
  if (!NpcMenu::inReach(ctx.world, *p, kNpc)) return ctx.refused(NpcMenu::kTriggerNpc, Refusal::TooFar);
  NpcMenu::show(ctx, kNpc, "矿场总管", "矿洞中有六处矿点，雇一名矿工便可开采。", {{kEnterEvent, std::to_string(kMap)}});
  talking_[ctx.roleId] = true;
}

void Mining::onEvent(FeatureContext& ctx, const core::NetMessage& m) {
  // The flag tells whether the event answers the overseer's menu; events of roles not talking to
  // him go on to the earlier handler.
  if (ctx.roleId == 0 || !talking_[ctx.roleId]) {
    if (nextEvent_) nextEvent_(ctx, m);
    return;
  }
  // Cleared before the checks, so one shown menu is good for one answer, even a refused one.
  talking_[ctx.roleId] = false;
  if (arg(m, 0) != kEnterEvent) return ctx.refused(NpcMenu::kTaskEvent, Refusal::NoSuchTask);
  const World::Player* p = ctx.world.player(ctx.connection);
  if (!p || !p->alive) return ctx.refused(NpcMenu::kTaskEvent, Refusal::Dead);
  if (Refusal why = Teleport::to(ctx.world, ctx.connection, 0, kMap, kEntry); why != Refusal::None)
    return ctx.refused(NpcMenu::kTaskEvent, why);
  log("role " + std::to_string(ctx.roleId) + " goes down the mine");
  shown_.erase(ctx.connection);  // a new map: the client forgot the miners it saw
  // Has to follow both the teleport and the erase: tellSpots skips players not on the mine's map,
  // and leaves out miners that shown_ says the client already has.
  tellSpots(ctx.world);
  ctx.sendModule(kRecord);
}

Refusal Mining::start(FeatureContext& ctx, int64_t spot, int64_t grade) {
  const World::Player* p = ctx.world.player(ctx.connection);
  if (!p || !p->alive) return Refusal::Dead;
  if (p->mapId != kMap) return Refusal::NoDestination;
  if (spot < 1 || spot > static_cast<int64_t>(spots_.size())) return Refusal::BadCount;
  const auto g = grades_.find(grade);
  if (g == grades_.end()) return Refusal::BadCount;
  ModuleRecord& rec = ctx.module(kRecord);
  const int64_t end = rec.ints.count(kEndKey) ? rec.ints.at(kEndKey) : 0;
  // The end stamp carries three states. With the clock at 1000, an end of 1600 is a running
  // mining, 900 is a finished one whose reward waits, and 0 or a missing key leaves the role free
  // to start.
  if (end > ctx.nowMs / 1000) return Refusal::MiningGoing;
  if (end > 0) return Refusal::MineAwardWaiting;
  if (miners_.count(spot)) return Refusal::MineSpotTaken;
  if (World::distance(p->cell, spots_[static_cast<size_t>(spot - 1)]) > kSpotReach) return Refusal::TooFar;
  // The end is kept twice: the miner's copy is what other clients are shown, the record's copy is
  // what decides about finishing and rewards. Both must be set from the same clock value.
  miners_[spot] = {ctx.roleId, grade, ctx.nowMs / 1000 + g->second.seconds, p->name};
  miningOn_[ctx.roleId] = spot;
  rec.ints[kGradeKey] = grade;
  rec.ints[kEndKey] = ctx.nowMs / 1000 + g->second.seconds;
  ctx.sendModule(kRecord);
  log("role " + std::to_string(ctx.roleId) + " mines spot " + std::to_string(spot) + " with grade " + std::to_string(grade));
  tellSpots(ctx.world);
  return Refusal::None;
}

// Ends the wait by moving the end stamp to now, not to 0, since 0 would mean that no reward is
// waiting. The reward itself still has to be fetched through takeAward.
Refusal Mining::quickFinish(FeatureContext& ctx) {
  ModuleRecord& rec = ctx.module(kRecord);
  const int64_t now = ctx.nowMs / 1000;
  const int64_t end = rec.ints.count(kEndKey) ? rec.ints.at(kEndKey) : 0;
  if (end <= now) return Refusal::NotRunning;
  const auto g = grades_.find(rec.ints[kGradeKey]);
  if (g == grades_.end()) return Refusal::NotRunning;
  // The cost comes from the old end stamp, so it has to be worked out before the stamp is
  // overwritten below.
  const int64_t cost = quickFinishCost(end - now, g->second);
  if (purse_.ingots(ctx.roleId) < cost) return Refusal::NotEnoughMoney;
  if (cost > 0) purse_.setIngots(ctx.world, ctx.roleId, purse_.ingots(ctx.roleId) - cost);
  rec.ints[kEndKey] = now;
  ctx.sendModule(kRecord);
  log("role " + std::to_string(ctx.roleId) + " finishes its mining for " + std::to_string(cost) + " ingots");
  endMining(ctx.world, ctx.roleId);
  return Refusal::None;
}

Refusal Mining::takeAward(FeatureContext& ctx) {
  ModuleRecord& rec = ctx.module(kRecord);
  const int64_t end = rec.ints.count(kEndKey) ? rec.ints.at(kEndKey) : 0;
  if (end <= 0) return Refusal::NoMineAward;
  if (end > ctx.nowMs / 1000) return Refusal::MiningGoing;
  const auto g = grades_.find(rec.ints[kGradeKey]);
  if (g == grades_.end()) return Refusal::NoMineAward;
  int64_t items = 0;
  for (const Grade::Prize& pr : g->second.prizes) items += pr.type == kItemAward ? 1 : 0;
  // One free grid is asked for per item prize before anything is paid, so a full bag refuses the
  // whole reward instead of paying part of it.
  if (bag_.freeGrids(ctx.roleId) < items) return Refusal::BagFull;
  for (const Grade::Prize& pr : g->second.prizes) {
    if (pr.type == kItemAward) bag_.giveItem(ctx, pr.id, pr.amount);
    if (pr.type == kExpAward)
      if (World::Player* p = ctx.world.mutablePlayer(ctx.connection)) Combat::addExperience(ctx.world, *p, pr.amount);
  }
  // Zeroing the stamp is what prevents a second payment and lets the role start again; the grade
  // key stays until the next start overwrites it.
  rec.ints[kEndKey] = 0;
  ctx.sendModule(kRecord);
  ++awards_;
  // Usually onTick has freed the spot by now and this does nothing; it matters when the reward is
  // taken before the tick that would have done so.
  endMining(ctx.world, ctx.roleId);
  return Refusal::None;
}

// Pays the robber a share of the grade's prizes and writes only the robber's own record, so the
// miner's owner still gets the full reward.
Refusal Mining::rob(FeatureContext& ctx, int64_t objectId) {
  const World::Player* p = ctx.world.player(ctx.connection);
  if (!p || !p->alive) return Refusal::Dead;
  if (p->mapId != kMap) return Refusal::NoDestination;
  // Object 5070003 is the miner on spot 3. A missing argument gives a negative spot, which is
  // refused before found is used.
  const int64_t spot = objectId - kMinerObject;
  const auto found = miners_.find(spot);
  if (spot < 1 || spot > static_cast<int64_t>(spots_.size()) || found == miners_.end()) return Refusal::MinerGone;
  const Miner& miner = found->second;
  if (miner.role == ctx.roleId) return Refusal::MinerOwn;
  ModuleRecord& rec = ctx.module(kRecord);
  const int64_t today = dayOf(ctx.nowMs);
  if (rec.ints[kRobDayKey] != today) {
    // A new day: the robberies start over.
    for (int64_t k = kRobOwnersKey; k < kRobOwnersKey + kRobsADay; ++k) rec.ints.erase(k);
    rec.ints[kRobbedKey] = 0;
    rec.ints[kRobDayKey] = today;
  }
  // The clamp keeps the owner keys within 11 to 13. With one robbery used, key 11 is compared,
  // then the new owner goes under key 12 and the count becomes 2.
  const int64_t used = std::clamp<int64_t>(rec.ints[kRobbedKey], 0, kRobsADay);
  for (int64_t k = kRobOwnersKey; k < kRobOwnersKey + used; ++k)
    if (rec.ints[k] == miner.role) return Refusal::MinerRobbed;
  if (used >= kRobsADay) return Refusal::NoRobsLeft;
  if (World::distance(p->cell, spots_[static_cast<size_t>(spot - 1)]) > kRobReach) return Refusal::TooFar;
  const auto g = grades_.find(miner.grade);
  if (g == grades_.end()) return Refusal::MinerGone;
  int64_t items = 0;
  for (const Grade::Prize& pr : g->second.prizes) items += pr.type == kItemAward ? 1 : 0;
  if (bag_.freeGrids(ctx.roleId) < items) return Refusal::BagFull;
  for (const Grade::Prize& pr : g->second.prizes) {
    // An amount of 10 yields 3; an amount of 2 would round down to 0 and is raised to 1.
    const int64_t share = std::max<int64_t>(1, pr.amount * kRobShare / 100);
    if (pr.type == kItemAward) bag_.giveItem(ctx, pr.id, share);
    if (pr.type == kExpAward)
      if (World::Player* me = ctx.world.mutablePlayer(ctx.connection)) Combat::addExperience(ctx.world, *me, share);
  }
  rec.ints[kRobOwnersKey + used] = miner.role;
  rec.ints[kRobbedKey] = used + 1;
  ctx.sendModule(kRecord);
  log("role " + std::to_string(ctx.roleId) + " robs the miner of role " + std::to_string(miner.role));
  return Refusal::None;
}

// Does nothing for a role without an entry in miningOn_, so the tick, the quick finish and the
// reward can each call it in any order.
void Mining::endMining(World& w, int64_t roleId) {
  auto it = miningOn_.find(roleId);
  if (it == miningOn_.end()) return;
  miners_.erase(it->second);
  miningOn_.erase(it);
  tellSpots(w);
}

void Mining::onTick(World& w, int64_t nowMs) {
  // A mining whose time is up frees its spot; the reward waits in the record.
  std::vector<int64_t> done;
  // The finished roles are collected first because endMining erases from miningOn_, which would
  // invalidate the iterator of this loop.
  for (const auto& [roleId, spot] : miningOn_)
    if (server_.lockedModule(roleId, kRecord).ints[kEndKey] <= nowMs / 1000) done.push_back(roleId);
  for (int64_t roleId : done) {
    endMining(w, roleId);
    server_.lockedSendModule(roleId, kRecord);
  }
}

// The occupied spots are sent whole, but the map objects only as differences against what each
// connection was shown. A miner of grade 2 on spot 3 appears as object 5070003 of type 2000002.
void Mining::tellSpots(World& w) {
  std::vector<int64_t> keys, values;
  for (const auto& [spot, m] : miners_) {
    keys.push_back(spot);
    values.push_back(m.role);
  }
  for (auto& [connection, p] : w.players()) {
    if (p.mapId != kMap || !p.send) continue;
    p.send("map_param", {L(kMap), uints(keys), uints(values), Value::array(), Value::array()});
    // The miners as map objects: the gone ones leave, the new ones appear.
    std::set<int64_t>& seen = shown_[connection];
    for (auto it = seen.begin(); it != seen.end();) {
      if (miners_.count(*it)) {
        ++it;
        continue;
      }
      p.send("mapinteractive_disappear", {L(kMinerObject + *it)});
      it = seen.erase(it);
    }
    for (const auto& [spot, m] : miners_) {
      if (seen.count(spot)) continue;
      const World::Cell& c = spots_[static_cast<size_t>(spot - 1)];
      p.send("mapinteractive_in_view", {L(kMinerObject + spot), L(kMinerType + m.grade), L(c.x), L(c.y), L(m.endS), L(1),
                                        L(m.role), Value(m.owner)});
      seen.insert(spot);
    }
  }
}

// Sets the miner in miners_ alone, without a record or a miningOn_ entry, so onTick does not count
// its time down. An unknown grade gives an end stamp of now.
void Mining::occupy(int64_t spot, int64_t roleId, int64_t grade, const std::string& owner) {
  server_.withWorld([&](World& w) {
    if (spot < 1 || spot > static_cast<int64_t>(spots_.size())) return;
    if (roleId == 0) {
      miners_.erase(spot);
    } else {
      const auto g = grades_.find(grade);
      const int64_t seconds = g == grades_.end() ? 0 : g->second.seconds;
      const World::Player* p = w.playerByRole(roleId);
      miners_[spot] = {roleId, grade, server_.lockedClockMillis() / 1000 + seconds,
                       !owner.empty() ? owner : p ? p->name : "矿主" + std::to_string(roleId)};
    }
    tellSpots(w);
  });
}

// Uses find because indexing the map would create an empty miner on a free spot, which tellSpots
// would then show.
int64_t Mining::minerOn(int64_t spot) const {
  int64_t r = 0;
  server_.withWorld([&](World&) {
    auto it = miners_.find(spot);
    r = it == miners_.end() ? 0 : it->second.role;
  });
  return r;
}

int64_t Mining::awardsTaken() const {
  int64_t n = 0;
  server_.withWorld([&](World&) { n = awards_; });
  return n;
}

}  // namespace gameserver
