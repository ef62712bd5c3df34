// The privilege feature's hooks into the shared floor and the hosting features.
#include "qvgame/hud/HudHooks.h"
#include "qvgame/chongzhi/ChongzhiHooks.h"
#include "qvgame/mvc/Hooks.h"
#include "qvgame/tequan/tequanController.h"

namespace game {

CLIENT_HOOKS(tequan) {
  HudHooks::cornerOpenings()["gotoYK"] = [] { tequanController::openTequanView(tequanConst::PAGEYK); };
  // The first-charge gift sends the player to the privilege window's recharge page.
  ChongzhiHooks::openRechargePage().set([] { tequanController::firstChageOpenChongZhi(); });
}

}  // namespace game
