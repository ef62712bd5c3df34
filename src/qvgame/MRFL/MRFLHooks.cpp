// The daily rebate's hooks into the main screen: its corner button stands
// while a reward of either ladder waits (the corner keeps it off before day 8).
#include "qvgame/MRFL/MRFLController.h"
#include "qvgame/hud/HudHooks.h"
#include "qvgame/mvc/Hooks.h"

namespace game {

CLIENT_HOOKS(MRFL) {
  HudHooks::cornerRules()["checkMRFLOpen"] = [] { return MRFLController::checkMRFLOpen(); };
}

}  // namespace game
