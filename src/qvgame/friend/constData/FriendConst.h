// The friend feature's fixed numbers and texts: the server's group ids, its
// online values, the friend page's chat heads and the delete window's online texts.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>

namespace game::FriendConst {

namespace USER_FRIEND_GROUP_TYPE {
inline constexpr int64_t USER_FRIEND_GROUP_FRIEND = 0;
inline constexpr int64_t USER_FRIEND_GROUP_ENEMY = 1;
inline constexpr int64_t USER_FRIEND_GROUP_BLACK = 2;
inline constexpr int64_t USER_FRIEND_GROUP_APPLY = 3;
}  // namespace USER_FRIEND_GROUP_TYPE
inline constexpr int64_t kGroups = 4;
inline constexpr int64_t kPageSize = 10;

inline constexpr int64_t USER_ONLINE = 1;
inline constexpr int64_t USER_OFFLINE = 0;

// The friend page's chat panel: the friend's head and body, the player's own head and body.
inline const std::array<std::string, 4> CHAT_HEAD = {
    "<font color='#66ccff'>%s</font>  <font color='#818181'>%s</font>", "<font color='#ffffff'>%s</font>",
    "<font color='#00ff66'>%s</font>  <font color='#818181'>%s</font>", "<font color='#ffffff'>%s</font>"};

inline const char* ONLINE_TXT(int64_t online) { return online == USER_ONLINE ? "在线" : "离线"; }

// The section labels of the friend page, by group.
inline const char* groupLabel(int64_t group) {
  switch (group) {
    case USER_FRIEND_GROUP_TYPE::USER_FRIEND_GROUP_FRIEND: return "我的好友";
    case USER_FRIEND_GROUP_TYPE::USER_FRIEND_GROUP_ENEMY: return "我的仇人";
    case USER_FRIEND_GROUP_TYPE::USER_FRIEND_GROUP_BLACK: return "我的黑名单";
    default: return "";
  }
}

// Combined level (reincarnations x 1000 + level) as the friend lists write it:
// the friend page with its "级", the request and delete windows without.
std::string levelText(int64_t level, bool withJi);

}  // namespace game::FriendConst
