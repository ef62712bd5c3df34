// The controller of the messages that concern the whole game: heartbeat,
// server date, cross-server moves and the module and system records. It owns
// the shared models (GameData, MainPlayData, SystemData), runs the heartbeat
// watch that decides that the connection is lost, performs the full reset back
// to the login state, and answers the connection's questions about the game.
//
// Until the module registry lands it binds the server messages that the
// message table assigns to it; the registry's row for it lists the same ids.
#pragma once

#include <cstdint>
#include <functional>
#include <set>
#include <string>

#include "core/managers/TimerManager.h"
#include "core/net/NetworkHost.h"
#include "core/net/SocketListener.h"

namespace core {
class Network;
}

namespace game {

class GlobalController : public core::SocketListener, public core::NetworkHost {
 public:
  static GlobalController& instance();
  GlobalController();
  ~GlobalController() override;

  std::string listenerName() const override { return "GlobalController"; }

  // Hands the connection its host, binds this controller's messages and
  // subscribes its global events (once per runtime).
  void init();
  // Binds every server message the table assigns to `owner` on `listener`.
  static void registerOwnedMessages(core::SocketListener* listener, const std::string& owner);

  // --- server messages ---
  void heart_beat(const core::NetMessage& m);
  void server_date(const core::NetMessage& m);
  void switch_server(const core::NetMessage& m);
  void cross_activity_info(const core::NetMessage& m);
  void close_cross_activity(const core::NetMessage& m);
  void kickout_from_cross(const core::NetMessage& m);
  void module_info(const core::NetMessage& m);
  void systemdata_info(const core::NetMessage& m);
  void magic_info(const core::NetMessage& m);
  void updateSystemData(const core::Value& record);

  // --- requests ---
  void queryModuleInfo(int64_t type);
  void querySystemInfo(int64_t type);
  void queryEntererver(int64_t activityType);
  void queryLeaveServer();
  void client_heart_beat(std::optional<int64_t> time = std::nullopt);

  // --- heartbeat watch ---
  void startHeartBeat();
  void stopHeart() override;
  void resetHeartBeat() override;
  void checkReconnection() override;
  core::TimerId getIsHeart() const { return heart_time_; }
  int seedHeartCount() const { return seed_heart_count_; }

  bool getKuafuActivity(int64_t type) const { return kuafuActs_.count(type) != 0; }
  void relogin() override;
  void dtor() { kuafuActs_.clear(); }

  // --- the developer command panel (desktop keys F2 and F3) ---
  // Closes the panel when open and opens it afresh 0.1 s later, on its
  // second page when an index is given; a call within the delay restarts it.
  void openGmView(std::optional<int> index = std::nullopt);

  // --- settings and hooks of neighbours not built yet ---
  std::string channel = "0";                 // "0": typed-account build
  std::function<void(const std::string& view, int arg)> openView;  // opens a view by UI name
  std::function<void()> restart;             // restarts the client from its start
  // The game object's fan-outs to every controller: the connection was lost,
  // a reconnection reached the server again, the way back to the login screen.
  std::function<void()> connectionLost;
  std::function<void()> reconnected;
  std::function<void()> backToLogin;

  // --- NetworkHost ---
  bool hasGameData() const override { return true; }
  bool isKuaFu() const override;
  core::Value swithInfo() const override;
  void clearSwithInfo() override;
  double getLostServerTime() const override;
  std::string account() const override;
  core::AuthInfo authInfo() override;
  std::pair<std::string, int64_t> takeChosenServer() override;
  void storeServerId() override;
  void markRelogin() override;
  void markAutoLogin() override;
  bool isInScene() const override;
  bool getIsInScene() const override;
  void reqConnect() override;
  void onLoginSuccess() override;
  void openLoginView(int activation) override;
  void dispatchDisconnect() override;
  void connected(bool afterReconnection) override;
  void closedByClient() override;
  void uploadLoginStep(int step) override;
  void restartGame() override;
  void connectFailed(const std::string& address, const std::string& reason) override;
  void showTip(const std::string& text) override;
  void showWaitView(double seconds, const std::string& text) override;
  void showKFEnterEffect(double seconds, const std::string& text) override;
  int showReconnectDialog(const std::string& title, const std::string& text, const std::string& first,
                          const std::string& second, std::function<void()> onFirst,
                          std::function<void()> onSecond) override;
  bool isReconnectDialogShown() const override;
  void closeDialog(int handle) override;

 private:
  void heartTick();

  core::TimerId heart_time_ = core::kNoTimer;
  core::TimerId gmOpen_ = core::kNoTimer;
  double passTime_ = 0;
  bool recive_heart_beat_ = false;
  int seed_heart_count_ = 10;
  std::set<int64_t> kuafuActs_;
  bool inited_ = false;
  // The controllers have heard of the loss of the connection, which is not
  // regained yet.
  bool lossHeard_ = false;
  core::Network* net_ = nullptr;  // older than this controller
};

}  // namespace game
