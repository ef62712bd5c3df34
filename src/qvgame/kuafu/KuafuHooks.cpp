// The cross-server feature's hooks into the shared floor and the hosting features.
#include "qvgame/global/GlobalHooks.h"
#include "qvgame/kuafu/kuafuController.h"

namespace game {

CLIENT_HOOKS(kuafu) {
  GlobalHooks::crossServerMergeDay().set([] { return kuafuController::getKFServerMergeDay(); });
}

}  // namespace game
