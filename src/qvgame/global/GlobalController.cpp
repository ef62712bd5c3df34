/*
 * Turns server messages into changes of the shared models, and answers the connection's questions
 * from those same models. The constructor names a handler for each message; init then makes this
 * object the connection's host and binds the table's messages to it, so handlers need both steps.
 * Handlers mostly store the record and then run a hook, so that the views redraw from fresh data.
 * A one-second timer sends beats and asks for a reconnection when too many go unanswered. The
 * login status, the heartbeat timer and the flag for an announced loss tie together the watch, the
 * disconnect calls and the full reset.
 */
#include "qvgame/global/GlobalController.h"

#include "core/UI.h"
#include "qvgame/global/view/GmTestView.h"

#include <cmath>

#include "core/UI.h"
#include "core/base/EventBus.h"
#include "core/managers/ModelManager.h"
#include "qvgame/ModuleDefine.h"
#include "core/base/Logging.h"
#include "core/base/Runtime.h"
#include "core/net/Network.h"
#include "core/net/ScriptInit.h"
#include "platform/base/Clock.h"
#include "platform/engine/UserDefault.h"
#include "qvgame/global/GlobalHooks.h"
#include "qvgame/global/model/GameData.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/global/model/SystemData.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/tip/TipController.h"

namespace game {

using core::Value;

GlobalController& GlobalController::instance() { return core::Runtime::current().get<GlobalController>(); }

// Taking the connection in the initializer makes sure it exists before this controller, which the
// destructor relies on.
GlobalController::GlobalController() : net_(&core::Network::instance()) {
  bindSocketHandler("heart_beat", &GlobalController::heart_beat);
  bindSocketHandler("server_date", &GlobalController::server_date);
  bindSocketHandler("switch_server", &GlobalController::switch_server);
  bindSocketHandler("cross_activity_info", &GlobalController::cross_activity_info);
  bindSocketHandler("close_cross_activity", &GlobalController::close_cross_activity);
  bindSocketHandler("kickout_from_cross", &GlobalController::kickout_from_cross);
  bindSocketHandler("module_info", &GlobalController::module_info);
  bindSocketHandler("systemdata_info", &GlobalController::systemdata_info);
  bindSocketHandler("magic_info", &GlobalController::magic_info);
  // The shared models, in this order.
  GameData::instance();
  MainPlayData::instance();
  SystemData::instance();
}

GlobalController::~GlobalController() {
  // The runtime is being torn down: reach the connection by the pointer taken
  // at construction (it was made first, so it is destroyed last).
  net_->unregisterCtrl(this);
  // The connection outlives this object, so it must not keep a host pointer to it.
  net_->setHost(nullptr);
}

// The constructor maps message names to methods; this step subscribes the listener to the ids. The
// owner text must equal the table's owner exactly, and an owner without rows binds nothing.
void GlobalController::registerOwnedMessages(core::SocketListener* listener, const std::string& owner) {
  auto& net = core::Network::instance();
  for (const auto& row : core::ScriptInit::instance().server2client().rows()) {
    if (row.owner == owner) net.registerCtrlSocketLister(listener, row.id);
  }
}

void GlobalController::init() {
  // A second call does nothing, so the host, the messages and the event are set up once.
  if (inited_) return;
  inited_ = true;
  auto& net = core::Network::instance();
  net.setHost(this);
  registerOwnedMessages(this, "GlobalController");
  core::EventBus::instance().addEventListener(core::Event::SystemInfoChange, core::HandlerKey::of(&GlobalController::updateSystemData, this),
                                              [this](const Value& rec) { updateSystemData(rec); });
}

// --- server messages ---

void GlobalController::heart_beat(const core::NetMessage& m) { GameData::instance().heart_beat(m.at(0).asInt()); }

// The hooks run on both sides of the store: the first still sees the old data, the second the new.
// The doubled parentheses fetch a hook and then run it.
void GlobalController::server_date(const core::NetMessage& m) {
  // The selected role is admitted: the login screens go and the world-entry bar shows.
  GlobalHooks::beforeServerDate()();
  GameData::instance().server_date(m);
  GlobalHooks::afterServerDate()();
}

void GlobalController::switch_server(const core::NetMessage& m) { GameData::instance().switch_server(m); }

// The message replaces the whole set. A first field that is no table leaves the set empty, and the
// hook still runs.
void GlobalController::cross_activity_info(const core::NetMessage& m) {
  kuafuActs_.clear();
  if (auto t = m.at(0).asTable()) {
    for (const auto& v : t->items()) kuafuActs_.insert(v.asInt());
  }
  GlobalHooks::crossActivityChanged()();
}

void GlobalController::close_cross_activity(const core::NetMessage& m) {
  // The buttons are judged again even when the type was not open.
  kuafuActs_.erase(m.at(0).asInt());
  GlobalHooks::crossActivityChanged()();
}

void GlobalController::kickout_from_cross(const core::NetMessage&) {
  MainPlayData::instance().isRelogin = true;
  core::Network::instance().disconnect();
  relogin();
  // Opened after relogin, which closes the top views on its way.
  if (openView) openView("LoginView", 0);
}

// The model takes only the player's own record, but the hook receives the record of whichever role
// arrived. The model is filled first, so the hook can read it.
void GlobalController::module_info(const core::NetMessage& m) {
  if (m.get("role_id").asInt() == MainPlayData::instance().playerId) MainPlayData::instance().parseModuleInfo(m);
  GlobalHooks::moduleInfo()(m.get("type").asInt(), m.record());
}

void GlobalController::systemdata_info(const core::NetMessage& m) { SystemData::instance().parseSystemInfo(m); }

void GlobalController::magic_info(const core::NetMessage& m) {
  if (m.get("role_id").asInt() != MainPlayData::instance().playerId) return;
  // This hook runs before the store and can compare the old skill data with the record; the next
  // hook and the event come after it and find the new data.
  GlobalHooks::mainSkillArrived()(m.record());
  MainPlayData::instance().setMagicInfo(m);
  GlobalHooks::mainSkillStored()(m.get("magic_type").asInt());
  core::EventBus::instance().dispatchEvent(core::Event::MainPlayerSkillUpdate, m.record());
}

void GlobalController::updateSystemData(const Value& record) {
  if (record.get("type").asInt() != GameConsts::SYSTEM_TYPE::SYSTEMDATA_TYPE_CROSS_INFO) return;
  Value ints = record.get("IntValues");
  // A record without IntValues stores an empty table, not nil.
  GameData::instance().setKuaFuTime(ints.isNil() ? Value::table() : ints);
  GlobalHooks::crossTimesChanged()();
}

// --- requests ---

void GlobalController::queryModuleInfo(int64_t type) {
  core::Network::instance().sendMsg("query_module_info", {Value(static_cast<long long>(type))});
}

void GlobalController::querySystemInfo(int64_t type) {
  core::Network::instance().sendMsg("query_systemdata", {Value(static_cast<long long>(type))});
}

void GlobalController::queryEntererver(int64_t activityType) {
  core::Network::instance().sendMsg("enter_cross_server", {Value(static_cast<long long>(activityType))});
}

void GlobalController::queryLeaveServer() { core::Network::instance().sendMsg("leave_cross_server", {}); }

void GlobalController::client_heart_beat(std::optional<int64_t> time) {
  core::Network::instance().sendMsg("heart_beat", {Value(static_cast<long long>(time.value_or(20)))});
}

// --- heartbeat watch ---

void GlobalController::startHeartBeat() {
  stopHeart();
  // Starting one behind the present makes the first tick send a beat at once.
  passTime_ = GameData::instance().getCurServerTime() - 1;
  heart_time_ = core::TimerManager::instance().addTimer([this](double) { heartTick(); }, 1.0);
}

// Each tick takes one of two roads. When the deadline has passed, it sends a beat, clears the
// answer flag and moves the deadline 5 ahead. Otherwise, while no answer has come, it spends one
// of the tries and sends again. Example with the clock advancing one per tick and 10 tries: beats
// at 0, 5 and 10 cost nothing, ticks 1-4, 6-9 and 11-13 cost one each, and the eleventh cost, at
// 13, brings the count to -1 and reconnects.
void GlobalController::heartTick() {
  double now = GameData::instance().getCurServerTime();
  if (passTime_ - now <= 0) {
    passTime_ = now + 5;
    client_heart_beat(20);
    recive_heart_beat_ = false;
    return;
  }
  if (!recive_heart_beat_) {
    --seed_heart_count_;
    if (seed_heart_count_ < 0) {
      core::Network::instance().reconnection();
      stopHeart();
      return;
    }
    client_heart_beat(20);
  }
}

// May be called when no watch runs. Clearing the id matters, because checkReconnection reads it as
// the sign that the watch is off.
void GlobalController::stopHeart() {
  if (heart_time_ == core::kNoTimer) return;
  core::TimerManager::instance().removeTimer(heart_time_);
  heart_time_ = core::kNoTimer;
}

// This is the one place that refills the tries; startHeartBeat leaves the count as it was.
void GlobalController::resetHeartBeat() {
  recive_heart_beat_ = true;
  seed_heart_count_ = 10;
}

void GlobalController::checkReconnection() {
  // A running watch finds the loss by itself, so only a stopped one needs the reconnection asked
  // for here.
  if (heart_time_ == core::kNoTimer) core::Network::instance().reconnection();
}

// The watch stops first, so no later tick can reconnect during the login state. Views close before
// the modules and models leave the scene, and the player's data is cleared last, so the hooks and
// scene exits before it can still read it.
void GlobalController::relogin() {
  stopHeart();
  GameData::instance().loginStatus = GameConsts::LOGIN_STATUS_OFFLINE;
  lossHeard_ = false;
  GlobalHooks::reloginBegin()();
  if (backToLogin) backToLogin();
  core::UI::instance().closeAllTopUI();
  // An ordinary method, not the destructor: it empties the set of open cross-server activities,
  // and the controller lives on.
  dtor();
  ModuleDefine::instance().leaveScene();
  core::ModelManager::instance().leaveScene();
  GlobalHooks::reloginEnd()();
  MainPlayData::instance().dtor();
}

// --- NetworkHost ---

bool GlobalController::isKuaFu() const { return GameData::instance().isKuaFu(); }
Value GlobalController::swithInfo() const { return GameData::instance().swithInfo; }
void GlobalController::clearSwithInfo() { GameData::instance().clearSwithInfo(); }
double GlobalController::getLostServerTime() const { return GameData::instance().getLostServerTime(); }
std::string GlobalController::account() const { return GameData::instance().account; }

core::AuthInfo GlobalController::authInfo() {
  auto& gd = GameData::instance();
  core::AuthInfo a;
  a.internal = channel == "0";
  a.channel = channel;
  a.account = gd.account;
  // Only the "0" channel stamps its own login time, in whole seconds (12.9 becomes 12). It is kept
  // in the model, so later calls send the same value until it is zero again.
  if (a.internal && gd.loginTime == 0) gd.loginTime = static_cast<int64_t>(std::floor(platform::clocks().wallSeconds()));
  a.loginTime = gd.loginTime;
  a.fcm = std::to_string(gd.fcm);
  a.token = gd.token;
  return a;
}

// Copies the chosen server's address into the model as well as returning it, so both agree.
std::pair<std::string, int64_t> GlobalController::takeChosenServer() {
  auto& gd = GameData::instance();
  gd.ip = gd.serverInfo.get("ip").asString();
  gd.port = gd.serverInfo.get("port").asInt();
  return {gd.ip, gd.port};
}

void GlobalController::storeServerId() {
  auto& gd = GameData::instance();
  gd.serverId = gd.curServerId;
  auto* store = engine::UserDefault::getInstance();
  store->setIntegerForKey("lastServerId", gd.serverId);
  // Writes the setting out now instead of leaving it to a later save.
  store->flush();
}

void GlobalController::markRelogin() { MainPlayData::instance().isRelogin = true; }
void GlobalController::markAutoLogin() { MainPlayData::instance().autoLogin = true; }
bool GlobalController::isInScene() const { return MainPlayData::instance().isInScene; }
// Asks a hook, whereas isInScene reads the stored flag; the two need not agree at every moment.
bool GlobalController::getIsInScene() const { return GlobalHooks::isInSceneQuery()(); }
void GlobalController::reqConnect() { GlobalHooks::reqConnect()(); }
void GlobalController::onLoginSuccess() { GlobalHooks::loginSuccess()(); }

void GlobalController::openLoginView(int activation) {
  if (openView) openView("LoginView", activation);
}

// The status and the event go out on every call; only the connectionLost callback is limited to
// once per loss.
void GlobalController::dispatchDisconnect() {
  GameData::instance().loginStatus = GameConsts::LOGIN_STATUS_DISCONNECT;
  core::EventBus::instance().dispatchEvent(core::Event::DisconnectEvent);
  // The close of the socket and the reconnection that follows it are one
  // loss: the controllers hear of it once, until a connection is made again.
  if (lossHeard_) return;
  lossHeard_ = true;
  if (connectionLost) connectionLost();
}

void GlobalController::connected(bool afterReconnection) {
  GameData::instance().loginStatus = GameConsts::LOGIN_STATUS_ONLINE;
  // Cleared before the callback, so a loss that occurs during it is announced again.
  lossHeard_ = false;
  if (afterReconnection && reconnected) reconnected();
}

void GlobalController::closedByClient() { GameData::instance().loginStatus = GameConsts::LOGIN_STATUS_OFFLINE; }

void GlobalController::uploadLoginStep(int step) { core::log_debug("login step " + std::to_string(step)); }

void GlobalController::restartGame() {
  if (restart) restart();
}

// On the way into the world the player learns at once which server could
// not be reached and why, instead of a waiting view that runs out silently.
// In the world the reconnection road has its own check and dialog.
void GlobalController::connectFailed(const std::string& address, const std::string& reason) {
  if (getIsInScene()) return;
  auto& tips = TipController::instance();
  tips.closeWaitView();
  // The reason is added in brackets only when there is one.
  tips.showMessage("网络异常", "无法连接服务器 " + address + (reason.empty() ? "" : "（" + reason + "）"), nullptr, "确定");
}

void GlobalController::showTip(const std::string& text) { TipController::instance().showTip(text); }

void GlobalController::showWaitView(double seconds, const std::string& text) {
  TipController::instance().showWaitView(seconds, text);
}

void GlobalController::showKFEnterEffect(double seconds, const std::string& text) {
  TipController::instance().showKFEnterEffect(seconds, text);
}

// The returned handle is what closeDialog takes to close this dialog.
int GlobalController::showReconnectDialog(const std::string& title, const std::string& text, const std::string& first,
                                          const std::string& second, std::function<void()> onFirst,
                                          std::function<void()> onSecond) {
  // Above every other view, the disconnect order.
  return TipController::instance().showConfirm(title, text, first, second, std::move(onFirst), std::move(onSecond),
                                               TipController::kDisconnectOrder);
}

bool GlobalController::isReconnectDialogShown() const { return TipController::instance().topConfirm() != 0; }

void GlobalController::closeDialog(int handle) { TipController::instance().closeConfirm(handle); }

void GlobalController::openGmView(std::optional<int> index) {
  GmTestView::addUIRow();
  auto& ui = core::UI::instance();
  if (ui.getOpenedUI("GmTestView")) ui.close("GmTestView");
  // Passing the pending id lets a new call replace the earlier delay, so quick repeats open one
  // panel, with the last index.
  gmOpen_ = core::TimerManager::instance().safeDelayToTime(
      gmOpen_,
      [this, index](double) {
        // The timer has fired, so its id is dropped before anything else can pass it on as
        // pending.
        gmOpen_ = core::kNoTimer;
        auto view = core::UI::instance().open("GmTestView");
        // The cast gives null when no view was opened or it is of another type, and the index is
        // then ignored.
        if (auto* panel = dynamic_cast<GmTestView*>(view.get())) panel->updateIndex(index);
      },
      0.1);
}

}  // namespace game
