// The loading runner behind the loading view: steps one per frame on the game
// object's task runner, failing steps, parameters, lists running side by
// side, and the simulated enter-world bar.
#include "qvgame/loading/LoadingController.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include <unistd.h>

#include "qvgame/login/FakeLoginViews.h"
#include "app/GameMode.h"
#include "app/StartLogo.h"
#include "core/UI.h"
#include "core/managers/ConfigManager.h"
#include "core/sdk/FakeBridge.h"
#include "core/sdk/Sdk.h"
#include "core/sdk/SdkUtil.h"
#include "platform/base/Error.h"
#include "platform/engine/Director.h"
#include "platform/engine/Scene.h"
#include "platform/engine/UserDefault.h"
#include "platform/native/FrameAnimationCache.h"
#include "platform/qv/WidgetManager.h"
#include "qvgame/ModuleDefine.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/loading/view/LoadingView.h"
#include "qvgame/login/LoginController.h"
#include "support/HeadlessHost.h"

namespace {

using game::LoadingController;
using game::LoadingView;
using game::LoadStep;

// Builds a fresh GameMode and controller for each test. SetUp redirects process-wide state, namely
// the table root, the user defaults' file and the published game object, and TearDown puts the
// table root and the file path back, so a new redirect needs its counterpart there.
class LoadingControllerTest : public testhost::HeadlessTest {
 protected:
  void SetUp() override {
    qv::WidgetManager::getSingleton().addSearchPath(CLIENT_RES_DIR);
    tableRoot_ = ConfigManager::tableRoot();
    ConfigManager::setTableRoot(std::filesystem::path(CLIENT_RES_DIR) / "config");
    auto* ud = engine::UserDefault::getInstance();
    oldStore_ = ud->getFilePath();
    // The process id in the name keeps test processes that run at the same time from writing to
    // one store.
    store_ = ::testing::TempDir() + "loading_defaults_" + std::to_string(::getpid()) + ".json";
    ud->setFilePath(store_);
    // Steps run on the game object's task runner, so the GameMode is initialised and published
    // before the controller is created.
    game = core::create<GameMode>();
    game->init();
    GameMode::publish(game);
    ctrl = core::create<LoadingController>(game::ModuleId::Loading);
    ctrl->init();
  }
  void TearDown() override {
    // Undone here rather than in the one test that sets them, so the mode ends even when an ASSERT
    // leaves that test early.
    core::sdk::SdkUtil::g_isShenhe = core::Value();
    core::sdk::setBridge(nullptr);
    core::UI::instance().close("LoadingView");
    // The closed view gets a few frames to go away before the animation set its glows use is
    // dropped from the cache.
    host.run(3);
    FrameAnimationCache::getInstance()->removeAnimationSet(LoadingView::kEffectId, true);
    // The defaults are pointed back at their old file first; then the temporary one can be
    // deleted.
    engine::UserDefault::getInstance()->setFilePath(oldStore_);
    std::remove(store_.c_str());
    ConfigManager::setTableRoot(tableRoot_);
  }

  // Finds a hidden view as well as a visible one and gives null when none has been opened, so the
  // tests use it to tell hidden from never opened. shown() is false in both cases.
  LoadingView* view() { return dynamic_cast<LoadingView*>(core::UI::instance().getOpenedUI2("LoadingView")); }
  bool shown() { return core::UI::instance().isOpened("LoadingView"); }

  std::shared_ptr<GameMode> game;
  std::shared_ptr<LoadingController> ctrl;
  std::filesystem::path tableRoot_;
  std::string oldStore_, store_;
};

TEST_F(LoadingControllerTest, StepsRunOnePerFrameAfterTheFirstAndTheCompletionOneFrameAfterTheLast) {
  std::vector<int> trace;
  int finished = 0;
  std::vector<LoadStep> steps;
  // i is captured by value, so each step records its own number; trace is captured by reference
  // and has to outlive the list.
  for (int i = 1; i <= 3; ++i) steps.emplace_back([&trace, i] { trace.push_back(i); });
  EXPECT_EQ(LoadingController::instance(), ctrl.get());
  ctrl->startLoading(0, steps, [&] { ++finished; });

  // Step 1 inside the call; the bar counts the list.
  EXPECT_EQ(trace, std::vector<int>{1});
  ASSERT_NE(view(), nullptr);
  EXPECT_TRUE(shown());
  EXPECT_DOUBLE_EQ(view()->maximumValue(), 3);
  EXPECT_DOUBLE_EQ(view()->value(), 1);
  EXPECT_TRUE(ctrl->isLoading());

  // The state expected after one tick. Step 1 ran inside startLoading, so three steps and the
  // completion need three ticks in all.
  struct Frame {
    std::vector<int> trace;
    double value;
    int finished;
  };
  const Frame frames[] = {
      {{1, 2}, 2, 0},
      {{1, 2, 3}, 3, 0},
      {{1, 2, 3}, 0, 1},  // the completion: the view is hidden, which empties the bar
  };
  for (const Frame& f : frames) {
    SCOPED_TRACE(f.trace.size());
    host.tick();
    EXPECT_EQ(trace, f.trace);
    EXPECT_DOUBLE_EQ(view()->value(), f.value);
    EXPECT_EQ(finished, f.finished);
  }
  // Hidden, never closed: the next list takes the same view.
  EXPECT_FALSE(shown());
  // Remembered so that the second list can be shown to reuse this very object.
  LoadingView* kept = view();
  ASSERT_NE(kept, nullptr);
  EXPECT_FALSE(ctrl->isLoading());
  // The counts of a finished list stay readable; they are not cleared with the bar.
  EXPECT_EQ(ctrl->stepsDone(), 3u);
  EXPECT_EQ(ctrl->stepCount(), 3u);
  // Extra frames would expose a completion that runs a second time.
  host.run(3);
  EXPECT_EQ(finished, 1);

  ctrl->startLoading(0, {[] {}, [] {}}, [] {});
  EXPECT_EQ(view(), kept);
  EXPECT_TRUE(shown());
  EXPECT_DOUBLE_EQ(view()->maximumValue(), 2);
}

// Step "a" runs inside the call, so the first tick reaches the step that raises. The runner logs
// the message, moves the bar from 1 to 2 all the same and takes "c" on the next tick; otherwise
// one bad step would keep the completion from ever running.
TEST_F(LoadingControllerTest, AFailingStepIsReportedCountsAsDoneAndTheListGoesOn) {
  std::vector<std::string> trace;
  bool finished = false;
  ctrl->startLoading(
      0,
      {[&] { trace.push_back("a"); }, [&] { platform::raise("step broken on purpose"); },
       [&] { trace.push_back("c"); }},
      [&] { finished = true; });
  host.tick();  // the failing step
  EXPECT_EQ(trace, std::vector<std::string>{"a"});
  EXPECT_DOUBLE_EQ(view()->value(), 2);
  EXPECT_TRUE(host.hasLog("step broken on purpose"));
  host.tick();
  EXPECT_EQ(trace, (std::vector<std::string>{"a", "c"}));
  EXPECT_DOUBLE_EQ(view()->value(), 3);
  host.tick();
  EXPECT_TRUE(finished);
  EXPECT_EQ(ctrl->stepsDone(), 3u);
}

TEST_F(LoadingControllerTest, StepsWithAParameterAndListsRunningSideBySide) {
  std::vector<std::string> trace;
  // A LoadStep can carry a Value next to its function and hands it over when it runs, which lets
  // one function serve several steps.
  LoadStep::ParamFunc record = [&](const core::Value& p) { trace.push_back(p.asString()); };
  int done = 0;
  ctrl->startLoading(0, {LoadStep(record, core::Value("p1")), LoadStep(record, core::Value("p2"))},
                     [&] { trace.push_back("end1"); ++done; });
  ctrl->startLoading(0, {LoadStep(record, core::Value("q1"))}, [&] { trace.push_back("end2"); ++done; });
  // Both lists have run their first step by now. The second has no step left but still counts as
  // running, because its completion waits for the next frame.
  EXPECT_EQ(ctrl->runningLists(), 2u);
  host.run(4);
  EXPECT_EQ(done, 2);
  EXPECT_FALSE(ctrl->isLoading());
  // Each list keeps its own order; the shorter one ends first.
  EXPECT_EQ(trace, (std::vector<std::string>{"p1", "q1", "p2", "end2", "end1"}));
}

TEST_F(LoadingControllerTest, AnEmptyListFinishesAtOnceWithAnEmptyBar) {
  bool finished = false;
  ctrl->startLoading(0, {}, [&] { finished = true; });
  EXPECT_TRUE(finished);
  EXPECT_FALSE(shown());
  ASSERT_NE(view(), nullptr);
  EXPECT_DOUBLE_EQ(view()->value(), 0);
  EXPECT_EQ(view()->widget("pdlod")->getWidth(), 0);
  // With no steps both value and maximum are 0, and a plain 0/0 would give NaN and carry it into
  // the position of the lights.
  EXPECT_FALSE(std::isnan(view()->widget("effectImg1")->getPositionX()));
}

TEST_F(LoadingControllerTest, TheEnterWorldBarFillsInOneSecondOfFramesAndHides) {
  auto& login = game::LoginController::instance();
  logintest::FakeLoginViews screens;
  // Only these two are open, and the log shows that just they are closed, the notice before the
  // role selection.
  screens.open = {"LoginSelectRole", "loginNoticeView"};
  screens.install(login);

  ctrl->startEnterLoading();
  EXPECT_EQ(screens.log, (std::vector<std::string>{"close loginNoticeView", "close LoginSelectRole"}));
  ASSERT_TRUE(shown());
  LoadingView* v = view();
  EXPECT_DOUBLE_EQ(v->maximumValue(), 1000);
  // Read before the first frame, since filling the bar moves the lights.
  const double rest1 = v->restX(1), rest2 = v->restX(2);

  // Frame times that binary fractions hold exactly (1/1024 s is 0.9765625 ms).
  struct Frame {
    double dt;
    double value;
  };
  // The exact times add up to 250, 250.9765625, 625.9765625 and 1000 ms. Rounding applies to the
  // value shown, not to the running sum: adding to the rounded values would end at 1001.
  const Frame frames[] = {{0.25, 250}, {1.0 / 1024, 251}, {0.375, 626}, {383.0 / 1024, 1000}};
  for (const Frame& f : frames) {
    host.tick(f.dt);
    EXPECT_DOUBLE_EQ(v->value(), f.value);  // whole milliseconds, rounded up
    EXPECT_TRUE(shown());
  }
  // At exactly 1000 the bar is full and still on screen; it takes a further frame to hide it.
  EXPECT_EQ(v->widget("pdlod")->getWidth(), 995);
  host.tick(1.0 / 1024);  // past 1000: the bar is done
  EXPECT_FALSE(shown());
  // A hidden bar must stop taking frame time, or it would go on counting unseen.
  EXPECT_FALSE(v->isUpdateEnabled());
  // The lights are back at rest for the next bar.
  EXPECT_FLOAT_EQ(v->widget("effectImg1")->getPositionX(), rest1);
  EXPECT_FLOAT_EQ(v->widget("effectImg2")->getPositionX(), rest2);
  EXPECT_EQ(v->widget("pdlod")->getWidth(), 0);
  // The controller is a shared instance and its Screens object refers to the local fake, so it is
  // detached before the fake goes out of scope.
  login.setScreens(nullptr);
}

TEST_F(LoadingControllerTest, AnAutomaticReEntryClosesTheLoginScreensAndShowsNoBar) {
  auto& login = game::LoginController::instance();
  logintest::FakeLoginViews screens;
  screens.open = {"loginNoticeView", "loginServerListView", "LoginView", "LoginSelectRole", "LoginCreateRoleNew"};
  screens.install(login);
  // A bar left over from a step list is hidden too.
  ctrl->startLoading(0, {[] {}, [] {}}, [] {});
  ASSERT_TRUE(shown());
  // This flag turns startEnterLoading from filling a bar into closing the login screens and hiding
  // the view.
  game::MainPlayData::instance().autoLogin = true;
  ctrl->startEnterLoading();
  EXPECT_TRUE(screens.open.empty());
  // Five lines for five open names: each screen is closed once and no other screen call is made.
  EXPECT_EQ(screens.log.size(), 5u);
  EXPECT_FALSE(shown());
  EXPECT_FALSE(view()->isUpdateEnabled());
  login.setScreens(nullptr);
}

TEST_F(LoadingControllerTest, StoreReviewShowsTheStillStartPictureInsteadOfTheBar) {
  // The mode is set up from an iOS bridge and the flag together, and confirmed before anything
  // relies on it.
  core::sdk::setBridge(std::make_shared<core::sdk::FakeBridge>(core::sdk::Platform::Ios));
  core::sdk::SdkUtil::g_isShenhe = core::Value(true);
  ASSERT_TRUE(core::sdk::SdkUtil::isShenHe());
  // Without a root scene of its own the game shows it on the running scene.
  engine::Node* scene = engine::Director::getInstance()->getRunningScene();
  ASSERT_NE(scene, nullptr);
  auto* logo = engine::Node::create();
  // Stands in for the logo shown at start. startLoading finds it by name, removes it and puts the
  // still picture on the same scene.
  scene->addChild(logo, 0, entry::kStartLogoName);
  std::vector<int> trace;
  bool finished = false;
  ctrl->startLoading(0, {[&] { trace.push_back(1); }, [&] { trace.push_back(2); }}, [&] { finished = true; });
  EXPECT_EQ(view(), nullptr);  // no loading view in this mode
  EXPECT_EQ(scene->getChildByName(entry::kStartLogoName), nullptr);
  EXPECT_NE(scene->getChildByName(entry::kReviewLogoName), nullptr);
  // Two ticks are enough for step 2 and the completion, so the list keeps its usual pace with no
  // view to report to.
  host.run(2);
  EXPECT_EQ(trace, (std::vector<int>{1, 2}));
  EXPECT_TRUE(finished);
  EXPECT_EQ(view(), nullptr);
}

}  // namespace
