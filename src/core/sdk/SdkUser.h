// The account side of the platform bridge: the channel SDK's capabilities,
// platform login, account switch, logout, role reports, exit, and the four
// native callbacks onLogin, onSwitch, onPay and onLogout. What the game must
// do on a switch or a logout comes through Hooks, filled by the login road.
#pragma once

#include <functional>
#include <string>

#include "core/base/Value.h"

namespace core::sdk::SdkUser {

struct Hooks {
  // Account switch: relogin mark, disconnect, reset to the login state, stop
  // the heartbeat watch, open the login view.
  std::function<void()> onSwitchReset;
  // Platform logout: back to the login view and a new platform login.
  std::function<void()> onBackLogin;
  // The exit confirm dialog (title, text, on confirm).
  std::function<void(const std::string&, const std::string&, std::function<void()>)> showConfirm;
  // Role report values.
  std::function<int64_t()> serverId;
  std::function<std::string()> serverName, playerId, playerName;
  std::function<int64_t()> level;
};
Hooks& hooks();

void init();
void login();
void switchAccount();
void roleOut();
void notifyOther(int sceneId);
void callSdkOther(int ftype);
void initUserInfo(const std::string& account, const std::string& token, const std::string& userName);
void notifyCreateRole(const core::Value& playerId, const core::Value& playerName);
void quit();

// Native entry points: each schedules its work 0.01 s later on the main loop.
void onLogin(const core::Value& answer);
void onSwitch(const core::Value& answer);
void onPay(const core::Value& answer);
void onLogout(const core::Value& answer);

}  // namespace core::sdk::SdkUser
