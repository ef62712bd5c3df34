// The game connection: configures the socket, binds server messages to their
// controllers' handlers, sends client messages through the codec, reacts to
// the socket's events, authenticates (or asks for the cross-server switch) on
// connect, and runs the reconnection road.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "core/base/Value.h"
#include "core/managers/TimerManager.h"
#include "core/net/NetworkHost.h"
#include "platform/base/RepeatLog.h"
#include "core/net/ScriptInit.h"
#include "core/net/SocketListener.h"
#include "platform/kj/CNetWork.h"

namespace core {

class Network {
 public:
  static constexpr int HEART_INTERVAL = 5;
  static constexpr int HEART_TIMEOUT = 30;
  // Seconds without a heartbeat answer after which reconnecting restarts the client.
  static constexpr double kRestartAfterSeconds = 12 * 60 * 60;
  static constexpr double kReconnectCheckSeconds = 30;

  static Network& instance();

  Network();
  ~Network();

  // Configures the socket (once, before any connection).
  void init();
  // The socket in use (the process's game socket unless one was set).
  KJ::CNetWork& socket();
  void setSocket(KJ::CNetWork* s) { socket_ = s; }
  void setHost(NetworkHost* host) { host_ = host; }
  NetworkHost& host();

  // Binds server message `id` to the handler of its name on `ctrl`.
  void registerCtrlSocketLister(SocketListener* ctrl, int64_t id);
  // Forgets every binding of `ctrl` (a listener that goes away).
  void unregisterCtrl(SocketListener* ctrl);
  // Whether a message id has a handler bound.
  bool hasHandler(int64_t id) const {
    auto it = protoHandler_.find(id);
    return it != protoHandler_.end() && it->second != nullptr;
  }

  void sendMsg(std::optional<int64_t> id, const std::vector<Value>& args = {});
  void sendMsg(std::string_view name, const std::vector<Value>& args = {}) { sendMsg(PacketID(name), args); }

  void connect(const std::string& ip, int64_t port);
  void disconnect();
  void loginDoConnect();
  void socketConectServer();
  void socketSwithServer();
  void doReconnection();
  void reconnection(bool flag = false);
  void switchServer();
  // The way back to the login screen (dialog's second button, cross-server loss).
  void backToLogin();

  // The socket's event handler.
  void onSocketEvent(int code, cc::RecvSerialBuf* buffer);

  bool hasReconnectDialog() const { return reconnectDialog_ != 0; }
  TimerId reconnectCheck() const { return reconnectCheck_; }

  // Client message ids refused while on a cross server.
  static const std::unordered_set<int64_t>& crossRefused();

 private:
  KJ::CNetWork* socket_ = nullptr;
  NetworkHost* host_ = nullptr;
  NetworkHost noHost_;
  std::unordered_map<int64_t, const SocketListener::Handler*> protoHandler_;
  std::unordered_map<int64_t, SocketListener*> ctrlDic_;
  int reconnectDialog_ = 0;
  // The reconnection road started the connect under way (until the next
  // disconnect); a failed attempt leaves it for the next one.
  bool reconnecting_ = false;
  std::string address_;  // "host:port" of the last connect
  TimerId reconnectCheck_ = kNoTimer;
  std::weak_ptr<void> timerLife_;
  TimerManager* timers_ = nullptr;
  // Lines a peer can repeat with every frame (refused, unhandled): counted
  // and summarised once a second past the first.
  platform::log::RepeatLog frameLog_;
  // The line of the last refusal, kept so that refusing a frame rewords it
  // in its own room instead of making a string.
  std::string refusedLine_;
};

}  // namespace core
