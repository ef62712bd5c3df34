// The stand-in game server's teams: a role creates a team and leads it,
// invites other players or asks to join a team, answers invitations and
// applications, hands over the lead, kicks, leaves and dissolves; the join
// mode decides whether an application needs the leader's answer. The
// server's own scripted players answer at once: they accept an invitation and
// a team they lead takes an application while it has room. Every member
// connected is told each change; a request the rules forbid is refused.
#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <vector>

#include "tools/gameserver/World.h"
#include "tools/gameserver/FeatureRegistrations.h"

namespace core {
struct NetMessage;
}

namespace gameserver {

class GameServer;
struct FeatureContext;

class Teams {
 public:
  static constexpr size_t kMaxMembers = 5;
  // Refusals (system_failed error numbers).
  static constexpr int64_t kErrInTeam = 40;       // the player is in a team already
  static constexpr int64_t kErrNoTeam = 41;       // the player is in no team
  static constexpr int64_t kErrNotLeader = 42;    // only the leader may do that
  static constexpr int64_t kErrNoPlayer = 43;     // no such player in the world
  static constexpr int64_t kErrFull = 44;         // the team has no room
  static constexpr int64_t kErrNoRequest = 45;    // nothing to answer
  static constexpr int64_t kErrRefused = 46;      // the team takes no one
  static constexpr int64_t kErrBadArgument = 47;  // a mode, a self-kick, someone else's id

  explicit Teams(GameServer& server);

  struct Team {
    int64_t id = 0;
    int64_t leader = 0;
    std::vector<int64_t> members;  // in joining order
    int64_t mode = 0;              // 0 free, 1 manual, 2 refuse
  };
  // The team of a role, if any.
  std::optional<Team> teamOf(int64_t roleId) const;

 private:
  struct Pending {
    std::set<std::pair<int64_t, int64_t>> invites;  // (invited role, team id)
    std::set<std::pair<int64_t, int64_t>> applies;  // (applicant, team id)
  };
  Team* find(int64_t roleId);
  Team* byId(int64_t teamId);
  void join(World& w, Team& t, int64_t roleId);
  void leave(World& w, Team& t, int64_t roleId, bool kicked);
  void dissolve(World& w, Team& t);
  void tellTeam(World& w, const Team& t) const;
  static void sendTo(World& w, int64_t roleId, const std::string& name, const std::vector<core::Value>& args);

  void handleCreate(FeatureContext& ctx, const core::NetMessage& m);
  void handleInvite(FeatureContext& ctx, const core::NetMessage& m);
  void handleApply(FeatureContext& ctx, const core::NetMessage& m);
  void handleDealApply(FeatureContext& ctx, const core::NetMessage& m);
  void handleDealInvite(FeatureContext& ctx, const core::NetMessage& m);
  void handleLeave(FeatureContext& ctx, const core::NetMessage& m);
  void handleKick(FeatureContext& ctx, const core::NetMessage& m);
  void handleLeader(FeatureContext& ctx, const core::NetMessage& m);
  void handleBreakUp(FeatureContext& ctx, const core::NetMessage& m);
  void handleMode(FeatureContext& ctx, const core::NetMessage& m);
  void handleNearbyTeams(FeatureContext& ctx, const core::NetMessage& m);
  void handleNearbyUsers(FeatureContext& ctx, const core::NetMessage& m);

  mutable std::mutex mu_;
  std::map<int64_t, Team> teams_;  // by team id
  std::map<int64_t, int64_t> modeOf_;  // join mode a role set before it had a team
  Pending pending_;
  int64_t nextTeam_ = 9001;
  // Last, so that it goes first: no message or tick reaches the members above once they go.
  FeatureRegistrations registrations_;
};

}  // namespace gameserver
