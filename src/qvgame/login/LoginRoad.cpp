// The login road of LoginController: server choice, role messages, the ways
// back to the login screen and the network watch before the world.
#include <algorithm>

#include "core/settings/Config.h"
#include "core/base/EventBus.h"
#include "core/base/Logging.h"
#include "core/base/Shader.h"
#include "core/managers/TimerManager.h"
#include "core/net/Network.h"
#include "core/net/ScriptInit.h"
#include "core/sdk/SdkInfo.h"
#include "core/sdk/Sdk.h"
#include "core/sdk/SdkUser.h"
#include "core/sdk/SdkUtil.h"
#include "core/sdk/SdkXunfei.h"
#include "platform/engine/Director.h"
#include "platform/engine/UserDefault.h"
#include "qvgame/chat/ChatController.h"
#include "qvgame/global/GlobalController.h"
#include "qvgame/global/model/GameData.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/login/LoginController.h"
#include "qvgame/main/MainController.h"
#include "qvgame/tip/TipController.h"

namespace game {

using core::Value;

namespace {
const char* NOTICE_VIEW = LOGIN_NOTICE_VIEW;
const char* SERVER_LIST_VIEW = LOGIN_SERVER_LIST_VIEW;
const char* CREATE_VIEW = LOGIN_CREATE_VIEW;
const char* SELECT_VIEW = LOGIN_SELECT_VIEW;

// Channel "0" takes its server list from the configuration; other channels use the web client's
// list or its single server record.
bool typedAccountBuild() { return Config::instance().text("channel") == "0"; }

Value fieldOf(const Value& entry, const char* k) { return entry.get(k); }

// The main player's id and name as the platform and the web client take them ("" while unset).
std::string mainPlayerIdText() {
  int64_t id = MainPlayData::instance().playerId;
  return id == 0 ? std::string() : std::to_string(id);
}
std::string mainPlayerNameText() {
  Value n = MainPlayData::instance().playerName;
  return n.isString() ? n.asString() : std::string();
}

// Reads a number, or the leading digits of a text: "8001abc" gives 8001, while "abc" has no digits
// to read and gives the fallback.
int64_t numberText(const Value& v, int64_t fallback = 0) {
  if (v.isNumber()) return v.asInt();
  if (v.isString()) {
    char* end = nullptr;
    long long n = std::strtoll(v.cString(), &end, 10);
    if (end != v.cString()) return n;
  }
  return fallback;
}

// The running number gives every call its own key, so pending calls with the same prefix stay
// separate timers. No handle is returned, so a caller cannot cancel the work once it is scheduled.
void later(double seconds, std::function<void()> work, const std::string& key) {
  static int serial = 0;
  auto* director = engine::Director::getInstance();
  director->getScheduler()->scheduleOnce([work](float) { work(); }, director, static_cast<float>(seconds),
                                         key + std::to_string(++serial));
}
}  // namespace

// The runtime tears the timer manager down with this controller; nothing to stop.
LoginController::~LoginController() = default;

// --- views ---

LoginScreen* LoginController::openLoginScreen() const { return isOpen(LOGIN_VIEW) ? screens_->loginScreen() : nullptr; }
// isOpen also covers the time before the screens are installed, so callers need just the one
// nullptr test.
RoleSelectScreen* LoginController::openRoleSelect() const {
  return isOpen(SELECT_VIEW) ? screens_->roleSelectScreen() : nullptr;
}
ServerListScreen* LoginController::openServerList() const {
  return isOpen(SERVER_LIST_VIEW) ? screens_->serverListScreen() : nullptr;
}
void LoginController::backToAccountStage() {
  if (LoginScreen* s = openLoginScreen()) {
    s->changesSatge(1);
    s->onSdkLogin();
  }
}

// The argument reaches the screen only when this call opens it; for a screen that is already open
// it is dropped.
void LoginController::ensureOpen(const char* name, const Value& arg) {
  if (screens_ && !screens_->isOpen(name)) screens_->open(name, arg);
}

// --- servers ---

Value LoginController::getServerInfo(int64_t serverId) {
  auto& list = GameData::instance().serverList;
  auto it = list.find(serverId);
  if (it == list.end()) return Value();
  // The web list stores entries as JSON text. The first query parses the text and writes the
  // finished record back into the shared list, so later queries for that server return it without
  // parsing. A configuration row is already a table and skips this.
  if (it->second.isString()) {
    Value e = core::WebUtil::parseJson(it->second.asString());
    std::string status = fieldOf(e, "status").toText();
    std::string style = fieldOf(e, "style_status").toText();
    int64_t state = GameConsts::STATUS_SMOOTH;
    // A status of "0" wins over the style: status "0" with style "1" gives STATUS_MAINTAIN, while
    // status "1" with style "2" gives STATUS_FULL. Combinations not named here stay STATUS_SMOOTH.
    if (status == "0") state = GameConsts::STATUS_MAINTAIN;
    else if (style == "1") state = GameConsts::STATUS_HOT;
    else if (style == "2") state = GameConsts::STATUS_FULL;
    Value notice = fieldOf(e, "maintain_notice");
    Value until = fieldOf(e, "maintain_time");
    Value rec = Value::table({{"sid", serverId},
                              {"name", fieldOf(e, "srv_name")},
                              {"group", numberText(fieldOf(e, "srv_type"))},
                              {"ip", fieldOf(e, "domain")},
                              {"port", numberText(fieldOf(e, "client_port"))},
                              {"server_version", fieldOf(e, "server_version")},
                              {"state", state},
                              {"update", fieldOf(e, "is_hot_update").toText() == "1"},
                              {"updateurl", ""},
                              {"maintain_notice", notice.isNil() ? Value("") : notice},
                              {"maintain_time", numberText(until)}});
    it->second = rec;
  }
  return it->second;
}

std::string LoginController::getServerName() {
  Value rec = getServerInfo(GameData::instance().serverId);
  return rec.isNil() ? "" : rec.get("name").toText();
}

// Tells the login screen first, then finds the servers from one of three sources: the
// configuration for channel "0", the single record in g_serverInfo, or a request for the web list.
// The first two show the server at once, the last one when its answer calls back.
void LoginController::onLoginSuccess() {
  if (LoginScreen* s = openLoginScreen()) s->onLoginSuccess();
  auto& gd = GameData::instance();
  auto* ud = engine::UserDefault::getInstance();
  if (typedAccountBuild()) {
    gd.serverList.clear();
    gd.serverListIndex.clear();
    Value list = Config::instance().get("SvrList");
    // Remembers the sid of the last row in key order, the default when no server id has been
    // saved. With rows of sid 3 and then sid 8 and nothing saved, server 8 is preselected.
    int64_t lastRow = 0;
    if (list.isTable()) {
      for (const core::Key& k : list.asTable()->sortedKeys()) {
        Value row = list.get(k);
        int64_t sid = row.get("sid").asInt();
        gd.serverList[sid] = row;
        gd.serverListIndex.push_back(sid);
        lastRow = sid;
      }
    }
    int64_t last = ud->getIntegerForKey("lastServerId", 0);
    gd.serverId = last != 0 ? last : lastRow;
    showServerInfo();
  } else if (!g_serverInfo.isNil()) {
    // Once showServerList has fetched the full list, that list is kept and not cut down to the
    // single record again.
    if (!webListFetched_) {
      int64_t last = ud->getIntegerForKey("lastServerId", 0);
      gd.serverListIndex = {g_serverInfo.get("sid").asInt()};
      gd.myServerList.clear();
      gd.serverGroupList.clear();
      gd.serverId = last;
      gd.serverList = {{last, g_serverInfo}};
    }
    showServerInfo();
  } else {
    core::WebUtil::requestTimes = 0;
    core::WebUtil::requestServerList([this] { showServerInfo(); });
  }
  // The petrified and greyed looks are linked now, not on the first frame that needs them.
  core::Shader::initLuaShader();
}

void LoginController::showServerInfo() {
  auto& gd = GameData::instance();
  // A curServerId of 0 means no choice yet, so the default serverId is taken over. After that, a
  // new default does not change what is shown; onSelectServer does.
  if (gd.curServerId == 0) gd.curServerId = gd.serverId;
  if (LoginScreen* s = openLoginScreen()) s->updateServerInfo(getServerInfo(gd.curServerId));
}

void LoginController::showServerList() {
  // The full web list has to arrive before the screen opens. The callback sets the flag before
  // calling this method again, so the second pass goes on to open the screen and does not send
  // another request. Until an answer comes the flag stays false, and another call asks anew.
  if (!typedAccountBuild() && !webListFetched_) {
    core::WebUtil::requestTimes = 0;
    core::WebUtil::requestServerList([this] {
      webListFetched_ = true;
      showServerList();
    });
    return;
  }
  // The screen must be opened first, because openServerList gives nullptr while it is closed.
  // Entries are passed as stored: in a web list, those getServerInfo has not yet converted are
  // still JSON text.
  ensureOpen(SERVER_LIST_VIEW);
  Value list = Value::table();
  for (auto& [id, e] : GameData::instance().serverList) list.set(id, e);
  if (ServerListScreen* s = openServerList()) s->updateList(list);
}

void LoginController::onSelectServer(int64_t id) {
  GameData::instance().curServerId = id;
  showServerInfo();
}

void LoginController::showServerListBg(bool state) {
  if (LoginScreen* s = openLoginScreen()) s->showServerListBg(state);
}

void LoginController::showNotice() {
  ensureOpen(NOTICE_VIEW);
}

// --- roles ---

void LoginController::bindRoleMessages() {
  if (rolesBound_) return;
  rolesBound_ = true;
  bindSocketHandler("login_roles", &LoginController::login_roles);
  bindSocketHandler("create_role", &LoginController::create_role);
  bindSocketHandler("delete_role", &LoginController::delete_role);
  bindSocketHandler("select_role_wait_time", &LoginController::select_role_wait_time);
  // Bound after init: the ids it listed without a handler take these now.
  if (inited_) {
    auto& table = core::ScriptInit::instance().server2client();
    for (const char* name : {"login_roles", "create_role", "delete_role", "select_role_wait_time"}) {
      // A name without an id in the message table is skipped.
      if (auto id = table.idOf(name)) core::Network::instance().registerCtrlSocketLister(this, *id);
    }
  }
}

void LoginController::login_roles(const core::NetMessage& m) {
  TipController::instance().closeWaitView();
  auto& mp = MainPlayData::instance();
  // Automatic login selects the stored role directly and returns, leaving the role model, the
  // screens and openDay_ as they were.
  if (mp.autoLogin) {
    // The role id is kept as text; the message carries it as a number.
    const std::string& id = GameData::instance().accountId;
    core::Network::instance().sendMsg("select_role", {Value(static_cast<long long>(std::strtoll(id.c_str(), nullptr, 10)))});
    return;
  }
  model_.initRoleList(m);
  // A role list that arrives while the login screen is not open goes through roleOut and relogin
  // before a role screen is opened. Otherwise the login screen is simply closed.
  if (!isOpen(LOGIN_VIEW)) {
    core::sdk::SdkUser::roleOut();
    GlobalController::instance().relogin();
  } else if (screens_) {
    screens_->close(LOGIN_VIEW);
  }
  if (!model_.getRoleList().empty()) {
    // show is needed as well as ensureOpen: selectRoleBackLogin hides the role screens without
    // closing them, and ensureOpen does nothing for a screen that still counts as open. An empty
    // role list leads to role creation instead.
    ensureOpen(SELECT_VIEW);
    if (screens_) screens_->show(SELECT_VIEW);
    if (RoleSelectScreen* s = openRoleSelect()) s->updateInfo();
  } else {
    ensureOpen(CREATE_VIEW);
    if (screens_) screens_->show(CREATE_VIEW);
  }
  openDay_ = m.get("openday").asInt(0);
}

void LoginController::create_role(const core::NetMessage& m) {
  Value id = m.get("role_id");
  std::string name = m.get("name").toText();
  core::sdk::SdkUser::notifyCreateRole(id, Value(name));
  core::WebUtil::uploadLoginStep(GameConsts::LOGIN_STEP_CREATE);
  // The new role enters the model before it is selected, and the player goes straight on with it
  // without a visit to the role selection.
  model_.addRoleInfo(id, name, m.get("look").asInt(), 1, 1);
  select_role(id);
}

void LoginController::select_role(const Value& role_id) {
  // While unpacking is unfinished the request is put off and tested again every second. An unset
  // unpackFinished counts as finished. The id is captured by value, since the message it came from
  // is gone by the time the timer runs.
  if (!unpackFinished || unpackFinished()) {
    core::Network::instance().sendMsg("select_role", {role_id});
    return;
  }
  later(1.0, [this, role_id] { select_role(role_id); }, "LoginController.select_role.");
}

void LoginController::delete_role(const core::NetMessage& m) {
  // The model is changed before the screen is told to update, so that the update finds the role
  // already removed.
  model_.deleteRoleInfo(m.get("role_id"));
  if (RoleSelectScreen* s = openRoleSelect()) s->updateInfo();
}

void LoginController::select_role_wait_time(const core::NetMessage& m) {
  // Times are keyed by the text form of the role id, and getPlayerWaitTime must convert its id the
  // same way to find them. A role without an entry has a wait time of 0.
  waitTimes_[m.get("roleid").toText()] = m.get("timeout").asNumber(0);
}

double LoginController::getPlayerWaitTime(const Value& player_id) const {
  auto it = waitTimes_.find(player_id.toText());
  return it == waitTimes_.end() ? 0 : it->second;
}

void LoginController::removeCheckTimer() {
  if (RoleSelectScreen* s = openRoleSelect()) s->removeCheckTimer();
}

// --- ways back ---

void LoginController::selectRoleBackLogin() {
  // Drops the connection, hides the role screens and then opens the login screen. onLoginSuccess
  // has to come last, because it reaches the login screen only once that is open; it then fills in
  // the server again.
  MainController::instance().doDisconnect();
  if (screens_) {
    screens_->hide(SELECT_VIEW);
    screens_->hide(CREATE_VIEW);
  }
  ensureOpen(LOGIN_VIEW, Value(1));
  onLoginSuccess();
}

// With the flag set the login screen is spared, as reconnection needs when it returns the player
// there. The names are compared as text, not as pointers.
void LoginController::closeLoginAll(bool flag) {
  if (!screens_) return;
  for (const char* name : {NOTICE_VIEW, SERVER_LIST_VIEW, LOGIN_VIEW, SELECT_VIEW, CREATE_VIEW}) {
    if (flag && std::string(name) == LOGIN_VIEW) continue;
    if (screens_->isOpen(name)) screens_->close(name);
  }
}

void LoginController::onBackLogin() {
  // The state is tested before relogin runs, since the relogin end hook sets it back to 0. Only a
  // player who was in the world is marked as logging in again.
  if (state_ == 1) MainPlayData::instance().isRelogin = true;
  core::Network::instance().disconnect();
  if (!isOpen(LOGIN_VIEW)) {
    GlobalController::instance().relogin();
    GlobalController::instance().stopHeart();
    if (screens_) screens_->open(LOGIN_VIEW, Value());
  } else {
    backToAccountStage();
  }
}

// --- network watch ---

void LoginController::setState(int s) {
  // Compared with the old state before it is overwritten: going from 0 to 1 announces GAME_START,
  // while a repeated 1 does not. The new state is stored before the event goes out, so listeners
  // asking getIsInScene get true.
  const bool entering = s == 1 && state_ != 1;
  state_ = s;
  if (s == 1) {
    stopWatch();
    // The role came from the login into the world: the game starts (a
    // reconnect inside the world keeps the state and starts nothing).
    if (entering) core::EventBus::instance().dispatchEvent(core::Event::GAME_START);
  } else if (watch_ == 0) {
    // A nonzero watch_ means a timer is already running, so repeated calls with state 0 do not add
    // a second one.
    watch_ = core::TimerManager::instance().addTimer([this](double) { watchTick(); }, 1.0);
  }
}

void LoginController::stopWatch() {
  if (watch_ != 0) {
    core::TimerManager::instance().removeTimer(watch_);
    // Clearing the handle is what lets setState start the watch again.
    watch_ = 0;
  }
}

void LoginController::watchTick() {
  if (core::sdk::Sdk::isIos()) return;
  if (!core::sdk::SdkUtil::getNetWorkState().truthy()) {
    // The watch stops before the message is shown; otherwise each further second offline would
    // bring up another one.
    stopWatch();
    reconnection();
  }
}

void LoginController::reconnection() {
  TipController::instance().showMessage(
      "网络异常", "检测到您的网络已断开，请检测网络",
      [this] {
        // Confirming while still offline runs the check again 0.1 s later, which shows the message
        // anew if the network is still down. No repeating timer is needed for this, as each
        // confirmation schedules the next check.
        if (!core::sdk::SdkUtil::getNetWorkState().truthy()) {
          later(0.1, [this] { watchTick(); }, "LoginController.watch.");
          return;
        }
        closeLoginAll(true);
        core::Network::instance().disconnect();
        // State 0 also restarts the watch that watchTick stopped. The login screen is then opened
        // if needed, before backToAccountStage, which does nothing without it.
        setState(0);
        ensureOpen(LOGIN_VIEW);
        backToAccountStage();
      },
      "重新登录", true);
}

// --- web client ---

void LoginController::connectWebClient() {
  // Most of these hooks read the game's data at the moment they are called, so a change of
  // account, server or role shows up without connecting them again.
  auto& h = core::WebUtil::hooks();
  h.account = [] { return GameData::instance().account; };
  h.token = [] { return GameData::instance().token; };
  h.isWhite = [] { return GameData::instance().is_white.asInt(0); };
  h.serverId = [] { return GameData::instance().serverId; };
  h.playerId = [] { return GameData::instance().playerId.isNil() ? std::string() : GameData::instance().playerId.toText(); };
  h.playerName = [] { return GameData::instance().playerName.isNil() ? std::string() : GameData::instance().playerName.toText(); };
  h.showWaitView = [](double s, const std::string& t) { TipController::instance().showWaitView(s, t); };
  h.closeWaitView = [] { TipController::instance().closeWaitView(); };
  // The tip controller takes the callback before the button text and the flag, so the arguments
  // change places here.
  h.showMessage = [](const std::string& title, const std::string& text, const std::string& button, bool flag,
                     std::function<void()> f) { TipController::instance().showMessage(title, text, f, button, flag); };
  h.showConfirm = [](const std::string& title, const std::string& text, const std::string& ok,
                     const std::string& cancel, std::function<void()> onOk) {
    TipController::instance().showConfirm(title, text, ok, cancel, std::move(onOk), nullptr);
  };
  // Account and token must be stored before onLoginSuccess, because that may request the server
  // list at once and the account and token hooks above read them from GameData.
  h.onWebLogin = [](const core::WebUtil::LoginAnswer& a) {
    auto& gd = GameData::instance();
    gd.account = a.account_id;
    gd.loginTime = a.time;
    gd.token = a.token;
    gd.fcm = a.adult;
    gd.is_white = Value(a.is_white);
    core::sdk::SdkUser::initUserInfo(a.account_id, a.access_token, a.user_name);
    LoginController::instance().onLoginSuccess();
  };
  // Refreshes the account data alone: is_white keeps its value and the login road is not entered
  // again.
  h.onLoginCheck = [](const core::WebUtil::LoginAnswer& a) {
    auto& gd = GameData::instance();
    gd.account = a.account_id;
    gd.loginTime = a.time;
    gd.token = a.token;
    gd.fcm = a.adult;
  };
  h.onServerList = [](const core::WebUtil::ServerListAnswer& a) {
    auto& gd = GameData::instance();
    gd.serverListIndex = a.serverListIndex;
    gd.myServerList = a.myServerList;
    gd.serverId = a.serverId;
    gd.serverList.clear();
    // Entries are stored as raw text, which replaces records converted earlier; getServerInfo
    // converts each one when it is first asked for.
    for (auto& [id, text] : a.serverList) gd.serverList[id] = Value(text);
    gd.serverGroupList.clear();
  };
  // With this record set, the next onLoginSuccess on a channel other than "0" uses it and does not
  // request the list.
  h.onServerInfo = [](const Value& rec) { LoginController::instance().g_serverInfo = rec; };
  h.isKuaFu = [] { return GameData::instance().isKuaFu(); };
  h.queryLeaveServer = [] { GlobalController::instance().queryLeaveServer(); };
  // These two read the main player's data, while playerId and playerName above read GameData.
  h.mainPlayerId = mainPlayerIdText;
  h.mainPlayerName = mainPlayerNameText;
  h.mainLevel = [] { return MainPlayData::instance().getLevel(); };
  h.payGroupId = [] { return core::sdk::SdkInfo::getPayPgid(); };
  h.payGold = [](const std::string& orderId, const Value& goldInfo, const std::string& url, const std::string& ext) {
    core::sdk::SdkUser::payGold(Value(orderId), goldInfo, Value(url), Value(ext));
  };
}

void LoginController::startUp() {
  if (startedUp_) return;
  startedUp_ = true;
  bindRoleMessages();
  connectWebClient();
  GlobalController::instance().channel = Config::instance().text("channel");
  // The network watch runs from the start until the role is in the world.
  setState(state_);
  auto& u = core::sdk::SdkUser::hooks();
  // Unlike onBackLogin, this marks a relogin whatever the state and goes through relogin even when
  // the login screen is already open.
  u.onSwitchReset = [] {
    MainPlayData::instance().isRelogin = true;
    core::Network::instance().disconnect();
    GlobalController::instance().relogin();
    GlobalController::instance().stopHeart();
    auto& c = LoginController::instance();
    if (LoginScreens* s = c.screens()) s->open(LOGIN_VIEW, Value());
  };
  u.onBackLogin = [] { LoginController::instance().onBackLogin(); };
  u.showConfirm = [](const std::string& title, const std::string& text, std::function<void()> onOk) {
    TipController::instance().showConfirm(title, text, "确定", "取消", std::move(onOk), nullptr);
  };
  u.serverId = [] { return GameData::instance().serverId; };
  u.serverName = [] { return LoginController::instance().getServerName(); };
  u.playerId = [] { return GameData::instance().playerId.isNil() ? std::string() : GameData::instance().playerId.toText(); };
  u.playerName = [] { return GameData::instance().playerName.isNil() ? std::string() : GameData::instance().playerName.toText(); };
  u.level = [] { return MainPlayData::instance().getLevel(); };
  u.vip = [] { return MainPlayData::instance().attr("vipLevel"); };
  u.power = [] {
    Value f = MainPlayData::instance().attr("fight");
    // A fight value of zero or a missing one is reported as nil, not as 0.
    return f.asNumber(0) == 0 ? Value() : f;
  };
  u.gold = [] { return MainPlayData::instance().attr("gold"); };
  u.roleLevel = [](const Value& id) { return LoginController::instance().getRoleLevel(id); };
  u.mainPlayerId = mainPlayerIdText;
  u.mainPlayerName = mainPlayerNameText;
  auto& speech = core::sdk::SdkXunfei::hooks();
  speech.mainPlayerId = core::WebUtil::hooks().mainPlayerId;  // set by connectWebClient above
  speech.serverTime = [] { return Value(GameData::instance().getServerTime()); };
  speech.insertYuyin = [](const std::string& fileId, const std::string& text) {
    ChatController::instance().insertYuyin(fileId, text);
  };
  speech.uploadFailed = [](const std::string&) { TipController::instance().showTip("语音发送失败，请重试"); };
}

void LoginController::startUnpackLater() {
  if (!startUnpack) return;
  // startUnpack is tested again when the timer fires, because it can be replaced or cleared during
  // the half second.
  later(0.5, [this] { if (startUnpack) startUnpack(3); }, "LoginController.unpack.");
}

}  // namespace game
