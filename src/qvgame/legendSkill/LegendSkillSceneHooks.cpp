// The legend skill's hooks into the scene: the job title picture over a player.
#include "qvgame/legendSkill/LegendSkillController.h"
#include "qvgame/scene/SceneHooks.h"

namespace game {

CLIENT_HOOKS(legendSkillScene) {
  SceneHooks::legendJobTitle().set(
      [](int job, int level) { return LegendSkillController::getTheTitleImgByType(std::nullopt, job, level); });
}

}  // namespace game
