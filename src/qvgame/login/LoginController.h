// The login feature's controller: the server's generic system and failure
// messages, which it handles for the whole life of the process, and the login
// state the connection asks about. The login road itself comes with the login
// screens.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "core/base/Value.h"
#include "core/net/SocketListener.h"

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

  // 1 while the role is in the world, 0 before and after every relogin.
  void setState(int s) { state_ = s; }
  int state() const { return state_; }
  bool getIsInScene() const { return state_ == 1; }
  void onLoginSuccess();
  void removeCheckTimer() {}

  // Rows of the system message and rumor tables by number (nil: none).
  std::function<core::Value(int64_t)> systemMsgRow;
  std::function<core::Value(int64_t)> rumorRow;
  // The main screen's bottom-left lines and the chat's rumor line.
  std::function<void(const std::string& kind, const core::Value& params, const std::string& msg)> addLeftDownTips;
  std::function<void(const core::Value& rumor, const core::NetMessage& m)> dealRumorMsg;

 private:
  int state_ = 0;
  bool inited_ = false;
};

}  // namespace game
