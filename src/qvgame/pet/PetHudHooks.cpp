// The pet's hooks into the main screen: the pet-passive corner button shows the
// passive-study picture while the first passive is learnt and the third is not,
// and its opening leads there, or offers the first passive's activation.
#include "core/UI.h"
#include "core/managers/ConfigManager.h"
#include "core/net/Network.h"
#include "qvgame/bag/BagController.h"
#include "qvgame/global/TransportUtil.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/hud/HudHooks.h"
#include "qvgame/legendSkill/LegendSkillController.h"
#include "qvgame/hud/model/constData/HudDefine.h"
#include "qvgame/mvc/Hooks.h"
#include "qvgame/pet/PetController.h"
#include "qvgame/pet/view/PetViews.h"

namespace game {

CLIENT_HOOKS(petHud) {
  HudHooks::cornerPictures()[HudDefine::MOUDLE_CWQH] = []() -> std::optional<std::string> {
    const PetController* pet = PetController::instance();
    if (!pet) return std::nullopt;
    const auto& passives = pet->getPetSkillInfo();
    if (passives[0] >= 1 && passives[2] <= 0) return std::string("a_main_cwms.png");
    return std::nullopt;
  };
  HudHooks::cornerOpenings()["gotoZC"] = [] {
    const PetController* pet = PetController::instance();
    if (!pet) return;
    const auto& passives = pet->getPetSkillInfo();
    if (passives[0] >= 1 && passives[2] <= 0) {
      TransportUtil::instance().split_event_by_str("@use,3,1800,5");
      return;
    }
    LegendSkillController* tips = LegendSkillController::instance();
    if (!tips) return;
    const core::Value row = ConfigManager::getConfig("PetMagicData", core::Value(int64_t{1}));
    ActiveTip tip = PetView::passiveTip(1, row);
    tip.offsetY = 49;
    const int64_t money = row.get("money_req").asInt(), need = row.get("req_num").asInt();
    const bool met = (money <= 0 || MainPlayData::instance().getGold() >= static_cast<double>(money)) &&
                     (need <= 0 || BagController::countInBag(row.get("req_item").asInt()) >= need);
    tip.callback = [met](int64_t) {
      core::Network::instance().sendMsg("active_pet_passiv", {core::Value(int64_t{1})});
      if (met) core::UI::instance().close("TipActiveView");
    };
    tips->showActiveTips(tip);
  };
}

}  // namespace game
