// The hot update's screen as the player sees it during a real update against
// the stand-in content server, and the start-up that runs the update on a
// phone and skips it on the desktop.
#include "qvgame/hotupdate/view/HotUpdateView.h"

#include <gtest/gtest.h>

#include "app/GameMode.h"
#include "core/settings/Config.h"
#include "app/Main.h"
#include "core/utils/WebUtil.h"
#include "core/UI.h"
#include "core/update/UpdateFixture.h"
#include "platform/qv/WidgetManager.h"
#include "qvgame/ModuleDefine.h"
#include "qvgame/hotupdate/HotUpdateStartUp.h"
#include "qvgame/mvc/Globals.h"
#include "support/HeadlessHost.h"

using namespace updatetest;
using game::HotUpdateController;
using game::HotUpdateView;

namespace {

class HotUpdateViewTest : public UpdateFixture {
 protected:
  void SetUp() override {
    UpdateFixture::SetUp();
    qv::WidgetManager::getSingleton().addSearchPath(CLIENT_RES_DIR);
  }
  void TearDown() override {
    entry::setTargetPlatform(entry::TargetPlatform::Desktop);
    UpdateFixture::TearDown();
  }
  // A phone start-up of the game object, its continuation recorded.
  void startPhone() {
    game = core::create<GameMode>();
    GameMode::publish(game);
    game->init();
    game::StartUpPlatform up;
    up.desktop = false;
    up.restart = [this] { ++restarts; };
    up.createController = [this] { game->initController(game::ModuleId::HotUpdate); };
    game::startWithHotUpdate(up, [this] { ++started; }, &game->loadExitDB);
  }
  HotUpdateView* view() {
    return dynamic_cast<HotUpdateView*>(core::UI::instance().getOpenedUI("HotUpdateView"));
  }
  qv::Widget* part(const std::string& name) { return view() ? view()->widget(name) : nullptr; }
  // Frames of both the update host and the director, the view's text line
  // recorded each time it changes.
  bool pump(const std::function<bool()>& done, double seconds = 30) {
    auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
      if (std::chrono::steady_clock::now() > until) return false;
      uhost.frame();
      screen.tick(0.02);
      if (qv::Widget* line = part("lblRate"))
        if (lines.empty() || lines.back() != line->getText()) lines.push_back(line->getText());
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }
  bool sawLineStarting(const std::string& prefix) const {
    for (const auto& l : lines)
      if (l.rfind(prefix, 0) == 0) return true;
    return false;
  }
  bool sawLine(const std::string& text) const { return std::find(lines.begin(), lines.end(), text) != lines.end(); }

  TestHost& uhost = host;
  testhost::HeadlessHost screen;
  std::shared_ptr<GameMode> game;
  int restarts = 0, started = 0;
  std::vector<std::string> lines;
};

TEST_F(HotUpdateViewTest, AFullUpdateShowsEveryStepAndEndsWithAFullBar) {
  auto a = hotFile("res/a.png", content("a", 200000));
  auto b = hotFile("res/b.png", content("b", 110000));
  // The second file comes slowly and stops after its first piece, so the
  // first one's progress stays up until the view has been seen showing it.
  server.setFault("hot/res/b.png", Fault::Slow);
  server.setSlowPause(std::chrono::milliseconds(5));
  server.holdSlowAnswersAfter(1024);
  packaged(100, {{"res/a.png", "old", 1, 0, 0}});
  serverVersion(101);
  serverMap({a, b});

  startPhone();
  ASSERT_NE(view(), nullptr);
  EXPECT_TRUE(view()->idleRunning()) << "the bar runs by itself until the controller sends a maximum";
  EXPECT_EQ(part("bgImg")->getPicture(), "jpg/LoadingUIBg.jpg");
  ASSERT_TRUE(pump([&] { return sawLine("正在下载...0.19M/0.30M"); })) << "bytes done and the total, in MB";
  server.openSlowGate();
  ASSERT_TRUE(pump([&] { return restarts == 1; }));
  EXPECT_EQ(started, 0) << "a finished update restarts instead of going on";

  EXPECT_TRUE(sawLineStarting("检查版本更新"));
  EXPECT_TRUE(sawLineStarting("检查更新文件"));
  EXPECT_TRUE(sawLine("正在下载..."));
  EXPECT_EQ(lines.back(), "更新完成...");
  // Nothing but the tips the controller sent, and the bar's percentages.
  for (const auto& l : lines) {
    SCOPED_TRACE(l);
    EXPECT_TRUE(l.rfind(HotUpdateView::kWaitTip, 0) == 0 || l.rfind("检查", 0) == 0 || l.rfind("正在下载...", 0) == 0 ||
                l == "更新完成...");
  }

  ASSERT_NE(view(), nullptr);
  EXPECT_FALSE(view()->idleRunning());
  EXPECT_EQ(view()->maximum(), static_cast<double>(a.size + b.size));
  EXPECT_FLOAT_EQ(part("pdlod")->getWidth(), HotUpdateView::kBarWidth) << "all bytes arrived: the bar is full";
  EXPECT_FLOAT_EQ(part("prop")->getPositionX(), 640 + HotUpdateView::kBarWidth / 2 + 5);
  EXPECT_FLOAT_EQ(part("effectImg2")->getPositionX() - part("effectImg1")->getPositionX(),
                  40 + 2 * HotUpdateView::kGlowTravel);
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    ASSERT_NE(view()->animation(i), nullptr);
    EXPECT_TRUE(view()->animation(i)->isVisible());
    EXPECT_EQ(view()->animation(i)->getOpacity(), 255);
    EXPECT_EQ(view()->animation(i)->getSprite(), HotUpdateView::kEffectSheet);
  }
}

TEST_F(HotUpdateViewTest, ACurrentClientStopsTheBarGoesOnAndTheLoadingRunnerClosesTheView) {
  packaged(5, {});
  serverVersion(5);
  startPhone();
  ASSERT_TRUE(pump([&] { return started == 1; }));
  ASSERT_NE(view(), nullptr);
  EXPECT_FALSE(view()->idleRunning());
  EXPECT_TRUE(game::Globals::instance().has("HotUpdateController")) << "the registry's row made its controller";
  EXPECT_TRUE(game::ModuleDefine::instance().row(game::ModuleId::HotUpdate)->isInit);

  HotUpdateController::instance().closeHotUpdateView();
  screen.advance(0.05);
  EXPECT_FALSE(core::UI::instance().isOpened("HotUpdateView"));
  EXPECT_FALSE(HotUpdateController::instance().viewOpen());
}

TEST_F(HotUpdateViewTest, BarAndTextsForAValueAndAMaximum) {
  packaged(5, {});
  serverVersion(5);
  startPhone();
  HotUpdateView* v = view();
  ASSERT_NE(v, nullptr);
  struct Case {
    double maximum, value;
    float width;
    const char* line;
  } cases[] = {
      {0, 0, 0, "tip0%"},            // an empty download: an empty bar at 0 %
      {1000, 0, 0, "tip0%"},         // the gap never makes the fill negative
      {1000, 500, 447.5f, "tip50%"}, // 995 / 2 less the gap
      {1000, 999, 944.005f, "tip99%"},
      {1000, 1000, 995, "tip100%"},  // full: no gap
      {1000, 4000, 995, "tip100%"},  // more than the maximum draws it full
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    v->setMaximumValue(c.maximum);
    v->setTips("tip");
    v->setValue(c.value);
    EXPECT_NEAR(part("pdlod")->getWidth(), c.width, 0.01);
    EXPECT_EQ(part("lblRate")->getText(), c.line);
  }
  v->setMaximumValue(3 * 1024 * 1024);
  v->setTips("正在下载...");
  v->setDownLoadSize(1.5 * 1024 * 1024);
  EXPECT_EQ(part("lblRate")->getText(), "正在下载...1.50M/3.00M");
  EXPECT_FALSE(v->animation(1)->isVisible()) << "a new maximum hides the side animations";
}

TEST_F(HotUpdateViewTest, TheIdleBarStartsOverEveryTenSecondsWithTheRetryTip) {
  packaged(5, {});
  serverVersion(5);
  server.setFault("hot/version.json", Fault::NotFound);
  startPhone();
  ASSERT_NE(view(), nullptr);
  screen.advance(5.0);
  EXPECT_GT(part("pdlod")->getWidth(), 300);
  EXPECT_TRUE(view()->animation(1)->isVisible()) << "past the middle the side animations show";
  screen.advance(5.5);
  EXPECT_LT(part("pdlod")->getWidth(), 100);
  EXPECT_EQ(view()->tip(), HotUpdateView::kRetryTip);
  EXPECT_EQ(part("lblRate")->getText().rfind(HotUpdateView::kRetryTip, 0), 0u);
}

// The entry's start-up on each personality: the phone checks the content
// server before the game object starts; the desktop goes straight on.
TEST_F(HotUpdateViewTest, StartUpChecksOnThePhoneAndSkipsOnTheDesktop) {
  struct Case {
    entry::TargetPlatform platform;
    bool update;
    bool checks;
  } cases[] = {
      {entry::TargetPlatform::Android, true, true},
      {entry::TargetPlatform::Desktop, true, false},
      {entry::TargetPlatform::Android, false, false},
  };
  packaged(5, {});
  serverVersion(5);
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.platform) * 10 + c.update);
    server.clearRequests();
    uhost.isUpdateValue = c.update;
    entry::setTargetPlatform(c.platform);
    entry::main();
    GameMode* g = Game();
    ASSERT_NE(g, nullptr);
    if (c.checks) {
      EXPECT_TRUE(g->UI->isOpened("HotUpdateView"));
      EXPECT_FALSE(g->UI->isOpened("LoadingView")) << "the game's start waits for the check";
      ASSERT_TRUE(pump([&] { return g->UI->isOpened("LoadingView"); }));
      EXPECT_EQ(server.hits("hot/version.json"), 1);
      EXPECT_TRUE(static_cast<bool>(g->loadExitDB));
    } else {
      EXPECT_FALSE(g->UI->isOpened("HotUpdateView"));
      EXPECT_TRUE(g->UI->isOpened("LoadingView"));
      uhost.runFor(0.5);
      EXPECT_EQ(server.hits("hot/version.json"), 0);
    }
    core::Runtime::rebuild();
  }
}

// With web updates on, the phone waits until the web client's
// single-server answer names the content; the running client hands that
// answer to the hot update, whose version check then goes on.
TEST_F(HotUpdateViewTest, WithWebUpdatesTheWebClientsAnswerStartsTheVersionCheck) {
  packaged(5, {});
  serverVersion(5);
  uhost.isUpdateValue = true;
  entry::setTargetPlatform(entry::TargetPlatform::Android);
  Config::instance().set("IsWebUpdate", core::Value(true));
  Config::instance().set("ServerWebUrl", core::Value("http://127.0.0.1:9/"));  // nobody answers the start-up's query
  entry::main();
  GameMode* g = Game();
  ASSERT_NE(g, nullptr);
  ASSERT_TRUE(pump([&] { return view() != nullptr; }, 5));
  uhost.runFor(0.5);
  EXPECT_EQ(server.hits("hot/version.json"), 0) << "no content address yet";
  auto& web = core::WebUtil::hooks();
  ASSERT_TRUE(static_cast<bool>(web.finishWebUpdate)) << "nothing takes the web client's answer";
  EXPECT_TRUE(web.finishWebUpdate());
  ASSERT_TRUE(pump([&] { return g->UI->isOpened("LoadingView"); }));
  EXPECT_EQ(server.hits("hot/version.json"), 1);
}

}  // namespace
