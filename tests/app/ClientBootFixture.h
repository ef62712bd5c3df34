// A client booted the way main boots it, against the stand-in game server
// and web back end on loopback: the login road up to the world.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <functional>
#include <initializer_list>
#include <optional>
#include <source_location>
#include <string>
#include <utility>
#include <vector>

#include <unistd.h>

#include "core/settings/Config.h"
#include "app/GameMode.h"
#include "app/Main.h"
#include "core/UI.h"
#include "core/base/Runtime.h"
#include "core/KeybordManager.h"
#include "core/net/Network.h"
#include "core/sdk/Sdk.h"
#include "core/sdk/SdkUser.h"
#include "core/utils/WebUtil.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/HttpClient.h"
#include "platform/engine/UserDefault.h"
#include "platform/qv/LayoutCheck.h"
#include "platform/qv/RichText.h"
#include "platform/qv/ScrollView.h"
#include "platform/qv/WidgetManager.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/loading/LoadingController.h"
#include "qvgame/login/LoginController.h"
#include "qvgame/scene/SceneController.h"
#include "qvgame/tip/TipController.h"
#include "qvgame/scene/view/SceneView.h"
#include "support/HeadlessHost.h"
#include "app/RoadStepper.h"
#include "tools/gameserver/GameServer.h"
#include "tools/webserver/WebServer.h"

namespace apptest {

// While it lives, the generated art is found before the placeholders of res/,
// as the client's executable finds it, so figures load their parts. A member
// of a road's fixture: it stands from before SetUp to after TearDown.
class GeneratedArtFirst {
 public:
  GeneratedArtFirst() : saved_(engine::FileUtils::getInstance()->getSearchPaths()) {
    engine::FileUtils::getInstance()->addSearchPath(std::string(CLIENT_BINARY_DIR) + "/art/");
  }
  ~GeneratedArtFirst() { engine::FileUtils::getInstance()->setSearchPaths(saved_); }
  GeneratedArtFirst(const GeneratedArtFirst&) = delete;
  GeneratedArtFirst& operator=(const GeneratedArtFirst&) = delete;

 private:
  std::vector<std::string> saved_;
};

class ClientBootFixture : public testhost::HeadlessTest {
 protected:
  static constexpr const char* kKey = "client-road-key";
  // The account the client remembers and the role the stand-in keeps for it.
  ClientBootFixture(std::string account, gameserver::Role role)
      : web(kKey), account_(std::move(account)), role_(std::move(role)) {
    // The road's moment from the first: the features a road builds beside
    // the server (before SetUp) read its clock too (an opening date of
    // "today").
    server.setClockMillis(RoadStepper::startMs());
  }

  void SetUp() override {
    qv::WidgetManager::getSingleton().addSearchPath(CLIENT_RES_DIR);
    auto* ud = engine::UserDefault::getInstance();
    oldStorePath = ud->getFilePath();
    storePath = ::testing::TempDir() + "road_defaults_" + std::to_string(::getpid()) + ".json";
    std::remove(storePath.c_str());
    ud->setFilePath(storePath);
    ud->setStringForKey("account", account_);
    ud->flush();
    // Every stand-in game server of the road (this one, and any the road
    // starts) runs on the road's frames.
    stepper.begin();
    // The device's clock reads the road's moment too: its dates are the servers'.
    host.clocks().setWall(static_cast<double>(stepper.nowMs()) / 1000.0);
    host.setFrameHooks([this](double dt) { stepper.beforeFrame(dt); }, [this] { stepper.afterFrame(); });
    host.setInputHook([this] { stepper.settle(); });
    server.start();
    // The server's clock moves with the road's frames only (from the road's
    // start, or from where the road set it).
    // The login's answer carries the road's time too.
    web.setClock([this] { return server.clockMillis() / 1000; });
    web.start();
    server.addRole(account_, role_);
    roadRole = server.roles(account_).at(0).id;
  }

  void TearDown() override {
    // Floating tips are plain text: a markup tag in one is drawn as it stands.
    for (const game::TipController::Shown& s : game::TipController::instance().shown())
      if (s.kind == game::TipKind::Tip && (s.text.find("<font") != std::string::npos ||
                                           s.text.find("</") != std::string::npos ||
                                           s.text.find("<br") != std::string::npos))
        ADD_FAILURE() << "a floating tip carries markup: " << s.text;
    core::sdk::setBridge(nullptr);
    entry::setTargetPlatform(entry::TargetPlatform::Desktop);
    KeybordManager::setPlatform(KeybordManager::Platform::Desktop);
    engine::network::HttpClient::getInstance()->cancelAll();
    core::Network::instance().disconnect();
    core::Runtime::rebuild();
    core::WebUtil::hooks() = core::WebUtil::Hooks{};
    core::sdk::SdkUser::hooks() = core::sdk::SdkUser::Hooks{};
    host.setFrameHooks({}, {});
    host.setInputHook({});
    server.stop();
    web.stop();
    stepper.end();
    engine::UserDefault::getInstance()->setFilePath(oldStorePath);
    std::remove(storePath.c_str());
  }

  // Frames until `done` holds, at most the frames of `seconds` of game time.
  // Each frame steps the client's clocks and the stand-in servers' by the same
  // time and lets the sockets settle (see RoadStepper), so the wait ends at
  // the same frame at any machine load.
  static constexpr double kFrame = 0.02;
  bool until(const std::function<bool()>& done, double seconds = 10,
             const std::source_location& at = std::source_location::current()) {
    return waitFrames("until", done, seconds, at);
  }
  bool opened(const std::string& name) { return core::UI::instance().isOpened(name); }
  // Taps the link of a rich-text line that carries `value`, once the line shows it.
  void tapLink(const std::string& path, const std::string& value) {
    std::optional<size_t> link;
    ASSERT_TRUE(until([&] {
      auto* line = dynamic_cast<qv::RichText*>(host.find(path));
      if (!line) return false;
      for (const qv::RichElement& e : line->getElements())
        if (e.touch && e.value == value) link = static_cast<size_t>(e.index);
      return link.has_value();
    }, 10)) << path << " has no link " << value;
    ASSERT_TRUE(host.tapElement(path, *link));
  }
  // The main screen's tip icon of that id, or null.
  qv::Widget* mainTip(int id) {
    auto* list = dynamic_cast<qv::ListView*>(host.find("tipsList"));
    if (!list) return nullptr;
    for (qv::Widget* item : list->getItems())
      if (item->getIntParam("id") == id) return item;
    return nullptr;
  }

  // Adds a failure for each layout fault of the opened views named.
  // The map corner's panel button of a feature, or null.
  qv::Widget* panelButton(int sysId) {
    for (int i = 1; i <= 12; ++i)
      if (qv::Widget* b = host.find("panelBtn" + std::to_string(i)); b && b->getIntParam("sys_id") == sysId) return b;
    return nullptr;
  }
  void expectOnScreen(std::initializer_list<const char*> views) {
    std::vector<const qv::Widget*> shown;
    for (const char* name : views)
      if (core::View* v = core::UI::instance().getOpenedUI(name); v && v->ui()) shown.push_back(v->ui());
    for (const std::string& fault : qv::layoutFaults(shown, qv::WidgetManager::getSingleton().getScreenSize())) ADD_FAILURE() << fault;
  }

  // Frames at the pace of the server's clock, which judges the walk's steps:
  // the road's frames step both clocks alike, so this is `until` by another
  // name, kept for the roads that walk.
  bool realTime(const std::function<bool()>& done, double seconds,
                const std::source_location& at = std::source_location::current()) {
    return waitFrames("realTime", done, seconds, at);
  }

  // A teleport of the map window's page to the field; the client is there
  // once its scene has changed maps and the player stands there again.
  void teleportToField(int64_t teleportId) {
    auto* scene = game::SceneController::instance();
    ASSERT_NE(scene, nullptr);
    ASSERT_TRUE(until([&] { return scene->getMainPlayerVo() && scene::SceneView::instance(); }));
    const int town = scene->getCurSceneId();
    core::Network::instance().sendMsg("teleport_event", {core::Value(static_cast<long long>(teleportId))});
    ASSERT_TRUE(realTime([&] {
      return scene->getCurSceneId() != town && scene->getMainPlayerVo() && scene::SceneView::instance()->getMainPlayer();
    }, 10)) << "the teleport never reached the field";
    ASSERT_EQ(server.placeOf(game::MainPlayData::instance().playerId)->mapId, 102);
  }

  // The typed-account build of the shipped settings, pointed at the stand-ins
  // (the game server's port, unless another is given).
  void configure(int gamePort = 0) {
    Config& cfg = Config::instance();
    cfg.set("channel", core::Value("0"));
    for (const char* k : {"WebUrl", "ServerWebUrl", "SdkWebUrl"}) cfg.set(k, core::Value(web.url()));
    cfg.set("WEB_KEY", core::Value(kKey));
    cfg.set("SvrList", core::Value::array({core::Value::table(
                           {{"sid", 1}, {"name", "本地一服"}, {"ip", "127.0.0.1"},
                            {"port", core::Value(static_cast<long long>(gamePort ? gamePort : server.port()))}})}));
  }

  // Boot, log in with the typed account, pick the role and wait for the main
  // screen; `atScreen` (when given) sees the login view ("login") and the
  // role selection ("roles") before the road leaves them.
  void bootIntoWorld(const std::function<void(const std::string&)>& atScreen = {}) {
    configure();
    entry::main();
    ASSERT_NE(Game(), nullptr);
    ASSERT_TRUE(until([&] { return opened("LoginView"); }));
    auto* loading = game::LoadingController::instance();
    ASSERT_TRUE(until([&] { return loading && !loading->isLoading(); }));
    if (until([&] { return opened("loginNoticeView"); }, 2)) {
      ASSERT_TRUE(host.click("loginNoticeView/closeBtn2"));
    }
    ASSERT_TRUE(until([&] { return !opened("loginNoticeView"); }, 2));
    if (atScreen) atScreen("login");
    ASSERT_TRUE(host.click("startBtn"));
    ASSERT_TRUE(until([&] { return opened("LoginSelectRole"); }));
    if (atScreen) atScreen("roles");
    ASSERT_TRUE(host.click("startbtn"));
    ASSERT_TRUE(until([&] { return game::LoginController::instance().getIsInScene(); }));
    ASSERT_TRUE(until([&] { return opened("HudMainNew"); })) << "the main screen was not built";
    // The main screen may stand before the role's record arrives; the
    // features' level gates read it.
    ASSERT_TRUE(until([&] { return game::MainPlayData::instance().getAllLevel() > 0; }))
        << "the role's record never arrived";
  }

  RoadStepper stepper;
  gameserver::GameServer server;
  webserver::WebServer web;
  std::string storePath, oldStorePath;
  int64_t roadRole = 0;  // the role the client plays

 private:
  bool waitFrames(const char* kind, const std::function<bool()>& done, double seconds, const std::source_location& at) {
    const long budget = std::max(1L, static_cast<long>(std::ceil(seconds / kFrame - 1e-9)));
    long n = 0;
    // What the road did since the last frame (a message it sent, a push of
    // the stand-in) has arrived before the first look.
    stepper.settle();
    bool met = done();
    for (; !met && n < budget; ++n) {
      host.tick(kFrame);
      met = done();
    }
    stepper.noteWait(kind, met, n, at);
    return met;
  }

  std::string account_;
  gameserver::Role role_;
};

}  // namespace apptest
