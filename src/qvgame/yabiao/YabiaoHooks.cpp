// The escort's hooks into the shared floor and the hosting features.
#include "qvgame/CarAI/CarAIHooks.h"
#include "qvgame/fuben/FubenController.h"
#include "qvgame/yabiao/yabiaoController.h"

namespace game {

CLIENT_HOOKS(yabiao) {
  // The activities know while the player escorts a car.
  fubenController::escorting().set([] { return yabiaoController::isCarrigingCar() != 0; });
  // The cart's automatic walk hands the cart in to the escort's NPC and shows its result.
  CarAIHooks::escort().handInNpc.set([] { return yabiaoConst::Commit_Miss_NpcId; });
  CarAIHooks::escort().cartGrade.set([] { return yabiaoController::getModuleData(yabiaoConst::Module_Key_CurCarLevel).asInt(0); });
  CarAIHooks::escort().insured.set([] { return yabiaoController::hasBuyInsurance(); });
  CarAIHooks::escort().showResult.set([](int64_t grade, bool insured) { yabiaoController::showResultView(grade, insured); });
}

}  // namespace game
