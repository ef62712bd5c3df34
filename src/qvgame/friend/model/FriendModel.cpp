/*
 * Holds the four player lists and the figures derived from them: entry and online counts per
 * group, a per-id tally of black-list entries, and the order of private chat partners. Whoever
 * adds, replaces or removes an entry must adjust the counts in the same step, and countBlack does
 * this for the tally. The chat order lives in two maps that mirror each other, partner to index
 * and index to partner. It feeds sortFriends, which reorders the friend group in place.
 */
#include "qvgame/friend/model/FriendModel.h"

#include <algorithm>

#include "core/base/Logging.h"
#include "core/base/RefusalLog.h"
#include "qvgame/ModuleDefine.h"
#include "qvgame/friend/constData/FriendConst.h"

namespace game {

CLIENT_REGISTER_MODEL("qvgame.friend.model.FriendModel", FriendModel);

namespace {
using core::Value;
// Tables from the server count from 1, so i = 0 reads element 1. Anything that is not a table
// gives an empty value, which intAt turns into 0 and textAt into an empty string.
Value element(const Value& list, size_t i) { return list.isTable() ? list.get(static_cast<int64_t>(i + 1)) : Value(); }
int64_t intAt(const Value& list, size_t i) {
  const Value v = element(list, i);
  return v.isNumber() ? v.asInt() : 0;
}
std::string textAt(const Value& list, size_t i) {
  const Value v = element(list, i);
  return v.isString() ? v.asString() : std::string();
}
std::string textOf(const Value& v) { return v.isString() ? v.asString() : std::string(); }
// group returns a reference, so an unknown type needs an empty group that outlives the call.
const FriendGroup kNoGroup;
}  // namespace

void FriendModel::ctor() { reset(); }
void FriendModel::dtor() { reset(); }

// All four groups are created empty, so a lookup by a valid group id finds one even before the
// first server message.
void FriendModel::reset() {
  groups_.clear();
  for (int64_t g = 0; g < FriendConst::kGroups; ++g) groups_[g] = FriendGroup{};
  friendBack_.clear();
  chatRoleID_.clear();
  chatByIndex_.clear();
}

// Does nothing for groups other than the black list. The tally is erased when it reaches zero,
// because isBlack only asks whether the id is present: +1 then -1 leaves no trace, and a -1 for an
// unknown id is ignored.
void FriendModel::countBlack(int64_t group, const FriendRecord& f, int delta) {
  if (group != FriendConst::USER_FRIEND_GROUP_TYPE::USER_FRIEND_GROUP_BLACK) return;
  auto it = friendBack_.find(f.id);
  if (delta > 0) {
    if (it == friendBack_.end()) it = friendBack_.emplace(f.id, 0).first;
    it->second += delta;
  } else if (it != friendBack_.end() && (it->second += delta) <= 0) {
    friendBack_.erase(it);
  }
}

const FriendGroup& FriendModel::group(int64_t type) const {
  auto it = groups_.find(type);
  return it == groups_.end() ? kNoGroup : it->second;
}

void FriendModel::synchro_friend_info(const Value& r) {
  const int64_t type = r.get("type").asInt();
  if (type < 0 || type >= FriendConst::kGroups) return;
  // A page number of 0 or less counts as page 1, which keeps the position worked out below from
  // going negative.
  const int64_t page = std::max<int64_t>(1, r.get("page").asInt());
  constexpr int64_t kPages = static_cast<int64_t>(kMaxEntries) / FriendConst::kPageSize;
  if (page > kPages) {
    core::log_refused("friend: page beyond the limit", "friend: refused page " + std::to_string(page) + " of group " + std::to_string(type) +
                    " beyond the " + std::to_string(kMaxEntries) + " entries kept");
    return;
  }
  FriendGroup& g = groups_[type];
  // Page 1 starts the group anew. The old entries must leave the black-list tally before they are
  // dropped, or their ids would stay blocked.
  if (page == 1) {
    for (const FriendRecord& f : g.List) countBlack(type, f, -1);
    g = FriendGroup{};
  }
  const Value ids = r.get("userids");
  const size_t n = ids.isTable() ? ids.size() : 0;
  for (size_t i = 0; i < n && i < static_cast<size_t>(FriendConst::kPageSize); ++i) {
    FriendRecord f;
    f.id = intAt(ids, i);
    f.level = intAt(r.get("levs"), i);
    f.look = intAt(r.get("looks"), i);
    f.name = textAt(r.get("user_nams"), i);
    f.guild_name = textAt(r.get("guild_names"), i);
    f.online = intAt(r.get("online"), i);
    f.add_time = intAt(r.get("add_time"), i);
    f.vip = intAt(r.get("vip"), i);
    if (f.id == 0) continue;  // an empty entry is no one
    // The slot follows from page and row: page 2, i = 3 gives (2 - 1) * 10 + 3 = 13. The list
    // grows to reach it, and slots skipped on the way keep id 0.
    const size_t at = static_cast<size_t>((page - 1) * FriendConst::kPageSize) + i;
    if (g.List.size() <= at) g.List.resize(at + 1);
    // A slot already filled is being replaced, so its old entry is taken out of both counts before
    // the new one is counted.
    if (g.List[at].id != 0) {
      countBlack(type, g.List[at], -1);
      if (g.List[at].online == FriendConst::USER_ONLINE) --g.onlineCount;
    }
    g.List[at] = f;
    countBlack(type, f, +1);
    if (f.online == FriendConst::USER_ONLINE) ++g.onlineCount;
  }
  // Pages that never came leave no empty entries behind.
  std::erase_if(g.List, [](const FriendRecord& f) { return f.id == 0; });
  // Taken from the list after the empty slots are gone, so count covers real entries only.
  g.count = static_cast<int64_t>(g.List.size());
}

// Does not check whether the player is already listed; a caller that wants one entry per player
// removes the old one first.
void FriendModel::addEntry(int64_t type, const FriendRecord& entry) {
  if (type < 0 || type >= FriendConst::kGroups) return;
  FriendGroup& g = groups_[type];
  // A full group gives up its front entry to make room, so the size never passes kMaxEntries here.
  if (g.List.size() >= kMaxEntries) {
    const FriendRecord& oldest = g.List.front();
    // The counts are adjusted before the erase, since oldest refers into the list and is no longer
    // valid after it.
    countBlack(type, oldest, -1);
    if (oldest.online == FriendConst::USER_ONLINE) --g.onlineCount;
    g.List.erase(g.List.begin());
    --g.count;
  }
  g.List.push_back(entry);
  ++g.count;
  if (entry.online == FriendConst::USER_ONLINE) ++g.onlineCount;
  countBlack(type, entry, +1);
}

// False means nothing was changed, which the controller uses to skip all notices.
bool FriendModel::removeEntry(int64_t type, int64_t playerId) {
  auto it = groups_.find(type);
  if (it == groups_.end()) return false;
  FriendGroup& g = it->second;
  auto e = std::find_if(g.List.begin(), g.List.end(), [playerId](const FriendRecord& f) { return f.id == playerId; });
  if (e == g.List.end()) return false;
  if (e->online == FriendConst::USER_ONLINE) --g.onlineCount;
  countBlack(type, *e, -1);
  g.List.erase(e);
  --g.count;
  return true;
}

// Touches the friend group only; look and add_time keep their values. A player who is not in that
// group is ignored.
void FriendModel::updateFriend(const Value& r) {
  const int64_t id = r.get("userid").asInt();
  FriendGroup& g = groups_[FriendConst::USER_FRIEND_GROUP_TYPE::USER_FRIEND_GROUP_FRIEND];
  for (FriendRecord& f : g.List) {
    if (f.id != id) continue;
    const int64_t online = r.get("online").asInt();
    // The online count moves only when the state really changes, so a repeated online message does
    // not count a friend twice.
    if (f.online == FriendConst::USER_ONLINE && online != FriendConst::USER_ONLINE) --g.onlineCount;
    if (f.online != FriendConst::USER_ONLINE && online == FriendConst::USER_ONLINE) ++g.onlineCount;
    f.online = online;
    f.level = r.get("lev").asInt();
    f.name = textOf(r.get("user_nam"));
    f.guild_name = textOf(r.get("guild_name"));
    f.vip = r.get("vip").asInt();
  }
}

void FriendModel::sortFriends() {
  auto& list = groups_[FriendConst::USER_FRIEND_GROUP_TYPE::USER_FRIEND_GROUP_FRIEND].List;
  auto chat = [this](int64_t id) {
    auto it = chatRoleID_.find(id);
    return it == chatRoleID_.end() ? int64_t{0} : it->second;
  };
  // Online before offline (the server's online value is the larger), then the
  // latest private partner, then the newest friend.
  std::stable_sort(list.begin(), list.end(), [&](const FriendRecord& a, const FriendRecord& b) {
    if (a.online != b.online) return a.online > b.online;
    if (chat(a.id) != chat(b.id)) return chat(a.id) > chat(b.id);
    return a.add_time > b.add_time;
  });
}

// Only the friend group is sorted; the other groups come back in their stored order.
const std::map<int64_t, FriendGroup>& FriendModel::getFriendDataSort() {
  sortFriends();
  return groups_;
}

std::optional<int64_t> FriendModel::setChatIndex(int64_t partnerId, int64_t index) {
  // Every private message re-sorts the friends: its partner moves up among those of the same online value.
  auto it = chatRoleID_.find(partnerId);
  if (it != chatRoleID_.end()) {
    // The old index must go, or the partner would appear twice and could be forgotten by the stale
    // one. With A at 1 and B at 2, a new line from A at 3 leaves B at 2 and A at 3.
    chatByIndex_.erase(it->second);
    it->second = index;
  } else {
    chatRoleID_.emplace(partnerId, index);
  }
  chatByIndex_[index] = partnerId;
  std::optional<int64_t> forgotten;
  // Indexes only rise between resets, so the first key in chatByIndex_ belongs to the partner
  // silent the longest. Both maps drop that partner, and the id is returned so that the controller
  // can drop the message count too.
  if (chatRoleID_.size() > kMaxChatPartners) {
    forgotten = chatByIndex_.begin()->second;
    chatByIndex_.erase(chatByIndex_.begin());
    chatRoleID_.erase(*forgotten);
  }
  sortFriends();
  return forgotten;
}

// The kind of value picks the comparison: a string is matched against names, a number against ids,
// and anything else finds nothing. The first match is returned as a copy.
std::optional<FriendRecord> FriendModel::findFriend(const Value& value, int64_t type) const {
  for (const FriendRecord& f : group(type).List) {
    if (value.isString() ? f.name == value.asView() : (value.isNumber() && f.id == value.asInt())) return f;
  }
  return std::nullopt;
}

bool FriendModel::get_is_my_friend(const std::string& name) const { return findFriend(Value(name)).has_value(); }

// Answered from the tally, without walking the black list.
bool FriendModel::isBlack(int64_t playerId) { return friendBack_.count(playerId) != 0; }

}  // namespace game
