// The stand-in game server's friend lists: per role its friends (group 0),
// enemies (1), black list (2) and the friend requests it received (3). A
// request goes to the one asked by id or by name; a request to one of the
// server's scripted players is accepted at once, and a scripted player asks
// a role for friendship when the role first enters the world. Accepting a
// request makes both friends; deleting a friend ends it on both sides.
// Every request is checked against the lists; a refused one is answered
// with the server's own system message. A friend who comes online, goes
// offline, levels up or changes name or guild is told to each online role
// that keeps him as a friend (user_friend_update), once per change.
#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "tools/gameserver/World.h"
#include "tools/gameserver/FeatureRegistrations.h"

namespace core {
struct NetMessage;
}

namespace gameserver {

class GameServer;
struct FeatureContext;

class Friends {
 public:
  static constexpr int64_t kFriends = 0, kEnemies = 1, kBlack = 2, kApply = 3;
  static constexpr size_t kMaxFriends = 100;
  static constexpr size_t kPage = 10;
  // Refusals: system message numbers (rows of SystemMsgData).
  static constexpr int64_t kMsgNoPlayer = 14010;
  static constexpr int64_t kMsgSelf = 14011;
  static constexpr int64_t kMsgAlready = 14012;
  static constexpr int64_t kMsgFull = 14013;
  static constexpr int64_t kMsgNoRequest = 14014;
  static constexpr int64_t kMsgBlocked = 14015;  // the one asked keeps the asker on its black list
  static constexpr int64_t kMsgNotInGroup = 14016;
  static constexpr int64_t kMsgApplied = 14017;  // the request went out

  struct Entry {
    int64_t id = 0;
    std::string name;
    int64_t level = 0;
    int64_t look = 0;
    int64_t addTime = 0;
  };

  explicit Friends(GameServer& server);

  // A role's group as the server keeps it (tests).
  std::vector<Entry> group(int64_t roleId, int64_t type) const;
  // Puts a player into a role's group (tests and seeding), without telling the client.
  void put(int64_t roleId, int64_t type, const Entry& entry);

 private:
  using Lists = std::map<int64_t, std::vector<Entry>>;  // group -> entries
  Entry entryOf(const World::Player& p, int64_t nowMs) const;
  static bool has(const std::vector<Entry>& list, int64_t id);
  void add(World& w, int64_t roleId, int64_t type, const Entry& e);
  bool remove(World& w, int64_t roleId, int64_t type, int64_t id);
  void sendGroups(FeatureContext& ctx);
  void apply(FeatureContext& ctx, const World::Player* target);
  // What a role was last told of a friend, and the telling of what changed since.
  struct Told {
    bool online = false;
    int64_t level = 0;
    std::string name, guild;
    bool operator==(const Told&) const = default;
  };
  static Told toldOf(World& w, const Entry& e);
  void tellChanges(World& w);

  mutable std::mutex mu_;
  std::map<int64_t, Lists> lists_;
  std::map<int64_t, bool> seeded_;
  std::map<int64_t, std::map<int64_t, Told>> told_;  // role -> friend -> what the role knows of him
  // Last, so that it goes first: no message or tick reaches the members above once they go.
  FeatureRegistrations registrations_;
};

}  // namespace gameserver
