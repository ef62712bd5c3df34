#include "qvgame/main/MainController.h"

#include "core/base/Logging.h"
#include "core/base/Runtime.h"
#include "core/net/Network.h"
#include "qvgame/ModuleDefine.h"
#include "qvgame/global/model/GameData.h"
#include "qvgame/mvc/BaseController.h"

namespace game {

namespace {

// The main feature in the module registry (row 1): created at start-up like
// every feature controller; the connection's entry points live in the
// runtime's MainController, whose own registration binds no message.
class MainFeatureController : public BaseController {
  CLIENT_CLASS(MainFeatureController, BaseController, "qvgame.main.MainController")

 public:
  void registerSocketHandler() override { MainController::instance().registerSocketHandler(); }
};

}  // namespace

CLIENT_REGISTER_MODULE(ModuleId::Main, {.dic = "main", .ctrl = "MainController"});
CLIENT_REGISTER_CONTROLLER("qvgame.main.MainController", MainFeatureController);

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
