// The combo feature's hooks into the scene: the suit stage its strike is drawn with.
#include "qvgame/LianJi/LianJiController.h"
#include "qvgame/scene/SceneHooks.h"

namespace game {

CLIENT_HOOKS(LianJiScene) {
  SceneHooks::comboSuitStage().set([]() -> std::optional<int64_t> {
    const LianJiController::SuitAttr suit = LianJiController::getSuitAttr();
    if (!suit.active) return std::nullopt;
    return suit.stage;
  });
}

}  // namespace game
