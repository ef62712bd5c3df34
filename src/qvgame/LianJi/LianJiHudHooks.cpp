// The combo strike's hooks into the HUD and the tip service: its level shows
// the combo button; its suit text fills the suit's tips panel.
#include "qvgame/LianJi/LianJiController.h"
#include "qvgame/hud/HudHooks.h"
#include "qvgame/tip/TipHooks.h"

namespace game {

CLIENT_HOOKS(LianJiHud) {
  HudHooks::comboLevel().set([] { return LianJiController::getDoubleHitLevel(); });
  TipHooks::comboSuitText().set([] { return LianJiController::getSuitAttr().text; });
}

}  // namespace game
