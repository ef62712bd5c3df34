// The stand-in game server's shortcut slots: what a role put in each slot of
// its skill bar (skills and items), kept across logins and sent back on every
// world entry. A short_cut for a slot or box type the bar does not have is
// refused; an accepted one is answered with that slot's new record.
#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <utility>
#include "tools/gameserver/FeatureRegistrations.h"

namespace gameserver {

class GameServer;

class ShortCuts {
 public:
  static constexpr int64_t kSkillBox = 1;
  static constexpr int64_t kBagBox = 2;
  static constexpr int64_t kMaxBarSlot = 20;
  static constexpr int64_t kScrollMark = 99;
  static constexpr int64_t kWarriorSlot = 100;
  static constexpr int64_t kErrBadSlot = 22;

  explicit ShortCuts(GameServer& server);

  // slot -> (type, value) of a role.
  std::map<int64_t, std::pair<int64_t, int64_t>> slots(int64_t roleId) const;

 private:
  mutable std::mutex mu_;
  std::map<int64_t, std::map<int64_t, std::pair<int64_t, int64_t>>> roles_;
  // Last, so that it goes first: no message or tick reaches the members above once they go.
  FeatureRegistrations registrations_;
};

}  // namespace gameserver
