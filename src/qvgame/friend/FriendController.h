// The friend feature, as far as the team windows ask it so far: the friends
// group, whether a player is a friend or black-listed. The friend lists are
// kept once the friend feature is built; until then they are empty.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/base/Runtime.h"

namespace game {

namespace FriendConst {
namespace USER_FRIEND_GROUP_TYPE {
inline constexpr int64_t USER_FRIEND_GROUP_FRIEND = 1;
inline constexpr int64_t USER_FRIEND_GROUP_BLACK = 3;
}  // namespace USER_FRIEND_GROUP_TYPE
inline constexpr int64_t USER_ONLINE = 1;
inline constexpr int64_t USER_OFFLINE = 0;
}  // namespace FriendConst

struct FriendRecord {
  int64_t id = 0;
  std::string name;
  int64_t level = 0;
  int64_t look = 0;  // job x 10 + gender
  int64_t online = FriendConst::USER_OFFLINE;
  std::string guild_name;
};

struct FriendGroup {
  std::vector<FriendRecord> List;
};

struct FriendController {
  // The group of a type, or nothing when the group is absent.
  static std::optional<FriendGroup> getFriendData(int64_t groupType) {
    auto& g = state().groups;
    auto it = g.find(groupType);
    if (it == g.end()) return std::nullopt;
    return it->second;
  }
  static bool checkIsFriend(int64_t playerId) {
    auto group = getFriendData(FriendConst::USER_FRIEND_GROUP_TYPE::USER_FRIEND_GROUP_FRIEND);
    if (!group) return false;
    for (const FriendRecord& f : group->List)
      if (f.id == playerId) return true;
    return false;
  }
  static bool isBlack(int64_t playerId) {
    auto group = getFriendData(FriendConst::USER_FRIEND_GROUP_TYPE::USER_FRIEND_GROUP_BLACK);
    if (!group) return false;
    for (const FriendRecord& f : group->List)
      if (f.id == playerId) return true;
    return false;
  }
  // The friend feature's lists as the server reports them.
  static void setGroup(int64_t groupType, FriendGroup group) { state().groups[groupType] = std::move(group); }

 private:
  struct State {
    std::map<int64_t, FriendGroup> groups;
  };
  static State& state() { return core::Runtime::current().get<State>(); }
};

}  // namespace game
