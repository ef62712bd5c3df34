/*
 * Judges achievements for each role and pays out their points, money and medals. The constructor
 * loads the rows and the medal table, then hooks into role entry, two claim messages, a query,
 * kills and world ticks. Progress comes from live state or from the counts in records_; judge()
 * turns it into finished ids, onTake() turns finished ids into claimed ones with points, and
 * onMedal() spends those points. One mutex, mu_, guards the records and is not recursive: judge(),
 * tellCount() and the send methods run with it held, while count(), the handlers and the public
 * getters take it themselves.
 */
#include "tools/gameserver/Achievements.h"

#include <algorithm>

#include "core/net/ScriptInit.h"
#include "tools/gameserver/GameServer.h"
#include "tools/gameserver/ItemShop.h"
#include "tools/gameserver/Purse.h"
#include "tools/gameserver/Tables.h"
#include "tools/gameserver/Wire.h"
#include "tools/gameserver/World.h"

namespace gameserver {

namespace {
using core::Value;
using wire::L;
using wire::uints;
// Requirement types the server judges from the role's state or counts.
constexpr int64_t kLevel = 10, kRebirth = 11, kKills = 17;
// Money types of the rewards: ingots, bound ingots, coins.
constexpr int64_t kIngots = 0, kBoundIngots = 1, kCoins = 3;
// Refusals (the numbers a refusal carries; texts from kText on).
constexpr int64_t kNotFinished = 0, kClaimed = 1, kScoreShort = 2, kMedalTop = 3, kChapterOpen = 4;
}  // namespace

// The chapter number is not a field of the row: it is the 1-based index of the list the row stands
// in. A value that is not a table ends its loop at once and adds no rows.
Achievements::Achievements(GameServer& server, ItemShop& shop, const std::string& resRoot) : shop_(shop) {
  const std::string cfg = (resRoot.empty() ? core::ScriptInit::resRoot() : resRoot) + "/config/";
  const Value chapters = tables::read(cfg + "AchievementData.txt", "AchievementData");
  for (size_t c = 1; chapters.isTable() && c <= chapters.size(); ++c) {
    const Value list = chapters.get(static_cast<int64_t>(c));
    for (size_t p = 1; list.isTable() && p <= list.size(); ++p) {
      const Value r = list.get(static_cast<int64_t>(p));
      // The need is special_times when that is positive, otherwise req_condtion: 0 and 40 give a
      // need of 40. The braces fill Row in the order of its fields in the header, so the two must
      // be changed together.
      Row row{r.get("id").asInt(), static_cast<int64_t>(c), r.get("req_type").asInt(), r.get("req_sub_type").asInt(),
              r.get("special_times").asInt() > 0 ? r.get("special_times").asInt() : r.get("req_condtion").asInt(),
              r.get("award_score").asInt(), r.get("award_money_type").asInt(), r.get("award_money").asInt()};
      // An id outside its type's 31 flag bits cannot be told; the table keeps to them.
      if (row.id / 1000 != row.type || row.id % 1000 < 1 || row.id % 1000 > 31) continue;
      // An id joins its type and its flag bit: 17005 is type 17, bit 5. A repeated id replaces the
      // earlier row.
      rows_[row.id] = row;
      // sendAll() walks this set, so a type without a kept row is not sent.
      types_.insert(row.type);
    }
  }
  // Looked up by job * 1000 + level; see onMedal().
  medals_ = tables::read(cfg + "MedalData.txt", "MedalData");
  registrations_.addEnterHook(server, [this](FeatureContext& ctx) { onEnter(ctx); });
  registrations_.addHandler(server, "query_achieve_info", [this](FeatureContext& ctx, const core::NetMessage& m) {
    if (ctx.roleId == 0) return ctx.failed(m.id, 1);
    std::lock_guard<std::mutex> lock(mu_);
    // Judged before sending, so the flags that follow already hold what the role has reached since
    // the last tick.
    judge(ctx.world, ctx.roleId);
    sendAll(ctx);
  });
  registrations_.addHandler(server, "take_achieve_award", [this](FeatureContext& ctx, const core::NetMessage& m) { onTake(ctx, m); });
  registrations_.addHandler(server, "up_medal_level", [this](FeatureContext& ctx, const core::NetMessage& m) { onMedal(ctx, m); });
  server.withWorld([this](World& w) {
    w.killWatchers.push_back(registrations_.guard([this, &w](World::Player& killer, const World::Monster&, int64_t) {
      std::lock_guard<std::mutex> lock(mu_);
      // Kills have no sub-type and are kept under sub-type 0. The reference stays valid through
      // the calls below because std::map does not move its elements.
      int64_t& n = records_[killer.roleId].counts[kKills][0];
      n = std::min(n + 1, kMaxCount);
      // The new count goes out before judge() may announce the achievement that it finishes.
      tellCount(w, killer.roleId, kKills);
      judge(w, killer.roleId);
    }));
    // Levels come from fights, tasks and rewards alike: the level rows are judged as the world ticks.
    w.tickWatchers.push_back(registrations_.guard([this](World& world, int64_t) {
      std::lock_guard<std::mutex> lock(mu_);
      // Scripted players and connections without a role are passed over, as judge() would create a
      // record for them.
      for (auto& [c, p] : world.players())
        if (!p.scripted && p.roleId != 0) judge(world, p.roleId);
    }));
  });
}

// The tens digit of look, held to 1..4: look 32 gives job 3, look 5 gives 0 and so becomes 1. A
// missing role also gives 1.
int64_t Achievements::jobOf(const FeatureContext& ctx) const {
  return std::clamp<int64_t>(ctx.role ? ctx.role->look / 10 : 1, 1, 4);
}

// The hooks are called with mu_ held, so a hook must not call back into a method here that locks
// it. A hook that is not set counts as 0, and so does the level of a role that is not in the
// world.
int64_t Achievements::progress(const World& w, int64_t roleId, const Record& r, const Row& row) const {
  if (row.type == kLevel) {
    const World::Player* p = w.playerByRole(roleId);
    return p ? p->level : 0;
  }
  if (row.type == kRebirth) return metemLevel ? metemLevel(roleId) : 0;
  if (row.type == kFriends) return friendsOf ? friendsOf(roleId) : 0;
  if (row.type == kGuild) return inGuild ? inGuild(roleId) : 0;
  if (row.type == kStoves) return stoveLevel ? stoveLevel(roleId, row.subType) : 0;
  auto t = r.counts.find(row.type);
  if (t == r.counts.end()) return 0;
  auto s = t->second.find(row.subType);
  return s == t->second.end() ? 0 : s->second;
}

// Finished ids are only added here, so a later drop in progress, such as leaving a guild, takes
// nothing back. The id is recorded even when the role cannot be told.
void Achievements::judge(World& w, int64_t roleId) {
  Record& r = records_[roleId];
  World::Player* p = w.mutablePlayerByRole(roleId);
  for (const auto& [id, row] : rows_) {
    if (!judged(row.type)) continue;
    // Skipping finished ids first is what makes each one announced once. A need of 0 is met on the
    // first pass, since 0 < 0 is false.
    if (r.finished.count(id) || progress(w, roleId, r, row) < row.need) continue;
    r.finished.insert(id);
    if (p && p->send) p->send("achieve_take_info", {L(id)});
  }
}

// A type missing from this list is not judged, whatever its counts say; its rows still go out in
// sendType() with their flags unset. A new type needs an entry here as well as a source in
// progress().
bool Achievements::judged(int64_t type) {
  return type == kLevel || type == kRebirth || type == kKills || type == kDungeonEntries || type == kActivityEntries ||
         type == kFriends || type == kGuild || type == kStoves;
}

// Takes mu_ itself, so it must not be called from code that already holds it.
void Achievements::count(World& w, int64_t roleId, int64_t type) {
  if (roleId == 0) return;
  std::lock_guard<std::mutex> lock(mu_);
  int64_t& n = records_[roleId].counts[type][0];
  n = std::min(n + 1, kMaxCount);
  tellCount(w, roleId, type);
  judge(w, roleId);
}

// A count that moved reaches the role as its type's progress pairs.
void Achievements::tellCount(World& w, int64_t roleId, int64_t type) {
  World::Player* p = w.mutablePlayerByRole(roleId);
  if (!p || !p->send) return;
  std::vector<int64_t> value;
  // Sub-type and count follow one another in a flat list: a single count of 5 under sub-type 0
  // becomes 0, 5.
  for (const auto& [sub, n] : records_[roleId].counts[type]) value.insert(value.end(), {sub, n});
  p->send("achieve_plan", {L(type), uints(value)});
}
void Achievements::countDungeonEntry(World& w, int64_t roleId) { count(w, roleId, kDungeonEntries); }
void Achievements::countActivityEntry(World& w, int64_t roleId) { count(w, roleId, kActivityEntries); }

// Reads sub-type 0, where count() writes. An unknown role or type gives 0 and leaves no new record
// behind.
int64_t Achievements::counted(int64_t roleId, int64_t type) const {
  std::lock_guard<std::mutex> lock(mu_);
  auto it = records_.find(roleId);
  if (it == records_.end()) return 0;
  auto t = it->second.counts.find(type);
  return t == it->second.counts.end() || !t->second.count(0) ? 0 : t->second.at(0);
}

// A chapter without rows counts as finished, because nothing in it is still open.
bool Achievements::chapterFinished(const Record& r, int64_t chapter) const {
  for (const auto& [id, row] : rows_)
    if (row.chapter == chapter && !r.finished.count(id)) return false;
  return true;
}

void Achievements::sendType(FeatureContext& ctx, int64_t type) {
  const Record& r = records_[ctx.roleId];
  int64_t finished = 0, claimed = 0;
  for (const auto& [id, row] : rows_) {
    if (row.type != type) continue;
    // Ids 10001 and 10003 finished give 2 + 8 = 10. The shift is done in 64 bits so that bit 31
    // stays a positive number.
    const int64_t bit = int64_t{1} << (id % 1000);
    if (r.finished.count(id)) finished |= bit;
    if (r.claimed.count(id)) claimed |= bit;
  }
  // Stays empty for types judged from live state, such as the level, which keep no counts.
  std::vector<int64_t> value;
  if (auto t = r.counts.find(type); t != r.counts.end())
    for (const auto& [sub, n] : t->second) value.insert(value.end(), {sub, n});
  ctx.send("achievement_info", {L(type), uints({finished}), uints({claimed}), uints(value)});
}

void Achievements::sendMedal(FeatureContext& ctx) {
  const Record& r = records_[ctx.roleId];
  ctx.send("medal_info", {L(r.score), L(r.medal)});
}

void Achievements::sendAll(FeatureContext& ctx) {
  for (int64_t type : types_) sendType(ctx, type);
  sendMedal(ctx);
}

void Achievements::onEnter(FeatureContext& ctx) {
  std::lock_guard<std::mutex> lock(mu_);
  judge(ctx.world, ctx.roleId);
  sendAll(ctx);
}

void Achievements::onTake(FeatureContext& ctx, const core::NetMessage& m) {
  std::lock_guard<std::mutex> lock(mu_);
  const std::vector<int64_t> ids = m.intList("ids");
  // An empty list or one above kMaxClaimIds is refused as a whole; past this point the ids are
  // settled one by one, and a refused id does not stop the next.
  if (ctx.roleId == 0 || ids.empty() || ids.size() > kMaxClaimIds) return ctx.failed(m.id, kNotFinished);
  Record& r = records_[ctx.roleId];
  Purse purse(shop_);
  for (int64_t id : ids) {
    auto row = rows_.find(id);
    if (row == rows_.end() || !r.finished.count(id)) {
      ctx.refusedWithText(m.id, kNotFinished, kText + kNotFinished);
      continue;
    }
    if (r.claimed.count(id)) {
      ctx.refusedWithText(m.id, kClaimed, kText + kClaimed);
      continue;
    }
    // Marked at once, so the same id given twice in one request is paid the first time and refused
    // as claimed the second.
    r.claimed.insert(id);
    r.score = std::min(r.score + row->second.score, kMaxCount);
    const int64_t money = row->second.money;
    if (money > 0) {
      if (row->second.moneyType == kCoins) Purse::setCoins(ctx.world, ctx.roleId, Purse::coins(ctx.world, ctx.roleId) + money);
      if (row->second.moneyType == kBoundIngots) purse.setBoundIngots(ctx.world, ctx.roleId, purse.boundIngots(ctx.roleId) + money);
      if (row->second.moneyType == kIngots) purse.setIngots(ctx.world, ctx.roleId, purse.ingots(ctx.roleId) + money);
    }
    ctx.send("achievement_awared", {L(id)});
    sendMedal(ctx);
  }
}

void Achievements::onMedal(FeatureContext& ctx, const core::NetMessage& m) {
  std::lock_guard<std::mutex> lock(mu_);
  if (ctx.roleId == 0) return ctx.failed(m.id, kMedalTop);
  Record& r = records_[ctx.roleId];
  // Job 2 with medal level 3 looks up row 2004. No such row means that the role holds the top
  // medal of its job.
  const Value next = medals_.get(jobOf(ctx) * 1000 + r.medal + 1);
  auto refuse = [&](int64_t why) {
    ctx.refusedWithText(m.id, why, kText + why);
  };
  if (!next.isTable()) return refuse(kMedalTop);
  const int64_t price = next.get("req_score").asInt(), chapter = next.get("req_achieve_chapter").asInt();
  // Both conditions are checked before the points are taken, so a refused request changes nothing.
  if (r.score < price) return refuse(kScoreShort);
  if (chapter > 0 && !chapterFinished(r, chapter)) return refuse(kChapterOpen);
  // The points are spent, not just compared: 500 points and a price of 300 leave 200 towards the
  // next level.
  r.score -= price;
  r.medal += 1;
  sendMedal(ctx);
}

int64_t Achievements::score(int64_t roleId) const {
  std::lock_guard<std::mutex> lock(mu_);
  auto it = records_.find(roleId);
  return it == records_.end() ? 0 : it->second.score;
}
int64_t Achievements::medalLevel(int64_t roleId) const {
  std::lock_guard<std::mutex> lock(mu_);
  auto it = records_.find(roleId);
  return it == records_.end() ? 0 : it->second.medal;
}
// Creates the record if there is none and holds the score to 0..kMaxCount. The role is not sent
// the new value.
void Achievements::setScore(int64_t roleId, int64_t score) {
  std::lock_guard<std::mutex> lock(mu_);
  records_[roleId].score = std::clamp<int64_t>(score, 0, kMaxCount);
}
bool Achievements::finished(int64_t roleId, int64_t id) const {
  std::lock_guard<std::mutex> lock(mu_);
  auto it = records_.find(roleId);
  return it != records_.end() && it->second.finished.count(id);
}
bool Achievements::claimed(int64_t roleId, int64_t id) const {
  std::lock_guard<std::mutex> lock(mu_);
  auto it = records_.find(roleId);
  return it != records_.end() && it->second.claimed.count(id);
}
// Gives the same number as counted() with type kKills.
int64_t Achievements::kills(int64_t roleId) const {
  std::lock_guard<std::mutex> lock(mu_);
  auto it = records_.find(roleId);
  if (it == records_.end()) return 0;
  auto t = it->second.counts.find(kKills);
  return t == it->second.counts.end() || !t->second.count(0) ? 0 : t->second.at(0);
}

}  // namespace gameserver
