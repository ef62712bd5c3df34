// The cart's automatic escort's hooks into the HUD: the joystick stops the escort.
#include "qvgame/CarAI/CarAIController.h"
#include "qvgame/hud/HudHooks.h"

namespace game {

CLIENT_HOOKS(CarAIHud) {
  HudHooks::stopAutoEscort().set([] {
    if (auto* car = CarAIController::instance()) car->stopAutoRoute();
  });
}

}  // namespace game
