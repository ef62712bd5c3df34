// The team's hooks into the scene: who is in the main player's team.
#include "qvgame/scene/SceneHooks.h"
#include "qvgame/team/TeamController.h"

namespace game {

CLIENT_HOOKS(teamScene) {
  SceneHooks::teamMember().set([](int64_t playerId) { return TeamController::isTeamMember(playerId); });
}

}  // namespace game
