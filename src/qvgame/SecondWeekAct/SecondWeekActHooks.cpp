// The second week's events' hooks into the shared floor and the hosting features.
#include "qvgame/GuanZhi/GuanZhiHooks.h"
#include "qvgame/GuanZhi/constData/GuanZhiConst.h"
#include "qvgame/SecondWeekAct/SecondWeekActController.h"
#include "qvgame/hud/HudHooks.h"
#include "qvgame/mvc/Hooks.h"

namespace game {

CLIENT_HOOKS(SecondWeekAct) {
  // The growth feedback's values the office hears of recheck its tab.
  GuanZhiHooks::growthReported().add([](int kind) {
    const auto& tabs = GuanZhiConst::SECOND_WEEK_ACT_DATA_TAB();
    auto it = tabs.find(kind);
    if (it == tabs.end()) return;
    if (auto* week = SecondWeekActController::instance()) week->judge_is_can_get_client(it->second);
  }, 3);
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
