// The login feature's controller: it leads the player from the login screen
// to the world and back (server choice, role list, role creation and
// selection, the network watch before the world, the ways back), keeps the
// login state that other features read, and handles the server's generic
// system and failure messages for the whole life of the process.
//
// The login screens are reached through LoginScreens, which the view layer
// installs; the controller asks it which screens are open.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>
#include <string>

#include "core/base/Value.h"
#include "core/net/SocketListener.h"
#include "core/utils/WebUtil.h"
#include "qvgame/login/LoginScreens.h"
#include "qvgame/login/model/LoginModel.h"

namespace game {

class LoginController : public core::SocketListener {
 public:
  static LoginController& instance();
  LoginController();

  std::string listenerName() const override { return "LoginController"; }
  // Binds this controller's server messages (once per runtime).
  void init();

  void system_msg(const core::NetMessage& m);
  void system_failed(const core::NetMessage& m);

  ~LoginController() override;

  // The login screens (nullptr until the view layer installs them).
  void setScreens(std::shared_ptr<LoginScreens> screens) { screens_ = std::move(screens); }
  LoginScreens* screens() const { return screens_.get(); }

  // The launcher's server record (nil when there is none): the web client's
  // single-server query sets it.
  core::Value g_serverInfo;
  // Whether the first-run unpacking has passed its fourth step (unset: it
  // has), and the request for one of its steps; the entry fills both.
  std::function<bool()> unpackFinished;
  std::function<void(int step)> startUnpack;
  // The login view, activated for a platform login, asks for the third
  // unpacking step 0.5 s later.
  void startUnpackLater();

  // Start-up wiring of the login road: the role messages, the web client's
  // and the platform bridge's hooks into the game. Runs once per runtime,
  // before the login view opens.
  void startUp();

  // 1 while the role is in the world, 0 before and after every relogin.
  // State 1 stops the network watch; any other state starts it.
  void setState(int s);
  int state() const { return state_; }
  bool getIsInScene() const { return state_ == 1; }
  void onLoginSuccess();
  void removeCheckTimer();

  core::Value getServerInfo(int64_t serverId);
  std::string getServerName();
  void showServerInfo();
  void showServerList();
  void onSelectServer(int64_t id);
  void showServerListBg(bool state);
  void showNotice();
  void select_role(const core::Value& role_id);
  void selectRoleBackLogin();
  int64_t getSerOpenDay() const { return openDay_; }
  double getPlayerWaitTime(const core::Value& player_id) const;
  int64_t getRoleLevel(const core::Value& role_id) const { return model_.getRoleLevel(role_id); }
  void closeLoginAll(bool flag = false);
  void onBackLogin();
  void reconnection();
  LoginModel& model() { return model_; }
  bool watchRunning() const { return watch_ != 0; }

  // Role messages.
  void login_roles(const core::NetMessage& m);
  void create_role(const core::NetMessage& m);
  void delete_role(const core::NetMessage& m);
  void select_role_wait_time(const core::NetMessage& m);
  // Binds the four role messages on this controller.
  void bindRoleMessages();

  // Points the web client's results at the login road.
  void connectWebClient();

  // Rows of the system message and rumor tables by number (nil: none).
  std::function<core::Value(int64_t)> systemMsgRow;
  std::function<core::Value(int64_t)> rumorRow;
  // The main screen's bottom-left lines and the chat's rumor line.
  std::function<void(const std::string& kind, const core::Value& params, const std::string& msg)> addLeftDownTips;
  std::function<void(const core::Value& rumor, const core::NetMessage& m)> dealRumorMsg;

 private:
  void watchTick();
  void stopWatch();
  int state_ = 0;
  bool inited_ = false;
  bool rolesBound_ = false;
  bool startedUp_ = false;
  int64_t watch_ = 0;
  bool webListFetched_ = false;
  int64_t openDay_ = 0;
  std::map<std::string, double> waitTimes_;
  LoginModel model_;
  std::shared_ptr<LoginScreens> screens_;

  // The screen when it is open, else nullptr.
  LoginScreen* openLoginScreen() const;
  RoleSelectScreen* openRoleSelect() const;
  ServerListScreen* openServerList() const;
  bool isOpen(const char* name) const { return screens_ && screens_->isOpen(name); }
  // Opens the screen unless it is open already.
  void ensureOpen(const char* name, const core::Value& arg = core::Value());
  // The login screen back at its account stage, for another platform login.
  void backToAccountStage();
};

}  // namespace game
