/*
 * Keeps a ranked list in memory, where index plus one is the place, and settles challenges and
 * prize claims on it. The constructor loads the tables once and registers the message handlers.
 * Asking for the list and challenging both go through enter(), which adds a new role and brings
 * its record up to date, and an accepted request ends in sendLadder(). Day-bound keys are reached
 * through fresh(), so yesterday's counts are gone before they are read. The list has no lock of
 * its own: handlers run under the server's lock, and the outside readers take it through
 * withWorld().
 */
#include "tools/gameserver/ArenaLadder.h"

#include <algorithm>

#include "platform/base/Log.h"
#include "tools/gameserver/Bag.h"
#include "tools/gameserver/Purse.h"
#include "tools/gameserver/Recharge.h"
#include "tools/gameserver/Tables.h"
#include "tools/gameserver/Teleport.h"
#include "tools/gameserver/Wire.h"

namespace gameserver {

namespace {
using core::Value;
using wire::L;
using wire::texts;
using wire::uints;
void log(const std::string& text) { platform::log::write(platform::log::Level::Info, "game server: " + text); }
// Gives -1 for a missing or non-numeric argument. No place and no reward has that number, so the
// normal range checks refuse it.
int64_t arg(const core::NetMessage& m, size_t i) {
  return i < m.values.size() && m.values[i].isNumber() ? m.values[i].asInt() : -1;
}
constexpr int64_t kLeaveMsg = 17000, kQueryMsg = 44510, kChallengeMsg = 44511, kAwardMsg = 44512;
constexpr int64_t kItemPrize = 9, kCoinPrize = 3;
}  // namespace

ArenaLadder::ArenaLadder(GameServer& server, Bag& bag) : server_(server), bag_(bag) {
  std::string root;
  server.withWorld([&](World& w) { root = w.resRoot(); });
  // The robots at their places, then the stand-ins, each weaker than the last.
  tables::eachRow(tables::read(root + "/config/ArenaRobotTypeData.txt", "ArenaRobotTypeData"), [&](const core::Key&, const Value& r) {
    const int64_t rank = r.get("rank").asInt();
    if (rank < 1 || rank > kStandIns) return;
    // Rows may come in any order: the list grows to the highest place seen, and places skipped on
    // the way keep an empty name, which the loop below takes as free.
    if (static_cast<int64_t>(ladder_.size()) < rank) ladder_.resize(static_cast<size_t>(rank));
    ladder_[static_cast<size_t>(rank - 1)] = {0, r.get("name").toText(), r.get("combat").asInt(), r.get("look").asInt(11)};
  });
  ladder_.resize(kStandIns);
  for (size_t i = 0; i < ladder_.size(); ++i) {
    if (!ladder_[i].name.empty()) continue;
    const auto rank = static_cast<int64_t>(i + 1);
    // The strength falls by 2000 a place: place 6 gets (25 - 6) * 2000 = 38000 and place 20 gets
    // 10000.
    ladder_[i] = {0, "演武弟子" + std::to_string(rank), std::max<int64_t>(1000, (kStandIns + 5 - rank) * 2000), 11};
  }
  const auto bands = [&](const std::string& name, std::vector<Band>& out) {
    tables::eachRow(tables::read(root + "/config/" + name + ".txt", name), [&](const core::Key& k, const Value& r) {
      out.push_back({k.isInt() ? k.asInt() : 0, r.get("begin_rank").asInt(), r.get("end_rank").asInt(), r.get("gold").asInt(),
                     r.get("itemtype").asInt(0), r.get("item_num").asInt(0)});
    });
    // Sorted by first place, so that bandOf(), which takes the first match, does not depend on the
    // table's order.
    std::sort(out.begin(), out.end(), [](const Band& a, const Band& b) { return a.begin < b.begin; });
  };
  bands("ArenaDailyPrizeData", daily_);
  bands("ArenaCareerPrizeData", career_);
  const Value first = tables::read(root + "/config/ArenaFirstWinPrizeData.txt", "ArenaFirstWinPrizeData").get(1);
  const Value types = first.get("prize_types"), ids = first.get("prize_ids"), amounts = first.get("prize_amouts");
  // The three columns are parallel and counted from 1; the loop stops at the end of the shortest,
  // so each prize has a type, an id and an amount.
  for (size_t i = 1; i <= types.size() && i <= ids.size() && i <= amounts.size(); ++i) {
    const auto at = static_cast<int64_t>(i);
    firstWin_.push_back({types.get(at).asInt(), ids.get(at).asInt(), amounts.get(at).asInt()});
  }
  // Each table entry is a group of rows for one band: the row of type 2 holds the coins of a win,
  // another type those of a loss. The band's limits are taken from the last row read.
  tables::eachRow(tables::read(root + "/config/ArenaChallegePrizeData.txt", "ArenaChallegePrizeData"), [&](const core::Key&, const Value& g) {
    ChallengePrize p;
    for (size_t i = 1; i <= g.size(); ++i) {
      const Value r = g.get(static_cast<int64_t>(i));
      p.begin = r.get("begin_rank").asInt();
      p.end = r.get("end_rank").asInt();
      (r.get("type").asInt() == 2 ? p.win : p.loss) = r.get("prize_amouts").get(1).asInt();
    }
    challengePrizes_.push_back(p);
  });

  // The way out of the training ground leads back to the town.
  nextLeave_ = server.handler("leave_map");
  registrations_.addHandler(server, "leave_map", [this](FeatureContext& ctx, const core::NetMessage& m) {
    const World::Player* p = ctx.roleId ? ctx.world.player(ctx.connection) : nullptr;
    if (!p || p->mapId != kMap) {
      if (nextLeave_) nextLeave_(ctx, m);
      return;
    }
    if (Refusal why = Teleport::to(ctx.world, ctx.connection, 0, kTown, kTownCell); why != Refusal::None)
      ctx.refused(kLeaveMsg, why);
  });
  registrations_.addHandler(server, "query_arena_ladder", [this](FeatureContext& ctx, const core::NetMessage&) {
    if (ctx.roleId == 0) return;
    const int64_t rank = enter(ctx);
    if (rank == 0) return refuse(ctx, kQueryMsg, Why(kLadderFull));
    sendLadder(ctx, rank);
    ctx.sendModule(kRecord);
  });
  registrations_.addHandler(server, "arena_challenge", [this](FeatureContext& ctx, const core::NetMessage& m) {
    if (ctx.roleId == 0) return;
    if (const Why why = challenge(ctx, arg(m, 0)); why.refused()) refuse(ctx, kChallengeMsg, why);
  });
  registrations_.addHandler(server, "take_arena_award", [this](FeatureContext& ctx, const core::NetMessage& m) {
    if (ctx.roleId == 0) return;
    if (const Why why = takeAward(ctx, arg(m, 0)); why.refused()) refuse(ctx, kAwardMsg, why);
  });
}

void ArenaLadder::refuse(FeatureContext& ctx, int64_t msgId, const Why& why) {
  // The arena's own numbers serve both as the refusal and as its text, hence the same value twice.
  if (why.own != 0) return ctx.refusedWithText(msgId, why.own, why.own);
  ctx.refused(msgId, why.common);
}

// Returns the role's arena record with the day's keys cleared if it was last used on another day.
// The place, the best place and the career claim lie above key 5 and survive. A new record has day
// 0, so it is stamped on first use.
ModuleRecord& ArenaLadder::fresh(FeatureContext& ctx) {
  ModuleRecord& rec = ctx.module(kRecord);
  const int64_t today = dayStamp(ctx.nowMs);
  if (rec.ints[kDayKey] != today) {
    for (int64_t k = kUsedKey; k <= 5; ++k) rec.ints.erase(k);
    rec.ints[kDayKey] = today;
  }
  return rec;
}

int64_t ArenaLadder::rankLocked(int64_t roleId) const {
  for (size_t i = 0; i < ladder_.size(); ++i)
    if (ladder_[i].roleId == roleId) return static_cast<int64_t>(i + 1);
  return 0;
}

// Returns the role's place, adding it at the bottom if it has none, or 0 when the list is full.
// With 20 opponents and no players yet, the first role gets place 21. This may grow ladder_, so
// references to entries must be taken after the call.
int64_t ArenaLadder::enter(FeatureContext& ctx) {
  int64_t rank = rankLocked(ctx.roleId);
  if (rank == 0) {
    if (static_cast<int64_t>(ladder_.size()) >= kMaxRanks) return 0;
    const World::Player* p = ctx.world.player(ctx.connection);
    // The stored strength stays 0 for a player, because strength() works it out afresh each time.
    ladder_.push_back({ctx.roleId, p ? p->name : "", 0, p ? p->look : 11});
    rank = static_cast<int64_t>(ladder_.size());
    log("role " + std::to_string(ctx.roleId) + " enters the arena's ladder at " + std::to_string(rank));
  }
  ModuleRecord& rec = fresh(ctx);
  rec.ints[kRankKey] = rank;
  // A lower number is a better place, and 0 means none has been noted yet.
  if (rec.ints[kBestKey] == 0 || rank < rec.ints[kBestKey]) rec.ints[kBestKey] = rank;
  return rank;
}

std::vector<int64_t> ArenaLadder::targetsOf(int64_t rank) const {
  std::vector<int64_t> out;
  const int64_t from = std::max<int64_t>(1, rank - kRange);
  // The second limit matters near the top, where fewer than kRange places lie above. Place 21 gets
  // 16 to 20; place 3 gets 1, 2, 4, 5 and 6; place 1 gets 2 to 6.
  const int64_t to = std::min<int64_t>(static_cast<int64_t>(ladder_.size()), std::max<int64_t>(rank - 1, kRange + 1));
  for (int64_t r = from; r <= to; ++r)
    if (r != rank) out.push_back(r);
  return out;
}

int64_t ArenaLadder::strength(const World& w, const Entry& e) const {
  if (e.roleId == 0) return e.combat;
  if (combatOf) return combatOf(e.roleId);
  // Without combatOf, a player who is not found in the world counts as level 1, so as 1000.
  const World::Player* p = w.playerByRole(e.roleId);
  return (p ? p->level : 1) * 1000;
}

void ArenaLadder::sendLadder(FeatureContext& ctx, int64_t rank) {
  // Five parallel lists: the same index in each describes the same opponent, so every pass must
  // add to all of them.
  std::vector<int64_t> ranks, ids, combats, looks;
  std::vector<std::string> names;
  for (int64_t r : targetsOf(rank)) {
    const Entry& e = ladder_[static_cast<size_t>(r - 1)];
    ranks.push_back(r);
    ids.push_back(e.roleId);
    names.push_back(e.name);
    combats.push_back(strength(ctx.world, e));
    looks.push_back(e.look);
  }
  ctx.send("arena_ladder", {L(rank), uints(ranks), uints(ids), texts(names), uints(combats), uints(looks)});
}

ArenaLadder::Why ArenaLadder::challenge(FeatureContext& ctx, int64_t target) {
  const World::Player* p = ctx.world.player(ctx.connection);
  if (!p || !p->alive) return Refusal::Dead;
  if (p->mapId != kMap) return Why(kNotThere);
  if (target < 1 || target > static_cast<int64_t>(ladder_.size())) return Why(kNoOpponent);
  // Entering comes before the range check, which needs a place to measure from. A role that
  // challenges without having asked for the list is thus added here.
  const int64_t rank = enter(ctx);
  if (rank == 0) return Why(kLadderFull);
  if (target == rank) return Why(kSelf);
  const std::vector<int64_t> targets = targetsOf(rank);
  if (std::find(targets.begin(), targets.end(), target) == targets.end()) return Why(kOutOfRange);
  ModuleRecord& rec = fresh(ctx);
  if (rec.ints[kUsedKey] >= kChallengesADay) return Why(kNoChallenges);
  // Counted only once every check has passed, so a refused challenge costs nothing, while a lost
  // one does.
  rec.ints[kUsedKey] += 1;
  Entry& me = ladder_[static_cast<size_t>(rank - 1)];
  Entry& them = ladder_[static_cast<size_t>(target - 1)];
  // Copied, not referenced: after the swap below, "them" is the slot that holds the challenger.
  const std::string theirName = them.name;
  const bool win = strength(ctx.world, me) >= strength(ctx.world, them);
  int64_t now = rank;
  // Only a win over a better place moves anyone. If place 3 beats place 5, both stay, but the win
  // still counts for the day's first-win reward.
  if (win && target < rank) {
    std::swap(me, them);
    now = target;
    // The loser, if a player, is told its new place.
    if (const int64_t loser = ladder_[static_cast<size_t>(rank - 1)].roleId) {
      // After the swap the loser stands on the challenger's old place. The server's lock is
      // already held here, hence the locked calls.
      server_.lockedModule(loser, kRecord).ints[kRankKey] = rank;
      server_.lockedSendModule(loser, kRecord);
    }
  }
  if (win) rec.ints[kWonKey] = 1;
  rec.ints[kRankKey] = now;
  if (rec.ints[kBestKey] == 0 || now < rec.ints[kBestKey]) rec.ints[kBestKey] = now;
  // The band is looked up by the place held before the fight, so climbing does not change what
  // this challenge pays.
  for (const ChallengePrize& cp : challengePrizes_)
    if (rank >= cp.begin && rank <= cp.end) Purse::setCoins(ctx.world, ctx.roleId, Purse::coins(ctx.world, ctx.roleId) + (win ? cp.win : cp.loss));
  // The outcome and the new list before the record, which then names the list's place.
  ctx.send("arena_challenge_result", {Value(win), Value(theirName), L(rank), L(now)});
  sendLadder(ctx, now);
  ctx.sendModule(kRecord);
  log("role " + std::to_string(ctx.roleId) + (win ? " beats " : " loses to ") + theirName + ", place " + std::to_string(now));
  return Why();
}

const ArenaLadder::Band* ArenaLadder::bandOf(const std::vector<Band>& bands, int64_t rank) {
  for (const Band& b : bands)
    if (rank >= b.begin && rank <= b.end) return &b;
  return nullptr;
}

ArenaLadder::Why ArenaLadder::takeAward(FeatureContext& ctx, int64_t index) {
  if (index < kFirstWin || index > kCareer) return Refusal::BadCount;
  ModuleRecord& rec = fresh(ctx);
  // Only looks the place up and does not enter the role, so claiming a reward never puts anyone on
  // the list.
  const int64_t rank = rankLocked(ctx.roleId);
  if (index == kFirstWin) {
    if (rec.ints[kFirstWinTakenKey]) return Refusal::AlreadyClaimed;
    if (!rec.ints[kWonKey]) return Why(kAwardUnmet);
    // Asks for one free grid per item prize before anything is given, so a full bag leaves the
    // whole reward unclaimed instead of half paid.
    int64_t items = 0;
    for (const Prize& pr : firstWin_) items += pr.type == kItemPrize ? 1 : 0;
    if (bag_.freeGrids(ctx.roleId) < items) return Refusal::BagFull;
    for (const Prize& pr : firstWin_) {
      if (pr.type == kItemPrize) bag_.giveItem(ctx, pr.id, pr.amount);
      if (pr.type == kCoinPrize) Purse::setCoins(ctx.world, ctx.roleId, Purse::coins(ctx.world, ctx.roleId) + pr.amount);
    }
    rec.ints[kFirstWinTakenKey] = 1;
  } else if (index == kDaily) {
    if (rec.ints[kDailyTakenKey]) return Refusal::AlreadyClaimed;
    // The daily prize goes by the place held now, the career prize further down by the best place
    // ever noted.
    const Band* b = rank ? bandOf(daily_, rank) : nullptr;
    if (!b) return Why(kAwardUnmet);
    if (b->item > 0 && bag_.freeGrids(ctx.roleId) < 1) return Refusal::BagFull;
    if (b->item > 0 && b->count > 0) bag_.giveItem(ctx, b->item, b->count);
    Purse::setCoins(ctx.world, ctx.roleId, Purse::coins(ctx.world, ctx.roleId) + b->coins);
    rec.ints[kDailyTakenKey] = 1;
  } else {
    const Band* b = rec.ints[kBestKey] ? bandOf(career_, rec.ints[kBestKey]) : nullptr;
    const int64_t taken = rec.ints[kCareerTakenKey];
    if (!b) return Why(kAwardUnmet);
    // Bands with smaller ids are the better ones. After band 4 is taken, band 4 or 5 is refused
    // and band 3 pays. Only the band of the best place pays, so going from band 6 straight to 3
    // skips the prizes between.
    if (taken != 0 && b->id >= taken) return Refusal::AlreadyClaimed;
    Purse::setCoins(ctx.world, ctx.roleId, Purse::coins(ctx.world, ctx.roleId) + b->coins);
    rec.ints[kCareerTakenKey] = b->id;
  }
  ctx.sendModule(kRecord);
  log("role " + std::to_string(ctx.roleId) + " takes arena reward " + std::to_string(index));
  return Why();
}

// Takes the server's lock itself; code that already holds it uses placeOf() instead.
int64_t ArenaLadder::rankOf(int64_t roleId) const {
  int64_t r = 0;
  server_.withWorld([&](World&) { r = rankLocked(roleId); });
  return r;
}

std::string ArenaLadder::nameAt(int64_t rank) const {
  std::string n;
  server_.withWorld([&](World&) {
    if (rank >= 1 && rank <= static_cast<int64_t>(ladder_.size())) n = ladder_[static_cast<size_t>(rank - 1)].name;
  });
  return n;
}

int64_t ArenaLadder::size() const {
  int64_t n = 0;
  server_.withWorld([&](World&) { n = static_cast<int64_t>(ladder_.size()); });
  return n;
}

}  // namespace gameserver
