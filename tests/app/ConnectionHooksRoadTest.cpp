// The connection's moments in the client booted as main boots it: the
// stand-in drops the socket, the reconnect dialog reconnects, goes back to
// the login screen or, after half a day without a heartbeat, restarts the
// client; each moment reaches every controller's hook, and the game data's
// login status follows them.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/ClientBootFixture.h"
#include "app/GameMode.h"
#include "core/base/Runtime.h"
#include "core/net/Network.h"
#include "qvgame/GuanZhi/GuanZhiController.h"
#include "qvgame/ModuleDefine.h"
#include "qvgame/global/GlobalController.h"
#include "qvgame/global/model/GameData.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/login/LoginController.h"
#include "qvgame/mvc/BaseController.h"
#include "qvgame/scene/SceneController.h"
#include "qvgame/scene/subcontroller/OnHookController.h"
#include "qvgame/tip/TipController.h"

namespace {

std::vector<std::string> g_heard;

// A controller that only notes which of its connection hooks ran, in order.
class HookListener : public game::BaseController {
  CLIENT_CLASS(HookListener, game::BaseController, "qvgame.connroad.HookListener")
 public:
  void disconnect() override { g_heard.push_back("disconnect"); }
  void reconnect() override { g_heard.push_back("reconnect"); }
  void backLogin() override { g_heard.push_back("backLogin"); }
  void reStartGame() override { g_heard.push_back("reStartGame"); }
};
CLIENT_REGISTER_CONTROLLER("qvgame.connroad.HookListener", HookListener);

constexpr int kListenerRow = 990;

class ConnectionHooksRoadTest : public apptest::ClientBootFixture {
 protected:
  ConnectionHooksRoadTest() : ClientBootFixture("connacc", {0, "行者", 11, 60, 1}) {}

  static int heard(const std::string& hook) { return static_cast<int>(std::count(g_heard.begin(), g_heard.end(), hook)); }
  static int status() { return game::GameData::instance().loginStatus; }

  // In the world, with the listening controller created the way the start-up
  // list creates every controller.
  void bootWithListener() {
    ASSERT_NO_FATAL_FAILURE(bootIntoWorld());
    game::ModuleDefine::instance().setRow(kListenerRow, {.dic = "connroad", .ctrl = "HookListener"});
    Game()->initController(kListenerRow);
    ASSERT_TRUE(game::ModuleDefine::instance().row(kListenerRow)->isInit);
    g_heard.clear();
  }

  // The stand-in closes the socket: the client hears the close at once and the
  // heartbeat watch, finding the server silent, asks through the reconnect
  // dialog. Returns the dialog's handle (0 when it never came).
  int dropAndWaitForTheDialog() {
    server.dropConnections();
    if (!until([] { return heard("disconnect") > 0; }, 5)) {
      ADD_FAILURE() << "the closed socket reached no controller";
      return 0;
    }
    auto& tips = game::TipController::instance();
    if (!until([&] { return tips.topConfirm() != 0 && opened("TipDialogView"); }, 30)) {
      ADD_FAILURE() << "the silent server never brought the reconnect dialog";
      return 0;
    }
    const auto* box = tips.dialog(tips.topConfirm());
    if (!box || box->title != "断线重连") {
      ADD_FAILURE() << "the dialog shown is not the reconnect dialog";
      return 0;
    }
    return tips.topConfirm();
  }
};

TEST_F(ConnectionHooksRoadTest, ALostConnectionAndTheReconnectionReachEveryControllerAndTheStatusFollows) {
  namespace C = ::GameConsts;
  ASSERT_NO_FATAL_FAILURE(bootWithListener());
  EXPECT_EQ(status(), C::LOGIN_STATUS_ONLINE);
  EXPECT_TRUE(game::GameData::instance().isOnLine());
  // The honorific-title notice skips only the first announcement after a
  // login or a reconnection: spend it, so the reconnection's reset shows.
  auto* guanZhi = game::GuanZhiController::instance();
  ASSERT_NE(guanZhi, nullptr);
  guanZhi->showGZZHGetNew(0, 1);
  core::UI::instance().close("GuanZhiZHNew");
  ASSERT_FALSE(guanZhi->firstTitleNoticePending());
  // Automatic play was on when the connection went: the hook record keeps it.
  auto* onHook = game::OnHookController::instance();
  ASSERT_NE(onHook, nullptr);
  ASSERT_TRUE(until([&] { return onHook->getModel() != nullptr; })) << "the map entry made no hook record";
  onHook->getModel()->setAutoBattle(true);

  ASSERT_NE(dropAndWaitForTheDialog(), 0);
  EXPECT_EQ(status(), C::LOGIN_STATUS_DISCONNECT);
  EXPECT_FALSE(game::GameData::instance().isOnLine());
  EXPECT_TRUE(onHook->getModel()->getIsDisconnect()) << "the scene's disconnect hook did not reach the hook record";
  EXPECT_EQ(heard("reconnect"), 0);
  EXPECT_EQ(heard("backLogin"), 0);

  // The dialog's first button reconnects in place.
  ASSERT_TRUE(host.click("TipDialogView/btnRight"));
  ASSERT_TRUE(until([] { return heard("reconnect") > 0; })) << "the regained connection reached no controller";
  EXPECT_EQ(heard("reconnect"), 1);
  EXPECT_EQ(status(), C::LOGIN_STATUS_ONLINE);
  EXPECT_TRUE(guanZhi->firstTitleNoticePending()) << "the official rank's reconnect reset did not run";
  // The login road takes the role back into the world by itself.
  ASSERT_TRUE(until([] { return game::LoginController::instance().getIsInScene(); }, 20));
  EXPECT_EQ(status(), C::LOGIN_STATUS_ONLINE);
  EXPECT_EQ(heard("backLogin"), 0);
  EXPECT_EQ(heard("reStartGame"), 0);
  EXPECT_FALSE(opened("LoginView"));
}

TEST_F(ConnectionHooksRoadTest, TheWayBackToTheLoginScreenReachesEveryControllerAndLeavesTheScene) {
  namespace C = ::GameConsts;
  ASSERT_NO_FATAL_FAILURE(bootWithListener());
  auto* scene = game::SceneController::instance();
  ASSERT_NE(scene, nullptr);
  ASSERT_NE(scene->getMainPlayerVo(), nullptr);

  ASSERT_NE(dropAndWaitForTheDialog(), 0);
  g_heard.clear();
  // The dialog's second button goes back to the login screen.
  ASSERT_TRUE(host.click("TipDialogView/btnLeft"));
  EXPECT_EQ(g_heard, std::vector<std::string>{"backLogin"});
  EXPECT_EQ(status(), C::LOGIN_STATUS_OFFLINE);
  EXPECT_FALSE(game::GameData::instance().isOnLine());
  EXPECT_EQ(scene->getMainPlayerVo(), nullptr) << "the scene model still holds the main player";
  ASSERT_TRUE(until([&] { return opened("LoginView"); }));
  EXPECT_FALSE(game::LoginController::instance().getIsInScene());
  EXPECT_EQ(heard("reStartGame"), 0);
}

TEST_F(ConnectionHooksRoadTest, AReconnectionAfterHalfADayRestartsTheClientAndEveryControllerHearsIt) {
  ASSERT_NO_FATAL_FAILURE(bootWithListener());
  const int run = core::Runtime::generation();
  ASSERT_NE(dropAndWaitForTheDialog(), 0);
  g_heard.clear();
  // More than twelve hours pass on the device without a heartbeat reply.
  host.clocks().advanceWall(12 * 60 * 60 + 10);
  ASSERT_TRUE(host.click("TipDialogView/btnRight"));
  EXPECT_EQ(g_heard, std::vector<std::string>{"reStartGame"}) << "the restart reached no controller";
  // The restart runs between frames: a new run with a new game object.
  ASSERT_TRUE(until([&] { return core::Runtime::generation() > run && Game() != nullptr; }, 2));
  EXPECT_EQ(heard("reconnect"), 0);
  EXPECT_EQ(heard("reStartGame"), 1) << "the new run has no such controller";
  // The new run's connection reaches the new run's global controller, whose
  // fan-outs the new run's wiring set again.
  auto& global = game::GlobalController::instance();
  EXPECT_EQ(&core::Network::instance().host(), static_cast<core::NetworkHost*>(&global));
  EXPECT_TRUE(global.connectionLost && global.reconnected && global.backToLogin && global.restart);
}

}  // namespace
