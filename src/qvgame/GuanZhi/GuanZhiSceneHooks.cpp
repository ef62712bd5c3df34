// The office feature's hooks into the scene: the stage an office level shows as.
#include "qvgame/GuanZhi/GuanZhiController.h"
#include "qvgame/scene/SceneHooks.h"

namespace game {

CLIENT_HOOKS(GuanZhiScene) {
  SceneHooks::officeShowId().set([](int64_t level) { return GuanZhiController::changeTheGZLvToJieAndJi(level).first; });
}

}  // namespace game
