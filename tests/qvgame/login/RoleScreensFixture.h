// The role screens against the stand-in game server over loopback: the
// typed-account login screen opens on the local server, the start button
// connects and authenticates, and the server's role list opens the role
// selection or the role creation screen, as on a player's device.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include <unistd.h>

#include "core/settings/Config.h"
#include "core/UI.h"
#include "core/managers/TimerManager.h"
#include "core/net/Network.h"
#include "core/sdk/FakeBridge.h"
#include "core/sdk/Sdk.h"
#include "core/sdk/SdkUtil.h"
#include "platform/engine/UserDefault.h"
#include "platform/kj/CNetWork.h"
#include "platform/qv/DrawList.h"
#include "platform/qv/RichText.h"
#include "platform/qv/WidgetManager.h"
#include "qvgame/global/GlobalController.h"
#include "qvgame/global/model/GameData.h"
#include "qvgame/login/LoginController.h"
#include "qvgame/tip/TipController.h"
#include "support/HeadlessHost.h"
#include "tools/gameserver/GameServer.h"

namespace rolescreens {

inline gameserver::GameServer::Options queueingServer() {
  gameserver::GameServer::Options o;
  o.queueSeconds = 3600;  // select_role is answered with a wait time, never with the world
  return o;
}

class RoleScreensTest : public testhost::HeadlessTest {
 protected:
  static constexpr const char* kAccount = "tester";

  RoleScreensTest() : server(queueingServer()) {}

  void SetUp() override {
    qv::WidgetManager::getSingleton().addSearchPath(CLIENT_RES_DIR);
    auto* ud = engine::UserDefault::getInstance();
    oldStorePath = ud->getFilePath();
    storePath = ::testing::TempDir() + "rolescreens_defaults_" + std::to_string(::getpid()) + ".json";
    ud->setFilePath(storePath);
    ud->setStringForKey("account", kAccount);
    server.start();
    sock = std::make_unique<KJ::CNetWork>();
    auto& net = core::Network::instance();
    net.setSocket(sock.get());
    net.init();
    game::LoginController::instance().bindRoleMessages();
    game::LoginController::instance().init();
    game::GlobalController::instance().init();
    Config& cfg = Config::instance();
    cfg.set("channel", core::Value("0"));
    cfg.set("SvrList", core::Value::array({core::Value::table(
                           {{"sid", 1}, {"name", "本地一服"}, {"ip", "127.0.0.1"},
                            {"port", core::Value(static_cast<long long>(server.port()))}, {"state", 1}})}));
  }

  void TearDown() override {
    for (const char* name : {"LoginSelectRole", "LoginCreateRoleNew", "LoginView"}) core::UI::instance().close(name);
    host.run(3);
    core::Network::instance().disconnect();
    core::Network::instance().setSocket(nullptr);
    sock.reset();
    server.stop();
    engine::UserDefault::getInstance()->setFilePath(oldStorePath);
    std::remove(storePath.c_str());
    core::sdk::setBridge(nullptr);
    core::sdk::SdkUtil::g_isShenhe = core::Value();
  }

  // Store-review mode: an iOS build whose review flag is up.
  void enterStoreReview() {
    core::sdk::setBridge(std::make_shared<core::sdk::FakeBridge>(core::sdk::Platform::Ios));
    core::sdk::SdkUtil::g_isShenhe = core::Value(true);
    ASSERT_TRUE(core::sdk::SdkUtil::isShenHe());
  }

  // Logs in on the login screen and presses start; waits for the role screen
  // that the server's role list opens.
  void loginAndWaitFor(const std::string& screen) {
    core::UI::instance().open("LoginView");
    step();
    auto* login = core::UI::instance().getOpenedUI("LoginView");
    ASSERT_NE(login, nullptr);
    ASSERT_TRUE(tap(login->widget("startBtn")));
    ASSERT_TRUE(pumpUntil([&] { return core::UI::instance().isOpened(screen); })) << screen << " did not open";
  }

  // One frame of the director, the game scheduler and the socket.
  void step(double dt = 1.0 / 20) {
    host.step(dt, dt);
    if (sock) sock->poll();
  }
  // Game time passes in frames while the socket is read.
  void play(double seconds) {
    for (double t = 0; t < seconds - 1e-9; t += 0.05) step(0.05);
  }
  bool pumpUntil(const std::function<bool()>& pred, double seconds = 10) {
    auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < end) {
      if (sock) sock->poll();
      if (pred()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return pred();
  }
  // Waits until the server has `count` messages of that name.
  bool serverGot(const std::string& name, size_t count) {
    return pumpUntil([&] { return server.count(name) >= count; });
  }

  // A real touch at the centre of a widget.
  bool tap(qv::Widget* w) {
    if (!w) return false;
    const engine::Size sz = w->getContentSize();
    host.tapAt(w->convertToWorldSpace(engine::Vec2(sz.width / 2, sz.height / 2)));
    step();
    return true;
  }
  static bool shown(qv::Widget* w) {
    if (!w) return false;
    for (engine::Node* n = w; n; n = n->getParent())
      if (!n->isVisible()) return false;
    return true;
  }
  static bool hasTip(const std::string& text) {
    for (const auto& t : game::TipController::instance().tips())
      if (t == text) return true;
    return false;
  }

  // Every picture drawn resolves, and no two texts overlap or leave the screen.
  void expectCleanFrame() {
    qv::RenderVisitor visitor;
    qv::RecordingRenderer rec;
    visitor.renderFrame(qv::defaultRenderRoots(), rec);
    using K = qv::DrawCommand::Kind;
    for (const auto& c : rec.ofKind(K::Picture)) EXPECT_FALSE(c.missing) << c.name;
    auto texts = rec.ofKind(K::Text);
    ASSERT_FALSE(texts.empty());
    for (size_t i = 0; i < texts.size(); ++i) {
      engine::Rect a = qv::RecordingRenderer::worldBounds(texts[i]);
      EXPECT_GE(a.getMinX(), 0) << texts[i].name;
      EXPECT_LE(a.getMaxX(), 1280) << texts[i].name;
      EXPECT_GE(a.getMinY(), 0) << texts[i].name;
      EXPECT_LE(a.getMaxY(), 720) << texts[i].name;
      EXPECT_LE(qv::estimateTextWidth(texts[i].name, static_cast<int>(texts[i].fontSize)), a.size.width + 0.5f)
          << texts[i].name << " is clipped";
      for (size_t j = i + 1; j < texts.size(); ++j) {
        engine::Rect b = qv::RecordingRenderer::worldBounds(texts[j]);
        const bool apart = a.getMaxX() <= b.getMinX() || b.getMaxX() <= a.getMinX() || a.getMaxY() <= b.getMinY() ||
                           b.getMaxY() <= a.getMinY();
        EXPECT_TRUE(apart) << texts[i].name << " overlaps " << texts[j].name;
      }
    }
  }

  gameserver::GameServer server;
  std::unique_ptr<KJ::CNetWork> sock;
  std::string storePath, oldStorePath;
};

}  // namespace rolescreens
