// The login feature's hooks into the shared floor and the hosting features.
#include "qvgame/global/GlobalHooks.h"
#include "qvgame/login/LoginController.h"

namespace game {

CLIENT_HOOKS(login) {
  GlobalHooks::afterServerDate().add([] { LoginController::instance().removeCheckTimer(); });
  GlobalHooks::reloginEnd().add([] { LoginController::instance().setState(0); });
  GlobalHooks::isInSceneQuery().set([] { return LoginController::instance().getIsInScene(); });
  GlobalHooks::loginSuccess().set([] { LoginController::instance().onLoginSuccess(); });
}

}  // namespace game
