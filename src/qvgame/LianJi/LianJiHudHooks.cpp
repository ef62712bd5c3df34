// The combo strike's hooks into the HUD: its level shows the combo button.
#include "qvgame/LianJi/LianJiController.h"
#include "qvgame/hud/HudHooks.h"

namespace game {

CLIENT_HOOKS(LianJiHud) {
  HudHooks::comboLevel().set([] { return LianJiController::getDoubleHitLevel(); });
}

}  // namespace game
