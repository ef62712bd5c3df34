// The download reward's hooks into the HUD: its system button goes once the reward is taken.
#include "qvgame/down/downController.h"
#include "qvgame/hud/HudHooks.h"

namespace game {

CLIENT_HOOKS(downHud) {
  HudHooks::downloadRewardTaken().set([] {
    const downController* down = downController::instance();
    return down && down->getHavaGet();
  });
}

}  // namespace game
