// The team feature, as far as other features ask it so far: whether a player
// is in the main player's team. The team feature keeps the member list once it
// is built; until then the main player has no team.
#pragma once

#include <cstdint>
#include <set>

#include "core/base/Runtime.h"

namespace game {

struct TeamController {
  static bool isTeamMember(int64_t playerId) { return members().count(playerId) != 0; }
  // The team's members as the team feature reports them (none: no team).
  static void setMembers(std::set<int64_t> ids) { members() = std::move(ids); }

 private:
  struct Members {
    std::set<int64_t> ids;
  };
  static std::set<int64_t>& members() { return core::Runtime::current().get<Members>().ids; }
};

}  // namespace game
