// The connection's moments in the client booted as main boots it: a dropped
// socket, a reconnection that reaches the stand-in again and the way back to
// the login screen each reach every controller's hook, and the game data's
// login status follows them.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/ClientBootFixture.h"
#include "app/GameMode.h"
#include "core/net/Network.h"
#include "qvgame/ModuleDefine.h"
#include "qvgame/global/model/GameData.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/login/LoginController.h"
#include "qvgame/mvc/BaseController.h"

namespace {

std::vector<std::string> g_heard;

// A controller that only notes which of its connection hooks ran.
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
  static bool heard(const std::string& hook) { return std::count(g_heard.begin(), g_heard.end(), hook) > 0; }
  static int status() { return game::GameData::instance().loginStatus; }
};

TEST_F(ConnectionHooksRoadTest, TheLostTheRegainedConnectionAndTheWayBackReachEveryController) {
  namespace C = game::GameConsts;
  ASSERT_NO_FATAL_FAILURE(bootIntoWorld());
  EXPECT_EQ(status(), C::LOGIN_STATUS_ONLINE);
  EXPECT_TRUE(game::GameData::instance().isOnLine());
  game::ModuleDefine::instance().setRow(kListenerRow, {.dic = "connroad", .ctrl = "HookListener"});
  Game()->initController(kListenerRow);
  g_heard.clear();

  // The stand-in closes the socket.
  server.dropConnections();
  ASSERT_TRUE(until([] { return heard("disconnect"); })) << "the lost connection reached no controller";
  EXPECT_EQ(status(), C::LOGIN_STATUS_DISCONNECT);
  EXPECT_FALSE(game::GameData::instance().isOnLine());
  EXPECT_FALSE(heard("reconnect"));

  // Reconnecting at once (as after a minute in the background in the world).
  g_heard.clear();
  core::Network::instance().reconnection(true);
  ASSERT_TRUE(until([] { return heard("reconnect"); })) << "the regained connection reached no controller";
  EXPECT_EQ(status(), C::LOGIN_STATUS_ONLINE);
  ASSERT_TRUE(until([] { return game::LoginController::instance().getIsInScene(); }));
  EXPECT_FALSE(heard("backLogin"));

  // The reconnect dialog's way back to the login screen.
  g_heard.clear();
  core::Network::instance().backToLogin();
  EXPECT_EQ(g_heard, std::vector<std::string>{"backLogin"});
  EXPECT_EQ(status(), C::LOGIN_STATUS_OFFLINE);
  ASSERT_TRUE(until([&] { return opened("LoginView"); }));
  EXPECT_FALSE(heard("reStartGame"));
}

}  // namespace
