/*
 * Turns ranking messages into per-type lists in which a row's index is its place less one, and
 * works out two sets of marks from them. Each store call asks keepsType before it writes, which
 * bounds the types kept. Page rows stay at the place the server gave, gaps included; an own row of
 * an activity type closes the gaps and re-sorts by value. Storing does not renew the marks: the
 * caller runs updataSceneRank or updateGZRank afterwards.
 */
#include "qvgame/rank/model/RankModel.h"

#include <algorithm>

#include "core/base/Logging.h"
#include "core/base/RefusalLog.h"
#include "qvgame/ModuleDefine.h"
#include "qvgame/rank/constData/RankConst.h"

namespace game {

CLIENT_REGISTER_MODEL("qvgame.rank.model.RankModel", RankModel);

namespace {
using core::Value;

// A row index taken from a server place; places beyond this are refused so a
// hostile place cannot make the list huge (no ranking shows so many).
constexpr int64_t kMaxPlace = 1000;
// Rank types beyond the client's own that are kept (a feature's ranking the
// list does not name yet); a further one is refused.
constexpr size_t kMaxOtherTypes = 16;
// Own rows kept per rank type (the player's and those an activity tells of).
constexpr size_t kMaxOwnRows = 64;

std::string textOf(const Value& v) { return v.isNil() ? std::string() : std::string(v.asView()); }

// A place past the end grows the list with empty entries: place 5 in an empty list gives five
// elements, with only the last one filled. A place already taken is overwritten, and place 0 or
// below is dropped.
void putAt(RankList& list, int64_t place, RankRow row) {
  if (place < 1 || place > kMaxPlace) return;
  if (list.size() < static_cast<size_t>(place)) list.resize(static_cast<size_t>(place));
  list[static_cast<size_t>(place - 1)] = std::move(row);
}

// The message lists count from 1, so index 0 reads entry 1. Anything but a number gives 0, and a
// row whose order reads 0 is then refused by putAt.
int64_t at(const Value& list, size_t i) {
  const Value v = list.get(static_cast<int64_t>(i + 1));
  return v.isNumber() ? v.asInt() : 0;
}
std::string textAt(const Value& list, size_t i) { return textOf(list.get(static_cast<int64_t>(i + 1))); }
}  // namespace

void RankModel::reset() {
  rankData_.clear();
  userRankData_.clear();
  for (int64_t t : RankConst::allRankTypes()) {
    // Naming the key is enough to make an empty entry, so getRankData gives an empty list and not
    // null for a known type.
    rankData_[t];
    userRankData_[t];
  }
  activityRank_.clear();
  guanZhiRank_.clear();
}

bool RankModel::keepsType(int64_t type) {
  if (rankData_.count(type)) return true;
  if (rankData_.size() < RankConst::allRankTypes().size() + kMaxOtherTypes) return true;
  core::log_refused("rank: rank type beyond the limit", "rank: refused rank type " + std::to_string(type) + " beyond the " + std::to_string(kMaxOtherTypes) +
                  " unknown types kept");
  return false;
}

void RankModel::storePage(const Value& msg) {
  const int64_t type = msg.get("rank_type").asInt();
  if (!keepsType(type)) return;
  RankList& list = rankData_[type];
  // Later pages add to the rows already there: with ten rows a page, page 2 fills elements 10 to
  // 19.
  if (msg.get("cur_page").asInt() == 1) list = RankList();
  const Value ids = msg.get("ids"), orders = msg.get("order"), names = msg.get("name"), jobs = msg.get("profession"),
              guilds = msg.get("guild_name"), values = msg.get("value"), levels = msg.get("level"), sexes = msg.get("sex");
  for (size_t i = 0; i < ids.size(); ++i) {
    RankRow r;
    r.id = at(ids, i);
    r.order = at(orders, i);
    r.name = textAt(names, i);
    r.profession = at(jobs, i);
    r.guild_name = textAt(guilds, i);
    r.value = at(values, i);
    r.level = at(levels, i);
    r.sex = at(sexes, i);
    putAt(list, r.order, std::move(r));
  }
}

void RankModel::storeOwnRow(const Value& msg) {
  RankRow r;
  r.rank_type = msg.get("rank_type").asInt();
  r.id = msg.get("id").asInt();
  r.order = msg.get("order").asInt();
  r.name = textOf(msg.get("name"));
  r.profession = msg.get("profession").asInt();
  r.guild_name = textOf(msg.get("guild_name"));
  r.value = msg.get("value").asInt();
  r.flag = msg.get("flag").asInt();
  r.level = msg.get("level").asInt();
  if (!keepsType(r.rank_type)) return;
  rankData_[r.rank_type];  // the type is kept from now on, counted against the bound
  auto& own = userRankData_[r.rank_type];
  // Only a new player id needs room. The map is ordered by id, so the entry with the smallest id
  // goes.
  if (!own.count(r.id) && own.size() >= kMaxOwnRows) own.erase(own.begin());
  own[r.id] = r;
  if (!RankConst::isActivityType(r.rank_type)) return;
  RankList& list = rankData_[r.rank_type];
  // Rebuilt without the empty places, because the sort needs whole rows to compare.
  std::vector<RankRow> rows;
  bool found = false;
  for (auto& row : list) {
    if (!row) continue;
    if (row->id == r.id) {
      rows.push_back(r);
      found = true;
    } else {
      rows.push_back(std::move(*row));
    }
  }
  // A new row goes last, so the stable sort puts it behind rows of equal value. With 50, 40 and 30
  // in the list, a new 40 ends up third.
  if (!found && rows.size() < static_cast<size_t>(kMaxPlace)) rows.push_back(r);
  std::stable_sort(rows.begin(), rows.end(), [](const RankRow& a, const RankRow& b) { return a.value > b.value; });
  list.assign(std::make_move_iterator(rows.begin()), std::make_move_iterator(rows.end()));
}

void RankModel::storeCrossPage(const Value& msg) {
  const int64_t type = msg.get("rank_type").asInt();
  if (!keepsType(type)) return;
  RankList fresh;
  const Value ids = msg.get("userids"), orders = msg.get("orders"), names = msg.get("names"), values = msg.get("values");
  for (size_t i = 0; i < ids.size(); ++i) {
    RankRow r;
    r.id = at(ids, i);
    r.order = at(orders, i);
    r.name = textAt(names, i);
    r.value = at(values, i);
    putAt(fresh, r.order, std::move(r));
  }
  rankData_[type] = std::move(fresh);
}

const RankList* RankModel::getRankData(int64_t type) const {
  auto it = rankData_.find(type);
  return it == rankData_.end() ? nullptr : &it->second;
}

RankList* RankModel::mutableRankData(int64_t type) {
  auto it = rankData_.find(type);
  return it == rankData_.end() ? nullptr : &it->second;
}

std::optional<RankRow> RankModel::ownRow(int64_t type, int64_t playerId) const {
  auto t = userRankData_.find(type);
  if (t == userRankData_.end()) return std::nullopt;
  auto r = t->second.find(playerId);
  if (r == t->second.end()) return std::nullopt;
  return r->second;
}

void RankModel::clearRankDataType(int64_t type) {
  rankData_[type] = RankList();
  userRankData_[type].clear();
}

void RankModel::clearRankData() {
  for (int64_t t : RankConst::allRankTypes()) clearRankDataType(t);
}

void RankModel::clearNormalRankData() {
  // Type 100 is not below 100, so its rows stay, as those of the activity types do.
  for (int64_t t : RankConst::allRankTypes())
    if (RankConst::isNormalType(t)) clearRankDataType(t);
}

std::vector<std::pair<int64_t, int64_t>> RankModel::updataSceneRank(int64_t type, int64_t count) {
  std::vector<std::pair<int64_t, int64_t>> marks;
  if (!RankConst::SCENESHOWRANK().count(type) || count <= 0) return marks;
  // Cleared only after the type test, so a message of an unmarked type leaves the marks alone.
  activityRank_.clear();
  const RankList* list = getRankData(type);
  if (!list) return marks;
  for (size_t i = 0; i < list->size(); ++i) {
    const auto& row = (*list)[i];
    if (!row) continue;
    const int64_t place = static_cast<int64_t>(i) + 1;
    if (place <= count) {
      activityRank_[row->id] = place;
      marks.emplace_back(row->id, place);
    } else {
      // Told to the caller but not kept, so activityMark has nothing for these players. With a
      // count of 5 and seven rows, places 6 and 7 both return 99.
      marks.emplace_back(row->id, 99);
    }
  }
  return marks;
}

std::optional<int64_t> RankModel::activityMark(int64_t playerId) const {
  auto it = activityRank_.find(playerId);
  return it == activityRank_.end() ? std::nullopt : std::optional<int64_t>(it->second);
}

// A row below value 3 is passed over without moving the next one up. The result compares who is in
// the top three, not where: going from players 7, 8 to 8, 9 returns 7 and 9, while player 8's new
// place is stored but not reported.
std::vector<int64_t> RankModel::updateGZRank(int64_t type) {
  std::map<int64_t, int64_t> top;
  if (const RankList* list = getRankData(type)) {
    for (size_t i = 0; i < 3 && i < list->size(); ++i) {
      const auto& row = (*list)[i];
      if (row && row->value >= 3) top[row->id] = static_cast<int64_t>(i) + 1;
    }
  }
  std::vector<int64_t> changed;
  for (const auto& [id, place] : guanZhiRank_)
    if (!top.count(id)) changed.push_back(id);
  for (const auto& [id, place] : top)
    if (!guanZhiRank_.count(id)) changed.push_back(id);
  // Replaced last, because both loops above compare against the former top three.
  guanZhiRank_ = std::move(top);
  return changed;
}

std::optional<int64_t> RankModel::getGzRank(int64_t playerId) const {
  auto it = guanZhiRank_.find(playerId);
  return it == guanZhiRank_.end() ? std::nullopt : std::optional<int64_t>(it->second);
}

}  // namespace game
