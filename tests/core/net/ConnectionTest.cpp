#include "ConnectionFixture.h"

#include "app/GameMode.h"

#include "core/base/EventBus.h"
#include "platform/base/Log.h"
#include "qvgame/global/model/SystemData.h"
#include "qvgame/global/model/constData/GameConsts.h"

namespace nettest {

namespace MT = GameConsts::MODULE_TYPE;

TEST_F(ConnectionFixture, ConnectAuthenticateAndEnterTheWorld) {
  enterWorld();
  auto auth = home.received("auth");
  ASSERT_EQ(auth.size(), 1u);
  EXPECT_EQ(auth[0].args[0].asString(), "049");
  EXPECT_EQ(auth[0].args[1].asString(), "alice");
  EXPECT_EQ(auth[0].args[5].asInt(), 1);
  EXPECT_EQ(auth[0].args[6].asString(), "1");
  auto& gd = game::GameData::instance();
  EXPECT_EQ(gd.serverId, 1);
  EXPECT_EQ(engine::UserDefault::getInstance()->getIntegerForKey("lastServerId"), 1);
  EXPECT_EQ(gd.netServerId, 1);
  EXPECT_FALSE(gd.isKuaFu());
  EXPECT_EQ(game::MainPlayData::instance().playerId, roleId);
  EXPECT_EQ(game::MainPlayData::instance().job, 2);
  // server_date answers first with a 60-second grace beat.
  EXPECT_EQ(beatTimes(home, 60).size(), 1u);
  EXPECT_DOUBLE_EQ(gd.getCurServerTime(), clocks->wallSeconds());
  EXPECT_EQ(game::TipController::instance().shown()[0].text, "进入Quenmar大陆");
}

TEST_F(ConnectionFixture, HeartbeatEveryFiveServerSecondsWhileTheServerAnswers) {
  enterWorld();
  run(31);
  auto beats = beatTimes(home);
  ASSERT_GE(beats.size(), 6u);
  for (size_t i = 1; i < beats.size(); ++i) EXPECT_DOUBLE_EQ(beats[i] - beats[i - 1], 5.0) << i;
  EXPECT_EQ(game::GlobalController::instance().seedHeartCount(), 10);
  EXPECT_TRUE(game::TipController::instance().topConfirm() == 0);
}

TEST_F(ConnectionFixture, SilenceCountsDownThenOffersTheReconnectAndGetsBackIntoTheWorld) {
  enterWorld();
  auto& gc = game::GlobalController::instance();
  auto& tips = game::TipController::instance();
  home.setSilent(true);
  home.clearReceived();
  // The watch ticks every second from 1.5 s on (the scheduler's interval
  // fires once more than a second has gathered). Beat at 1.5, then a resend
  // on every silent second that is not a regular beat: the count reaches -1
  // 13 seconds after the first beat.
  run(13.5);
  EXPECT_EQ(gc.seedHeartCount(), 0);
  EXPECT_EQ(tips.topConfirm(), 0);
  EXPECT_EQ(beatTimes(home).size(), 13u);  // 3 regular + 10 resends
  run(1);
  EXPECT_EQ(gc.getIsHeart(), core::kNoTimer);
  int dialog = tips.topConfirm();
  ASSERT_NE(dialog, 0);
  EXPECT_EQ(tips.shown().back().text, "检测到您的网络不稳定，请检测网络");
  // The counter stays below zero until the new connection brings a message.
  EXPECT_LT(gc.seedHeartCount(), 0);

  home.setSilent(false);
  home.dropConnections();
  settle();
  int entered = world->enterMaps;
  ASSERT_TRUE(tips.press(dialog, 1));
  ASSERT_TRUE(pumpUntil([&] { return world->enterMaps > entered; }));
  EXPECT_EQ(gc.seedHeartCount(), 10);
  EXPECT_NE(gc.getIsHeart(), core::kNoTimer);
  EXPECT_TRUE(game::MainPlayData::instance().isRelogin);
  EXPECT_EQ(home.received("select_role").back().args[0].asInt(), roleId);
  EXPECT_EQ(home.count("auth"), 1u);
}

TEST_F(ConnectionFixture, ARefusedReconnectIsOfferedAgainAfterThirtySeconds) {
  enterWorld();
  auto& tips = game::TipController::instance();
  home.setRefuseConnections(true);
  home.dropConnections();
  settle();
  core::Network::instance().reconnection();
  int dialog = tips.topConfirm();
  ASSERT_TRUE(tips.press(dialog, 1));
  settle(0.05);
  EXPECT_EQ(tips.topConfirm(), 0);
  run(29.5);
  EXPECT_EQ(tips.topConfirm(), 0);
  run(1);
  int again = tips.topConfirm();
  ASSERT_NE(again, 0);
  EXPECT_NE(again, dialog);

  home.setRefuseConnections(false);
  int entered = world->enterMaps;
  ASSERT_TRUE(tips.press(again, 1));
  ASSERT_TRUE(pumpUntil([&] { return world->enterMaps > entered; }));
  // The check of the successful attempt finds the watch running and does nothing.
  run(31);
  EXPECT_EQ(tips.topConfirm(), 0);
}

TEST_F(ConnectionFixture, BackFromMoreThanAMinuteInTheBackgroundReconnects) {
  enterWorld();
  // The game object's handlers, as the platform's notifications reach them.
  auto gc = core::create<GameMode>();
  auto& tips = game::TipController::instance();
  // 50 seconds away: a beat with 60 going, one with 10 coming back, nothing else.
  gc->applicationDidEnterBackground();
  clocks->advance(50);
  gc->applicationWillEnterForeground();
  settle();
  EXPECT_EQ(beatTimes(home, 10).size(), 1u);
  EXPECT_EQ(tips.topConfirm(), 0);

  gc->applicationDidEnterBackground();
  clocks->advance(61);
  syncServerClocks();
  int entered = world->enterMaps;
  gc->applicationWillEnterForeground();
  int dialog = tips.topConfirm();
  ASSERT_NE(dialog, 0);  // reconnecting at once, and the dialog shows too
  ASSERT_TRUE(pumpUntil([&] { return world->enterMaps > entered; }));
  EXPECT_FALSE(tips.isConfirmOpen(dialog));  // closed by the first message
  EXPECT_TRUE(game::MainPlayData::instance().autoLogin == false);
}

TEST_F(ConnectionFixture, CrossServerThereAndBackRefusingItsMessageIds) {
  enterWorld();
  auto& gc = game::GlobalController::instance();
  auto& gd = game::GameData::instance();
  auto& tips = game::TipController::instance();
  int entered = world->enterMaps;
  gc.queryEntererver(101);
  ASSERT_TRUE(pumpUntil([&] { return world->enterMaps > entered; }));
  EXPECT_TRUE(gd.isKuaFu());
  EXPECT_EQ(gd.netServerId, 10001);
  EXPECT_EQ(cross.count("switch_server"), 1u);
  EXPECT_EQ(cross.count("auth"), 0u);
  EXPECT_EQ(gd.getOpenTime(), 20260101);  // the home server's dates stay

  for (int64_t id : {6, 10008, 10009, 10010, 10011, 10012, 10013}) {
    tips.clear();
    core::Network::instance().sendMsg(id, {});
    ASSERT_EQ(tips.tips().size(), 1u) << id;
    EXPECT_EQ(tips.tips()[0], "跨服禁止此操作");
  }
  gc.client_heart_beat(20);  // any other id goes out
  ASSERT_TRUE(pumpUntil([&] { return !beatTimes(cross).empty(); }));

  entered = world->enterMaps;
  tips.clear();
  gc.queryLeaveServer();
  ASSERT_TRUE(pumpUntil([&] { return world->enterMaps > entered; }));
  EXPECT_FALSE(gd.isKuaFu());
  EXPECT_EQ(gd.netServerId, 1);
  EXPECT_EQ(home.count("switch_server"), 1u);
  EXPECT_EQ(tips.shown()[0].kind, game::TipKind::KfEnterEffect);
  EXPECT_EQ(tips.shown()[0].text, "返回本服");
  // The switch record stays: a later connect still asks for the switch.
  EXPECT_FALSE(gd.swithInfo.isNil());
}

TEST_F(ConnectionFixture, LosingTheCrossServerGoesStraightBackToLogin) {
  enterWorld();
  std::vector<std::pair<std::string, int>> opened;
  game::GlobalController::instance().openView = [&](const std::string& v, int a) { opened.emplace_back(v, a); };
  int entered = world->enterMaps;
  game::GlobalController::instance().queryEntererver(101);
  ASSERT_TRUE(pumpUntil([&] { return world->enterMaps > entered; }));
  core::Network::instance().reconnection();
  EXPECT_EQ(game::TipController::instance().topConfirm(), 0);
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0], std::make_pair(std::string("LoginView"), 1));
  EXPECT_EQ(game::MainPlayData::instance().playerId, 0);
  EXPECT_FALSE(game::LoginController::instance().getIsInScene());
}

// Each moment of the connection, in the order a session meets them: the
// login status it leaves and how often each of the global controller's
// fan-outs has run by then. A socket closed by the server and the
// reconnection that follows it are one loss; a cross-server switch is a
// loss and a regained connection of its own.
TEST_F(ConnectionFixture, TheLoginStatusAndTheFanOutsFollowEachMomentOfTheConnection) {
  namespace C = ::GameConsts;
  auto& gc = game::GlobalController::instance();
  auto& gd = game::GameData::instance();
  auto& tips = game::TipController::instance();
  int lost = 0, regained = 0, back = 0;
  gc.connectionLost = [&] { ++lost; };
  gc.reconnected = [&] { ++regained; };
  gc.backToLogin = [&] { ++back; };
  gc.openView = [](const std::string&, int) {};
  EXPECT_EQ(gd.loginStatus, C::LOGIN_STATUS_OFFLINE);
  EXPECT_FALSE(gd.isOnLine());

  struct Moment {
    const char* what;
    std::function<void()> act;
    int status, lost, regained, back;
  };
  const std::vector<Moment> moments = {
      {"the first login", [&] { enterWorld(); }, C::LOGIN_STATUS_ONLINE, 0, 0, 0},
      {"the server closes the socket",
       [&] {
         home.dropConnections();
         ASSERT_TRUE(pumpUntil([&] { return lost > 0; }));
       },
       C::LOGIN_STATUS_DISCONNECT, 1, 0, 0},
      {"the silent watch offers the dialog",
       [&] {
         run(15);
         ASSERT_NE(tips.topConfirm(), 0);
       },
       C::LOGIN_STATUS_DISCONNECT, 1, 0, 0},
      {"the dialog reconnects",
       [&] {
         const int entered = world->enterMaps;
         ASSERT_TRUE(tips.press(tips.topConfirm(), 1));
         ASSERT_TRUE(pumpUntil([&] { return world->enterMaps > entered; }));
         settle();
       },
       C::LOGIN_STATUS_ONLINE, 1, 1, 0},
      {"a switch to the cross server",
       [&] {
         const int entered = world->enterMaps;
         gc.queryEntererver(101);
         ASSERT_TRUE(pumpUntil([&] { return world->enterMaps > entered; }));
       },
       C::LOGIN_STATUS_ONLINE, 2, 2, 0},
      {"the cross server is lost", [&] { core::Network::instance().reconnection(); }, C::LOGIN_STATUS_OFFLINE, 2, 2, 1},
      {"the next login",
       [&] {
         gd.clearSwithInfo();  // as the login view does when it opens
         enterWorld();
       },
       C::LOGIN_STATUS_ONLINE, 2, 2, 1},
      {"the client closes the socket itself", [&] { game::MainController::instance().doDisconnect(); },
       C::LOGIN_STATUS_OFFLINE, 2, 2, 1},
      {"a later loss is heard again",
       [&] {
         enterWorld();
         home.dropConnections();
         ASSERT_TRUE(pumpUntil([&] { return lost > 2; }));
       },
       C::LOGIN_STATUS_DISCONNECT, 3, 2, 1},
  };
  for (const Moment& m : moments) {
    SCOPED_TRACE(m.what);
    ASSERT_NO_FATAL_FAILURE(m.act());
    EXPECT_EQ(gd.loginStatus, m.status);
    EXPECT_EQ(gd.isOnLine(), m.status == C::LOGIN_STATUS_ONLINE);
    EXPECT_EQ(lost, m.lost);
    EXPECT_EQ(regained, m.regained);
    EXPECT_EQ(back, m.back);
  }
}

TEST_F(ConnectionFixture, ModuleRecordsLoseStaleDailyDataAsTheyArrive) {
  enterWorld();
  auto& mp = game::MainPlayData::instance();
  int64_t today = game::GameData::instance().getCurrentDay();
  ASSERT_EQ(today, 20260101);
  home.setModule(roleId, MT::MODULE_TYPE_LIVENESS, {{{0, 20251231}, {1, 5}}, {{1, "x"}}});
  home.setModule(roleId, MT::MODULE_TYPE_WORLD_BOSS, {{{0, today}, {1, 3}}, {}});
  home.setModule(roleId, MT::MODULE_TYPE_DEPOSIT, {{{0, 20251231}, {1, 900}, {2, 30}, {100, 1}, {106, 1}}, {{0, "s"}}});
  home.setModule(roleId, MT::MODULE_TYPE_METEM_TASK, {{{0, 20251231}, {5, 1}}, {}});
  int changes = 0;
  core::EventBus::instance().addEventListener(core::Event::ModuleInfoChange, core::HandlerKey::token(&changes),
                                              [&](const Value&) { ++changes; });
  auto& gc = game::GlobalController::instance();
  for (int64_t t : {MT::MODULE_TYPE_LIVENESS, MT::MODULE_TYPE_WORLD_BOSS, MT::MODULE_TYPE_DEPOSIT,
                    MT::MODULE_TYPE_METEM_TASK})
    gc.queryModuleInfo(t);
  ASSERT_TRUE(pumpUntil([&] { return changes == 4; }));
  EXPECT_EQ(mp.getModuleData(MT::MODULE_TYPE_LIVENESS).asTable()->countFields(), 0u);
  EXPECT_EQ(mp.getModuleStrData(MT::MODULE_TYPE_LIVENESS).asTable()->countFields(), 0u);
  EXPECT_EQ(mp.getModuleData(MT::MODULE_TYPE_WORLD_BOSS).get(1).asInt(), 3);
  Value deposit = mp.getModuleData(MT::MODULE_TYPE_DEPOSIT);
  EXPECT_EQ(deposit.get(1).asInt(), 900);
  EXPECT_TRUE(deposit.get(2).isNil());
  EXPECT_TRUE(deposit.get(100).isNil());
  EXPECT_EQ(deposit.get(106).asInt(), 1);
  EXPECT_EQ(mp.getModuleStrData(MT::MODULE_TYPE_DEPOSIT).asTable()->countFields(), 0u);
  EXPECT_EQ(mp.getModuleData(MT::MODULE_TYPE_METEM_TASK).asTable()->countFields(), 0u);

  // Written back: the server keeps it and answers with the fresh record.
  mp.setClienModuleTag(3, Value(1));
  EXPECT_EQ(mp.getClienModuleTag(3), 1);
  ASSERT_TRUE(pumpUntil([&] { return changes == 5; }));
  EXPECT_EQ(home.module(roleId, MT::MODULE_TYPE_MARKTAG)->ints.at(3), 1);
  core::EventBus::instance().removeEventListener(core::Event::ModuleInfoChange, core::HandlerKey::token(&changes));
}

TEST_F(ConnectionFixture, SystemRecordsAndTheCrossServerStartDate) {
  enterWorld();
  namespace ST = GameConsts::SYSTEM_TYPE;
  home.setSystemData(ST::SYSTEMDATA_TYPE_CROSS_INFO, {{{0, 20251123}, {1, 1}}, {}});
  home.setSystemData(ST::SYSTEMDATA_TYPE_MERGE_CONUT, {{{1, 3}}, {}});
  auto& gc = game::GlobalController::instance();
  gc.querySystemInfo(ST::SYSTEMDATA_TYPE_CROSS_INFO);
  gc.querySystemInfo(ST::SYSTEMDATA_TYPE_MERGE_CONUT);
  auto& sys = game::SystemData::instance();
  ASSERT_TRUE(pumpUntil([&] { return !sys.getSystemInfo(ST::SYSTEMDATA_TYPE_MERGE_CONUT).isNil(); }));
  auto& gd = game::GameData::instance();
  EXPECT_EQ(gd.getCrossTime(), 20251123);
  EXPECT_EQ(gd.getServerMergetCnt(), 3);
  EXPECT_EQ(sys.getSystemData(ST::SYSTEMDATA_TYPE_CROSS_INFO).get(0).asInt(), 20251123);
}

TEST_F(ConnectionFixture, SystemMessagesAndFailuresBecomeTips) {
  enterWorld();
  auto& login = game::LoginController::instance();
  login.systemMsgRow = [](int64_t id) {
    if (id == 500) return Value::table({{"type", Value(1)}, {"msg", Value("获得{0}和{1}")}});
    if (id == 1006) return Value::table({{"type", Value(1011)}, {"msg", Value("金币不足")}});
    return Value();
  };
  auto& tips = game::TipController::instance();
  tips.clear();
  home.systemMsg(500, {"铁剑", "x"});
  home.systemMsg(1006, {});
  home.systemFailed(205, 3);
  ASSERT_TRUE(pumpUntil([&] { return tips.tips().size() == 2; }));
  EXPECT_EQ(tips.tips()[0], "获得铁剑和{1}");
  EXPECT_EQ(tips.tips()[1], "205系统错误3");
  bool coins = false;
  for (const auto& s : tips.shown()) coins |= s.kind == game::TipKind::GetItem && s.number == 1;
  EXPECT_TRUE(coins);
}

TEST_F(ConnectionFixture, UnboundAndUnknownMessagesAreDroppedWithADebugLine) {
  enterWorld();
  std::vector<std::string> debug;
  int cap = platform::log::addCapture([&](platform::log::Level l, const std::string& t) {
    if (l == platform::log::Level::Debug) debug.push_back(t);
  });
  home.pushId(250, {Value::array(), Value::array()});  // title_info: no controller yet
  home.sendRaw(gameserver::GameServer::frameOf("\xe7\x07\xff"));  // 999: not in the table
  ASSERT_TRUE(pumpUntil([&] { return debug.size() >= 2; }));
  platform::log::removeCapture(cap);
  EXPECT_EQ(debug[0], "消息id=250 没有注册接受函数 到 ModuleDefine.ModuleData 添加");
  EXPECT_EQ(debug[1], "消息id=999 没有注册接受函数 到 ModuleDefine.ModuleData 添加");
}

// A malformed message is the peer's fault: it is refused with one error line,
// not reported as a failure of ours (no backtrace is made for it), and the
// connection goes on.
TEST_F(ConnectionFixture, AMalformedMessageIsRefusedWithOneLineAndTheConnectionGoesOn) {
  enterWorld();
  std::vector<std::string> errors;
  int cap = platform::log::addCapture([&](platform::log::Level l, const std::string& t) {
    if (l == platform::log::Level::Error) errors.push_back(t);
  });
  home.sendRaw(gameserver::GameServer::frameOf("\x0a\xe8\x07\x80"));  // system_failed, its number cut short
  ASSERT_TRUE(pumpUntil([&] { return !errors.empty(); }));
  pumpUntil([] { return false; }, 0.1);
  platform::log::removeCapture(cap);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("refused message: 10 cmd in Server2ClientPrtl args index 2: receive buffer: truncated varint"),
            std::string::npos)
      << errors[0];
  EXPECT_EQ(errors[0].find("stack traceback"), std::string::npos) << errors[0];
  EXPECT_TRUE(sock->getConnected());
}

// A peer that sends malformed frames without end gets one line per second:
// the first as it comes, then one with the count of the rest.
TEST_F(ConnectionFixture, RefusedFramesAreSummarisedOncePerSecond) {
  enterWorld();
  std::vector<std::string> errors;
  int cap = platform::log::addCapture([&](platform::log::Level l, const std::string& t) {
    if (l == platform::log::Level::Error) errors.push_back(t);
  });
  const std::string bad = gameserver::GameServer::frameOf("\x0a\xe8\x07\x80");
  std::string burst;
  for (int i = 0; i < 50; ++i) burst += bad;
  home.sendRaw(burst);
  ASSERT_TRUE(pumpUntil([&] { return !errors.empty(); }));
  settle(0.1);
  EXPECT_EQ(errors.size(), 1u);
  clocks->advance(1.1);
  home.sendRaw(bad);
  ASSERT_TRUE(pumpUntil([&] { return errors.size() >= 3; }));
  platform::log::removeCapture(cap);
  EXPECT_NE(errors[1].find("refused message: 49 more like it in the last second"), std::string::npos) << errors[1];
  EXPECT_NE(errors[2].find("refused message: 10 cmd"), std::string::npos) << errors[2];
  EXPECT_TRUE(sock->getConnected());
}

TEST_F(ConnectionFixture, BindingAnIdTwiceFailsOnlyWhenTheFirstHadAHandler) {
  auto& net = core::Network::instance();
  WorldStandIn other;
  int64_t userInfo = *home.server2client().idOf("user_info");
  try {
    net.registerCtrlSocketLister(&other, userInfo);
    ADD_FAILURE() << "bound twice";
  } catch (const std::exception& e) {
    EXPECT_EQ(std::string(e.what()), "Repeat register packetId " + std::to_string(userInfo));
  }
  // select_role_wait_time (id 5) is listed for LoginController, whose role handlers come with the login
  // road's start-up wiring (LoginController::startUp), which this fixture does not run.
  struct Later : core::SocketListener {
    Later() { bindSocketHandler("select_role_wait_time", [](const core::NetMessage&) {}); }
  } later;
  EXPECT_NO_THROW(net.registerCtrlSocketLister(&later, 5));
  EXPECT_NO_THROW(net.registerCtrlSocketLister(&later, 424242));  // not in the table: nothing bound
  net.unregisterCtrl(&later);
}

}  // namespace nettest
