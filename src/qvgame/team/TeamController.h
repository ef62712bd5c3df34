// The team feature, as far as the scene asks it: who is in the main player's
// team. No team messages are handled yet, so the team stays empty until the
// feature fills it.
#pragma once

#include <cstdint>
#include <set>

namespace game {

class TeamController {
 public:
  static TeamController& instance();

  // Whether the player id is among the current team's members.
  bool isTeamMember(int64_t playerId) const { return members_.count(playerId) != 0; }
  void setMembers(std::set<int64_t> members) { members_ = std::move(members); }
  void clear() { members_.clear(); }

 private:
  std::set<int64_t> members_;
};

}  // namespace game
