// The login road end to end on loopback: the real road, web client, platform
// bridge (through FakeBridge) and connection against the stand-in game server
// and the stand-in web back end. The login screens are played by a fake of
// the road's Views that does what each screen's contract says (the login
// view takes the chosen server record; the role screens only show).
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <thread>

#include <unistd.h>

#include "core/settings/Config.h"
#include "core/base/Runtime.h"
#include "core/managers/TimerManager.h"
#include "core/net/Network.h"
#include "core/sdk/FakeBridge.h"
#include "core/sdk/Sdk.h"
#include "core/sdk/SdkInfo.h"
#include "core/sdk/SdkUser.h"
#include "core/sdk/SdkXunfei.h"
#include "core/utils/WebUtil.h"
#include "platform/engine/HttpClient.h"
#include "platform/engine/UserDefault.h"
#include "platform/kj/CNetWork.h"
#include "qvgame/chat/ChatController.h"
#include "qvgame/global/GlobalController.h"
#include "qvgame/global/model/GameData.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/login/LoginController.h"
#include "qvgame/main/MainController.h"
#include "qvgame/tip/TipController.h"
#include "support/HeadlessHost.h"
#include "FakeLoginViews.h"
#include "tools/gameserver/GameServer.h"
#include "tools/webserver/WebServer.h"

using core::Value;
using core::sdk::FakeBridge;
using core::sdk::Platform;
using game::GameData;
using game::LoginController;
using webserver::Fault;

namespace {

const char* kKey = "road-test-key";

using FakeViews = logintest::FakeLoginViews;

// The world scene's part of the road: the player record of the entered role
// sets the login state, remembers the role for this account and server and
// reports the entry to the platform; the map entry is counted.
struct SceneStandIn : core::SocketListener {
  int userInfos = 0, enterMaps = 0;
  SceneStandIn() {
    bindSocketHandler("user_info", [this](const core::NetMessage& m) {
      ++userInfos;
      auto& mp = game::MainPlayData::instance();
      mp.parseServerData(m);
      mp.isInScene = true;
      auto& gd = GameData::instance();
      auto* ud = engine::UserDefault::getInstance();
      ud->setStringForKey(game::LoginModel::lastRoleKey(gd.account, gd.curServerId).c_str(),
                          std::to_string(m.get("role_id").asInt()));
      ud->flush();
      gd.playerId = Value(std::to_string(m.get("role_id").asInt()));
      gd.playerName = m.get("name");
      LoginController::instance().setState(1);
      game::GlobalController::instance().startHeartBeat();
      core::sdk::SdkUser::notifyEnterGame();
    });
    bindSocketHandler("enter_map", [this](const core::NetMessage&) {
      ++enterMaps;
      game::MainPlayData::instance().autoLogin = false;
    });
  }
};

class LoginRoadEndToEnd : public testhost::HeadlessTest {
 protected:
  LoginRoadEndToEnd() : web(kKey) {}

  void SetUp() override {
    auto* ud = engine::UserDefault::getInstance();
    oldStorePath = ud->getFilePath();
    storePath = ::testing::TempDir() + "road_defaults_" + std::to_string(::getpid()) + ".json";
    std::remove(storePath.c_str());
    ud->setFilePath(storePath);
    gameserver::GameServer::Options o;
    o.acceptToken = [this](const std::string& account, const std::string& token) {
      return !platformBuild || token == webserver::WebServer::tokenFor(account);
    };
    game = std::make_unique<gameserver::GameServer>(o);
    game->start();
    web.start();
    web.addServer(2, "二服", "127.0.0.1", game->port());
    web.addServer(1, "一服", "127.0.0.1", game->port());
  }

  void TearDown() override {
    stopClient();
    core::sdk::setBridge(nullptr);
    // The platform login left its pay group and login extras in the process's
    // platform record; later tests read the defaults.
    core::sdk::SdkInfo::init();
    game->stop();
    web.stop();
    engine::UserDefault::getInstance()->setFilePath(oldStorePath);
    std::remove(storePath.c_str());
  }

  // One start of the client: a fresh runtime, the settings of the build, the
  // start-up wiring and the login view opened as the start-up opens it.
  void startClient(const std::string& channel) {
    stopClient();
    core::Runtime::rebuild();
    platformBuild = channel != "0";
    Config& cfg = Config::instance();
    cfg.set("channel", Value(channel));
    for (const char* k : {"WebUrl", "ServerWebUrl", "SdkWebUrl"}) cfg.set(k, Value(web.url()));
    cfg.set("WEB_KEY", Value(kKey));
    cfg.set("SvrList", Value::array({Value::table({{"sid", 1}, {"name", "本地一服"}, {"ip", "127.0.0.1"},
                                                   {"port", Value(static_cast<long long>(game->port()))}}),
                                     Value::table({{"sid", 2}, {"name", "本地二服"}, {"ip", "127.0.0.1"},
                                                   {"port", Value(static_cast<long long>(game->port()))}})}));
    core::WebUtil::resetForTest();
    sock = std::make_unique<KJ::CNetWork>();
    auto& net = core::Network::instance();
    net.setSocket(sock.get());
    net.init();
    core::sdk::Sdk::init();
    auto& login = LoginController::instance();
    login.systemMsgRow = [](int64_t) { return Value(); };
    login.rumorRow = [](int64_t) { return Value(); };
    login.unpackFinished = [this] { return unpacked; };
    login.startUp();
    login.init();
    game::GlobalController::instance().init();
    scene = std::make_unique<SceneStandIn>();
    game::GlobalController::registerOwnedMessages(scene.get(), "SceneController");
    views = FakeViews{};
    views.chooseShownServer = true;
    views.install(login);
    views.open.insert("LoginView");
  }

  void stopClient() {
    if (!sock) return;
    engine::network::HttpClient::getInstance()->cancelAll();
    core::Network::instance().disconnect();
    core::Network::instance().unregisterCtrl(scene.get());
    core::Network::instance().setSocket(nullptr);
    core::Runtime::rebuild();
    sock.reset();
    scene.reset();
    core::WebUtil::hooks() = core::WebUtil::Hooks{};
    core::sdk::SdkUser::hooks() = core::sdk::SdkUser::Hooks{};
  }

  // Frames (socket, director, game scheduler) until `done` holds or 10 s of real time pass.
  bool until(const std::function<bool()>& done, double seconds = 10) {
    auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done() && std::chrono::steady_clock::now() < end) {
      frame();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done();
  }
  void frame(double dt = 0.02) {
    sock->poll();
    host.step(dt, dt);
  }
  void frames(double seconds) {
    for (double t = 0; t < seconds; t += 0.02) {
      frame();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }

  // The login view's typed account confirmed.
  void typeAccount(const std::string& name) {
    auto* ud = engine::UserDefault::getInstance();
    ud->setStringForKey("account", name);
    ud->flush();
    GameData::instance().account = name;
    LoginController::instance().onLoginSuccess();
  }
  // The login view's start button on a server that is not in maintenance.
  void pressStart() { game::MainController::instance().reqConnect(); }
  void createRole(const std::string& name, int64_t look) {
    core::Network::instance().sendMsg("create_role", {Value(name), Value(look), Value("")});
  }
  LoginController& login() { return LoginController::instance(); }
  int entered() const { return scene ? scene->enterMaps : 0; }
  std::string stored(const std::string& key) { return engine::UserDefault::getInstance()->getStringForKey(key.c_str()); }
  int64_t storedInt(const char* key) { return engine::UserDefault::getInstance()->getIntegerForKey(key, 0); }
  std::shared_ptr<FakeBridge> android() {
    auto b = std::make_shared<FakeBridge>(Platform::Android);
    b->answer("getInfo", Value(R"({"channel":"12","pfName":"kv"})"));
    b->answer("getDeviceInfo", Value(R"({"deviceId":"dev-7","model":"phone","versionRelease":"13"})"));
    b->answer("isNetworkAvailable", Value(true));
    core::sdk::setBridge(b);
    return b;
  }
  // The platform reports a login of `user`; the web login and the server list follow.
  void platformLogin(const std::string& user) {
    FakeBridge::fireLogin(Value(R"({"status":0,"userId":")" + user + R"(","token":"sdk-)" + user +
                                R"(","time":"1700000000","sign":"s1","pgid":"88"})"));
  }

  std::unique_ptr<gameserver::GameServer> game;
  webserver::WebServer web;
  std::unique_ptr<KJ::CNetWork> sock;
  std::unique_ptr<SceneStandIn> scene;
  FakeViews views;
  bool platformBuild = false;
  bool unpacked = true;
  std::string storePath, oldStorePath;
};

TEST_F(LoginRoadEndToEnd, TypedAccountCreatesThenSelectsOnTheNextStart) {
  startClient("0");
  auto& login = LoginController::instance();
  auto& gd = GameData::instance();
  typeAccount("alice");
  EXPECT_EQ(gd.serverListIndex, (std::vector<int64_t>{1, 2}));
  EXPECT_EQ(gd.curServerId, 2) << "no last server: the built-in list's last row";
  login.onSelectServer(1);  // the server list's tap
  EXPECT_EQ(gd.curServerId, 1);
  pressStart();
  ASSERT_TRUE(until([&] { return views.open.count("LoginCreateRoleNew") > 0; })) << "no role creation screen";
  EXPECT_EQ(views.open.count("LoginView"), 0u) << "the role list closes the login view";
  EXPECT_FALSE(game::TipController::instance().isWaiting()) << "the role list closes the connection's waiting view";
  createRole("阿丽", 21);
  ASSERT_TRUE(until([&] { return entered() == 1; })) << "never entered the world";
  EXPECT_TRUE(login.getIsInScene());
  ASSERT_EQ(login.model().getRoleList().size(), 1u);
  const int64_t roleId = login.model().getRoleList()[0].role_id.asInt();
  EXPECT_EQ(login.model().getRoleList()[0].level, 1);
  EXPECT_TRUE(until([&] { return game->count("heart_beat") > 0; })) << "the date message's beat";
  EXPECT_EQ(stored("account"), "alice");
  EXPECT_EQ(storedInt("lastServerId"), 1);
  EXPECT_EQ(stored(game::LoginModel::lastRoleKey("alice", 1)), std::to_string(roleId));

  // The next start remembers the account, the server and the role.
  game->addRole("alice", {0, "旧号", 41, 90, 7});
  startClient("0");
  typeAccount(stored("account"));
  EXPECT_EQ(GameData::instance().curServerId, 1) << "the stored last server";
  pressStart();
  ASSERT_TRUE(until([&] { return views.open.count("LoginSelectRole") > 0; })) << "no role selection screen";
  EXPECT_TRUE(views.saw("LoginSelectRole.updateInfo"));
  auto& roles = LoginController::instance().model().getRoleList();
  ASSERT_EQ(roles.size(), 2u);
  EXPECT_EQ(roles[0].role_id.asInt(), roleId) << "the last role leads, above a level-90 role of another server";
  EXPECT_EQ(roles[0].rate, 11001);
  EXPECT_EQ(roles[1].rate, 90);
  LoginController::instance().select_role(roles[0].role_id);
  ASSERT_TRUE(until([&] { return entered() == 1; }));
  ASSERT_FALSE(game->received("select_role").empty());
  EXPECT_EQ(game->received("select_role").back().args[0].asInt(), roleId);
}

TEST_F(LoginRoadEndToEnd, PlatformBuildSignsInOnTheWebAndEntersTheWorld) {
  engine::UserDefault::getInstance()->setIntegerForKey("lastServerId", 0);
  auto bridge = android();
  startClient("12");
  game->addRole("u7", {0, "剑客", 11, 35, 1});
  core::sdk::SdkUser::login();  // the login view's platform login
  EXPECT_EQ(bridge->callsOf("login").size(), 1u);
  platformLogin("u7");
  ASSERT_TRUE(until([&] { return GameData::instance().curServerId != 0; })) << "no server shown";
  auto& gd = GameData::instance();
  EXPECT_EQ(gd.account, "u7");
  EXPECT_EQ(gd.token, webserver::WebServer::tokenFor("u7"));
  EXPECT_EQ(core::sdk::SdkInfo::getUserId().toText(), "u7");
  EXPECT_EQ(gd.serverListIndex, (std::vector<int64_t>{2, 1}));
  EXPECT_EQ(gd.curServerId, 2) << "the largest id is the default";
  EXPECT_EQ(gd.serverInfo.get("port").asInt(), game->port());
  EXPECT_TRUE(gd.serverList.at(1).isString()) << "entries are decoded on first use";
  ASSERT_EQ(bridge->callsOf("initUserInfo").size(), 1u);
  EXPECT_NE(bridge->callsOf("initUserInfo")[0].args[0].toText().find("\"account\":\"u7\""), std::string::npos);
  // Every request was signed with the shared key; the web login sent the SDK's login.
  EXPECT_EQ(web.badSignatures(), 0);
  auto logins = web.requests(std::string(core::WebUtil::PATH_LOGIN) + "kv");
  ASSERT_EQ(logins.size(), 1u);
  EXPECT_EQ(logins[0].args.at("sid"), "sdk-u7");
  EXPECT_EQ(logins[0].args.at("pgid"), "88") << "the login extras go with the login";
  EXPECT_EQ(web.requests(core::WebUtil::PATH_SERVER_LIST).at(0).args.at("login_code"), gd.token);

  // The bulletin of the notice screen.
  std::optional<Value> notice;
  core::WebUtil::requestTimes = 1;
  core::WebUtil::requestLoginNotice([&](const Value& r) { notice = r; });
  ASSERT_TRUE(until([&] { return notice.has_value(); }));
  EXPECT_EQ(core::WebUtil::noticeText(*notice), webserver::WebServer::kDefaultNotice);

  pressStart();
  ASSERT_TRUE(until([&] { return views.open.count("LoginSelectRole") > 0; })) << "the game server refused the token";
  auto auth = game->received("auth");
  ASSERT_EQ(auth.size(), 1u);
  EXPECT_EQ(auth[0].args[0].toText(), "12");
  LoginController::instance().select_role(LoginController::instance().model().getRoleList()[0].role_id);
  ASSERT_TRUE(until([&] { return entered() == 1; }));
  // The enter-server report carries the level of the role list.
  ASSERT_EQ(bridge->callsOf("notifyEnterGame").size(), 1u);
  Value report = core::sdk::parseJsonObject(bridge->callsOf("notifyEnterGame")[0].args[0].asString());
  EXPECT_EQ(report.get("sceneId").toText(), "enterServer");
  EXPECT_EQ(report.get("playerLevel").asInt(), 35);
  EXPECT_EQ(report.get("serverName").toText(), "二服");
  EXPECT_EQ(storedInt("lastServerId"), 2);

  // In the world a voice message goes its whole road: the recording is named
  // after the main player, and the finished recording reaches the open chat
  // view once the voice server has it.
  ASSERT_EQ(bridge->callsOf("registerXunfeiLuaFunc").size(), 1u);
  core::sdk::SdkXunfei::startSpeechRecognizer();
  const std::string playerId = std::to_string(game::MainPlayData::instance().playerId);
  ASSERT_NE(playerId, "0");
  EXPECT_EQ(bridge->callsOf("startSpeechRecognizer").at(0).args.at(0).toText().rfind(playerId, 0), 0u);
  struct ChatView : game::ChatVoiceView {
    std::vector<std::string> words;
    void sendTalk(const std::string& w) override { words.push_back(w); }
  } chat;
  game::ChatController::instance().setOpenView(&chat);
  Config::instance().set("ChatVoiceServer", Value(web.url()));
  const std::filesystem::path voiceDir = storePath + ".voice";
  std::filesystem::create_directories(voiceDir);
  const std::string pcm = (voiceDir / "rec.pcm").string();
  {
    std::ofstream out(pcm, std::ios::binary);
    for (int i = 0; i < 4000; ++i) out.put(static_cast<char>(i * 7)).put(static_cast<char>(i % 13));
  }
  bridge->fireSpeech("startUploadFileFunc", Value("集合&r&" + pcm + "&" + playerId));
  ASSERT_TRUE(until([&] { return !chat.words.empty(); }));
  const std::string words = chat.words[0];
  EXPECT_EQ(words.rfind(game::ChatConst::YUYIN_BS + playerId, 0), 0u) << words;
  EXPECT_EQ(words.substr(words.size() - std::string(".ogg集合").size()), ".ogg集合") << words;
  ASSERT_EQ(web.voices().size(), 1u);
  game::ChatController::instance().setOpenView(nullptr);
  std::filesystem::remove_all(voiceDir);

  // A first install reports its steps; the next start is a returning install.
  auto steps = web.loginSteps();
  for (int s : {GameConsts::LOGIN_STEP_SDK_LOGIN, GameConsts::LOGIN_STEP_WEB_LOGIN,
                GameConsts::LOGIN_STEP_SERVER}) {
    EXPECT_NE(std::find(steps.begin(), steps.end(), s), steps.end()) << s;
  }
  startClient("12");
  size_t before = web.loginSteps().size();
  platformLogin("u7");
  ASSERT_TRUE(until([&] { return GameData::instance().curServerId != 0; }));
  EXPECT_EQ(GameData::instance().curServerId, 2) << "the stored server";
  frames(0.2);
  EXPECT_EQ(web.loginSteps().size(), before);
}

TEST_F(LoginRoadEndToEnd, AGameServerRefusesATokenTheWebDidNotIssue) {
  android();
  startClient("12");
  game->addRole("u7", {0, "剑客", 11, 35, 1});
  platformLogin("u7");
  ASSERT_TRUE(until([&] { return GameData::instance().curServerId != 0; }));
  GameData::instance().token = "forged";
  pressStart();
  ASSERT_TRUE(until([&] { return game->count("auth") > 0; }));
  frames(0.3);
  EXPECT_EQ(views.open.count("LoginSelectRole"), 0u);
  EXPECT_EQ(entered(), 0);
}

// The ways back into the road.
TEST_F(LoginRoadEndToEnd, WaysBack) {
  auto bridge = android();
  startClient("12");
  game->addRole("u7", {0, "剑客", 11, 35, 1});
  platformLogin("u7");
  ASSERT_TRUE(until([&] { return GameData::instance().curServerId != 0; }));
  pressStart();
  ASSERT_TRUE(until([&] { return views.open.count("LoginSelectRole") > 0; }));
  auto& login = LoginController::instance();

  // Back from the role screens: disconnected, role screens hidden, the login
  // view opened without a login of its own, at its server stage.
  views.log.clear();
  login.selectRoleBackLogin();
  EXPECT_FALSE(GameData::instance().connected);
  EXPECT_TRUE(views.saw("hide LoginSelectRole"));
  EXPECT_TRUE(views.saw("hide LoginCreateRoleNew"));
  EXPECT_TRUE(views.saw("open LoginView 1"));
  ASSERT_TRUE(until([&] { return views.saw("LoginView.updateServerInfo"); }));
  EXPECT_TRUE(views.saw("LoginView.onLoginSuccess"));
  // A second start on the same server gets the role list again.
  size_t auths = game->count("auth");
  pressStart();
  ASSERT_TRUE(until([&] { return game->count("auth") > auths && views.open.count("LoginView") == 0; }));
  login.select_role(login.model().getRoleList()[0].role_id);
  ASSERT_TRUE(until([&] { return entered() == 1; }));

  // A platform logout in the world: relogin mark, reset, the login view opened
  // for a new platform login.
  EXPECT_TRUE(login.getIsInScene());
  game::MainPlayData::instance().isRelogin = false;
  size_t sdkLogins = bridge->callsOf("login").size();
  FakeBridge::fireLogout(Value(R"({"status":0})"));
  ASSERT_TRUE(until([&] { return views.open.count("LoginView") > 0; }));
  EXPECT_TRUE(game::MainPlayData::instance().isRelogin);
  EXPECT_FALSE(login.getIsInScene());
  EXPECT_TRUE(login.watchRunning());
  EXPECT_EQ(game::GlobalController::instance().getIsHeart(), core::kNoTimer);
  // With the login view open, a logout sets it to its account stage and logs in again.
  views.log.clear();
  FakeBridge::fireLogout(Value(R"({"status":"0"})"));
  ASSERT_TRUE(until([&] { return views.saw("LoginView.onSdkLogin"); }));
  EXPECT_TRUE(views.saw("LoginView.changesSatge"));
  (void)sdkLogins;
  // A failed logout does nothing.
  views.log.clear();
  FakeBridge::fireLogout(Value(R"({"status":1})"));
  frames(0.1);
  EXPECT_TRUE(views.log.empty());

  // An account switch: the login view opened and the web login of the new account.
  web.setMyServers("u8", {1});
  views.open.erase("LoginView");
  FakeBridge::fireSwitch(Value(R"({"status":0,"userId":"u8","token":"sdk-u8"})"));
  ASSERT_TRUE(until([&] { return GameData::instance().account == "u8"; }));
  EXPECT_TRUE(views.open.count("LoginView"));
  EXPECT_EQ(web.requests(std::string(core::WebUtil::PATH_LOGIN) + "kv").back().args.at("account_id"), "u8");
}

// The role list of a reconnect from the scene re-selects the role at once.
TEST_F(LoginRoadEndToEnd, ReconnectFromTheSceneSelectsThePreviousRole) {
  startClient("0");
  game->addRole("bob", {0, "老兵", 21, 40, 1});
  game->addRole("bob", {0, "新兵", 11, 10, 1});
  typeAccount("bob");
  login().onSelectServer(1);
  pressStart();
  ASSERT_TRUE(until([&] { return views.open.count("LoginSelectRole") > 0; }));
  auto roles = login().model().getRoleList();
  ASSERT_EQ(roles.size(), 2u);
  EXPECT_EQ(roles[0].level, 40) << "highest weight first";
  auto& gd = GameData::instance();
  gd.accountId = std::to_string(roles[1].role_id.asInt());
  game::MainPlayData::instance().autoLogin = true;
  views.log.clear();
  pressStart();
  ASSERT_TRUE(until([&] { return entered() == 1; }));
  EXPECT_EQ(game->received("select_role").back().args[0].asInt(), roles[1].role_id.asInt());
  for (const auto& l : views.log) {
    EXPECT_EQ(l.rfind("open ", 0), std::string::npos) << "no screen changes: " << l;
    EXPECT_EQ(l.rfind("close ", 0), std::string::npos) << "no screen changes: " << l;
  }
  EXPECT_EQ(login().model().getRoleList().size(), 2u) << "the model is not touched";
}

// Selections made while the first-run unpacking runs wait for it, each sent once.
TEST_F(LoginRoadEndToEnd, SelectionsWaitForTheUnpackingAndTheQueueTimeIsKept) {
  game->setQueueSeconds(30);
  startClient("0");
  EXPECT_TRUE(login().watchRunning()) << "the network watch runs from the start";
  // The start-up bound the role messages: select_role_wait_time (id 5) is taken.
  struct Later : core::SocketListener {
    Later() { bindSocketHandler("select_role_wait_time", [](const core::NetMessage&) {}); }
  } later;
  EXPECT_THROW(core::Network::instance().registerCtrlSocketLister(&later, 5), std::exception);
  game->addRole("cat", {0, "猫", 42, 12, 1});
  typeAccount("cat");
  login().onSelectServer(1);
  pressStart();
  ASSERT_TRUE(until([&] { return views.open.count("LoginSelectRole") > 0; }));
  Value id = login().model().getRoleList()[0].role_id;
  unpacked = false;
  for (int i = 0; i < 3; ++i) login().select_role(id);
  frames(2.5);
  EXPECT_EQ(game->count("select_role"), 0u) << "held while unpacking";
  unpacked = true;
  ASSERT_TRUE(until([&] { return game->count("select_role") == 3; }));
  frames(1.5);
  EXPECT_EQ(game->count("select_role"), 3u) << "every call ends in exactly one send";
  // The server queues the role and announces the wait.
  ASSERT_TRUE(until([&] { return login().getPlayerWaitTime(id) > 0; }));
  EXPECT_LE(login().getPlayerWaitTime(id), 30);
  EXPECT_EQ(login().getPlayerWaitTime(Value(int64_t{424242})), 0);
  EXPECT_EQ(entered(), 0);
}

// Web failures on the road: the automatic retries, then the retry dialog
// with its code, whose button carries the road on.
TEST_F(LoginRoadEndToEnd, WebFailuresRetryThenAskAndTheRoadGoesOn) {
  android();
  startClient("12");
  auto& tips = game::TipController::instance();
  const std::string loginPath = std::string(core::WebUtil::PATH_LOGIN) + "kv";
  // The login: its counter starts at 1, so two automatic retries (three requests).
  web.fail(loginPath, Fault::Http500, 3);
  platformLogin("u7");
  ASSERT_TRUE(until([&] { return tips.topConfirm() != 0; }));
  EXPECT_EQ(web.requests(loginPath).size(), 3u);
  ASSERT_NE(tips.dialog(tips.topConfirm()), nullptr);
  EXPECT_EQ(tips.dialog(tips.topConfirm())->text,
            "网络异常请重试(" + std::to_string(core::WebUtil::ERROR_CODE::WEB_LOGIN1) + ")");
  // A refused account (1012) shows the back end's code.
  web.fail(loginPath, Fault::FailStatus, 1, "1012", 0, 1012);
  ASSERT_TRUE(tips.press(tips.topConfirm(), 1));
  ASSERT_TRUE(until([&] { return web.requests(loginPath).size() == 4 && tips.topConfirm() != 0; }));
  EXPECT_EQ(tips.dialog(tips.topConfirm())->text, "网络异常请重试(1012)");
  // The server list: counter 0, three automatic retries (four requests).
  web.fail(core::WebUtil::PATH_SERVER_LIST, Fault::Http500, 4);
  ASSERT_TRUE(tips.press(tips.topConfirm(), 1));
  ASSERT_TRUE(until([&] { return web.requests(core::WebUtil::PATH_SERVER_LIST).size() == 4 && tips.topConfirm() != 0; }));
  EXPECT_EQ(tips.dialog(tips.topConfirm())->text,
            "网络异常请重试(" + std::to_string(core::WebUtil::ERROR_CODE::WEB_SERVER1) + ")");
  EXPECT_EQ(GameData::instance().curServerId, 0) << "no server before a good list";
  ASSERT_TRUE(tips.press(tips.topConfirm(), 1));
  ASSERT_TRUE(until([&] { return GameData::instance().curServerId != 0; }));
  EXPECT_EQ(GameData::instance().curServerId, 2);
}

}  // namespace
