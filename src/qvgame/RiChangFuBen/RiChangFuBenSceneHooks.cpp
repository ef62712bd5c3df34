// The daily instances' hooks into the scene: a map entered shows the instance's entry effect.
#include "qvgame/RiChangFuBen/RiChangFuBenController.h"
#include "qvgame/scene/SceneHooks.h"

namespace game {

CLIENT_HOOKS(RiChangFuBenScene) {
  SceneHooks::mapEntered().add([](int64_t) {
    if (auto* daily = RiChangFuBenController::instance()) daily->showFubenEnterEffect();
  });
}

}  // namespace game
