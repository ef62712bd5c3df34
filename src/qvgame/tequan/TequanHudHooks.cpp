// The privileges' hooks into the HUD: the buttons that open the recharge page.
#include "qvgame/hud/HudHooks.h"
#include "qvgame/tequan/tequanController.h"

namespace game {

CLIENT_HOOKS(tequanHud) {
  HudHooks::openRecharge().set([] { tequanController::openTequanView(tequanConst::PAGECZ); });
  HudHooks::payThroughAccount().set([] { return tequanController::isShowGZH(); });
}

}  // namespace game
