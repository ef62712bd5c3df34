// The horse's hooks into the scene: the main player's horse look and level.
#include "qvgame/ride/rideController.h"
#include "qvgame/scene/SceneHooks.h"

namespace game {

CLIENT_HOOKS(rideScene) {
  SceneHooks::horseLook().set([] { return rideController::getRideModelID(); });
  SceneHooks::horseLevel().set([] { return rideController::getHorseInfo().level; });
}

}  // namespace game
