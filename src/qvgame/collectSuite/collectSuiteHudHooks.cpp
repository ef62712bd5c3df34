// The collection's hook into the HUD: every task update recomputes the
// main screen's arrow to the collection.
#include "qvgame/collectSuite/collectSuiteController.h"
#include "qvgame/hud/HudHooks.h"

namespace game {

CLIENT_HOOKS(collectSuiteHud) {
  HudHooks::taskUpdated().add([](const TaskEntry&) {
    if (collectSuiteController* c = collectSuiteController::instance()) c->showGuideArrow();
  });
}

}  // namespace game
