// The welfare hall's hooks into the shared floor and the hosting features.
#include "qvgame/chongzhi/ChongzhiHooks.h"
#include "qvgame/fuli/fuliController.h"
#include "qvgame/hud/HudHooks.h"
#include "qvgame/mvc/Hooks.h"

namespace game {

CLIENT_HOOKS(fuli) {
  // The welfare hall's update notice: its reward not taken yet.
  HudHooks::cornerRules()["check_notice"] = [] { return fuliController::instance() && fuliController::instance()->check_notice(); };
  // A corner button naming this opening opens the hall on its update-notice page.
  HudHooks::cornerOpenings()["on_click_Notice"] = [] {
    if (fuliController* fuli = fuliController::instance()) fuli->selectPageView(6);
  };
  // A counted recharge moves the recharge-login day.
  ChongzhiHooks::depositChanged().add([] {
    if (fuliController* fuli = fuliController::instance()) fuli->setChargeLoginDay();
  });
}

}  // namespace game
