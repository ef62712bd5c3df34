// The login screens as the login road reaches them. The view layer installs
// its implementation (bindLoginScreens, over the view manager); the road
// tests install a fake. A screen's operations are reached only while that
// screen is open: each accessor gives nullptr otherwise.
#pragma once

#include <string>

#include "core/base/Value.h"

namespace game {

// UI names of the login screens.
inline constexpr const char* LOGIN_VIEW = "LoginView";
inline constexpr const char* LOGIN_NOTICE_VIEW = "loginNoticeView";
inline constexpr const char* LOGIN_SERVER_LIST_VIEW = "loginServerListView";
inline constexpr const char* LOGIN_CREATE_VIEW = "LoginCreateRoleNew";
inline constexpr const char* LOGIN_SELECT_VIEW = "LoginSelectRole";

// The login screen (LoginView).
class LoginScreen {
 public:
  virtual ~LoginScreen() = default;
  virtual void onLoginSuccess() = 0;
  virtual void updateServerInfo(const core::Value& server) = 0;
  virtual void changesSatge(int stage) = 0;
  virtual void onSdkLogin() = 0;
  virtual void showServerListBg(bool state) = 0;
};

// The server list (loginServerListView).
class ServerListScreen {
 public:
  virtual ~ServerListScreen() = default;
  virtual void updateList(const core::Value& list) = 0;
};

// The role selection (LoginSelectRole).
class RoleSelectScreen {
 public:
  virtual ~RoleSelectScreen() = default;
  virtual void updateInfo() = 0;
  virtual void removeCheckTimer() = 0;
};

class LoginScreens {
 public:
  virtual ~LoginScreens() = default;
  // Opening, showing, hiding and closing screens by UI name.
  virtual bool isOpen(const std::string& name) = 0;
  virtual void open(const std::string& name, const core::Value& arg) = 0;
  virtual void show(const std::string& name) = 0;
  virtual void hide(const std::string& name) = 0;
  virtual void close(const std::string& name) = 0;
  // The open screens' operations.
  virtual LoginScreen* loginScreen() = 0;
  virtual ServerListScreen* serverListScreen() = 0;
  virtual RoleSelectScreen* roleSelectScreen() = 0;
};

}  // namespace game
