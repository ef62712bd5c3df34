// The dragon boat festival's hooks into the shared floor and the hosting features.
#include "qvgame/DragonBoat/DragonBoatController.h"
#include "qvgame/hud/HudHooks.h"
#include "qvgame/mvc/Hooks.h"

namespace game {

CLIENT_HOOKS(DragonBoat) {
  // The event window's corner button: shown while the event runs.
  HudHooks::cornerRules()["checkDWFTOpen"] = [] { return DragonBoatController::getDGIsOpen(); };
}

}  // namespace game
