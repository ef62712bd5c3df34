#include "qvgame/chongzhi/ChongzhiHooks.h"

#include "qvgame/chongzhi/chongzhiController.h"
#include "qvgame/hud/HudHooks.h"

namespace game {

HookList<void()>& ChongzhiHooks::depositChanged() {
  static HookList<void()> list;
  return list;
}

HookSlot<void()>& ChongzhiHooks::openRechargePage() {
  static HookSlot<void()> slot;
  return slot;
}

// The recharge button's press ends the first-recharge button's effect time.
CLIENT_HOOKS(chongzhiHud) {
  HudHooks::rechargePressed().add([] {
    if (chongzhiController* c = chongzhiController::instance()) c->clearEffectTimer();
  });
}

}  // namespace game
