// Appearance skins on the stand-in game server: each role's skins with their
// levels and the skins it wears, one per slot (the skin table's type). A
// skin is activated (active_skill) and levelled (uplevel_skin) for the
// skin item the table asks of that level, taken from the bag; a worn skin
// (wear_skill) is told to everyone who sees the player (skill_show), and to
// whoever comes into view later. The server's own players own and wear
// theirs from the start.
#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <string>

#include "core/base/Value.h"
#include "tools/gameserver/FeatureRegistrations.h"

namespace gameserver {

class Bag;
class GameServer;

class Skins {
 public:
  Skins(GameServer& server, Bag& bag, const std::string& resRoot = "");

  struct Store {
    std::map<int64_t, int64_t> own;   // skin id -> level
    std::map<int64_t, int64_t> worn;  // slot -> skin id
  };
  Store of(int64_t roleId);

 private:
  Store& storeOf(int64_t roleId);
  core::Value row(int64_t skinId, int64_t level) const;
  std::mutex mu_;
  std::map<int64_t, Store> stores_;
  core::Value table_;
  // Last, so that it goes first: no message or tick reaches the members above once they go.
  FeatureRegistrations registrations_;
};

}  // namespace gameserver
