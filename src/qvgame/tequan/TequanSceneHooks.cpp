// The privileges' hooks into the scene: the digs a day they add.
#include "qvgame/scene/SceneHooks.h"
#include "qvgame/tequan/tequanController.h"

namespace game {

CLIENT_HOOKS(tequanScene) {
  SceneHooks::extraDigs().set([] { return tequanController::getWajueCount(); });
}

}  // namespace game
