// What the connection asks of the game: the account and server records, the
// main player's login flags, the controllers' entry points and the player-
// facing windows. The game installs one host; until then every query answers
// "nothing" and every action does nothing.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "core/base/Value.h"

namespace core {

struct AuthInfo {
  bool internal = true;       // typed-account build (channel "0")
  std::string channel;        // the platform's channel id
  std::string account;
  int64_t loginTime = 0;
  std::string fcm;
  std::string token;          // never logged
  int64_t deviceKind = 1;
  std::string deviceId = "1";
};

class NetworkHost {
 public:
  virtual ~NetworkHost() = default;

  // Game data.
  virtual bool hasGameData() const { return false; }
  virtual bool isKuaFu() const { return false; }
  // The server's last switch_server record, or nil.
  virtual Value swithInfo() const { return {}; }
  virtual void clearSwithInfo() {}
  virtual double getLostServerTime() const { return 0; }
  virtual std::string account() const { return ""; }
  // The authentication values; internal builds fill in the login time first.
  virtual AuthInfo authInfo() { return {}; }
  // Copies the chosen server's address into the game data and returns it.
  virtual std::pair<std::string, int64_t> takeChosenServer() { return {"", 0}; }
  // serverId = curServerId, kept as the last server.
  virtual void storeServerId() {}

  // Main player and login state.
  virtual void markRelogin() {}
  virtual void markAutoLogin() {}
  virtual bool isInScene() const { return false; }
  virtual bool getIsInScene() const { return false; }

  // Controllers.
  virtual void resetHeartBeat() {}
  virtual void stopHeart() {}
  virtual void checkReconnection() {}
  virtual void relogin() {}
  virtual void reqConnect() {}
  virtual void onLoginSuccess() {}
  virtual void openLoginView(int /*activation*/) {}
  virtual void dispatchDisconnect() {}
  // The socket reached the game server; after a reconnection when the
  // reconnection road started this connect.
  virtual void connected(bool /*afterReconnection*/) {}
  // The client closed the socket itself (on the way back to the login
  // screens, before a connect, or after the server's close).
  virtual void closedByClient() {}
  virtual void uploadLoginStep(int /*step*/) {}
  virtual void restartGame() {}
  // A connect attempt to `address` ("host:port") failed for `reason` (the
  // socket's words).
  virtual void connectFailed(const std::string& /*address*/, const std::string& /*reason*/) {}

  // Windows.
  virtual void showTip(const std::string& /*text*/) {}
  virtual void showWaitView(double /*seconds*/, const std::string& /*text*/) {}
  virtual void showKFEnterEffect(double /*seconds*/, const std::string& /*text*/) {}
  // The reconnect dialog; returns a handle (0: none).
  virtual int showReconnectDialog(const std::string& /*title*/, const std::string& /*text*/,
                                  const std::string& /*first*/, const std::string& /*second*/,
                                  std::function<void()> /*onFirst*/, std::function<void()> /*onSecond*/) {
    return 0;
  }
  virtual bool isReconnectDialogShown() const { return false; }
  virtual void closeDialog(int /*handle*/) {}
};

}  // namespace core
