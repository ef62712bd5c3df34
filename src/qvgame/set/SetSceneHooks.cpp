// The settings' hooks into the scene (the main player's display settings by
// key) and the bag (the recycle settings).
#include "qvgame/bag/BagHooks.h"
#include "qvgame/scene/SceneHooks.h"
#include "qvgame/set/setController.h"

namespace game {

CLIENT_HOOKS(setScene) {
  SceneHooks::displaySetting().set([](int64_t key) -> int64_t {
    setController* set = setController::instance();
    return set ? set->getValueByKey(key) : 0;
  });
  // The bag's recycling follows the player's recycle settings.
  BagHooks::recycleRules().open.set([](int64_t job, int64_t family, int64_t extra) {
    setController* set = setController::instance();
    return set && set->getJobRecycleOpen(job, family, extra);
  });
  BagHooks::recycleRules().limit.set([](int64_t job, int64_t family, int64_t extra) -> int64_t {
    setController* set = setController::instance();
    return set ? set->getJobRecycleValue(job, family, extra) : 0;
  });
}

}  // namespace game
