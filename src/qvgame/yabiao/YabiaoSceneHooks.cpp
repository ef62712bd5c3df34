// The escort's hooks into the scene: the grade of the main player's cart.
#include "qvgame/scene/SceneHooks.h"
#include "qvgame/yabiao/yabiaoController.h"

namespace game {

CLIENT_HOOKS(yabiaoScene) {
  SceneHooks::escortedCartGrade().set([] { return yabiaoController::getModuleData(yabiaoConst::Module_Key_AcceptLevel); });
}

}  // namespace game
