// The merge-server events' hooks into the shared floor and the hosting features.
#include "qvgame/MergeServerAct/MergeServerActController.h"
#include "qvgame/hud/HudHooks.h"
#include "qvgame/mvc/Hooks.h"

namespace game {

CLIENT_HOOKS(MergeServerAct) {
  // The event window's corner button: shown while the event runs.
  HudHooks::cornerRules()["checkHFHDOpen"] = [] { return MergeServerActController::checkMergeServerAct(); };
}

}  // namespace game
