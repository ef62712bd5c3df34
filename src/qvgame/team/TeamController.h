// The team feature: the client's mirror of the main player's team. Each
// server message is handled by the member of the same name, which passes the
// decoded fields to the model; the windows, the main screen, the scene,
// targeting, drop pickup and the summons read the state through the queries
// here. All team rules run on the game server: the requests only send.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "qvgame/friend/FriendController.h"
#include "qvgame/mvc/BaseController.h"
#include "qvgame/team/model/TeamModel.h"

namespace core {
struct NetMessage;
}

namespace game {

class TeamController : public BaseController {
  CLIENT_CLASS(TeamController, BaseController, "qvgame.team.TeamController")

 public:
  // The published controller, or nullptr before it is made.
  static TeamController* instance();

  void ctor(int);
  void dtor() override;

  // --- server messages ---
  void team_info(const core::NetMessage& m);
  void team_mode(const core::NetMessage& m);
  void team_invite(const core::NetMessage& m);
  void team_apply(const core::NetMessage& m);
  void team_user_leave(const core::NetMessage& m);
  void team_break_up(const core::NetMessage& m);
  void team_new_leader(const core::NetMessage& m);
  void team_erase_apply(const core::NetMessage& m);
  void team_erase_invite(const core::NetMessage& m);
  void nearby_teams(const core::NetMessage& m);
  void nearby_users(const core::NetMessage& m);
  void exp_addition(const core::NetMessage& m);
  void map_change(const core::NetMessage&) {}

  // --- queries (answered from the model) ---
  std::optional<int64_t> getTeamId() const;
  const std::vector<TeamMember>& getTeamInfo() const;
  size_t getTeamNum() const { return getTeamInfo().size(); }
  bool isCaptin(int64_t playerId) const;
  bool localPlayerIsCaptin() const;
  bool isHasAppyOrInvite() const { return !getInviteOrAppyData().empty(); }
  const std::vector<TeamRequest>& getInviteOrAppyData() const;
  const std::vector<NearbyTeamRecord>& getNearByTeam() const;
  const std::vector<NearbyPlayerRecord>& getNearbyPlayers();
  std::optional<int64_t> getTeamMode() const;
  int64_t getExpAddtion() const;
  // Online friends at or above the team level, in the friend list's order.
  std::vector<FriendRecord> getCanShowFriendData() const;
  void EreaseApplyData(int64_t playerId);
  void EreaseInviteData(int64_t teamId);
  // Empties the nearby players and asks for them anew.
  void updateNearbyPlayer();
  void clearNearbyUserData();
  // Resets the whole team state (no event); the main screen calls it when the
  // connection drops.
  void clearTeamData();
  // Opens the team window when none is open, then has it select `page` on the next frame.
  void showTeamViewPage(int page = 1);
  // The team badge: at or above the team level, not leading, something pending.
  bool checkRedDot() const;
  // Automatic hunting asks whether the player follows a leader in the scene:
  // the team state holds nothing that does.
  bool getSceneFollowState() const { return false; }

  // Whether a player is in the main player's team (false before the feature is made).
  static bool isTeamMember(int64_t playerId);
  static bool isInTeam(int64_t playerId) { return isTeamMember(playerId); }

  TeamModel& model() const;

 private:
  TeamModel* modelOrNull() const;
};

}  // namespace game
