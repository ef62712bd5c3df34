// The team feature, as far as other features ask it so far: whether a player
// is in the main player's team, the team's id, members and leader, whether an
// application or invitation waits, and opening the team window on a page.
// The team feature keeps this state once it is built; until then the main
// player has no team.
#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/UI.h"
#include "core/UIDefine.h"
#include "core/base/Runtime.h"

namespace game {

// One member of the main player's team.
struct TeamMember {
  int64_t id = 0;
  std::string name;
  int job = 0;
  int gender = 0;
  int64_t level = 0;
  int64_t map_id = 0;
  std::string guild;
};

struct TeamController {
  static bool isTeamMember(int64_t playerId) {
    for (const TeamMember& m : state().members)
      if (m.id == playerId) return true;
    return false;
  }
  // The team's members as the team feature reports them (none: no team).
  static void setMembers(std::set<int64_t> ids) {
    state().members.clear();
    for (int64_t id : ids) {
      TeamMember m;
      m.id = id;
      state().members.push_back(m);
    }
  }
  // The whole team as the team feature reports it.
  static void setTeam(std::optional<int64_t> teamId, int64_t captinId, std::vector<TeamMember> members) {
    state().teamId = teamId;
    state().captinId = captinId;
    state().members = std::move(members);
  }
  static void setHasAppyOrInvite(bool waiting) { state().pending = waiting; }

  // The team's id; none (or 0) without a team.
  static std::optional<int64_t> getTeamId() { return state().teamId; }
  static const std::vector<TeamMember>& getTeamInfo() { return state().members; }
  static int getTeamNum() { return static_cast<int>(state().members.size()); }
  static bool isCaptin(int64_t playerId) { return state().captinId != 0 && state().captinId == playerId; }
  static bool isHasAppyOrInvite() { return state().pending; }
  // Opens the team window on a page (while the client has no team window,
  // only the page asked for is kept).
  static void showTeamViewPage(int page) {
    state().lastPage = page;
    if (core::UIDefine::instance().row("TeamBaseView")) core::UI::instance().open("TeamBaseView");
  }
  static std::optional<int> lastPageShown() { return state().lastPage; }
  static void clearTeamData() {
    const std::optional<int> page = state().lastPage;
    state() = State{};
    state().lastPage = page;
  }

 private:
  struct State {
    std::optional<int64_t> teamId;
    int64_t captinId = 0;
    std::vector<TeamMember> members;
    bool pending = false;
    std::optional<int> lastPage;
  };
  static State& state() { return core::Runtime::current().get<State>(); }
};

}  // namespace game
