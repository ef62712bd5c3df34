// The second week's events' hooks into the shared floor and the hosting features.
#include "qvgame/SecondWeekAct/SecondWeekActController.h"
#include "qvgame/hud/HudHooks.h"
#include "qvgame/mvc/Hooks.h"

namespace game {

CLIENT_HOOKS(SecondWeekAct) {
  HudHooks::cornerRules()["checkSecondWeekAct"] = [] {
    auto* week = SecondWeekActController::instance();
    return week && week->checkSecondWeekAct();
  };
  HudHooks::cornerRules()["checkJXFKOpen"] = [] {
    auto* week = SecondWeekActController::instance();
    return week && week->checkJXFKIsOpen();
  };
}

}  // namespace game
