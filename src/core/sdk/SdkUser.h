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
  // Role report values: the server, the game-data role (id as text, "" when
  // unset), the main player (level 0, vip, fight and gold nil when unset)
  // and the level of a role in the login role list.
  std::function<int64_t()> serverId;
  std::function<std::string()> serverName, playerId, playerName;
  std::function<int64_t()> level;
  std::function<core::Value()> vip, power, gold;
  std::function<std::string()> mainPlayerId, mainPlayerName;
  std::function<int64_t(const core::Value& roleId)> roleLevel;
  // The desktop's checkout of a confirmed order (no platform payment sheet
  // there): the order id and its gold info.
  std::function<void(const core::Value& orderId, const core::Value& goldInfo)> desktopCheckout;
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
void notifyEnterGame();
void notifyLevelChange();
// Hands a confirmed currency order to the SDK's checkout. Values of the wrong
// type stop it with an error before the SDK is called.
void payGold(const core::Value& orderId, const core::Value& goldInfo, const core::Value& notifyUrl,
             const core::Value& ext);
void quit();

// Native entry points: each schedules its work 0.01 s later on the main loop.
void onLogin(const core::Value& answer);
void onSwitch(const core::Value& answer);
void onPay(const core::Value& answer);
void onLogout(const core::Value& answer);

}  // namespace core::sdk::SdkUser
