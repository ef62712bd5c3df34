// The pet's hooks into the main screen: the pet-passive corner button shows the
// passive-study picture while the first passive is learnt and the third is not.
#include "qvgame/hud/HudHooks.h"
#include "qvgame/hud/model/constData/HudDefine.h"
#include "qvgame/mvc/Hooks.h"
#include "qvgame/pet/PetController.h"

namespace game {

CLIENT_HOOKS(petHud) {
  HudHooks::cornerPictures()[HudDefine::MOUDLE_CWQH] = []() -> std::optional<std::string> {
    const PetController* pet = PetController::instance();
    if (!pet) return std::nullopt;
    const auto& passives = pet->getPetSkillInfo();
    if (passives[0] >= 1 && passives[2] <= 0) return std::string("a_main_cwms.png");
    return std::nullopt;
  };
}

}  // namespace game
