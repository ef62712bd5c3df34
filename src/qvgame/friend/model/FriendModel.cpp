#include "qvgame/friend/model/FriendModel.h"

#include <algorithm>

#include "qvgame/ModuleDefine.h"
#include "qvgame/friend/constData/FriendConst.h"

namespace game {

CLIENT_REGISTER_MODEL("qvgame.friend.model.FriendModel", FriendModel);

namespace {
using core::Value;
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
const FriendGroup kNoGroup;
}  // namespace

void FriendModel::ctor() { reset(); }
void FriendModel::dtor() { reset(); }

void FriendModel::reset() {
  groups_.clear();
  for (int64_t g = 0; g < FriendConst::kGroups; ++g) groups_[g] = FriendGroup{};
  friendBack_.clear();
  chatRoleID_.clear();
  blackChangge_ = false;
}

const FriendGroup& FriendModel::group(int64_t type) const {
  auto it = groups_.find(type);
  return it == groups_.end() ? kNoGroup : it->second;
}

void FriendModel::synchro_friend_info(const Value& r) {
  const int64_t type = r.get("type").asInt();
  if (type < 0 || type >= FriendConst::kGroups) return;
  const int64_t page = std::max<int64_t>(1, r.get("page").asInt());
  FriendGroup& g = groups_[type];
  if (page == 1) g = FriendGroup{};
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
    const size_t at = static_cast<size_t>((page - 1) * FriendConst::kPageSize) + i;
    if (g.List.size() <= at) g.List.resize(at + 1);
    g.List[at] = f;
    ++g.count;
    if (f.online == FriendConst::USER_ONLINE) ++g.onlineCount;
  }
  // Pages that never came leave no empty entries behind.
  std::erase_if(g.List, [](const FriendRecord& f) { return f.id == 0; });
  g.count = static_cast<int64_t>(g.List.size());
  blackChangge_ = true;
}

void FriendModel::addEntry(int64_t type, const FriendRecord& entry) {
  if (type < 0 || type >= FriendConst::kGroups) return;
  FriendGroup& g = groups_[type];
  g.List.push_back(entry);
  ++g.count;
  if (entry.online == FriendConst::USER_ONLINE) ++g.onlineCount;
  blackChangge_ = true;
}

bool FriendModel::removeEntry(int64_t type, int64_t playerId) {
  auto it = groups_.find(type);
  if (it == groups_.end()) return false;
  FriendGroup& g = it->second;
  auto e = std::find_if(g.List.begin(), g.List.end(), [playerId](const FriendRecord& f) { return f.id == playerId; });
  if (e == g.List.end()) return false;
  if (e->online == FriendConst::USER_ONLINE) --g.onlineCount;
  g.List.erase(e);
  --g.count;
  blackChangge_ = true;
  return true;
}

void FriendModel::updateFriend(const Value& r) {
  const int64_t id = r.get("userid").asInt();
  FriendGroup& g = groups_[FriendConst::USER_FRIEND_GROUP_TYPE::USER_FRIEND_GROUP_FRIEND];
  for (FriendRecord& f : g.List) {
    if (f.id != id) continue;
    const int64_t online = r.get("online").asInt();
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

const std::map<int64_t, FriendGroup>& FriendModel::getFriendDataSort() {
  sortFriends();
  return groups_;
}

void FriendModel::setChatIndex(int64_t partnerId, int64_t index) {
  chatRoleID_[partnerId] = index;
  sortFriends();
}

std::optional<FriendRecord> FriendModel::findFriend(const Value& value, int64_t type) const {
  for (const FriendRecord& f : group(type).List) {
    if (value.isString() ? f.name == value.asView() : (value.isNumber() && f.id == value.asInt())) return f;
  }
  return std::nullopt;
}

bool FriendModel::get_is_my_friend(const std::string& name) const { return findFriend(Value(name)).has_value(); }

bool FriendModel::isBlack(int64_t playerId) {
  if (blackChangge_) {
    friendBack_.clear();
    for (const FriendRecord& f : group(FriendConst::USER_FRIEND_GROUP_TYPE::USER_FRIEND_GROUP_BLACK).List)
      friendBack_[f.id] = true;
    blackChangge_ = false;
  }
  auto it = friendBack_.find(playerId);
  return it != friendBack_.end() && it->second;
}

}  // namespace game
