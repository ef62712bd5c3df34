// The friend feature: the mirror of the server's four player lists (friends,
// enemies, black list, requests), the requests that change them, the
// main screen's request tip, the unseen private-message counts per partner,
// and the windows (the friend/mail tab window's friend page, the request,
// search and delete windows). The server owns the lists: every request only
// sends, and the lists change when the server's messages arrive.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "qvgame/friend/constData/FriendConst.h"
#include "qvgame/friend/model/FriendModel.h"
#include "qvgame/mvc/BaseController.h"

namespace core {
struct NetMessage;
}

namespace game {

// What the controller asks of the open friend page.
class FriendPageApi {
 public:
  virtual ~FriendPageApi() = default;
  virtual void updataType(int64_t group) = 0;
  virtual void addChatMesg(const core::Value& msg, int64_t key) = 0;
  virtual void sortFriend() = 0;
  virtual void addEditboxText(const std::string& text) = 0;
};
// What the controller asks of the open delete window.
class FriendDeleteApi {
 public:
  virtual ~FriendDeleteApi() = default;
  virtual void reload() = 0;
};

class FriendController : public BaseController {
  CLIENT_CLASS(FriendController, BaseController, "qvgame.friend.FriendController")

 public:
  static FriendController* instance();
  void ctor(int);
  void dtor() override;

  // --- server messages ---
  void synchro_friend_info(const core::NetMessage& m);
  void user_friend_del(const core::NetMessage& m);
  void user_friend_update(const core::NetMessage& m);
  void user_friend_add(const core::NetMessage& m);

  // --- requests (the lists change with the server's answers) ---
  void query_friend_info();
  void sendAdd(int64_t group, int64_t playerId);
  void sendDel(int64_t group, int64_t playerId);
  void user_friend_apply(int64_t playerId);
  void user_friend_refuse(int64_t playerId);
  void user_friend_apply_by_name(const std::string& name);
  void addAll();
  void refuseAll();

  // --- queries for the other features (safe before the feature is made) ---
  static std::optional<FriendGroup> getFriendData(int64_t groupType);
  static bool checkIsFriend(int64_t playerId);
  static bool isBlack(int64_t playerId);
  std::optional<FriendRecord> findFriend(const core::Value& value, int64_t group = 0) const;
  bool get_is_my_friend(const std::string& name) const;
  int64_t get_friend_num() const;

  // The request tip of the main screen, for group 3 (other groups: nothing).
  void chechTips(int64_t group = FriendConst::USER_FRIEND_GROUP_TYPE::USER_FRIEND_GROUP_APPLY);
  // Whether the request tip is to show; nothing while all requests are refused (the tip stays as it is).
  std::optional<bool> requestTipWanted() const;

  // --- private messages ---
  // A private chat record of the chat, `key` the partner's id.
  void addPrivateMsg(core::Value& msg, int64_t key);
  int64_t getMsgCount(int64_t key) const;
  void clearMsgCount(int64_t key) { chatMsgCount.erase(key); }
  std::map<int64_t, int64_t> chatMsgCount;
  bool default_friend_chat = false;

  // A chat-menu pick for the friend page's input.
  void addEditboxText(const std::string& text);

  // --- windows ---
  void showFriendWin();
  void showFriendWinForPrivate();
  void showFindWin();
  void showDeleteWin();
  FriendPageApi* friendPage() const;

  FriendModel& model() const;

 private:
  FriendModel* modelOrNull() const;
  int64_t chatIndex_ = 0;
};

}  // namespace game
