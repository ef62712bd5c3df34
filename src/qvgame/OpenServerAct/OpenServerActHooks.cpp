// The open-server events' hooks into the shared floor and the hosting features.
#include "qvgame/GuanZhi/GuanZhiHooks.h"
#include "qvgame/GuanZhi/constData/GuanZhiConst.h"
#include "qvgame/OpenServerAct/OpenServerActController.h"
#include "qvgame/OpenServerAct/view/OpenServerWindows.h"
#include "qvgame/hud/HudHooks.h"
#include "qvgame/mvc/Hooks.h"

namespace game {

CLIENT_HOOKS(OpenServerAct) {
  // The growth race's values the office hears of (official rank, stoves, pet, mount, ...) recheck its slot.
  GuanZhiHooks::growthReported().add([](int kind) {
    const auto& slots = GuanZhiConst::OPEN_SERVER_DATA_TAB();
    auto it = slots.find(kind);
    if (it == slots.end()) return;
    if (auto* open = OpenServerActController::instance()) open->judge_is_can_get_client(it->second);
  }, 2);
  // The fresh server's events: the open-server week's button, the limited privilege and the surprise feedback.
  HudHooks::cornerRules()["checkOpenServerAct"] = [] {
    auto* open = OpenServerActController::instance();
    return open && open->check_need_close(1);
  };
  HudHooks::cornerRules()["checkXSTQOpen"] = [] { return XianShiTeQuan::offered(); };
  HudHooks::cornerRules()["checkSFFKOpen"] = [] { return ShouFuFanKui::offered(); };
  // The race window stands while the race's pages run (the open-server week).
  HudHooks::cornerRules()["checkOpenServerRace"] = [] {
    auto* open = OpenServerActController::instance();
    return open && open->check_race_open();
  };
}

}  // namespace game
