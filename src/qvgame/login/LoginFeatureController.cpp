// The login feature's entry in the module registry: created at start-up like
// every feature controller, it starts the login road's controller, which
// lives in the runtime for the whole process, and gives it its screens.
#include "qvgame/ModuleDefine.h"
#include "qvgame/login/LoginController.h"
#include "qvgame/login/view/LoginView.h"
#include "qvgame/mvc/BaseController.h"

namespace game {

namespace {

class LoginFeatureController : public BaseController {
  CLIENT_CLASS(LoginFeatureController, BaseController, "qvgame.login.LoginController")

 public:
  void init() override {
    BaseController::init();
    LoginController::instance().init();
    bindLoginScreens();
  }
};

}  // namespace

CLIENT_REGISTER_MODULE(5, {.dic = "login", .ctrl = "LoginController"});
CLIENT_REGISTER_CONTROLLER("qvgame.login.LoginController", LoginFeatureController);

}  // namespace game
