// The client booted the way main boots it: the entry, the game object, the
// start-up routine and its wiring, the start-up load list, the login road on
// the real login screens against the stand-in game server and web back end,
// and the world entry. Each check asks a seam whose owner is built whether it
// reaches that owner; the seams of owners not built yet are named in
// ClientWiring.cpp, and the features that build them add their checks here.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <thread>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "core/settings/Config.h"
#include "core/base/DebugOverlay.h"
#include "app/GameMode.h"
#include "core/RedDot/RedDotManager.h"
#include "qvgame/scene/components/ComponentsID.h"
#include "qvgame/scene/components/base/ComponentsContainer.h"
#include "qvgame/set/constData/setConst.h"
#include "qvgame/set/setController.h"
#include "qvgame/down/downController.h"
#include "qvgame/hud/view/HudMapView.h"
#include "core/update/model/FileMd5Data.h"
#include "app/GameScene.h"
#include "core/RedDot/RedDotManager.h"
#include "qvgame/set/setController.h"
#include "qvgame/hud/HudController.h"
#include "qvgame/hud/view/HudExpView.h"
#include "qvgame/hud/view/HudTaskView.h"
#include "qvgame/hud/model/constData/HudDefine.h"
#include "platform/qv/Widgets.h"
#include "qvgame/hud/view/HudJoystickView.h"
#include "qvgame/hud/view/HudSkillView.h"
#include "qvgame/hud/view/HudWorld.h"
#include "qvgame/task/taskController.h"
#include "qvgame/hud/view/HudMainNewBase.h"
#include "qvgame/hud/view/HudChatView.h"
#include "qvgame/hud/view/HudHeadView.h"
#include "qvgame/hud/view/HudTargetHeads.h"
#include "qvgame/global/TransportUtil.h"
#include "qvgame/scene/model/vo/MainPlayerVo.h"
#include "qvgame/scene/model/vo/ObjectVo.h"
#include "qvgame/scene/SceneController.h"
#include "qvgame/scene/subcontroller/CombatScene.h"
#include "qvgame/scene/view/SceneView.h"
#include "qvgame/scene/view/MainPlayerMapMover.h"
#include "qvgame/scene/view/FlyTextUtil.h"
#include "qvgame/scene/view/skill/SkillView.h"
#include "qvgame/scene/components/ActorHost.h"
#include "qvgame/scene/subcontroller/FightSkillController.h"
#include "qvgame/skill/constData/SkillConsts.h"
#include "app/ClientWiring.h"
#include "app/Main.h"
#include "app/StartLogo.h"
#include "config/AttributeConsts.h"
#include "config/CombatPower.h"
#include "core/KeybordManager.h"
#include "core/UI.h"
#include "core/UIUtil.h"
#include "core/base/ErrorHandler.h"
#include "core/base/Event.h"
#include "core/base/EventBus.h"
#include "qvgame/AI/AIController.h"
#include "qvgame/scene/scene_objects/MonsterSo.h"
#include "qvgame/scene/model/vo/MonsterVo.h"
#include "qvgame/scene/model/vo/SceneInfoVo.h"
#include "qvgame/scene/scene_objects/MainPlayerSo.h"
#include "qvgame/scene/model/consts/StateConsts.h"
#include "qvgame/DebugScript.h"
#include "qvgame/global/view/GmTestView.h"
#include "qvgame/drop/DropController.h"
#include "platform/engine/Sprite.h"
#include "qvgame/scene/scene_objects/DropSo.h"
#include "core/base/Runtime.h"
#include "core/base/Stage.h"
#include "core/managers/ConfigManager.h"
#include "core/managers/Profiler.h"
#include "core/managers/ResManager.h"
#include "core/managers/TimerManager.h"
#include "core/net/Network.h"
#include "core/net/ScriptInit.h"
#include "qvgame/bag/BagController.h"
#include "qvgame/changeTip/changeTipController.h"
#include "core/sdk/FakeBridge.h"
#include "core/sdk/Sdk.h"
#include "core/sdk/SdkUser.h"
#include "core/update/UpdateHost.h"
#include "core/utils/WebUtil.h"
#include "platform/base/Log.h"
#include "platform/engine/Director.h"
#include "platform/engine/EventDispatcher.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/Node.h"
#include "platform/engine/Scene.h"
#include "platform/engine/HttpClient.h"
#include "platform/engine/UserDefault.h"
#include "platform/qv/WidgetManager.h"
#include "qvgame/ModuleDefine.h"
#include "qvgame/global/guide/GuideDefine.h"
#include "qvgame/global/guide/GuideManager.h"
#include "qvgame/global/GlobalController.h"
#include "qvgame/global/model/GameData.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/loading/LoadingController.h"
#include "qvgame/login/LoginController.h"
#include "qvgame/mvc/BaseController.h"
#include "qvgame/mvc/BaseModel.h"
#include "qvgame/mvc/Globals.h"
#include "qvgame/tip/TipController.h"
#include "app/ClientBootFixture.h"
#include "support/HeadlessHost.h"
#include "tools/gameserver/GameServer.h"
#include "tools/gameserver/World.h"
#include "platform/native/SceneNode.h"
#include "tools/gameserver/Tasks.h"
#include "tools/webserver/WebServer.h"

using core::Value;

namespace {

// A feature of the boot test's own: counts its resets.
int g_controllerResets = 0, g_modelResets = 0;
class ResetProbeModel : public game::BaseModel {
  CLIENT_CLASS(ResetProbeModel, game::BaseModel, "qvgame.boottest.model.ResetProbeModel")
 public:
  void dtor() override { ++g_modelResets; }
};
CLIENT_REGISTER_MODEL("qvgame.boottest.model.ResetProbeModel", ResetProbeModel);
class ResetProbe : public game::BaseController {
  CLIENT_CLASS(ResetProbe, game::BaseController, "qvgame.boottest.ResetProbe")
 public:
  void dtor() override { ++g_controllerResets; }
};
CLIENT_REGISTER_CONTROLLER("qvgame.boottest.ResetProbe", ResetProbe);

class BootTest : public apptest::ClientBootFixture {
 protected:
  BootTest() : ClientBootFixture("bootacc", {0, "老将", 11, 30, 1}) {}

  // The typed-account build of the shipped settings, pointed at the stand-ins
  // (the game server's port, unless another is given).
  void boot(int gamePort = 0) {
    g_controllerResets = g_modelResets = 0;
    game::ModuleDefine::instance().setRow(97, {.dic = "boottest", .ctrl = "ResetProbe", .model = "ResetProbeModel"});
    configure(gamePort);
    entry::main();
    ASSERT_NE(Game(), nullptr);
  }

  // Boot, then the start-up list up to the login view.
  void bootToLogin(int gamePort = 0) {
    boot(gamePort);
    ASSERT_TRUE(until([&] { return opened("LoginView"); })) << "the start-up list never opened the login view";
    auto* loading = game::LoadingController::instance();
    ASSERT_TRUE(until([&] { return loading && !loading->isLoading(); }));
    // Without the content server's version record the notice shows once; the player closes it.
    ASSERT_TRUE(until([&] { return opened("loginNoticeView"); }, 2)) << "the login notice did not show";
    ASSERT_TRUE(host.click("loginNoticeView/closeBtn2"));
    ASSERT_TRUE(until([&] { return !opened("loginNoticeView"); }, 2));
  }

  // The login view's start button, then the role screen's start button.
  void enterWorld() {
    ASSERT_TRUE(host.click("startBtn"));
    ASSERT_TRUE(until([&] { return opened("LoginSelectRole"); })) << "no role selection screen";
    ASSERT_TRUE(host.click("startbtn"));
    ASSERT_TRUE(until([&] { return server.count("select_role") > 0; }));
  }

};

TEST_F(BootTest, EverySeamWhoseOwnerIsBuiltReachesItsOwner) {
  ASSERT_NO_FATAL_FAILURE(bootToLogin());
  GameMode* game = Game();
  auto& player = game::MainPlayData::instance();

  // The connection's host is the global controller.
  EXPECT_EQ(&core::Network::instance().host(), static_cast<core::NetworkHost*>(&game::GlobalController::instance()));
  // The update service has the client's host, so the login view shows the shipped version.
  EXPECT_TRUE(core::update::hasHost());
  EXPECT_EQ(host.get("versionLab").getText(), "01.0");

  // The main player's data feeds the tables, the toolkit and the platform.
  player.jobValue = Value(2);
  player.job = 2;
  player.setAttr("level", Value(37));
  player.setAttr("maxHp", Value(5000));
  player.playerId = 7001;
  player.playerName = Value("老将");
  EXPECT_EQ(ConfigManager::currentProfession(), 2);
  EXPECT_EQ(config::playerAttribute("maxHp"), 5000);
  ASSERT_TRUE(static_cast<bool>(core::UIUtil::playerLevelSource()));
  EXPECT_EQ(core::UIUtil::playerLevelSource()(), 37);
  auto& sdk = core::sdk::SdkUser::hooks();
  ASSERT_TRUE(sdk.mainPlayerId && sdk.mainPlayerName);
  EXPECT_EQ(sdk.mainPlayerId(), "7001");
  EXPECT_EQ(sdk.mainPlayerName(), "老将");
  // The server's attribute ids reach their fields.
  player.updateDataByKey(AttributeConsts::_ROLEATTRIB_MAXHP, Value(6000));
  EXPECT_EQ(player.attr("maxHp").asInt(), 6000);
  EXPECT_TRUE(static_cast<bool>(player.playUIEffect));
  // A skill shortcut shows the skill table's icon.
  auto* pic = host.root()->createChild("bootPic", "Picturebox");
  core::UIUtil::setShortCutPic(pic, {core::UIUtil::SKILL_BOX, 10008});
  EXPECT_EQ(pic->getPicture(), "ui/skill/10008.png");

  // The main feature is registry row 1, made at start-up, and binds no message.
  EXPECT_TRUE(game::ModuleDefine::instance().row(game::ModuleId::Main)->isInit);
  EXPECT_TRUE(game::Globals::instance().has("MainController"));
  EXPECT_TRUE(host.hasLog("MainController binds no server message"));
  // A replaced scene takes the guide's components with it.
  auto life = std::make_shared<int>(0);
  GuideRecord rec;
  rec.componentLife = life;
  rec.groupId = 1;
  rec.step = 2;
  GuideManager::dispatchEvent(GuideDefine::GUIDE_REGISTER_COMPONENT, rec);
  ASSERT_NE(GuideManager::instance().component(1, 2), nullptr);
  entry::state().G_scene->clear();
  EXPECT_EQ(GuideManager::instance().component(1, 2), nullptr);
  // In split-package mode a package not on the device draws the replacement model.
  EXPECT_FALSE(ResManager::checkIsUseReplaceRes("ext1"));
  Config::instance().set("IsExt", Value(true));
  EXPECT_TRUE(ResManager::checkIsUseReplaceRes("ext1"));
  Config::instance().set("IsExt", Value(false));
  // Errors go to the web client's upload.
  EXPECT_TRUE(core::ErrorReporter::instance().hasUploadHook());

  // The web client hands its single-server answer to the hot update.
  auto& web = core::WebUtil::hooks();
  EXPECT_TRUE(web.finishWebUpdate && web.startVersionCheck);
  // The game object's start-up steps and the scene clean-up.
  EXPECT_TRUE(static_cast<bool>(game->showUserAgreement));
  // The world scene shows its map through the scene view; F1 draws its walk grid.
  EXPECT_TRUE(static_cast<bool>(game::SceneController::services().makeView));
  EXPECT_TRUE(static_cast<bool>(KeybordManager::instance().tools.showMapRect));

  // F5 runs the developer script; F3 opens the developer command panel on its second page.
  auto& devKeys = KeybordManager::instance().tools;
  ASSERT_TRUE(devKeys.reloadModule && devKeys.openGmView);
  devKeys.reloadModule(KeybordManager::DEBUG_MODULE);
  EXPECT_TRUE(game::DebugScript::autosaybbDefined());
  devKeys.openGmView(1);
  core::TimerManager::instance().update(0.05);
  core::TimerManager::instance().update(0.1);
  auto* gmPanel = dynamic_cast<game::GmTestView*>(core::UI::instance().getOpenedUI("GmTestView"));
  ASSERT_NE(gmPanel, nullptr);
  ASSERT_NE(gmPanel->widget("page2"), nullptr);
  EXPECT_TRUE(gmPanel->widget("page2")->isVisible());
  EXPECT_FALSE(gmPanel->rows().empty());
  core::UI::instance().close("GmTestView");

  // The back key asks the platform's quit, whose confirmation offers both answers.
  auto& tips = game::TipController::instance();
  ASSERT_TRUE(static_cast<bool>(KeybordManager::instance().tools.quit));
  KeybordManager::instance().tools.quit();
  const game::TipController::Confirm* exitBox = tips.dialog(tips.topConfirm());
  ASSERT_NE(exitBox, nullptr);
  EXPECT_EQ(exitBox->text, "是否退出游戏？");
  EXPECT_EQ(exitBox->first, "确定");
  EXPECT_EQ(exitBox->second, "取消");
  tips.closeConfirm(exitBox->handle);
  // A slow section is told through the tip service.
  game->Profiler->beginFrame("boot section");
  host.clocks().setProcess(host.clocks().processSeconds() + 0.5);
  game->Profiler->endFrame();
  const game::TipController::Confirm* slow = tips.dialog(tips.topConfirm());
  ASSERT_NE(slow, nullptr);
  EXPECT_EQ(slow->title, "警告");
  tips.closeConfirm(slow->handle);
  // F10 writes the scene view's node pool to the log.
  ASSERT_TRUE(static_cast<bool>(devKeys.outputPoolNode));
  devKeys.outputPoolNode();
  EXPECT_TRUE(host.hasLog("NodePool:"));
  // A debug build shows an error over the screen (this build's settings say no debug).
  EXPECT_FALSE(Config::instance().flag("Debug"));
  Config::instance().set("Debug", true);
  core::__G__TRACKBACK__("a failure the debug overlay shows", "stack traceback:");
  Config::instance().set("Debug", false);
  qv::Widget* overlay = core::DebugOverlay::panel();
  ASSERT_NE(overlay, nullptr);
  overlay->destroy();
  // The reconnect dialog lies above every other view.
  int reconnect = core::Network::instance().host().showReconnectDialog("断线重连", "t", "断线重连", "返回登录", nullptr, nullptr);
  ASSERT_NE(tips.dialog(reconnect), nullptr);
  EXPECT_EQ(tips.dialog(reconnect)->order, game::TipController::kDisconnectOrder);
  tips.closeConfirm(reconnect);

  // The sex and the server's age reach the tables.
  player.sex = 2;
  EXPECT_EQ(ConfigManager::currentSex(), 2);
  // The view manager asks the feature gate; the badge registry is loaded and
  // reads the player's level; the audio player reads the settings controller.
  ASSERT_TRUE(static_cast<bool>(game->UI->isOpenSys));
  player.setAttr("level", Value(1));
  EXPECT_FALSE(game->UI->isOpenSys(2200, false));
  player.setAttr("level", Value(100));
  EXPECT_TRUE(game->UI->isOpenSys(2200, false));
  auto& badges = core::RedDotManager::instance();
  EXPECT_GT(badges.rowCount(), 0u);
  ASSERT_TRUE(static_cast<bool>(badges.levelSource));
  EXPECT_EQ(badges.levelSource(), 100);
  ASSERT_NE(game::setController::instance(), nullptr);
  EXPECT_TRUE(game->isPlayMusic && game->isPlayMusic());
  game::setController::instance()->setSetValue(game::setConst::XT_SLIDER_ID + 1, 0);
  EXPECT_FALSE(game->isPlayMusic());
  // The scene package's load steps ran: the component classes exist.
  EXPECT_TRUE(scene::ComponentsFactory::isRegistered(scene::ComponentsID::RenderObjects));
  // The inventory's store is made and tells the main screen of the bag's room.
  ASSERT_NE(game::BagController::instance(), nullptr);
  EXPECT_TRUE(static_cast<bool>(game::BagController::instance()->model().outlets.bagCountChanged));
  // The gear and skill popup's queue is module 108, and the main screen's
  // new skills are offered through it rather than confirmed at once.
  EXPECT_TRUE(game::ModuleDefine::instance().row(game::ModuleId::changeTip)->isInit);
  auto* offers = game::changeTipController::instance();
  ASSERT_NE(offers, nullptr);
  ASSERT_TRUE(static_cast<bool>(game::HudController::services().offerNewSkill));
  auto confirmed = std::make_shared<bool>(false);
  game::HudController::services().offerNewSkill(20009, [confirmed] { *confirmed = true; });
  ASSERT_EQ(offers->getShowTipData().size(), 1u);
  EXPECT_EQ(offers->getShowTipData().front().skill_id, 20009);
  EXPECT_FALSE(*confirmed);
  offers->clearTypeData(2);
  core::UI::instance().close(game::changeTipController::kPopup);
  // The login road's notice lines reach the main screen.
  ASSERT_TRUE(static_cast<bool>(game::LoginController::instance().addLeftDownTips));
}

// What the hot update is told of the entry: the search paths of the start,
// the start picture and the web client's own start of the version check.
TEST_F(BootTest, TheHotUpdateHearsTheEntrysOwnHooks) {
  ASSERT_NO_FATAL_FAILURE(boot());
  auto* files = engine::FileUtils::getInstance();
  const std::vector<std::string> start = files->getSearchPaths();
  game::StartUpPlatform up = wiring::startUpPlatform();
  files->addSearchPath("/tmp/boot-test-extra/");
  ASSERT_TRUE(up.resetPath && up.hideLogo && up.webStartedVersionCheck);
  up.resetPath();
  EXPECT_EQ(files->getSearchPaths(), start);
  auto* scene = engine::Director::getInstance()->getRunningScene();
  auto* logo = engine::Node::create();
  logo->setName(entry::kStartLogoName);
  scene->addChild(logo);
  up.hideLogo();
  EXPECT_EQ(scene->getChildByName(entry::kStartLogoName), nullptr);
  const bool was = core::WebUtil::g_ischeck;
  core::WebUtil::g_ischeck = true;
  EXPECT_TRUE(up.webStartedVersionCheck());
  core::WebUtil::g_ischeck = was;
}

// A phone's native host installs its bridge before the entry runs: the
// entry and the keyboard take the bridge's platform, and the phone's start
// copies the packaged file map it finds beside the build.
TEST_F(BootTest, TheNativeBridgeChoosesThePlatform) {
  auto bridge = std::make_shared<core::sdk::FakeBridge>(core::sdk::Platform::Android);
  bridge->answer("getInfo", Value(R"({"channel":"12","pfName":"kv"})"));
  bridge->answer("getDeviceInfo", Value(R"({"deviceId":"dev-7","model":"phone","versionRelease":"13"})"));
  core::sdk::setBridge(bridge);
  // A phone keeps its copy of the packaged file map in its writable folder.
  auto* files = engine::FileUtils::getInstance();
  const std::string oldWritable = files->getWritablePath();
  const std::filesystem::path folder =
      std::filesystem::path(::testing::TempDir()) / ("boot_phone_" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder / "package");
  files->setWritablePath(folder.string() + "/");
  boot();
  EXPECT_EQ(entry::targetPlatform(), entry::TargetPlatform::Android);
  EXPECT_EQ(KeybordManager::platform(), KeybordManager::Platform::Android);
  core::Runtime::rebuild();
  files->setWritablePath(oldWritable);
  std::filesystem::remove_all(folder);
}

TEST_F(BootTest, EachFrameRunsTheFrameSchedulerBeforeTheStagePumpWhoseEventNamesTheStage) {
  ASSERT_NO_FATAL_FAILURE(boot());
  std::vector<std::string> order;
  Value target;
  core::TimerManager::instance().addEachFrame([&](double) {
    order.push_back("scheduler");
    return core::FrameResult::Keep;
  });
  core::Stage::instance().addEventListener(core::Event::Frame, core::HandlerKey::unique(), [&](const Value& e) {
    order.push_back("stage");
    target = e.get("target");
  });
  host.tick();
  ASSERT_EQ(order.size(), 2u);
  EXPECT_EQ(order, (std::vector<std::string>{"scheduler", "stage"}));
  EXPECT_EQ(target.as<core::Stage>().get(), &core::Stage::instance());
}

TEST_F(BootTest, ThePlatformsBackgroundAndForegroundReachTheGameObject) {
  ASSERT_NO_FATAL_FAILURE(bootToLogin());
  ASSERT_TRUE(host.click("startBtn"));
  ASSERT_TRUE(until([&] { return opened("LoginSelectRole"); }));
  GameMode* game = Game();
  auto* events = engine::Director::getInstance()->getEventDispatcher();
  server.clearReceived();
  events->dispatchCustomEvent(engine::EVENT_COME_TO_BACKGROUND);
  EXPECT_GT(game->enterTime, 0);
  events->dispatchCustomEvent(engine::EVENT_COME_TO_FOREGROUND);
  EXPECT_EQ(game->enterTime, 0);
  ASSERT_TRUE(until([&] { return server.count("heart_beat") >= 2; }));
  std::vector<int64_t> beats;
  for (const auto& r : server.received("heart_beat")) beats.push_back(r.args.at(0).asInt());
  EXPECT_EQ(beats, (std::vector<int64_t>{60, 10})) << "one handler each way, not two copies";
}

// A server nothing answers on: the player learns at once which one and why,
// instead of a waiting view that runs out into the login view again.
TEST_F(BootTest, AServerThatCannotBeReachedIsNamedWithTheReason) {
  // A port bound but never listened on refuses every connect, and no other
  // test running beside this one can be given it meanwhile (a stopped
  // server's port can be).
  const int held = ::socket(AF_INET, SOCK_STREAM, 0);
  ASSERT_GE(held, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  addr.sin_port = 0;
  ASSERT_EQ(::bind(held, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
  socklen_t len = sizeof addr;
  ASSERT_EQ(::getsockname(held, reinterpret_cast<sockaddr*>(&addr), &len), 0);
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{held};
  const uint16_t port = ntohs(addr.sin_port);
  ASSERT_NO_FATAL_FAILURE(bootToLogin(port));
  auto& tips = game::TipController::instance();
  ASSERT_EQ(tips.topConfirm(), 0);
  ASSERT_TRUE(host.click("startBtn"));
  ASSERT_TRUE(until([&] { return tips.topConfirm() != 0; }, 10)) << "no word of the failed connect";
  const auto* box = tips.dialog(tips.topConfirm());
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->title, "网络异常");
  EXPECT_NE(box->text.find("127.0.0.1:" + std::to_string(port)), std::string::npos) << box->text;
  EXPECT_NE(box->text.find("refused"), std::string::npos) << box->text;
  EXPECT_FALSE(tips.isWaiting());
  EXPECT_TRUE(opened("TipDialogView"));
  EXPECT_TRUE(opened("LoginView"));
}

TEST_F(BootTest, TheWorldEntryOpensItsLoadingBarAndTheWayBackResetsTheFeatures) {
  ASSERT_NO_FATAL_FAILURE(bootToLogin());
  ASSERT_NO_FATAL_FAILURE(enterWorld());
  // The server's date message admits the role: the login screens go and the entry bar runs.
  ASSERT_TRUE(until([&] { return opened("LoadingView"); })) << "the world entry's loading view never opened";
  EXPECT_FALSE(opened("LoginSelectRole"));
  EXPECT_FALSE(opened("LoginView"));
  EXPECT_NE(game::GameData::instance().getServerTime(), 0);

  // The main player's record puts the role in the world, which starts the
  // game: every controller's game-start step runs.
  auto* loading = game::LoadingController::instance();
  ASSERT_NE(loading, nullptr);
  ASSERT_TRUE(until([&] { return game::LoginController::instance().getIsInScene(); })) << "user_info never arrived";
  EXPECT_GE(loading->runningLists(), 1u) << "GAME_START ran no game-start list";

  // The world scene took the record and the map: the player is in the
  // stand-in's map, the badge poller runs and the account id is the role's.
  auto* scene = game::SceneController::instance();
  ASSERT_NE(scene, nullptr);
  ASSERT_TRUE(until([&] { return scene->getCurSceneId() != 0; })) << "enter_map did not reach the scene model";
  auto& player = game::MainPlayData::instance();
  EXPECT_EQ(scene->getCurSceneId(), player.mapId);
  EXPECT_TRUE(player.isInScene);
  EXPECT_EQ(game::GameData::instance().accountId, std::to_string(player.playerId));
  EXPECT_NE(scene->getMainPlayerVo(), nullptr);
  EXPECT_TRUE(core::RedDotManager::instance().polling());
  EXPECT_FALSE(scene->isLoginEvent()) << "FirstEnterGameEnd was fired";
  // The seams whose owner is the world scene reach it.
  auto& res = ResManager::sources();
  ASSERT_TRUE(res.hasWorldScene && res.currentSceneId);
  EXPECT_TRUE(res.hasWorldScene()) << "the scene view is made on the first map entry";
  ASSERT_NE(scene::SceneView::instance(), nullptr);
  EXPECT_NE(scene::SceneView::instance()->getMainPlayer(), nullptr) << "the main player is drawn";
  EXPECT_EQ(res.currentSceneId().asInt(), player.mapId);
  auto& applied = game::setController::appliers();
  ASSERT_TRUE(applied.setActorShow && applied.setShowStateAll && applied.hasMainPlayer);
  EXPECT_TRUE(applied.hasMainPlayer()) << "the automatic scroll use sees the main player";
  // The background download hears of every split file recorded, and asks the device about Wi-Fi.
  EXPECT_TRUE(core::update::FileMd5Data::instance().hasSplitArrivalListener());
  ASSERT_NE(game::downController::instance(), nullptr);
  EXPECT_TRUE(static_cast<bool>(game::downController::services().isWifiEnabled));
  applied.setShowStateAll(1);
  EXPECT_TRUE(scene->isHideAll());
  applied.setShowStateAll(0);
  ASSERT_TRUE(static_cast<bool>(ObjectVo::destroyEntityHook()));
  core::EventBus::instance().dispatchEvent(core::Event::MainPlayerTargetChange, core::Value(99));
  EXPECT_EQ(scene->lastSelectTarget(), 99);
  ObjectVo::destroyEntityHook()(99);
  EXPECT_EQ(scene->lastSelectTarget(), 0);
  ASSERT_TRUE(static_cast<bool>(game::TransportUtil::instance().activityTeleport));
  // The map entry's end builds the main screen with its sub-views; the badge
  // layer, the bottom-left lines and the NPC windows reach the HUD.
  auto* hud = game::HudController::instance();
  ASSERT_NE(hud, nullptr);
  ASSERT_TRUE(until([&] { return opened("HudMainNew"); })) << "the main screen was not built";
  EXPECT_NE(hud->subView("HudSkillView"), nullptr);
  EXPECT_FALSE(hud->subView("HudMonsterHeadView")->showState());
  // The heads and the chat strip are the real views; the server's chat lines reach the chat controller.
  EXPECT_NE(dynamic_cast<game::HudChatView*>(hud->subView("HudChatView")), nullptr);
  EXPECT_NE(dynamic_cast<game::HudHeadView*>(hud->subView("HudHeadView")), nullptr);
  EXPECT_NE(dynamic_cast<game::HudMonsterHeadView*>(hud->subView("HudMonsterHeadView")), nullptr);
  EXPECT_TRUE(core::Network::instance().hasHandler(*core::ScriptInit::instance().server2client().idOf("talk_channel")));
  ASSERT_TRUE(static_cast<bool>(core::RedDotManager::instance().redEffectLayer));
  EXPECT_EQ(core::RedDotManager::instance().redEffectLayer(), hud->getRedEffectNode());
  EXPECT_NE(hud->getRedEffectNode(), nullptr);
  // The map corner is the production one and the system menu stands beside
  // it; the download gift's entry and the scene-UI layer reach the HUD.
  EXPECT_NE(dynamic_cast<game::HudMapView*>(hud->subView("HudMapView")), nullptr);
  EXPECT_TRUE(opened("hudrSystem"));
  EXPECT_TRUE(static_cast<bool>(game::downController::services().removeSysMenu));
  ASSERT_TRUE(static_cast<bool>(game::HudController::services().sceneScale));
  EXPECT_EQ(game::HudController::services().sceneScale(), Game()->Scene->scale);
  EXPECT_TRUE(static_cast<bool>(game::LoginController::instance().addLeftDownTips));
  EXPECT_TRUE(static_cast<bool>(game::HudController::services().openNpcWindow));
  // The skill bar, the joystick and the experience bar stand on the main
  // screen and read the root scene's scale.
  EXPECT_NE(dynamic_cast<game::HudSkillView*>(hud->subView("HudSkillView")), nullptr);
  EXPECT_NE(dynamic_cast<game::HudJoystickView*>(hud->subView("HudJoystickView")), nullptr);
  EXPECT_NE(dynamic_cast<game::HudExpView*>(hud->subView("HudExpView")), nullptr);
  ASSERT_TRUE(static_cast<bool>(game::HudWorld::get().scaleOf));
  EXPECT_GT(game::HudWorld::get().sceneScale(), 0);
  // The daily tasks stand under their name and read the build's review flag.
  EXPECT_NE(game::taskController::instance(), nullptr);
  EXPECT_TRUE(static_cast<bool>(game::taskController::services().reviewBuild));
  // The shortcut slots the server keeps arrived with the entry.
  EXPECT_TRUE(hud->model().getHudViewCreate());
  // The combat sub-controllers stand under their names and read this world.
  EXPECT_TRUE(game::Globals::instance().has("FightSkillController"));
  EXPECT_TRUE(game::Globals::instance().has("TargetController"));
  EXPECT_EQ(::scene::combatWorld().getMainPlayerVo(), scene->getMainPlayerVo());
  // The scene view is the combat presentation's view of the displayed
  // actors, attached its effect view on the map entry, and the damage
  // numbers float in its text layer.
  auto* shown = scene::SceneView::instance();
  EXPECT_EQ(::scene::combatWorld().view(), static_cast<::scene::CombatView*>(shown));
  EXPECT_NE(::scene::combatWorld().view()->getActorSo(player.playerId), nullptr) << "the main player is found";
  ASSERT_NE(game::FightSkillController::instance(), nullptr);
  EXPECT_NE(game::FightSkillController::instance()->skillView(), nullptr);
  EXPECT_EQ(game::FightSkillController::instance()->skillView(), shown->skillView());
  ASSERT_TRUE(FlyTextUtil::host().textLayer && FlyTextUtil::host().actorPosition && FlyTextUtil::host().mainPlayerId);
  EXPECT_EQ(FlyTextUtil::host().textLayer(), shown->textFlyLayer());
  EXPECT_EQ(FlyTextUtil::host().actorPosition(player.playerId), scene->getMainPlayerVo()->getPosition());
  // The actors' world: a tap's attack is sent with the skill list's level of the normal attack.
  EXPECT_EQ(::scene::actorWorld().mainPlayerId(), player.playerId);
  // (the skill list adds the normal attack on the frame after the map entry)
  EXPECT_TRUE(until([] { return ::scene::actorWorld().skillLevel(game::SkillConsts::MAGIC_NORMALATTACK).has_value(); }));
  EXPECT_EQ(::scene::actorWorld().skillLevel(game::SkillConsts::MAGIC_NORMALATTACK), 1);
  // The scene's ground items reach the drop controller.
  core::EventBus::instance().dispatchEvent(
      core::Event::AddSceneDrops,
      core::Value::table({{"mapitem_id", 77}, {"itemtype", 0}, {"pos_x", 20}, {"pos_y", 12}, {"type", 2}, {"data", 5}}));
  EXPECT_EQ(game::DropController::drops().count(77), 1u);
  // ... and the scene view draws them on its drop layer.
  ASSERT_NE(shown->getDropSo(77), nullptr);
  ASSERT_NE(shown->getDropSo(77)->getRo(), nullptr);
  EXPECT_EQ(shown->getDropSo(77)->getRo()->getParent(), shown->layers().drop);
  core::EventBus::instance().dispatchEvent(core::Event::RemoveSceneDrop, core::Value(77LL));
  EXPECT_EQ(shown->getDropSo(77), nullptr);
  game::DropController::clearSceneDrop();
  // A changed pick-up setting reaches the drop rules; automatic play can idle the player.
  ASSERT_TRUE(static_cast<bool>(applied.onSetDropChange));
  auto* settings = game::setController::instance();
  ASSERT_NE(settings, nullptr);
  settings->setSetValue(game::setConst::SQ_GET_ID, 0);
  settings->setSetValue(game::setConst::SQ_CKECK_ID + 1, 1);
  EXPECT_FALSE(game::DropController::canGet());
  settings->setSetValue(game::setConst::SQ_GET_ID, 1);
  settings->setSetValue(game::setConst::SQ_CKECK_ID + 1, 1);
  EXPECT_TRUE(game::DropController::canGet());
  EXPECT_EQ(game::DropController::getType().count(game::setConst::SQ_CKECK_ID + 1), 1u);
  EXPECT_TRUE(static_cast<bool>(game::AIController::idleMainPlayer()));
  // Automatic play ticks on the scheduler and acts through the scene: the
  // battle step meets the idle main player and puts up its effect.
  ASSERT_TRUE(game::Globals::instance().has("AIController"));
  ASSERT_TRUE(game::Globals::instance().has("CarAIController"));
  EXPECT_TRUE(static_cast<bool>(::scene::MonsterSo::drawnHook()));
  game::AIController::setAIState(game::AI_STATA_KILLLMONSTER);
  EXPECT_TRUE(until([] { return game::AIController::killEffect(); })) << "the battle step never saw the player";
  game::AIController::setAIState(game::AI_STATA_NONE);
  ASSERT_TRUE(until([] { return scene::SceneView::instance()->mainPlayerIsIdle(); }));
  EXPECT_TRUE(static_cast<bool>(game::TipController::zones().attrChange));
  EXPECT_TRUE(static_cast<bool>(game::TipController::zones().runTip));
  // One step leaves with the counter since the map entry, keyed for this login.
  server.clearReceived();
  ASSERT_FALSE(scene->trySendMapPlayermove(6, 1, std::make_shared<scene::StepPoint>()).has_value());
  ASSERT_TRUE(until([&] { return server.count("move") > 0; }));
  EXPECT_EQ(server.received("move").at(0).args.at(3).asInt(), 1);
  // A walk of the main player's scene object reports its steps the same way.
  auto* view = scene::SceneView::instance();
  const core::Point at = scene->getMainPlayerVo()->getPosition();
  server.clearReceived();
  bool walked = false;
  for (double dx : {96.0, -96.0})
    if (!walked) walked = view->playerMoveTo(at.x + dx, at.y);
  ASSERT_TRUE(walked);
  ASSERT_TRUE(until([&] { return server.count("move") >= 2; })) << "the walk's steps never left";

  // The way back: open views close, and every controller's and model's reset runs.
  ASSERT_TRUE(game::Globals::instance().has("ResetProbe"));
  core::UI::instance().open("TipDialogView");
  ASSERT_NE(core::UI::instance().getOpenedUI("TipDialogView"), nullptr);
  game::GlobalController::instance().relogin();
  EXPECT_EQ(core::UI::instance().getOpenedUI("TipDialogView"), nullptr);
  EXPECT_EQ(g_controllerResets, 1);
  EXPECT_EQ(g_modelResets, 1);
  EXPECT_FALSE(game::LoginController::instance().getIsInScene());
  // The world scene's reset: the model left the map, the poller stopped.
  EXPECT_EQ(scene->getCurSceneId(), 0);
  EXPECT_EQ(scene->getMainPlayerVo(), nullptr);
  EXPECT_FALSE(core::RedDotManager::instance().polling());
  EXPECT_TRUE(scene->isLoginEvent());
  EXPECT_EQ(scene->queryTimer(), core::kNoTimer);
}

// A tap on a monster in the field, through the touch dispatcher as a finger
// gives it: a drag that begins on the monster and ends off it does nothing;
// a tap makes it the target on the release (the target change fires) and
// starts automatic attacking of it, whose attacks follow each other with the
// ready pose between them, until the stand-in reports the kill and the
// target is let go.
TEST_F(BootTest, ATappedMonsterIsFoughtWithPausesUntilItDies) {
  ASSERT_NO_FATAL_FAILURE(bootToLogin());
  ASSERT_NO_FATAL_FAILURE(enterWorld());
  ASSERT_NO_FATAL_FAILURE(teleportToField(2003));
  auto* scene = game::SceneController::instance();
  auto* view = scene::SceneView::instance();
  const int64_t role = game::MainPlayData::instance().playerId;
  // The nearest living monster that is drawn.
  std::shared_ptr<ObjectVo> prey;
  ASSERT_TRUE(realTime([&] {
    const core::Point here = scene->getMainPlayerVo()->getPosition();
    double best = 1e18;
    for (const auto& [id, vo] : scene->model()->getAllMonsters()) {
      scene::BaseSo* so = view->getActor(id);
      if (!so || !so->getRo() || vo->isDie()) continue;
      const core::Point p = vo->getPosition();
      const double d = std::hypot(p.x - here.x, p.y - here.y);
      if (d < best) best = d, prey = vo;
    }
    return prey != nullptr;
  }, 10)) << "no monster is drawn in the field";
  const int64_t preyId = prey->getId();
  // Tough enough for a few blows of the role.
  server.withWorld([&](gameserver::World& w) {
    if (gameserver::World::Monster* m = w.monster(102, preyId)) m->hp = 1500;
  });
  std::vector<Value> targets;
  core::EventBus::instance().addEventListener(core::Event::MainPlayerTargetChange, core::HandlerKey::token(&targets),
                                              [&](const Value& v) { targets.push_back(v); });
  const auto onScreen = [&] {
    const core::Point p = prey->getPosition();
    return view->sceneObjectLayer()->convertToWorldSpace(
        engine::Vec2(static_cast<float>(p.x), static_cast<float>(p.y + 10)));
  };
  // The drag off the monster.
  host.touchBeginAt(onScreen());
  host.tick(0.02);
  host.touchMoveBy(0, -150);
  host.touchEnd();
  realTime([] { return false; }, 0.3);
  EXPECT_TRUE(targets.empty());
  EXPECT_EQ(game::AIController::getAIStata(), game::AI_STATA_NONE);
  // The tap: nothing on the finger's landing, the target on its release.
  view->stopMainPlayerMove();
  host.touchBeginAt(onScreen());
  EXPECT_EQ(view->mainPlayerTargetId(), 0);
  host.touchEnd();
  EXPECT_EQ(view->mainPlayerTargetId(), preyId);
  ASSERT_EQ(targets.size(), 1u);
  EXPECT_EQ(targets[0].asInt(), preyId);
  EXPECT_EQ(game::AIController::getAIStata(), game::AI_STATA_KILLLTARGET);
  std::atomic<bool> killed = false;  // set on the server's thread
  const std::string killLine = "role " + std::to_string(role) + " kills monster " + std::to_string(preyId);
  const int capture = platform::log::addCapture([&](platform::log::Level, const std::string& text) {
    if (text.find(killLine) != std::string::npos) killed = true;
  });
  server.clearReceived();
  EXPECT_TRUE(realTime([&] { return killed.load(); }, 60)) << "the tapped monster never died";
  EXPECT_TRUE(realTime([&] { return view->mainPlayerTargetId() == 0; }, 3)) << "the dead target is kept";
  ASSERT_FALSE(targets.empty());
  EXPECT_TRUE(targets.back().isNil());
  // Each attack waits for the attack before it and its ready pose.
  std::vector<double> at;
  for (const char* name : {"attack", "magic_attack"})
    for (const auto& r : server.received(name)) at.push_back(r.at);
  std::sort(at.begin(), at.end());
  ASSERT_GE(at.size(), 2u) << "the monster fell to one blow";
  for (size_t i = 1; i < at.size(); ++i) EXPECT_GT(at[i] - at[i - 1], 0.6) << "attack " << i;
  platform::log::removeCapture(capture);
  core::EventBus::instance().removeEventListener(core::Event::MainPlayerTargetChange, core::HandlerKey::token(&targets));
}

// A player who comes into view in the field is offered to the main
// screen's list of players that may be attacked while it shows.
TEST_F(BootTest, PlayersComingIntoViewAreOfferedToThePkList) {
  ASSERT_NO_FATAL_FAILURE(bootToLogin());
  ASSERT_NO_FATAL_FAILURE(enterWorld());
  ASSERT_NO_FATAL_FAILURE(teleportToField(2003));
  auto* hud = game::HudController::instance();
  ASSERT_NE(hud, nullptr);
  hud->setShowPk(true);
  const core::Point here = game::SceneController::instance()->getMainPlayerVo()->getPosition();
  const auto cell = game::SceneController::instance()->model()->getSceneInfo()->getGridByPixel(here.x, here.y);
  server.push("role_info", {Value(900002LL), Value("路人"), Value(22LL), Value(static_cast<long long>(cell.x + 2)),
                            Value(static_cast<long long>(cell.y)), Value(0LL), Value(0LL), Value("")});
  ASSERT_TRUE(until([&] { return scene::SceneView::instance()->hasActor(900002); }, 3));
  const std::vector<int64_t>& listed = hud->pkList().getPkListPlayer();
  EXPECT_NE(std::find(listed.begin(), listed.end(), 900002), listed.end());
}

// Automatic play in the field, with no input but the F6 key: the stand-in
// sees the role kill monsters and pick up their drops (the default settings
// pick copper up), and F6 again switches it off.
TEST_F(BootTest, AutomaticPlayInTheFieldKillsAndPicksUpOnItsOwn) {
  ASSERT_NO_FATAL_FAILURE(bootToLogin());
  ASSERT_NO_FATAL_FAILURE(enterWorld());
  // The teleport page's wolf valley.
  ASSERT_NO_FATAL_FAILURE(teleportToField(2003));
  const int64_t role = game::MainPlayData::instance().playerId;
  std::atomic<int> kills = 0, picks = 0;  // counted on the server's thread
  const std::string killLine = "role " + std::to_string(role) + " kills monster";
  const std::string pickLine = "role " + std::to_string(role) + " picks up drop";
  const int capture = platform::log::addCapture([&](platform::log::Level, const std::string& text) {
    if (text.find(killLine) != std::string::npos) ++kills;
    if (text.find(pickLine) != std::string::npos) ++picks;
  });
  auto* dispatcher = engine::Director::getInstance()->getEventDispatcher();
  dispatcher->handleKey(engine::KeyCode::KEY_F6, true);
  dispatcher->handleKey(engine::KeyCode::KEY_F6, false);
  EXPECT_EQ(game::AIController::getAIStata(), game::AI_STATA_KILLLMONSTER);
  EXPECT_TRUE(realTime([&] { return kills >= 3 && picks >= 1; }, 60))
      << kills.load() << " monsters killed, " << picks.load() << " drops picked up";
  // One request per pick: no drop is asked for twice (the second would be
  // refused and shown as a system error).
  std::map<int64_t, int> asked;
  for (const auto& r : server.received("pick_item")) ++asked[r.args.at(0).asInt()];
  for (const auto& [drop, times] : asked) EXPECT_EQ(times, 1) << "drop " << drop << " asked for " << times << " times";
  // A walk to a drop ends with the stop, whose answer on the drop's cell
  // picks it up at once: no pick waits out the second of the fallback.
  const auto moves = server.received("move");
  for (const auto& pick : server.received("pick_item")) {
    double lastMove = -1;
    bool stopped = false;
    for (const auto& m : moves)
      if (m.at <= pick.at) {
        lastMove = m.at;
        stopped = m.args.at(1).asInt() == GameConsts::MOVE_MODE::MOVEMODE_STOP;
      }
    if (lastMove < 0) continue;  // picked where it stood
    EXPECT_TRUE(stopped) << "drop " << pick.args.at(0).asInt() << " was asked for without the walk's stop";
    EXPECT_LT(pick.at - lastMove, 0.5) << "drop " << pick.args.at(0).asInt() << " waited after the walk";
  }
  dispatcher->handleKey(engine::KeyCode::KEY_F6, true);
  dispatcher->handleKey(engine::KeyCode::KEY_F6, false);
  EXPECT_EQ(game::AIController::getAIStata(), game::AI_STATA_NONE);
  platform::log::removeCapture(capture);
}

// A kill quest run from the tracker, the way a player starts it: the role
// holds "清剿毒蛛" (three spiders, whose nest lies far east of the field's
// camp, out of sight) and taps its row. Automatic play walks to the nest,
// kills the spiders the server counts, walks back to the camp guard, who
// takes the quest in; the experience bar follows the kills.
TEST_F(BootTest, AKillQuestRunFromTheTrackerWalksToItsMonstersAndEndsAtItsNpc) {
  constexpr int64_t kQuest = 100104;
  ASSERT_TRUE(server.tasks().give(server.roles("bootacc").front().id, kQuest));
  ASSERT_NO_FATAL_FAILURE(bootToLogin());
  ASSERT_NO_FATAL_FAILURE(enterWorld());
  ASSERT_NO_FATAL_FAILURE(teleportToField(2002));
  const int64_t role = game::MainPlayData::instance().playerId;
  auto* scene = game::SceneController::instance();
  auto* hud = game::HudController::instance();
  ASSERT_NE(hud, nullptr);
  game::HudTaskView* tracker = nullptr;
  ASSERT_TRUE(realTime([&] {
    tracker = hud->getActivityParent();
    return tracker && tracker->rowText(kQuest);
  }, 10)) << "the tracker never listed the quest";
  EXPECT_EQ(scene->getMonsterByConfigId(1020102), nullptr) << "the spiders are out of sight at the camp";
  auto* bar = dynamic_cast<game::HudExpView*>(hud->subView("HudExpView"));
  ASSERT_NE(bar, nullptr);
  const int64_t expBefore = bar->shownExp();
  const auto* barWidget = dynamic_cast<qv::ProgressBar*>(host.find("expBar"));
  ASSERT_NE(barWidget, nullptr);
  const double barBefore = barWidget->getValue();

  const engine::Rect r = tracker->rowText(kQuest)->getWorldRect();
  host.tapAt(engine::Vec2(r.getMidX(), r.getMidY()));
  EXPECT_EQ(game::AIController::getAIStata(), game::AI_STATA_TASK);
  EXPECT_TRUE(realTime([&] {
    auto held = server.tasks().held(role, kQuest);
    return held && held->reached;
  }, 90)) << "the run never killed three spiders; the role stands at ("
          << server.placeOf(role)->x << ", " << server.placeOf(role)->y << ")";
  EXPECT_GT(bar->shownExp(), expBefore) << "the experience bar did not follow the kills";
  EXPECT_TRUE(realTime([&] { return barWidget->getValue() > barBefore; }, 5)) << "the bar did not move";
  // Back at the camp guard the quest is taken in (the main-line dialogue
  // answers by itself).
  EXPECT_TRUE(realTime([&] { return server.tasks().finished(role).count(kQuest) != 0; }, 60))
      << "the quest was never handed in; the role stands at (" << server.placeOf(role)->x << ", "
      << server.placeOf(role)->y << ")";
  EXPECT_EQ(game::AIController::getAIStata(), game::AI_STATA_NONE);
}

// The same quest held in the town: its spiders live on the field next door.
// The tracker's tap walks the role to the town's exit, through it (the
// stand-in moves the role when it steps onto the exit's cell) and on to the
// nest, where automatic play fights as before and the quest is handed in.
TEST_F(BootTest, AQuestOnAnotherMapIsWalkedToThroughTheMapsExit) {
  constexpr int64_t kQuest = 100104;
  ASSERT_TRUE(server.tasks().give(server.roles("bootacc").front().id, kQuest));
  ASSERT_NO_FATAL_FAILURE(bootToLogin());
  ASSERT_NO_FATAL_FAILURE(enterWorld());
  const int64_t role = server.roles("bootacc").front().id;
  auto* scene = game::SceneController::instance();
  auto* hud = game::HudController::instance();
  ASSERT_NE(hud, nullptr);
  ASSERT_TRUE(realTime([&] {
    return scene->getMainPlayerVo() && scene::SceneView::instance() && scene::SceneView::instance()->getMainPlayer() &&
           server.placeOf(role);
  }, 10));
  ASSERT_EQ(scene->getCurSceneId(), 101) << "the road begins in the town";
  game::HudTaskView* tracker = nullptr;
  ASSERT_TRUE(realTime([&] {
    tracker = hud->getActivityParent();
    return tracker && tracker->rowText(kQuest);
  }, 10)) << "the tracker never listed the quest";

  // The map frame shows the town's picture, the player's dot inside it.
  qv::Widget* picture = host.find("miniMapPic");
  qv::Widget* dot = host.find("miniMapDot");
  ASSERT_NE(picture, nullptr);
  ASSERT_NE(dot, nullptr);
  const std::string townPicture = picture->getPicture();
  EXPECT_EQ(townPicture.rfind("ui/map/", 0), 0u) << townPicture;
  EXPECT_TRUE(picture->getWorldRect().containsPoint(dot->getWorldCenter()));
  const engine::Vec2 dotInTown = dot->getWorldCenter();

  const engine::Rect r = tracker->rowText(kQuest)->getWorldRect();
  host.tapAt(engine::Vec2(r.getMidX(), r.getMidY()));
  EXPECT_EQ(game::AIController::getAIStata(), game::AI_STATA_TASK);
  ASSERT_TRUE(realTime([&] { return dot->getWorldCenter() != dotInTown; }, 10)) << "the dot never followed the walk";
  ASSERT_TRUE(until([&] { return scene::SceneView::instance()->mapMover().active(); }, 2))
      << "the walk to the field never started";
  EXPECT_EQ(scene::SceneView::instance()->mapMover().targetMap(), 102);
  ASSERT_TRUE(realTime([&] { return server.placeOf(role) && server.placeOf(role)->mapId == 102; }, 60))
      << "the role never went through the town's exit; it stands at (" << server.placeOf(role)->x << ", "
      << server.placeOf(role)->y << ") of map " << server.placeOf(role)->mapId;
  EXPECT_TRUE(realTime([&] { return host.find("miniMapPic") && host.find("miniMapPic")->getPicture() != townPicture; }, 5))
      << "the map frame still shows the town";
  EXPECT_TRUE(realTime([&] {
    auto held = server.tasks().held(role, kQuest);
    return held && held->reached;
  }, 90)) << "the run never killed three spiders; the role stands at ("
          << server.placeOf(role)->x << ", " << server.placeOf(role)->y << ")";
  EXPECT_TRUE(realTime([&] { return server.tasks().finished(role).count(kQuest) != 0; }, 60))
      << "the quest was never handed in";
  EXPECT_FALSE(scene::SceneView::instance()->mapMover().active());
}

// The fight corner on the real scene: a tap inside the joystick's area that
// never leaves its dead zone walks to the ground beneath it, and a held drag
// walks step after step as fast as a tapped walk does (the server judges the
// spacing; a walk's steps lie under 320 ms apart).
TEST_F(BootTest, TheJoystickAreaWalksOnATapAndStepsAtAWalksPaceWhenHeld) {
  ASSERT_NO_FATAL_FAILURE(bootToLogin());
  ASSERT_NO_FATAL_FAILURE(enterWorld());
  auto* scene = game::SceneController::instance();
  ASSERT_TRUE(until([&] { return scene->getMainPlayerVo() && scene::SceneView::instance() && scene::SceneView::instance()->getMainPlayer(); }));
  realTime([] { return false; }, 1);  // the main screen settles
  qv::Widget* area = host.find("active_area");
  ASSERT_NE(area, nullptr);
  const engine::Rect r = area->getWorldRect();
  // A tap in the area's upper right part, off the stick.
  const engine::Vec2 point(r.getMinX() + r.size.width * 0.75f, r.getMinY() + r.size.height * 0.75f);
  host.tapAt(point);
  EXPECT_TRUE(host.hasLog("map tap: the main player walks to cell")) << "the tap did not walk";
  realTime([] { return false; }, 3);

  const size_t before = server.received("move").size();
  const int64_t me = game::MainPlayData::instance().playerId;
  auto accepted = [&] {
    int64_t n = 0;
    server.withWorld([&](gameserver::World& w) {
      if (const auto* p = w.playerByRole(me)) n = p->steps;
    });
    return n;
  };
  const int64_t acceptedBefore = accepted();
  host.touchBeginAt(engine::Vec2(r.getMidX(), r.getMidY()));
  // A finger held on the stick moves a little every frame, at a desktop's frame rate.
  for (int i = 0; i < 4; ++i) {
    host.touchMoveBy(20, 0);
    host.tick(1.0 / 60);
  }
  for (int i = 0; i < 240; ++i) {
    host.touchMoveBy(i % 2 ? 0.5f : -0.5f, 0);
    host.tick(1.0 / 60);
  }
  host.touchEnd();
  stepper.settle();
  const auto moves = server.received("move");
  ASSERT_GE(moves.size(), before + 6) << "the held stick walked too few steps";
  // The server took every step the stick sent: none came too soon after the last.
  int64_t steps = 0;
  for (size_t i = before; i < moves.size(); ++i) steps += moves[i].args.at(3).asInt() != 0;  // a stop counts 0
  EXPECT_EQ(accepted() - acceptedBefore, steps);
  double widest = 0;
  for (size_t i = before + 2; i < moves.size(); ++i) widest = std::max(widest, moves[i].at - moves[i - 1].at);
  EXPECT_LT(widest, 0.33) << "the stick's steps lag behind a walk's";
}

// A skill tapped while the main player can neither cast nor is idle or
// walking (here dizzy) waits as its command and is cast once the player
// stands again; it is not lost.
TEST_F(BootTest, ASkillTappedWhileThePlayerIsDizzyIsCastWhenItStandsAgain) {
  ASSERT_NO_FATAL_FAILURE(bootToLogin());
  ASSERT_NO_FATAL_FAILURE(enterWorld());
  ASSERT_TRUE(until([&] {
    auto* view = scene::SceneView::instance();
    return view && view->getMainPlayer() && game::HudController::instance() &&
           game::HudController::instance()->subView("HudSkillView");
  }));
  realTime([] { return false; }, 1);
  scene::MainPlayerSo* me = scene::SceneView::instance()->getMainPlayer();
  auto casts = [&] {
    size_t n = 0;
    for (const auto& r : server.received("magic_attack")) n += r.args.at(3).asInt() == 10012;
    return n;
  };
  const size_t before = casts();
  me->doDizzy();
  ASSERT_EQ(me->getStatesConsts(), StateConsts::States::Dizzy);
  // The profession slot's tap (its button shows from level 65 on).
  auto* bar = dynamic_cast<game::HudSkillView*>(game::HudController::instance()->subView("HudSkillView"));
  ASSERT_NE(bar, nullptr);
  bar->onSlotTap(game::HudDefine::PRO_SKILL_POS);
  realTime([] { return false; }, 0.3);
  EXPECT_EQ(casts(), before) << "nothing is cast while dizzy";
  me->stopDizzy();
  EXPECT_TRUE(realTime([&] { return casts() > before; }, 2)) << "the tapped skill was lost";
}

}  // namespace
