// The client's copy of the main player's team: members, leader, team id, join
// mode, experience bonus, nearby teams and players, and the applications and
// invitations waiting for an answer. Only server messages change it; every
// change is announced on the game-wide bus. The lists handed out are the
// model's own (callers read them).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/base/Value.h"
#include "qvgame/mvc/BaseModel.h"

namespace game {

struct TeamMember {
  int64_t id = 0;
  std::string name;
  int64_t job = 0;
  int64_t gender = 0;
  int64_t level = 0;
  int64_t map_id = 0;
  std::string guild;  // empty: no guild
};

struct NearbyTeamRecord {
  int64_t team_id = 0;
  std::string name;
  int64_t job = 0;
  int64_t level = 0;
  int64_t count = 0;
};

struct NearbyPlayerRecord {
  int64_t pid = 0;
  std::string name;
  int64_t job = 0;
  int64_t level = 0;
  int64_t status = 0;  // anything but 0 is dropped when the list is read
  std::string guild;
};

// An application (someone asks to join the main player's team) or an
// invitation (a team invites the main player).
struct TeamRequest {
  int64_t pid = 0;
  int64_t job = 0;
  std::string name;
  int64_t level = 0;
  int64_t team_id = 0;  // the inviting team (invitations only)
  bool isApply = false;
  bool isInvite = false;
};

class TeamModel : public BaseModel {
  CLIENT_CLASS(TeamModel, BaseModel, "qvgame.team.model.TeamModel")

 public:
  void ctor() { reset(); }
  void dtor() override { reset(); }
  // Back to no team, nothing nearby, nothing pending (no event).
  void reset();

  // --- server messages, fields decoded by name ---
  void team_info(const core::Value& msg);
  void team_mode(int64_t mode) { m_teamMode = mode; }
  void team_invite(const core::Value& msg);
  void team_apply(const core::Value& msg);
  void team_user_leave(int64_t id);
  void team_break_up();
  void team_new_leader(int64_t id);
  void nearby_teams(const core::Value& msg);
  void nearby_users(const core::Value& msg);
  void exp_addition(int64_t value);

  // --- pending requests ---
  // Removes the first application of that player / invitation of that team.
  void EreaseApplyData(int64_t playerId);
  void EreaseInviteData(int64_t teamId);

  // --- queries ---
  std::optional<int64_t> getTeamId() const { return m_teamId; }
  std::optional<int64_t> getCaptinId() const { return m_captinId; }
  std::optional<int64_t> getTeamMode() const { return m_teamMode; }
  int64_t getExpAddtion() const { return m_teamExpAdditon; }
  const std::vector<TeamMember>& getTeamInfo() const { return m_TeamData; }
  const std::vector<NearbyTeamRecord>& getNearByTeam() const { return m_NearbyTeam; }
  // Drops the entries whose status is not 0 from the stored list first.
  const std::vector<NearbyPlayerRecord>& getNearbyPlayers();
  const std::vector<TeamRequest>& getInviteOrAppyData() const { return m_appyOrInviteData; }
  bool isTeamMember(int64_t playerId) const;
  void clearNearbyUserData() { m_NearbyPlayers.clear(); }

  // Whether the team-request tip is up (the last raise or take-away asked).
  bool requestTipShown() const { return requestTip_; }

 private:
  void removeRequest(bool apply, int64_t key, core::EventId event);
  void raiseRequestTip();
  void makeRoomForRequest();
  void setRequestTip(bool on);
  // Each player of `players` that stands in the current scene re-evaluates
  // its team mark.
  static void tellSceneObjects(const std::vector<TeamMember>& players);
  static void teamChatLine(const std::string& line);
  void sortMembers();

  std::optional<int64_t> m_teamMode;
  std::optional<int64_t> m_captinId;
  std::optional<int64_t> m_teamId;
  int64_t m_teamExpAdditon = 0;
  std::vector<TeamMember> m_TeamData;
  std::vector<TeamMember> m_oldTeamData;
  std::vector<NearbyTeamRecord> m_NearbyTeam;
  std::vector<NearbyPlayerRecord> m_NearbyPlayers;
  std::vector<TeamRequest> m_appyOrInviteData;
  bool requestTip_ = false;
};

}  // namespace game
