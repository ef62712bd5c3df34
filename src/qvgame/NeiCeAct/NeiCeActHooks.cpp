// The closed beta's hooks into the shared floor and the hosting features.
#include "qvgame/NeiCeAct/NeiCeController.h"
#include "qvgame/hud/HudHooks.h"
#include "qvgame/mvc/Hooks.h"

namespace game {

CLIENT_HOOKS(NeiCeAct) {
  HudHooks::cornerRules()["checkNeiCeOpen"] = [] {
    auto* beta = NeiCeController::instance();
    return beta && beta->running();
  };
}

}  // namespace game
