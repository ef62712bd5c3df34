// The loading feature's hooks into the shared floor and the hosting features.
#include "qvgame/global/GlobalHooks.h"
#include "qvgame/loading/LoadingController.h"

namespace game {

CLIENT_HOOKS(loading) {
  // The selected role is admitted: the login screens go and the world-entry bar shows.
  GlobalHooks::beforeServerDate().add([] {
    if (LoadingController* loading = LoadingController::instance()) loading->startEnterLoading();
  });
}

}  // namespace game
