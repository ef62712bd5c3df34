// The main feature's hooks into the shared floor and the hosting features.
#include "qvgame/global/GlobalHooks.h"
#include "qvgame/main/MainController.h"

namespace game {

CLIENT_HOOKS(main) {
  GlobalHooks::reqConnect().set([] { MainController::instance().reqConnect(); });
}

}  // namespace game
