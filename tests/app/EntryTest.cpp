// The entry's restart and the first-run unpacking chain on a fake unpacker.
#include "app/Main.h"

#include <gtest/gtest.h>

#include "core/settings/Config.h"
#include "app/GameMode.h"
#include "app/GameScene.h"
#include "config/GameFacts.h"
#include "core/base/Runtime.h"
#include "core/base/Scene.h"
#include "core/managers/ConfigManager.h"
#include "qvgame/global/model/GameData.h"
#include "qvgame/global/model/MainPlayData.h"
#include "platform/engine/Director.h"
#include "platform/engine/Scene.h"
#include "platform/engine/UserDefault.h"
#include "platform/qv/WidgetManager.h"
#include "qvgame/loading/LoadingController.h"
#include "qvgame/ModuleDefine.h"
#include "qvgame/mvc/BaseController.h"
#include "qvgame/mvc/Globals.h"
#include "support/HeadlessHost.h"

namespace {

// Shared record between a test and the unpackers the factory makes for it. Those are owned by the
// code under test and can be gone by the time a test checks them, so what they were asked, and the
// callback they were handed, is kept here.
struct FakeLog {
  std::vector<std::string> calls;
  std::function<void(const entry::Unpacker::Progress&)> callback;
  bool syncResult = true;
};

// Unpacks nothing and never finishes by itself: an asynchronous step stays pending until the test
// calls log.callback with a progress record, while a synchronous one answers at once with
// syncResult.
class FakeUnpacker : public entry::Unpacker {
 public:
  explicit FakeUnpacker(FakeLog* log) : log_(log) {}
  bool startUnpack2(const std::string& what, const std::string&) override {
    log_->calls.push_back("sync " + what);
    return log_->syncResult;
  }
  // A later registration replaces the earlier one, so log.callback is the handler registered last.
  void registerScriptHandler(std::function<void(const Progress&)> cb) override { log_->callback = std::move(cb); }
  void start() override { log_->calls.push_back("start"); }
  void startUnpack(const std::string& what, const std::string&) override { log_->calls.push_back("async " + what); }

 private:
  // Not owned; the log has to outlive every unpacker that writes to it.
  FakeLog* log_;
};

// A record that completes a step. It differs from the first incomplete one in the chain test only
// in its fifth and sixth fields, 3 and 2 here and empty there.
entry::Unpacker::Progress done() { return {10, 9, 2, 1, 3, 2, 1, 0}; }

// Counts the restarts its controller hook hears.
int g_restartsHeard = 0;
class RestartListener : public game::BaseController {
  CLIENT_CLASS(RestartListener, game::BaseController, "qvgame.entrytest.RestartListener")
 public:
  void reStartGame() override { ++g_restartsHeard; }
};
// The registered name has to match the module row set in the restart test: dic "entrytest" and
// ctrl "RestartListener" lead to "qvgame.entrytest.RestartListener". Change them together.
CLIENT_REGISTER_CONTROLLER("qvgame.entrytest.RestartListener", RestartListener);

class EntryTest : public testhost::HeadlessTest {
 protected:
  void SetUp() override {
    qv::WidgetManager::getSingleton().addSearchPath(CLIENT_RES_DIR);
    // The marks live in a process-wide store. One left at 1 by an earlier test would make its step
    // count as already unpacked.
    for (int i = 1; i <= 6; ++i) engine::UserDefault::getInstance()->setIntegerForKey("unpack" + std::to_string(i), 0);
    // The flag paired with the unpacker tells its kind. It is read from the fixture at each
    // factory call, so a test can switch newer between two steps.
    entry::setUnpackerFactory([this] {
      return std::pair<std::unique_ptr<entry::Unpacker>, bool>(std::make_unique<FakeUnpacker>(&log), newer);
    });
  }
  void TearDown() override {
    entry::setTargetPlatform(entry::TargetPlatform::Desktop);
    // The factory captured this fixture, so it must be dropped before the fixture is destroyed.
    entry::setUnpackerFactory({});
    Config::instance().set("PassWord", core::Value());
  }
  // Puts the entry on the one platform these tests see unpacking on, with a pack name and password
  // for each step. Step 3, for instance, gets {"pack3", "pw"} and shows up in the log as "async
  // pack3".
  void useIOS() {
    entry::setTargetPlatform(entry::TargetPlatform::IPhone);
    core::Value pass = core::Value::table();
    for (int i = 1; i <= 6; ++i) pass.set(i, core::Value::array({"pack" + std::to_string(i), "pw"}));
    Config::instance().set("PassWord", pass);
  }
  FakeLog log;
  bool newer = false;
};

// The GL view takes its design resolution policy, its statistics read-out and
// its frame interval from the build settings; the design resolution is the frame.
TEST_F(EntryTest, TheGLViewFollowsTheSettings) {
  struct Case {
    const char* policy;
    bool showMem;
    double fps;
    double interval;
  };
  // The second case changes all three settings, so it passes only if initGLView reads them again
  // on each call.
  const Case cases[] = {{"FIXED_WIDTH", false, 6000, 1.0 / 6000}, {"SHOW_ALL", true, 30, 1.0 / 30}};
  auto* director = engine::Director::getInstance();
  Config& cfg = Config::instance();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.policy);
    cfg.set("resolutionPolicy", core::Value(c.policy));
    cfg.set("SHOWMEM", core::Value(c.showMem));
    cfg.set("FPS", core::Value(c.fps));
    entry::initGLView();
    EXPECT_EQ(director->getResolutionPolicy(), c.policy);
    EXPECT_EQ(director->isDisplayStats(), c.showMem);
    EXPECT_DOUBLE_EQ(director->getAnimationInterval(), c.interval);
    EXPECT_EQ(director->getDesignResolutionSize().width, director->getFrameSize().width);
    EXPECT_EQ(director->getDesignResolutionSize().height, director->getFrameSize().height);
  }
  // The settings and the director are shared by the whole process; empty values and hidden
  // statistics keep this test's choices out of later ones.
  for (const char* k : {"resolutionPolicy", "SHOWMEM", "FPS"}) cfg.set(k, core::Value());
  director->setDisplayStats(false);
}

TEST_F(EntryTest, RestartBuildsANewGameAndReplacesTheScene) {
  entry::main();
  int generation = core::Runtime::generation();
  auto firstScene = entry::state().G_scene;
  // Static storage lets the hook's captureless lambda reach the counter and keeps it valid after
  // the test returns. The initialiser runs once only, hence the separate reset.
  static int clears;
  clears = 0;
  core::Scene::setClearHook([] { ++clears; });
  entry::restartGame();
  EXPECT_EQ(clears, 0) << "the old scene lives until the restart runs";
  EXPECT_EQ(core::Runtime::generation(), generation);  // not under the caller's feet
  // restartGame only asks for the restart; this tick carries it out.
  host.tick();
  EXPECT_EQ(core::Runtime::generation(), generation + 1);
  EXPECT_EQ(clears, 1) << "the replaced scene is cleared once, before the new run";
  ASSERT_NE(Game(), nullptr);
  // The loading controller, made anew and first; the first load step runs inside the start.
  ASSERT_FALSE(Game()->controllers().empty());
  EXPECT_NE(dynamic_cast<game::LoadingController*>(Game()->controllers().front().get()), nullptr);
  auto* loading = game::Globals::instance().as<game::LoadingController>("LoadingController");
  ASSERT_NE(loading, nullptr);
  EXPECT_EQ(loading->stepsDone(), 1u);
  EXPECT_NE(entry::state().G_scene, firstScene);
  EXPECT_TRUE(entry::state().G_restart);
  // The director is checked after one more tick, by which time the new scene is the running one.
  host.tick();
  EXPECT_EQ(static_cast<engine::Node*>(engine::Director::getInstance()->getRunningScene()), entry::state().G_scene->node());
}

// The restart's fan-out reaches every controller before the run is replaced.
TEST_F(EntryTest, EveryControllerHearsTheRestartBeforeTheRunGoes) {
  entry::main();
  ASSERT_NE(Game(), nullptr);
  constexpr int kRow = 991;
  game::ModuleDefine::instance().setRow(kRow, {.dic = "entrytest", .ctrl = "RestartListener"});
  Game()->initController(kRow);
  // Counting starts once the listener's controller exists, so only the restart below can raise it.
  g_restartsHeard = 0;
  entry::restartGame();
  // The fan-out happens inside the call itself, before any tick, while the old run's controllers
  // still exist.
  EXPECT_EQ(g_restartsHeard, 1);
  entry::restartGame();  // asked again before it runs: still one restart
  EXPECT_EQ(g_restartsHeard, 1);
  host.tick();
  EXPECT_EQ(g_restartsHeard, 1) << "the new run has no such controller";
}

TEST_F(EntryTest, OffIOSBothFlagsAreSetAtOnceAndNothingIsWritten) {
  for (auto p : {entry::TargetPlatform::Desktop, entry::TargetPlatform::Android, entry::TargetPlatform::IPad}) {
    // A fresh run for each platform; otherwise the flags set in the previous turn would satisfy
    // the checks below.
    core::Runtime::rebuild();
    entry::setTargetPlatform(p);  // an iPad build without PassWord unpacks nothing either
    entry::startUnpack(1);
    EXPECT_TRUE(entry::state().g_unpackFinish);
    EXPECT_TRUE(entry::state().g_unpackFinishAll);
    EXPECT_TRUE(log.calls.empty());
    EXPECT_EQ(engine::UserDefault::getInstance()->getIntegerForKey("unpack1", 0), 0);
  }
}

TEST_F(EntryTest, SynchronousStepsMarkByUnpackerKind) {
  useIOS();
  // Both steps are made to fail, so the two marks can differ only through the unpacker's kind:
  // step 1 ends at 1, step 2 stays at 0.
  log.syncResult = false;
  entry::startUnpack(1);  // the older unpacker marks the step whatever happened
  EXPECT_EQ(engine::UserDefault::getInstance()->getIntegerForKey("unpack1", 0), 1);
  newer = true;
  entry::startUnpack(2);  // the newer one only on success
  EXPECT_EQ(engine::UserDefault::getInstance()->getIntegerForKey("unpack2", 0), 0);
  EXPECT_FALSE(entry::state().g_unpackFinish);
}

TEST_F(EntryTest, TheChainRunsStepsThreeToSixAndSetsTheFlags) {
  useIOS();
  entry::startUnpack(3);
  host.tick();
  EXPECT_EQ(log.calls, (std::vector<std::string>{"start", "async pack3"}));
  // Not complete: a missing total, a failure record.
  log.callback({10, 9, 2, 1, std::nullopt, std::nullopt, 1, 0});
  log.callback({0, 0, 0, 0, 0, 0, 0, 0});
  // Neither record may mark the step, so step 3 is still waiting when the loop begins.
  EXPECT_EQ(engine::UserDefault::getInstance()->getIntegerForKey("unpack3", 0), 0);
  for (int step = 3; step <= 6; ++step) {
    // One finished record completes one step. The time advanced afterwards lets the chain move on,
    // so that the next record counts for the following step and its own key.
    log.callback(done());
    EXPECT_EQ(engine::UserDefault::getInstance()->getIntegerForKey("unpack" + std::to_string(step), 0), 1);
    host.advance(0.05);
  }
  EXPECT_TRUE(entry::state().g_unpackFinish);
  EXPECT_TRUE(entry::state().g_unpackFinishAll);
  // A later run finds every key set and replays the chain within the call.
  core::Runtime::rebuild();
  log.calls.clear();
  entry::startUnpack(3);
  EXPECT_TRUE(entry::state().g_unpackFinish);
  EXPECT_TRUE(entry::state().g_unpackFinishAll);
  // With all the marks set, the flags come back without any unpacker being started.
  EXPECT_TRUE(log.calls.empty());
}

}  // namespace

TEST_F(EntryTest, TheDefaultItemAndAttributeRecordsAreLoadedAtStartUp) {
  // Both tables must still be unloaded here, or the checks after main would prove nothing about
  // start-up.
  ASSERT_FALSE(ConfigManager::isLoaded("ItemBaseData"));
  ASSERT_FALSE(ConfigManager::isLoaded("AttributeBaseData"));
  entry::main();
  EXPECT_TRUE(ConfigManager::isLoaded("ItemBaseData"));
  EXPECT_TRUE(ConfigManager::isLoaded("AttributeBaseData"));
  // Only the defaults: the item table itself waits for its first reader.
  EXPECT_FALSE(ConfigManager::isLoaded("ItemTypeData"));
}

TEST_F(EntryTest, TableGettersReadTheGameOnceStarted) {
  entry::main();
  auto& gd = game::GameData::instance();
  gd.openTime = 20180101;
  // 1514736000 is midnight of 1 January 2018 at UTC+8, in seconds, while heart_beat takes
  // milliseconds. Nine days and one minute later it is 10 January, and the opening day counts as
  // day 1, which gives 10.
  gd.heart_beat((1514736000 + 9 * 86400 + 60) * 1000LL);  // the tenth day after local midnight of the opening
  EXPECT_EQ(ConfigManager::serverOpenDay(), 10);
  EXPECT_EQ(ConfigManager::serverMergeDay(), 0);
  EXPECT_EQ(ConfigManager::serverMergeCount(), 0);
  EXPECT_EQ(ConfigManager::currentServerDays().openDay, 10);  // the plain record the item getters read
  EXPECT_EQ(ConfigManager::crossMergeCount(), 0);
  EXPECT_FALSE(ConfigManager::crossActivityOpen(101));
  EXPECT_TRUE(ConfigManager::serverOpenWindow(0, 99999, 0, 9999));
  auto& me = game::MainPlayData::instance();
  me.setAttr("level", core::Value(50));
  me.setAttr("metemLevel", core::Value(2));
  me.job = 2;
  // Each metemLevel weighs 1000 levels: 2 * 1000 + 50 = 2050.
  EXPECT_EQ(ConfigManager::playerCombinedLevel(), 2050);
  EXPECT_EQ(ConfigManager::currentProfession(), 2);
  EXPECT_EQ(ConfigManager::ownProfessionEquip(1101061), 1101064);  // the mage's piece of a warrior sword
}

TEST_F(EntryTest, CrossServerMergeCountFollowsTheFeatureOpening) {
  entry::main();
  auto& gd = game::GameData::instance();
  auto& me = game::MainPlayData::instance();
  gd.openTime = 20180101;
  gd.heart_beat((1514736000 + 19 * 86400 + 60) * 1000LL);  // open day 20
  me.setAttr("level", core::Value(80));
  me.setAttr("metemLevel", core::Value(2));
  EXPECT_EQ(ConfigManager::crossMergeCount(), 0);  // the cross-server feature needs three reincarnations
  // Only metemLevel changes between the two reads, so the step from 0 to 1 comes from it alone,
  // with the open day at 20 and the level at 80. It also shows that the count is worked out afresh
  // on each read.
  me.setAttr("metemLevel", core::Value(3));
  EXPECT_EQ(ConfigManager::crossMergeCount(), 1);  // open, no merge record yet
}
