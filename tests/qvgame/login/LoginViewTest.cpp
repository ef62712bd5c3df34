// The login screen, headless: what the typed-account build shows when the
// start-up opens it, the account field, and the start button's connect to
// the stand-in game server over loopback.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <thread>

#include <unistd.h>

#include "core/settings/Config.h"
#include "core/UI.h"
#include "core/managers/TimerManager.h"
#include "core/net/Network.h"
#include "platform/engine/UserDefault.h"
#include "platform/kj/CNetWork.h"
#include "platform/qv/WidgetManager.h"
#include "qvgame/global/GlobalController.h"
#include "qvgame/global/model/GameData.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/login/LoginController.h"
#include "qvgame/login/view/LoginView.h"
#include "qvgame/tip/TipController.h"
#include "support/HeadlessHost.h"
#include "tools/gameserver/GameServer.h"

using core::Value;
using game::GameData;
using game::LoginView;

namespace {

// Joins the real login screen to a game server in the same process. The server starts first
// because its port goes into the server list, and the socket is handed to the network layer before
// the controllers are set up. Tests open the view, touch its widgets and then read the socket by
// hand with pumpUntil, since received data is not looked at otherwise.
class LoginViewTest : public testhost::HeadlessTest {
 protected:
  void SetUp() override {
    qv::WidgetManager::getSingleton().addSearchPath(CLIENT_RES_DIR);
    auto* ud = engine::UserDefault::getInstance();
    oldStorePath = ud->getFilePath();
    storePath = ::testing::TempDir() + "loginview_defaults_" + std::to_string(::getpid()) + ".json";
    // Switched before the controllers and the view start, so they find an empty store, as on a
    // first run, and leave the real settings alone.
    ud->setFilePath(storePath);
    server.start();
    sock = std::make_unique<KJ::CNetWork>();
    auto& net = core::Network::instance();
    // The network layer gets a plain pointer while the fixture keeps ownership, so TearDown has to
    // take the pointer back before it frees the socket.
    net.setSocket(sock.get());
    net.init();
    game::LoginController::instance().init();
    game::GlobalController::instance().init();
    Config& cfg = Config::instance();
    cfg.set("channel", Value("0"));
    // The list holds a single server, which is why the tests expect id 1 and its name to be chosen
    // without a tap.
    cfg.set("SvrList", Value::array({Value::table({{"sid", 1}, {"name", "本地一服"}, {"ip", "127.0.0.1"},
                                                   {"port", Value(static_cast<long long>(server.port()))},
                                                   {"state", 1}})}));
  }
  void TearDown() override {
    // The view goes first and gets a few frames to finish closing while the network and the server
    // still exist.
    core::UI::instance().close("LoginView");
    host.run(3);
    core::Network::instance().disconnect();
    core::Network::instance().setSocket(nullptr);
    sock.reset();
    server.stop();
    engine::UserDefault::getInstance()->setFilePath(oldStorePath);
    std::remove(storePath.c_str());
  }

  // No arguments gives the start-up path, which lands on stage 2; a first argument of 1 gives
  // stage 1 with the account field. The result is null if the view did not open, so callers check
  // it first.
  LoginView* open(const game::ViewArgs& args = {}) {
    core::UI::instance().open("LoginView", nullptr, args);
    host.tick();
    return dynamic_cast<LoginView*>(core::UI::instance().getOpenedUI("LoginView"));
  }
  bool visible(LoginView* v, const std::string& name) {
    qv::Widget* w = v->widget(name);
    // A missing widget is reported as a failure here, so a check that something is hidden cannot
    // pass because of a wrong name.
    if (!w) ADD_FAILURE() << "no widget " << name;
    // A widget whose own flag is set still does not show inside a hidden parent, so the whole
    // chain up to the root has to be visible.
    for (engine::Node* n = w; n; n = n->getParent())
      if (!n->isVisible()) return false;
    return w != nullptr;
  }
  // A real touch at the centre of a widget of the view.
  bool click(LoginView* v, const std::string& name) {
    // True means that the touch was sent, not that the button reacted; the checks after it have to
    // show that.
    qv::Widget* w = v->widget(name);
    if (!w) return false;
    const engine::Size sz = w->getContentSize();
    host.tapAt(w->convertToWorldSpace(engine::Vec2(sz.width / 2, sz.height / 2)));
    return true;
  }
  // Waits in real time and reads the socket about once a millisecond. It runs no frames, so game
  // timers stand still meanwhile.
  bool pumpUntil(const std::function<bool()>& pred, double seconds = 10) {
    auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < end) {
      sock->poll();
      if (pred()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // One last look, in case the condition became true right at the deadline.
    return pred();
  }

  gameserver::GameServer server;
  std::unique_ptr<KJ::CNetWork> sock;
  std::string storePath, oldStorePath;
};

TEST_F(LoginViewTest, StartUpOpensStraightIntoTheServerStageWithTheBuiltInServer) {
  LoginView* v = open();
  ASSERT_NE(v, nullptr);
  EXPECT_EQ(v->stage(), 2);
  // A first run takes the current time as the account name.
  const std::string account = GameData::instance().account;
  ASSERT_FALSE(account.empty());
  // Finding no character outside 0 to 9 means the name is digits throughout.
  EXPECT_EQ(account.find_first_not_of("0123456789"), std::string::npos) << account;
  EXPECT_EQ(v->widget("userName")->getText(), account);
  EXPECT_TRUE(visible(v, "serverInfo"));
  EXPECT_TRUE(visible(v, "top"));
  EXPECT_TRUE(visible(v, "startBtn"));
  EXPECT_TRUE(visible(v, "swithBtn"));
  EXPECT_FALSE(visible(v, "testlogin"));
  EXPECT_FALSE(visible(v, "sdklogin"));
  EXPECT_EQ(v->widget("serverName")->getText(), "本地一服");
  EXPECT_EQ(GameData::instance().curServerId, 1);
  EXPECT_TRUE(game::LoginController::instance().screens()->isOpen("LoginView"));
}

TEST_F(LoginViewTest, OpenedByTheRoadWaitsForTheTypedAccount) {
  LoginView* v = open({Value(1)});
  ASSERT_NE(v, nullptr);
  EXPECT_EQ(v->stage(), 1);
  EXPECT_TRUE(visible(v, "testlogin"));
  EXPECT_TRUE(visible(v, "userName"));
  EXPECT_FALSE(visible(v, "serverInfo"));
  EXPECT_FALSE(visible(v, "top"));

  // An empty name is refused and keeps the stage.
  v->widget("userName")->setText("");
  ASSERT_TRUE(click(v, "loginBtn"));
  host.tick();
  EXPECT_EQ(v->stage(), 1);
  auto tips = game::TipController::instance().tips();
  EXPECT_NE(std::find(tips.begin(), tips.end(), "账号不能为空"), tips.end());

  v->widget("userName")->setText("bob");
  ASSERT_TRUE(click(v, "loginBtn"));
  host.tick();
  EXPECT_EQ(v->stage(), 2);
  EXPECT_EQ(GameData::instance().account, "bob");
  // The name has to reach the settings store as well as memory, so that the next start can offer
  // it.
  EXPECT_EQ(engine::UserDefault::getInstance()->getStringForKey("account"), "bob");
  EXPECT_EQ(v->widget("serverName")->getText(), "本地一服");

  // Switching goes back to the account field.
  ASSERT_TRUE(click(v, "swithBtn"));
  host.tick();
  EXPECT_EQ(v->stage(), 1);
  EXPECT_TRUE(visible(v, "testlogin"));
}

TEST_F(LoginViewTest, StartConnectsToTheChosenServerOncePerTwoSeconds) {
  LoginView* v = open();
  ASSERT_NE(v, nullptr);
  ASSERT_TRUE(click(v, "startBtn"));
  host.tick();
  ASSERT_TRUE(pumpUntil([&] { return server.count("auth") > 0; })) << "no authentication reached the server";
  // Read after the authentication has arrived, when the connection has surely been counted.
  EXPECT_EQ(server.acceptedTotal(), 1);
  EXPECT_EQ(GameData::instance().port, server.port());

  // A second press at once connects nothing more.
  ASSERT_TRUE(click(v, "startBtn"));
  host.tick();
  // A condition that is never true simply spends 0.2 seconds reading the socket, so that a wrongly
  // opened second connection has time to be counted.
  pumpUntil([] { return false; }, 0.2);
  EXPECT_EQ(server.acceptedTotal(), 1);
}

TEST_F(LoginViewTest, ServerInMaintenanceConnectsOnlyTheWhiteList) {
  LoginView* v = open();
  ASSERT_NE(v, nullptr);
  // The record changes after the screen has opened, so the press must go by the state at that
  // moment and not by the one seen on opening.
  Value rec = GameData::instance().serverInfo;
  rec.set("state", GameConsts::STATUS_MAINTAIN);
  rec.set("maintain_notice", "停服更新");
  GameData::instance().serverInfo = rec;
  ASSERT_TRUE(click(v, "startBtn"));
  host.tick();
  pumpUntil([] { return false; }, 0.2);
  // The press has to stop at the notice before any connection is made.
  EXPECT_EQ(server.acceptedTotal(), 0);
  bool dialog = false;
  for (const auto& s : game::TipController::instance().shown())
    dialog = dialog || (s.kind == game::TipKind::Confirm && s.text == "停服更新");
  EXPECT_TRUE(dialog);

  // The server stays in maintenance; the white list flag alone has to let the press through.
  GameData::instance().is_white = Value(1);
  // Moving the timers by hand saves the real wait.
  core::TimerManager::instance().update(2.5);  // past the two seconds between presses
  ASSERT_TRUE(click(v, "startBtn"));
  host.tick();
  EXPECT_TRUE(pumpUntil([&] { return server.acceptedTotal() == 1; }));
}

TEST(LoginViewMaintainText, NoticeAndEndTime) {
  // Without a notice field the default text is used, but a notice that is present and empty stays
  // empty, and an end time of 0 adds no line.
  EXPECT_EQ(LoginView::maintainText(Value::table({})), "服务器维护中");
  EXPECT_EQ(LoginView::maintainText(Value::table({{"maintain_notice", ""}, {"maintain_time", 0}})), "");
  std::string withTime =
      LoginView::maintainText(Value::table({{"maintain_notice", "更新"}, {"maintain_time", 1700000000}}));
  // Searching backwards from position 0 can match only at the very start, so this checks the
  // beginning of the text.
  EXPECT_EQ(withTime.rfind("<font align='center'>更新</font><br/><font align='center'>预计", 0), 0u) << withTime;
  // The time given is 22:13:20 UTC, yet the text must end in :00, so its last part is not printed
  // as it is. The hour is left unchecked because it may depend on the local time zone.
  EXPECT_NE(withTime.find(":00结束</font>"), std::string::npos) << withTime;
}

}  // namespace
