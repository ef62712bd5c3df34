// The holy spirits on the stand-in game server: the server-wide record of
// who holds each of the six spirits (holder id, level, server number and
// name), held by the world's scripted players until a real role takes one,
// sent at entry and to everyone on a change.
#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <string>

#include "tools/gameserver/GameServer.h"

namespace gameserver {

class World;

class HolySpirits {
 public:
  static constexpr int64_t kType = 5010, kSpirits = 6;
  struct Holder {
    int64_t roleId = 0, level = 1;
    std::string name;
  };
  explicit HolySpirits(GameServer& server);
  // Gives spirit n (1 to 6) to a holder and tells every connection.
  void give(int64_t n, Holder h);
  // The same from a feature's handler, under the server's lock: the record goes to every player of the world.
  void lockedGive(World& w, int64_t n, Holder h);
  std::map<int64_t, Holder> holders() const {
    std::lock_guard<std::mutex> lock(mu_);
    return holders_;
  }

 private:
  std::vector<core::Value> record() const;  // under mu_
  GameServer& server_;
  std::map<int64_t, Holder> holders_;
  bool seeded_ = false;
  mutable std::mutex mu_;  // the holders, read by the world and set by tests
  // Last, so that it goes first: no message or tick reaches the members above once they go.
  FeatureRegistrations registrations_;
};

}  // namespace gameserver
