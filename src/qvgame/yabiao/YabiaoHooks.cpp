// The escort's hooks into the shared floor and the hosting features.
#include "qvgame/fuben/FubenController.h"
#include "qvgame/yabiao/yabiaoController.h"

namespace game {

CLIENT_HOOKS(yabiao) {
  // The activities know while the player escorts a car.
  fubenController::escorting().set([] { return yabiaoController::isCarrigingCar() != 0; });
}

}  // namespace game
