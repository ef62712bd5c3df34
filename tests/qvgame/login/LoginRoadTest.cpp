/*
 * Drives the login controller directly, without starting a game server or web back end, and checks
 * the outcome on fake views and the shared singletons. The fixture hooks the fakes into the
 * controller, so each test sets up settings, stored values or role data, calls the controller and
 * reads back what was opened, closed or shown. Settings, stored defaults, game data and the
 * platform bridge are reached through global accessors, so order matters: inputs must be in place
 * before the call that reads them.
 */
#include <gtest/gtest.h>

#include <set>

#include "core/settings/Config.h"
#include "platform/engine/GLProgram.h"
#include "core/managers/TimerManager.h"
#include "core/net/NetMessage.h"
#include "core/sdk/FakeBridge.h"
#include "core/sdk/Sdk.h"
#include "platform/engine/UserDefault.h"
#include "qvgame/global/model/GameData.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/login/LoginController.h"
#include "qvgame/tip/TipController.h"
#include "support/HeadlessHost.h"
#include "FakeLoginViews.h"

using core::Value;
using game::GameData;
using game::LoginController;

namespace {

using FakeViews = logintest::FakeLoginViews;

class LoginRoadTest : public testhost::HeadlessTest {
 protected:
  LoginRoadTest() : login(LoginController::instance()) {
    views.install(login);
    // Zero stands for no remembered server, so a value stored by an earlier test can't decide
    // which server is picked.
    engine::UserDefault::getInstance()->setIntegerForKey("lastServerId", 0);
  }
  // The bridge is global, so one installed by a test must not outlive it.
  ~LoginRoadTest() override { core::sdk::setBridge(nullptr); }
  // Frames of the director and the game scheduler together, as the game loop runs them.
  void run(double seconds) {
    // Time is simulated in steps of 0.05, so run(2.5) covers 50 frames without sleeping.
    host.step(seconds, 0.05);
  }
  LoginController& login;
  FakeViews views;
};

TEST_F(LoginRoadTest, TypedAccountBuildTakesTheBuiltInList) {
  Config& cfg = Config::instance();
  cfg.set("channel", Value("0"));
  Value list = Value::array({Value::table({{"sid", 1}, {"name", "一服"}}), Value::table({{"sid", 2}, {"name", "二服"}})});
  cfg.set("SvrList", list);
  views.open.insert("LoginView");
  // No frames are run before the checks, so the built-in list has to be applied within this call.
  login.onLoginSuccess();
  EXPECT_EQ(GameData::instance().serverId, 2) << "no last server: the list's last row";
  EXPECT_EQ(views.lastServerInfo.get("name").toText(), "二服");
  EXPECT_EQ(GameData::instance().serverListIndex, (std::vector<int64_t>{1, 2}));
  // A stored last server that the list lacks shows nothing.
  GameData::instance().curServerId = 0;
  // Cleared so that the record of server 2 from the first login can't be mistaken for a new one.
  views.lastServerInfo = Value();
  // Id 9 matches neither sid 1 nor sid 2.
  engine::UserDefault::getInstance()->setIntegerForKey("lastServerId", 9);
  login.onLoginSuccess();
  EXPECT_TRUE(views.lastServerInfo.isNil());
}

TEST_F(LoginRoadTest, AnAcceptedAccountLinksTheStoneAndGrayProgramsAtOnce) {
  auto* programs = engine::GLProgramCache::getInstance();
  struct Case {
    const char* channel;
    const char* why;
  };
  for (const Case& c : {Case{"0", "typed account"}, Case{"1", "web list still on its way"}}) {
    // Both programs are dropped on each round; otherwise channel "1" would pass on those linked
    // for channel "0".
    programs->removeGLProgram("Stone");
    programs->removeGLProgram("Gray");
    Config::instance().set("channel", Value(c.channel));
    login.onLoginSuccess();
    EXPECT_NE(programs->getGLProgram("Stone"), nullptr) << c.why;
    EXPECT_NE(programs->getGLProgram("Gray"), nullptr) << c.why;
  }
  programs->removeGLProgram("Stone");
  programs->removeGLProgram("Gray");
}

TEST_F(LoginRoadTest, WebEntriesAreDecodedOnce) {
  GameData::instance().serverList[7] = Value(
      R"({"srv_id":"7","srv_name":"七","srv_type":"2","domain":"h","client_port":"7007","status":"1","style_status":"2"})");
  // Status "0" means maintenance whatever the style says; entry 9 is open, but its style "x" is no
  // number and falls back to smooth.
  GameData::instance().serverList[8] = Value(R"({"srv_name":"八","status":"0","style_status":"1"})");
  GameData::instance().serverList[9] = Value(R"({"srv_name":"九","status":"1","style_status":"x"})");
  Value a = login.getServerInfo(7);
  EXPECT_EQ(a.get("port").asInt(), 7007);
  EXPECT_EQ(a.get("group").asInt(), 2);
  EXPECT_EQ(a.get("state").asInt(), GameConsts::STATUS_FULL);
  // The entry has no such field, and it reads as empty text.
  EXPECT_EQ(a.get("maintain_notice").toText(), "");
  EXPECT_TRUE(login.getServerInfo(7) == a) << "the same record, not a new decode";
  EXPECT_EQ(login.getServerInfo(8).get("state").asInt(), GameConsts::STATUS_MAINTAIN);
  EXPECT_EQ(login.getServerInfo(9).get("state").asInt(), GameConsts::STATUS_SMOOTH);
  EXPECT_TRUE(login.getServerInfo(10).isNil());
}

TEST_F(LoginRoadTest, RoleListOpensTheRightScreen) {
  views.open.insert("LoginView");
  core::NetMessage none;
  // An empty message yields no roles, which leads to the creation screen.
  login.login_roles(none);
  EXPECT_EQ(views.open.count("LoginView"), 0u);
  EXPECT_EQ(views.open.count("LoginCreateRoleNew"), 1u);
  EXPECT_EQ(views.open.count("LoginSelectRole"), 0u);
  views.open = {"LoginView"};
  views.log.clear();
  login.model().initRoleList(Value::array({Value(int64_t{5})}), Value::array({Value("a")}), Value::array({Value(11)}),
                             Value::array({Value(3)}), Value::array({Value(1)}));
  // With true the login view stays open; the call without an argument closes it too.
  login.closeLoginAll(true);
  EXPECT_EQ(views.open.count("LoginView"), 1u);
  login.closeLoginAll();
  EXPECT_TRUE(views.open.empty());
}

TEST_F(LoginRoadTest, WatchRunsOnlyBeforeTheWorld) {
  login.setState(0);
  // The repeated call checks that a single change to state 1 still stops the watch.
  login.setState(0);
  EXPECT_TRUE(login.watchRunning());
  login.setState(1);
  EXPECT_FALSE(login.watchRunning());
  EXPECT_TRUE(login.getIsInScene());
  // Android without network: one dialog, and the watch stops.
  auto b = std::make_shared<core::sdk::FakeBridge>(core::sdk::Platform::Android);
  b->answer("isNetworkAvailable", Value(false));
  core::sdk::setBridge(b);
  // The watch restarts only after the bridge is in place, so its checks see the missing network.
  login.setState(0);
  run(2.5);
  EXPECT_FALSE(login.watchRunning());
  auto& tips = game::TipController::instance();
  int dialog = tips.topConfirm();
  ASSERT_NE(dialog, 0);
  // Still no network: the button brings the dialog back.
  ASSERT_TRUE(tips.press(dialog, 1));
  run(0.3);
  EXPECT_NE(tips.topConfirm(), 0);
  // A different id proves this is a new dialog, not the pressed one still showing.
  EXPECT_NE(tips.topConfirm(), dialog);
  // With the network back the button leads to the account stage.
  b->answer("isNetworkAvailable", Value(true));
  ASSERT_TRUE(tips.press(tips.topConfirm(), 1));
  run(0.1);
  EXPECT_TRUE(login.watchRunning());
  EXPECT_EQ(views.open.count("LoginView"), 1u);
}

}  // namespace
