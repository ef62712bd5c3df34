#include "qvgame/main/MainController.h"

#include "core/base/Logging.h"
#include "core/base/Runtime.h"
#include "core/net/Network.h"
#include "qvgame/global/model/GameData.h"

namespace game {

MainController& MainController::instance() { return core::Runtime::current().get<MainController>(); }

void MainController::reqConnect() { core::Network::instance().loginDoConnect(); }

void MainController::doDisconnect() {
  core::log_info("doDisconnect");
  core::Network::instance().disconnect();
  auto& gd = GameData::instance();
  gd.connected = false;
  gd.isEnterGame = false;
}

void MainController::registerSocketHandler() { core::log_debug("MainController binds no server message"); }

}  // namespace game
