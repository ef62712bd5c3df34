// The settings' hooks into the scene: the main player's display settings by key.
#include "qvgame/scene/SceneHooks.h"
#include "qvgame/set/setController.h"

namespace game {

CLIENT_HOOKS(setScene) {
  SceneHooks::displaySetting().set([](int64_t key) -> int64_t {
    setController* set = setController::instance();
    return set ? set->getValueByKey(key) : 0;
  });
}

}  // namespace game
