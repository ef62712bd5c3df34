// Titles on the stand-in game server: each role owns titles, some until an
// expiry time (server seconds, 0 for none), told on world entry and after
// every change (title_info). enable_title shows an owned, unexpired title
// over the player's head or takes the shown one down; what a player shows
// is told to everyone who sees him (title_show_info). A title that runs out
// is taken from the owner, and down from over the head.
#pragma once

#include <cstdint>
#include <mutex>
#include <map>
#include <vector>
#include "tools/gameserver/FeatureRegistrations.h"

namespace gameserver {

class GameServer;
class World;

class Titles {
 public:
  // What a role owns when it first enters the world: a lasting title and
  // one that runs out after kTimedSeconds.
  static constexpr int64_t kLasting = 1;
  static constexpr int64_t kTimed = 2;
  static constexpr int64_t kTimedSeconds = 2 * 3600;

  explicit Titles(GameServer& server);

  struct Owned {
    int64_t id = 0;
    int64_t expire = 0;
  };
  std::vector<Owned> of(int64_t roleId);
  // A test's grant: the role owns `id` until `expire` (0 for ever), told at once.
  void grant(GameServer& server, int64_t roleId, int64_t id, int64_t expire);
  // With the server's lock held: the role owns `id` for ever unless it owns
  // it already; false when it did. Told at once.
  bool lockedGrant(World& w, int64_t roleId, int64_t id);

 private:
  std::mutex mu_;
  std::map<int64_t, std::vector<Owned>> owned_;
  // Last, so that it goes first: no message or tick reaches the members above once they go.
  FeatureRegistrations registrations_;
};

}  // namespace gameserver
