// The role's hooks into the scene: the merges' stage and the dressing skills' looks.
#include "qvgame/role/RoleController.h"
#include "qvgame/scene/SceneHooks.h"

namespace game {

CLIENT_HOOKS(roleScene) {
  SceneHooks::secondStage().set([] { return RoleController::checkSecondStage(); });
  SceneHooks::skillLook().set([](int64_t playerId, int part) { return RoleController::getSkillShow(playerId, part); });
}

}  // namespace game
