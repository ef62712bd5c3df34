/*
 * Runs the game connection from socket event to controller handler and from sendMsg() to the wire.
 * After init(), a scheduler update polls the socket each frame, and its events land in
 * onSocketEvent(), which decodes messages, calls the bound handler, authenticates on connect or
 * reacts to a close. The host answers questions about accounts, windows and login state, and
 * swithInfo() picks between a normal login and a server switch. The reconnection methods share
 * reconnecting_, the dialog handle and one delayed check, and disconnect() clears reconnecting_,
 * so the order of calls matters.
 */
#include "core/net/Network.h"

#include "core/net/MessageWatch.h"
#include "platform/engine/Director.h"

#include <cstdio>

#include "core/base/ErrorHandler.h"
#include "core/base/Logging.h"
#include "core/base/RefusalLog.h"
#include "core/base/Runtime.h"
#include "platform/base/Error.h"

namespace core {

namespace {
constexpr int kLoginStepConnectStart = 1;
constexpr int kLoginStepConnect = 2;
MessageWatcher& messageWatcher() {
  static MessageWatcher w;
  return w;
}
SendWatcher& sendWatcher() {
  static SendWatcher w;
  return w;
}
}  // namespace

void setMessageWatcher(MessageWatcher w) { messageWatcher() = std::move(w); }
void setSendWatcher(SendWatcher w) { sendWatcher() = std::move(w); }

Network& Network::instance() { return Runtime::current().get<Network>(); }

Network::Network() = default;

// The scheduled update, the socket handler and the delayed check capture `this`, so they are taken
// back here. socket_ is read directly because socket() would fetch the process's socket just to
// clear a handler. timers_ is a plain pointer, used only while the manager's life token has not
// expired.
Network::~Network() {
  engine::Director::getInstance()->getScheduler()->unscheduleUpdate(this);
  if (socket_) socket_->registerScriptHandler(nullptr);
  if (reconnectCheck_ != kNoTimer && !timerLife_.expired()) timers_->removeTimer(reconnectCheck_);
}

// Binds to the process's socket on first use, so a socket given to setSocket() before then is used
// instead.
KJ::CNetWork& Network::socket() {
  if (!socket_) socket_ = &KJ::CNetWork::getInst();
  return *socket_;
}

NetworkHost& Network::host() { return host_ ? *host_ : noHost_; }

const std::unordered_set<int64_t>& Network::crossRefused() {
  static const std::unordered_set<int64_t> ids = {6, 10008, 10009, 10010, 10011, 10012, 10013};
  return ids;
}

// Call it after setSocket(): the handler and heartbeat settings go to the socket current now,
// while the frame update asks socket() anew each time.
void Network::init() {
  auto& s = socket();
  s.enableRecvLimitTime(1);
  s.registerScriptHandler([this](int code, cc::RecvSerialBuf* buf) { onSocketEvent(code, buf); });
  s.setHeartInterval(HEART_INTERVAL);
  s.setHeartTimeout(HEART_TIMEOUT);
  // The socket's events reach the game once per frame, ahead of the game's
  // own frame work.
  auto* scheduler = engine::Director::getInstance()->getScheduler();
  // Guards against a second init() scheduling the update twice.
  if (!scheduler->hasUpdate(this))
    scheduler->scheduleUpdate(
        [this](float) {
          socket().poll();
          frameLog_.flush();
          flushRefusals();
          flushErrors();
        },
        -1, this);
}

// Keeps a pointer to a handler obtained from `ctrl`, so a listener must call unregisterCtrl()
// before it goes away. An id without a row is ignored. A listener without a handler of the row's
// name is stored with null, which hasHandler() reports as unbound and a later registration may
// replace; replacing a non-null handler raises.
void Network::registerCtrlSocketLister(SocketListener* ctrl, int64_t id) {
  const ProtoRow* row = ScriptInit::instance().getProtoInfo(id);
  if (!row) return;
  const SocketListener::Handler* h = ctrl ? ctrl->socketHandler(row->name) : nullptr;
  auto it = protoHandler_.find(id);
  if (it != protoHandler_.end() && it->second) platform::raise("Repeat register packetId " + std::to_string(id));
  protoHandler_[id] = h;
  ctrlDic_[id] = ctrl;
}

// ctrlDic_ exists for this search by owner. The handler is erased first because it->first is gone
// once the entry is erased, and erase() supplies the next iterator.
void Network::unregisterCtrl(SocketListener* ctrl) {
  for (auto it = ctrlDic_.begin(); it != ctrlDic_.end();) {
    if (it->second == ctrl) {
      protoHandler_.erase(it->first);
      it = ctrlDic_.erase(it);
    } else {
      ++it;
    }
  }
}

// On a cross server the ids in crossRefused() end in a tip and reach neither the watcher nor the
// socket. The watcher is called before the message is handed to ScriptInit for encoding.
void Network::sendMsg(std::optional<int64_t> id, const std::vector<Value>& args) {
  auto& h = host();
  if (id && h.hasGameData() && h.isKuaFu() && crossRefused().count(*id)) {
    h.showTip("跨服禁止此操作");
    return;
  }
  if (id)
    if (SendWatcher& watch = sendWatcher()) watch(*id, args);
  auto& s = socket();
  ScriptInit::instance().CQ_C2S([&s](const cc::SendSerialBuf& b) { s.sendNetMsg(b); }, id, args);
}

// address_ is kept without the trailing slash, since it is also what the log and connectFailed()
// show.
void Network::connect(const std::string& ip, int64_t port) {
  address_ = ip + ":" + std::to_string(port);
  socket().connect(address_ + "/", 0);
}

void Network::disconnect() {
  // Whatever connect comes next is not the reconnection's unless the
  // reconnection road starts it.
  reconnecting_ = false;
  socket().disconnect();
  host().closedByClient();
}

void Network::loginDoConnect() {
  auto& h = host();
  h.showWaitView(5, "进入Quenmar大陆");
  // Closes the old connection before the new one starts; this also clears reconnecting_, so a
  // login begun here is not reported to the host as a reconnection.
  disconnect();
  auto [ip, port] = h.takeChosenServer();
  log_info("登录服务器======", ip, port);
  connect(ip, port);
  h.uploadLoginStep(kLoginStepConnectStart);
}

// Sends the first message of a normal login. Internal builds send fixed values for channel, fcm
// and device, while the others take them from the host, with an empty device id sent as "1".
void Network::socketConectServer() {
  auto& h = host();
  h.uploadLoginStep(kLoginStepConnect);
  h.storeServerId();
  AuthInfo a = h.authInfo();
  if (a.internal) {
    sendMsg(PacketID("auth"), {Value("049"), Value(a.account), Value(std::to_string(a.loginTime)), Value("1"),
                               Value(a.token), Value(1), Value("1")});
    return;
  }
  std::string deviceId = a.deviceId.empty() ? "1" : a.deviceId;
  // The token stays out of the log.
  log_info("-连接服务器======", a.channel, a.account, a.loginTime, a.fcm, a.deviceKind, deviceId);
  sendMsg(PacketID("auth"), {Value(a.channel), Value(a.account), Value(std::to_string(a.loginTime)), Value(a.fcm),
                             Value(a.token), Value(static_cast<long long>(a.deviceKind)), Value(deviceId)});
}

void Network::socketSwithServer() {
  auto& h = host();
  Value info = h.swithInfo();
  sendMsg(PacketID("switch_server"), {Value(h.account()), info.get("time"), info.get("flag"), info.get("server_id"),
                                      info.get("role_id"), info.get("cross_args")});
}

void Network::onSocketEvent(int code, cc::RecvSerialBuf* buffer) {
  auto& h = host();
  switch (code) {
    case KJ::CNetWork::kMessage: {
      if (!buffer) return;
      // A message arriving proves the link works again, so the reconnect dialog still on screen is
      // closed.
      if (reconnectDialog_ != 0 && h.isReconnectDialogShown()) {
        h.closeDialog(reconnectDialog_);
        reconnectDialog_ = 0;
      }
      h.resetHeartBeat();
      // A malformed message is the peer's fault, not ours: it is refused
      // with one line, cheaply, and the connection goes on.
      NetMessage m;
      static constexpr std::string_view kRefused = "refused message: ";
      if (refusedLine_.empty()) refusedLine_ = kRefused;
      if (!ScriptInit::instance().codec().tryDecode(*buffer, m, refusedLine_, kRefused.size(),
                                                    [this](int64_t id) { return hasHandler(id); })) {
        frameLog_.write(platform::log::Level::Error, "refused message", refusedLine_);
        return;
      }
      // The predicate given to tryDecode() said no for this id, so its fields were not read.
      if (!m.row) {
        char line[160];
        std::snprintf(line, sizeof line, "消息id=%lld 没有注册接受函数 到 ModuleDefine.ModuleData 添加",
                      static_cast<long long>(m.id));
        frameLog_.write(platform::log::Level::Debug, "unhandled message " + std::to_string(m.id), line);
        return;
      }
      // A row means hasHandler() said yes while decoding, which is what the dereference below
      // relies on; a watcher must therefore not unbind this id.
      if (MessageWatcher& watch = messageWatcher()) watch(m);
      (*protoHandler_[m.id])(m);
      return;
    }
    case KJ::CNetWork::kConnectFinished: {
      // This event reports failure as well as success. A failed attempt returns with reconnecting_
      // untouched, so a later successful one still counts as the reconnection.
      bool ok = socket().getConnected();
      log_info("-连接结果======", ok);
      if (!ok) {
        log_info("game server", address_, "cannot be reached:", socket().lastConnectError());
        h.connectFailed(address_, socket().lastConnectError());
        return;
      }
      if (h.swithInfo().isNil()) {
        socketConectServer();
      } else {
        socketSwithServer();
      }
      {
        // The flag is copied and cleared before the host is told, so a connect the host starts
        // inside connected() can set it afresh.
        bool again = reconnecting_;
        reconnecting_ = false;
        h.connected(again);
      }
      return;
    }
    case KJ::CNetWork::kTimeout:
      log_info("-连接超时======");
      return;
    case KJ::CNetWork::kClosed:
      log_info("msg_id==9000", h.getIsInScene());
      disconnect();
      // Features with writes in flight learn at once that no answer will come.
      h.dispatchDisconnect();
      return;
    default:
      return;
  }
}

// Connects to the switch record's address if there is one, else leaves the connect to the host.
void Network::doReconnection() {
  auto& h = host();
  h.markRelogin();
  if (h.isInScene()) h.markAutoLogin();
  Value info = h.swithInfo();
  if (!info.isNil()) {
    connect(info.get("host").asString(), info.get("port").asInt());
  } else {
    h.reqConnect();
  }
  // Set after the connect is asked for, because disconnect() clears it: a host whose reqConnect()
  // goes through loginDoConnect() would otherwise wipe it.
  reconnecting_ = true;
  auto& timers = TimerManager::instance();
  timerLife_ = timers.lifeToken();
  timers_ = &timers;
  reconnectCheck_ = timers.safeDelayToTime(
      reconnectCheck_,
      [this](double) {
        // Forgets the id first, so that neither backToLogin() nor the destructor tries to remove a
        // timer that has already fired.
        reconnectCheck_ = kNoTimer;
        host().checkReconnection();
      },
      kReconnectCheckSeconds);
  reconnectDialog_ = 0;
  h.stopHeart();
  h.dispatchDisconnect();
}

// With `flag` it reconnects at once and shows the dialog as well; without it, reconnecting waits
// for the dialog's first button. On a cross server it goes straight back to the login screen.
void Network::reconnection(bool flag) {
  auto& h = host();
  if (h.hasGameData() && h.isKuaFu()) {
    backToLogin();
    return;
  }
  if (flag) doReconnection();
  // Cleared after doReconnection(), which reads the address from this record. The dialog handle is
  // likewise stored afterwards, since doReconnection() zeroes it.
  h.clearSwithInfo();
  reconnectDialog_ = h.showReconnectDialog(
      "断线重连", "检测到您的网络不稳定，请检测网络", "断线重连", "返回登录",
      [this] {
        auto& hh = host();
        // The limit is 12 * 60 * 60 = 43200 seconds: at exactly 43200 it still reconnects, above
        // that the client restarts.
        if (hh.hasGameData() && hh.getLostServerTime() > kRestartAfterSeconds) {
          hh.restartGame();
        } else {
          doReconnection();
        }
      },
      [this] { backToLogin(); });
}

void Network::backToLogin() {
  auto& h = host();
  h.markRelogin();
  disconnect();
  h.relogin();
  h.stopHeart();
  h.openLoginView(1);
  h.onLoginSuccess();
  reconnectDialog_ = 0;
  // Cancels the pending check so that checkReconnection() does not run once the player is back at
  // the login screen.
  if (reconnectCheck_ != kNoTimer) {
    if (!timerLife_.expired()) timers_->removeTimer(reconnectCheck_);
    reconnectCheck_ = kNoTimer;
  }
}

// Leaves the switch record in place, unlike reconnection(), so when the connect finishes
// onSocketEvent() finds it and sends switch_server instead of auth. disconnect() must come first,
// as it would clear the flag doReconnection() sets.
void Network::switchServer() {
  auto& h = host();
  h.showKFEnterEffect(10, h.isKuaFu() ? "返回本服" : "");
  disconnect();
  doReconnection();
}

}  // namespace core
