// The daily goals' hooks into the shared floor and the hosting features.
#include "qvgame/global/model/GameData.h"
#include "qvgame/hud/HudHooks.h"
#include "qvgame/mvc/Hooks.h"

namespace game {

CLIENT_HOOKS(MeiRiMuBiao) {
  // The corner button: the first sixteen days of a server.
  HudHooks::cornerRules()["checkMRMBOpen"] = [] {
    const int64_t day = GameData::instance().getServerStartDay();
    return day >= 1 && day <= 16;
  };
}

}  // namespace game
