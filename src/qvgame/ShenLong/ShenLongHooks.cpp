// The dragon hill's hooks into the shared floor and the hosting features.
#include "qvgame/ShenLong/ShenLongController.h"
#include "qvgame/global/GlobalHooks.h"

namespace game {

CLIENT_HOOKS(ShenLong) {
  // The dragon hill's boss set follows cross-server play.
  GlobalHooks::crossActivityChanged().add([] {
    if (ShenLongController* hill = ShenLongController::instance()) hill->checkSLSZRed();
  });
}

}  // namespace game
