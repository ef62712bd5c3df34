// Today's goals follow the artifacts: a change of their levels or steps
// rechecks the goals' badge.
#include "qvgame/JinRiMuBiao/JinRiMuBiaoController.h"
#include "qvgame/shenqi/shenqiHooks.h"

namespace game {

CLIENT_HOOKS(JinRiMuBiaoShenqi) {
  shenqiHooks::stateChanged().add([] {
    if (JinRiMuBiaoController* c = JinRiMuBiaoController::instance()) c->judge_jrmb_red();
  });
}

}  // namespace game
