// The mini map's hooks into the scene: it follows the monsters that come, move and go.
#include "qvgame/miniMap/MiniMapController.h"
#include "qvgame/scene/SceneHooks.h"

namespace game {

CLIENT_HOOKS(miniMapScene) {
  SceneHooks::monsterAdded().add([](const std::shared_ptr<MonsterVo>& m) { MiniMapController::addMonster(m); });
  SceneHooks::monsterMoved().add([](const std::shared_ptr<MonsterVo>& m) { MiniMapController::moveMonster(m); });
  SceneHooks::monsterRemoved().add([](int64_t id) { MiniMapController::removeMonster(id); });
}

}  // namespace game
