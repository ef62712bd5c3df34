// The instance feature's hooks into the scene: the maps' activities, the instance the
// main player is in, and the kills an instance counts.
#include "qvgame/fuben/FubenController.h"
#include "qvgame/scene/SceneHooks.h"

namespace game {

CLIENT_HOOKS(fubenScene) {
  SceneHooks::activityData().set([](int64_t mapId) { return fubenController::getActivityData(mapId); });
  SceneHooks::inInstance().set([] { return fubenController::isInFuben(); });
  SceneHooks::actorKilled().add([](int64_t killed, int64_t killer) { fubenController::be_kill(killed, killer); });
}

}  // namespace game
