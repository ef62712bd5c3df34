// The client's copy of the four player lists the server keeps for the
// player (friends, enemies, the black list, friend requests), the black-list
// look-up the chat asks for every line, and the order of the friends (online
// first, then the partner of the latest private message, then the newest).
// Only server messages change the lists; the model dispatches FriendChange
// on itself when a player leaves a group.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/base/Value.h"
#include "qvgame/mvc/BaseModel.h"

namespace game {

struct FriendRecord {
  int64_t id = 0;
  std::string name;
  int64_t level = 0;  // reincarnations x 1000 + level
  int64_t look = 0;   // job x 10 + gender
  int64_t online = 0;
  int64_t add_time = 0;
  int64_t vip = 0;
  std::string guild_name;
};

struct FriendGroup {
  std::vector<FriendRecord> List;
  int64_t count = 0;
  int64_t onlineCount = 0;
};

class FriendModel : public BaseModel {
  CLIENT_CLASS(FriendModel, BaseModel, "qvgame.friend.model.FriendModel")

 public:
  // The model's own change event, with the group id.
  static constexpr core::EventId FriendChange = 22001;
  // The most entries kept per group: a page beyond them is refused, a new
  // entry past them takes the place of the oldest.
  static constexpr size_t kMaxEntries = 500;
  // Partners of private messages whose latest message is remembered: the
  // partner spoken with longest ago is forgotten first.
  static constexpr size_t kMaxChatPartners = 200;

  void ctor();
  void dtor() override;

  // One page of one group; page 1 starts the group anew.
  void synchro_friend_info(const core::Value& record);
  // A player joined a group (a second entry when already in it).
  void addEntry(int64_t group, const FriendRecord& entry);
  // A player left a group: false when no entry had that id.
  bool removeEntry(int64_t group, int64_t playerId);
  // A friend's data changed (group 0 only).
  void updateFriend(const core::Value& record);

  const FriendGroup& group(int64_t type) const;
  const std::map<int64_t, FriendGroup>& getFriendData() const { return groups_; }
  // Sorts the friends, then hands out all four groups.
  const std::map<int64_t, FriendGroup>& getFriendDataSort();
  // A player of the group with that name (text) or id (number).
  std::optional<FriendRecord> findFriend(const core::Value& value, int64_t group = 0) const;
  bool get_is_my_friend(const std::string& name) const;
  bool isBlack(int64_t playerId);
  int64_t get_friend_num() const { return group(0).count; }
  // The latest private message with the partner gets the running number and
  // the friends are sorted again; returns the partner forgotten to make room, if any.
  std::optional<int64_t> setChatIndex(int64_t partnerId, int64_t index);

 private:
  void reset();
  void sortFriends();
  // The black list's look-up follows each change of the group.
  void countBlack(int64_t group, const FriendRecord& f, int delta);
  std::map<int64_t, FriendGroup> groups_;
  std::unordered_map<int64_t, int> friendBack_;  // entries per black-listed id
  std::map<int64_t, int64_t> chatRoleID_;
  std::map<int64_t, int64_t> chatByIndex_;  // running number -> partner
};

}  // namespace game
