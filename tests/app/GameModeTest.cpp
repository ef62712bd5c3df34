// The start-up, headless: the entry builds the root scene and the game object,
// creates every registered controller one per frame and isolates each step.
#include "core/managers/ResManager.h"
#include "qvgame/scene/components/ComponentsID.h"
#include "qvgame/scene/components/base/ComponentsContainer.h"
#include "app/GameMode.h"

#include <gtest/gtest.h>

#include "app/Main.h"
#include "core/UIDefine.h"
#include "core/base/EventBus.h"
#include "core/managers/ModelManager.h"
#include "core/net/Network.h"
#include "platform/engine/Director.h"
#include "platform/engine/UserDefault.h"
#include "platform/qv/WidgetManager.h"
#include "qvgame/ModuleDefine.h"
#include "qvgame/global/model/MainPlayData.h"
#include "core/managers/TimerManager.h"
#include "qvgame/loading/LoadingController.h"
#include "qvgame/login/LoginController.h"
#include "qvgame/tip/TipController.h"
#include "qvgame/mvc/BaseController.h"
#include "qvgame/mvc/BaseModel.h"
#include "qvgame/mvc/Globals.h"
#include "support/HeadlessHost.h"

namespace {

std::vector<std::string> g_trace;

class StartModel : public game::BaseModel {
  CLIENT_CLASS(StartModel, game::BaseModel, "qvgame.starttest.model.StartModel")
 public:
  void ctor() { g_trace.push_back(std::string("model sees global: ") + (game::Globals::instance().has("StartController") ? "yes" : "no")); }
  void dtor() override { g_trace.push_back("model reset"); }
};
CLIENT_REGISTER_MODEL("qvgame.starttest.model.StartModel", StartModel);

class StartSub : public game::SubController {
  CLIENT_CLASS(StartSub, game::SubController, "qvgame.starttest.subcontroller.StartSub")
 public:
  void ctor(game::BaseController*) {}
  void init() override { g_trace.push_back("sub init"); }
};
CLIENT_REGISTER_SUBCONTROLLER("qvgame.starttest.subcontroller.StartSub", StartSub);

class StartController : public game::BaseController {
  CLIENT_CLASS(StartController, game::BaseController, "qvgame.starttest.StartController")
 public:
  void addAllGlobalEventHandler() override { addGlobalEventHandler(core::Event::ClickWidget, &StartController::onClick); }
  void onClick() { ++clicks; }
  void gameStartCallback() override {
    BaseController::gameStartCallback();
    g_trace.push_back("game start");
  }
  void dtor() override { g_trace.push_back("controller reset"); }
  int clicks = 0;
};
CLIENT_REGISTER_CONTROLLER("qvgame.starttest.StartController", StartController);

class BrokenController : public game::BaseController {
  CLIENT_CLASS(BrokenController, game::BaseController, "qvgame.starttest.BrokenController")
 public:
  void init() override { throw std::runtime_error("broken on purpose"); }
};
CLIENT_REGISTER_CONTROLLER("qvgame.starttest.BrokenController", BrokenController);

// Fails after the base's init has wired it in, the first time only.
bool g_flakyFails = true;
class FlakyController : public game::BaseController {
  CLIENT_CLASS(FlakyController, game::BaseController, "qvgame.starttest.FlakyController")
 public:
  void ctor(int) { bindSocketHandler("specialring_info", [this](const core::NetMessage&) { ++records; }); }
  void addAllGlobalEventHandler() override { addGlobalEventHandler(core::Event::ClickWidget, &FlakyController::onClick); }
  void onClick() { ++clicks; }
  void init() override {
    BaseController::init();
    if (g_flakyFails) {
      g_flakyFails = false;
      throw std::runtime_error("flaky on purpose");
    }
  }
  int clicks = 0, records = 0;
};
CLIENT_REGISTER_CONTROLLER("qvgame.starttest.FlakyController", FlakyController);

class GameModeTest : public testhost::HeadlessTest {
 protected:
  void SetUp() override {
    g_trace.clear();
    qv::WidgetManager::getSingleton().addSearchPath(CLIENT_RES_DIR);
    auto& reg = game::ModuleDefine::instance();
    reg.setRow(2, {.dic = "starttest", .ctrl = "BrokenController"});
    reg.setRow(3, {.dic = "starttest", .ctrl = "StartController", .model = "StartModel", .subCtrls = {"StartSub"}});
  }
};

TEST_F(GameModeTest, EntryCreatesEveryControllerOneStepPerFrameAndIsolatesFailures) {
  // The host's director already runs a scene, as after a restart.
  bool running = engine::Director::getInstance()->getRunningScene() != nullptr;
  entry::main();
  GameMode* game = Game();
  ASSERT_NE(game, nullptr);
  EXPECT_EQ(entry::state().G_scene, game->Scene);
  EXPECT_EQ(entry::state().G_restart, running);
  EXPECT_TRUE(entry::state().g_unpackFinish);
  EXPECT_TRUE(entry::state().g_unpackFinishAll);
  // The loading controller exists before the list runs, and shows its view;
  // the list's first step runs inside the start, the next one a frame later.
  ASSERT_FALSE(game->controllers().empty());
  EXPECT_NE(dynamic_cast<game::LoadingController*>(game->controllers().front().get()), nullptr);
  EXPECT_TRUE(game->UI->isOpened("LoadingView"));
  auto* loading = game::Globals::instance().as<game::LoadingController>("LoadingController");
  ASSERT_NE(loading, nullptr);
  size_t total = loading->stepCount();
  EXPECT_EQ(loading->stepsDone(), 1u);
  host.tick();
  EXPECT_EQ(loading->stepsDone(), 2u);
  host.run(static_cast<int>(total) + 2);
  EXPECT_FALSE(loading->isLoading());
  EXPECT_FALSE(game->UI->isOpened("LoadingView"));
  // The broken controller was reported and left unmarked; the next one came.
  EXPECT_FALSE(game::ModuleDefine::instance().row(2)->isInit);
  EXPECT_TRUE(game::ModuleDefine::instance().row(3)->isInit);
  EXPECT_TRUE(host.hasLog("broken on purpose"));
  EXPECT_TRUE(game->UI->isOpened("LoginView"));
  // The scene's step set up the component classes; the model lists know the action numbers.
  EXPECT_TRUE(scene::ComponentsFactory::isRegistered(scene::ComponentsID::RenderObjects));
  EXPECT_EQ(ResManager::sources().actionNumbers.at("run"), 2);
  auto* start = game::Globals::instance().as<StartController>("StartController");
  ASSERT_NE(start, nullptr);
  EXPECT_EQ(g_trace, (std::vector<std::string>{"model sees global: yes", "sub init"}));
  EXPECT_TRUE(game::Globals::instance().has("StartSub"));
  EXPECT_NE(core::ModelManager::instance().getModel<StartModel>(3), nullptr);
  size_t created = 0;
  for (int id : game::ModuleDefine::instance().ids()) created += game::ModuleDefine::instance().row(id)->isInit;
  EXPECT_EQ(game->controllers().size(), created);
  // Loading's own row does not make a second loading controller.
  game->initController(game::ModuleId::Loading);
  EXPECT_EQ(game->controllers().size(), created);

  // Clicks on any widget reach the bus; GAME_START runs the game-start hooks as steps.
  core::EventBus::instance().dispatchEvent(core::Event::ClickWidget);
  EXPECT_EQ(start->clicks, 1);
  g_trace.clear();
  core::EventBus::instance().dispatchEvent(core::Event::GAME_START);
  host.run(5);
  EXPECT_EQ(g_trace, (std::vector<std::string>{"game start"}));

  // Relogin: the feature's own resets run, the base's does not.
  g_trace.clear();
  game::ModuleDefine::instance().leaveScene();
  core::ModelManager::instance().leaveScene();
  EXPECT_EQ(g_trace, (std::vector<std::string>{"controller reset", "model reset"}));
  EXPECT_EQ(start->globalEventHandlerCount(), 1u);
}

// A controller whose init fails after the base published it leaves nothing
// behind that reaches the freed controller, and a later attempt succeeds.
TEST_F(GameModeTest, AControllerWhoseInitFailsLeavesNoTraceAndCanBeMadeLater) {
  g_flakyFails = true;
  auto& reg = game::ModuleDefine::instance();
  // The flaky controller stands in for the special rings' owner of message 257.
  constexpr int kRow = game::ModuleId::TeJie;
  reg.setRow(kRow, {.dic = "starttest", .ctrl = "FlakyController", .protocol = std::vector<int64_t>{257}});
  entry::main();
  GameMode* game = Game();
  ASSERT_NE(game, nullptr);
  auto* loading = game::Globals::instance().as<game::LoadingController>("LoadingController");
  ASSERT_NE(loading, nullptr);
  host.run(static_cast<int>(loading->stepCount()) + 2);
  ASSERT_TRUE(host.hasLog("flaky on purpose"));
  EXPECT_FALSE(reg.row(kRow)->isInit);
  EXPECT_FALSE(game::Globals::instance().has("FlakyController"));
  // The freed controller hears no bus event and holds no message id.
  core::EventBus::instance().dispatchEvent(core::Event::ClickWidget);
  reg.leaveScene();
  EXPECT_FALSE(core::Network::instance().hasHandler(257));

  game->initController(kRow);
  EXPECT_TRUE(reg.row(kRow)->isInit);
  auto* flaky = game::Globals::instance().as<FlakyController>("FlakyController");
  ASSERT_NE(flaky, nullptr);
  EXPECT_TRUE(core::Network::instance().hasHandler(257));
  core::EventBus::instance().dispatchEvent(core::Event::ClickWidget);
  EXPECT_EQ(flaky->clicks, 1);
}

TEST_F(GameModeTest, RegistryLookupsOfMissingRowsAndEmptyColumns) {
  auto& reg = game::ModuleDefine::instance();
  EXPECT_EQ(game::ModuleIds().size(), 146u);
  EXPECT_EQ(game::ModuleIds().at("task"), 69);
  EXPECT_EQ(game::ModuleIds().at("Task"), 16);
  EXPECT_EQ(reg.getCtrlPath(3), "qvgame.starttest.StartController");
  EXPECT_EQ(reg.getSubCtrlsPathList(3), (std::vector<std::string>{"qvgame.starttest.subcontroller.StartSub"}));
  EXPECT_EQ(reg.getModelPath(3), "qvgame.starttest.model.StartModel");
  EXPECT_FALSE(reg.getModelPath(2).has_value());
  EXPECT_TRUE(reg.getSubCtrlsPathList(2).empty());
  EXPECT_EQ(core::ModelManager::instance().createModel(2), nullptr);
  EXPECT_EQ(core::ModelManager::instance().size(), 0u);
  struct Case {
    std::function<void()> call;
    std::string message;
  };
  for (const Case& c : std::vector<Case>{{[&] { reg.getCtrlPath(97); }, "获取的控制器不存在:97"},
                                         {[&] { reg.getSubCtrlsPathList(98); }, "获取的控制器不存在:98"},
                                         {[&] { reg.getModelPath(97); }, "获取的数据管理器不存在:97"},
                                         {[&] { reg.getModProtocol(97); }, "获取的协议描述不存在:97"}}) {
    try {
      c.call();
      ADD_FAILURE() << "no error for " << c.message;
    } catch (const std::exception& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
}

TEST_F(GameModeTest, BackgroundAndForegroundMeasureProcessorTime) {
  entry::main();
  GameMode* game = Game();
  bool music = false;
  game->isPlayMusic = [&] { return music; };
  game::LoginController::instance().setState(1);  // the role is in the world
  auto reconnects = [] {
    int n = 0;
    auto& tips = game::TipController::instance();
    for (int h : tips.openDialogs()) n += tips.dialog(h)->title == "断线重连";
    return n;
  };
  game->applicationDidEnterBackground();
  host.clocks().setProcess(host.clocks().processSeconds() + 30);
  game->applicationDidEnterBackground();  // overwrites the first mark
  double mark = game->enterTime;
  host.clocks().setProcess(mark + 61);
  game->applicationWillEnterForeground();
  EXPECT_EQ(reconnects(), 1);
  EXPECT_EQ(game->enterTime, 0);
  game->applicationDidEnterBackground();
  host.clocks().setProcess(game->enterTime + 59);
  game->applicationWillEnterForeground();
  EXPECT_EQ(reconnects(), 1);
  // Out of the world nothing reconnects, however long the absence.
  game::LoginController::instance().setState(0);
  game->applicationDidEnterBackground();
  host.clocks().setProcess(game->enterTime + 600);
  game->applicationWillEnterForeground();
  EXPECT_EQ(reconnects(), 1);

  // The reconnection left its dialog, its check timer and the relogin marks
  // behind; the login tests that follow in this process start from a fresh
  // login screen, so take them back.
  auto& tips = game::TipController::instance();
  for (int h : tips.openDialogs())
    if (tips.dialog(h)->title == "断线重连") tips.closeConfirm(h);
  auto& net = core::Network::instance();
  if (net.reconnectCheck() != core::kNoTimer) core::TimerManager::instance().removeTimer(net.reconnectCheck());
  net.disconnect();
  game::MainPlayData::instance().isRelogin = false;
  game::MainPlayData::instance().autoLogin = false;
}

}  // namespace
