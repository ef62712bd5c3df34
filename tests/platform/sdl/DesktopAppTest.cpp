// The desktop window on SDL's dummy video driver: frames are drawn through
// the director's render hook and a capture reads them back.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/engine/Director.h"
#include "platform/engine/Layer.h"
#include "platform/engine/Scene.h"
#include "platform/qv/Widgets.h"
#include "platform/sdl/DesktopApp.h"
#include "support/HeadlessHost.h"
#include "support/ScopedEnv.h"
#include "../engine/TempDir.h"

namespace {

class DesktopAppTest : public testhost::HeadlessTest {
 protected:
  void SetUp() override {
    const char* old = std::getenv("SDL_VIDEODRIVER");
    had_ = old != nullptr;
    if (old) saved_ = old;
    setenv("SDL_VIDEODRIVER", "dummy", 1);
  }
  void TearDown() override {
    if (had_) setenv("SDL_VIDEODRIVER", saved_.c_str(), 1);
    else unsetenv("SDL_VIDEODRIVER");
  }
  bool had_ = false;
  std::string saved_;
};

TEST_F(DesktopAppTest, FramesAreDrawnAndCaptured) {
  sdl::DesktopApp app;
  sdl::DesktopOptions options;
  options.width = 640;
  options.height = 360;
  options.hidden = true;
  options.audio = false;
  if (!app.open(options)) GTEST_SKIP() << "no dummy video driver";
  EXPECT_FLOAT_EQ(app.renderer().scale(), 0.5f);
  EXPECT_EQ(engine::Director::getInstance()->getFrameSize(), engine::Size(640, 360));

  auto* scene = engine::Director::getInstance()->getRunningScene();
  ASSERT_NE(scene, nullptr);
  scene->addChild(engine::LayerColor::create(engine::Color4B(0, 0, 255, 255), 1280, 360));  // lower half
  engine::testing::TempDir tmp;
  const auto shot = tmp.path() / "client_desktop_capture.png";
  app.captureNextFrame(shot.string());
  EXPECT_TRUE(app.step(1.0f / 60));
  EXPECT_EQ(app.framesDrawn(), 1u);
  ASSERT_TRUE(app.lastCaptureOk());

  SDL_Surface* read = IMG_Load(shot.string().c_str());
  ASSERT_NE(read, nullptr);
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(read, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(read);
  ASSERT_NE(argb, nullptr);
  auto pixel = [&](int x, int y) {
    return reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(argb->pixels) + y * argb->pitch)[x] &
           0xffffffu;
  };
  EXPECT_EQ(argb->w, 640);
  EXPECT_EQ(pixel(100, 300), 0x0000ffu);  // the blue lower half
  const engine::Color4B bg = app.renderer().clearColour();
  EXPECT_EQ(pixel(100, 50), (std::uint32_t(bg.r) << 16) | (std::uint32_t(bg.g) << 8) | bg.b);
  SDL_FreeSurface(argb);

  // Closing the window ends the run; the director draws no more.
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  EXPECT_FALSE(app.step(1.0f / 60));
  app.close();
  engine::Director::getInstance()->tick(1.0f / 60);
  EXPECT_EQ(app.framesDrawn(), 1u);
}

}  // namespace

namespace {

TEST(InputScriptTest, ParsesStepsAndRefusesBadLines) {
  std::string error;
  auto ok = sdl::InputScript::parse("# a comment\n\nwait login/btn\nclick a/b\ntype 王者 a\nshot x.png\nframes 3\nquit\n",
                                    &error);
  EXPECT_EQ(error, "");
  ASSERT_EQ(ok.steps().size(), 6u);
  EXPECT_EQ(ok.steps()[2].arg, "王者 a");
  EXPECT_EQ(ok.steps()[4].count, 3);
  EXPECT_EQ(ok.steps()[5].line, 8);
  // A tap is a design point under the widgets.
  auto tap = sdl::InputScript::parse("tap 784 360.5\n", &error);
  EXPECT_EQ(error, "");
  ASSERT_EQ(tap.steps().size(), 1u);
  EXPECT_EQ(tap.steps()[0].kind, sdl::ScriptStep::Kind::Tap);
  EXPECT_EQ(tap.steps()[0].x, 784.f);
  EXPECT_EQ(tap.steps()[0].y, 360.5f);

  struct Case {
    const char* text;
    const char* error;
  } bad[] = {
      {"wait\n", "line 1: 'wait' needs an argument"},
      {"frames -1\n", "line 1: 'frames' needs a count"},
      {"frames 2x\n", "line 1: 'frames' needs a count"},
      {"wait a\njump b\n", "line 2: unknown step 'jump'"},
      {"quit now\n", "line 1: 'quit' takes no argument"},
      {"key\n", "line 1: 'key' needs an argument"},
      {"tap 640\n", "line 1: 'tap' needs a point x y"},
      {"tap 640 3x\n", "line 1: 'tap' needs a point x y"},
      {"drag 1 2 3 4\n", "line 1: 'drag' needs x1 y1 x2 y2 and a frame count"},
      {"drag 1 2 3 4 0\n", "line 1: 'drag' needs x1 y1 x2 y2 and a frame count"},
      {"drag 1 2 3 4 5 6\n", "line 1: 'drag' needs x1 y1 x2 y2 and a frame count"},
  };
  for (const Case& c : bad) {
    auto s = sdl::InputScript::parse(c.text, &error);
    EXPECT_EQ(error, c.error) << c.text;
    EXPECT_TRUE(s.steps().empty()) << c.text;
  }
}

// A drag presses on its start, moves to its end within ten frames, holds
// there and releases on its last frame.
TEST(InputScriptTest, ADragPressesMovesHoldsAndReleases) {
  std::string error;
  auto s = sdl::InputScript::parse("drag 100 100 300 100 20\nquit\n", &error);
  ASSERT_EQ(error, "");
  using Hold = sdl::InputScript::Frame::Hold;
  std::vector<sdl::InputScript::Frame> frames;
  for (int i = 0; i < 21; ++i) frames.push_back(s.step());
  EXPECT_EQ(frames[0].hold, Hold::Down);
  EXPECT_EQ(frames[0].dragAt, engine::Vec2(100, 100));
  EXPECT_EQ(frames[5].hold, Hold::Move);
  EXPECT_FLOAT_EQ(frames[5].dragAt.x, 200);
  EXPECT_EQ(frames[10].dragAt, engine::Vec2(300, 100));
  EXPECT_EQ(frames[19].hold, Hold::Move);
  EXPECT_EQ(frames[19].dragAt, engine::Vec2(300, 100));
  EXPECT_EQ(frames[20].hold, Hold::Up);
  EXPECT_EQ(frames[20].dragAt, engine::Vec2(300, 100));
  EXPECT_TRUE(s.step().quit);
}

// An `until` step waits on a probe the client registered: it asks the probe
// each frame with the rest of its line, goes on once it holds, and fails the
// script when the probe never holds within the time-out or has no name known.
TEST(InputScriptTest, AnUntilStepWaitsOnItsProbe) {
  std::string error;
  auto s = sdl::InputScript::parse("until hit 10 20\nquit\n", &error);
  ASSERT_EQ(error, "");
  ASSERT_EQ(s.steps()[0].kind, sdl::ScriptStep::Kind::Until);
  std::vector<std::string> asked;
  bool holds = false;
  s.probes["hit"] = [&](const std::string& args) {
    asked.push_back(args);
    return holds;
  };
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(s.step().quit);
  holds = true;
  EXPECT_FALSE(s.step().quit);
  EXPECT_TRUE(s.step().quit);
  EXPECT_FALSE(s.failed());
  EXPECT_EQ(asked, std::vector<std::string>(4, "10 20"));

  auto never = sdl::InputScript::parse("until hit 1 2\nquit\n", &error);
  never.timeoutFrames = 5;
  never.probes["hit"] = [](const std::string&) { return false; };
  bool failed = false;
  for (int i = 0; i < 10 && !failed; ++i) failed = never.step().failed;
  EXPECT_TRUE(failed);
  EXPECT_TRUE(never.failed());

  auto unknown = sdl::InputScript::parse("until nothing\n", &error);
  EXPECT_TRUE(unknown.step().failed) << "a probe nobody registered";
  EXPECT_EQ(sdl::InputScript::parse("until\n", &error).steps().size(), 0u);
  EXPECT_EQ(error, "line 1: 'until' needs an argument");
}

// "within <n>" gives a wait its own budget of frames: the probe is asked
// without those words, the step holds on for n frames past the script's
// time-out and fails at the next; a bad count refuses the line.
TEST(InputScriptTest, AStepWithinAFrameBudgetWaitsThatLong) {
  std::string error;
  auto s = sdl::InputScript::parse("until autoplayed 6 10 within 8\nquit\n", &error);
  ASSERT_EQ(error, "");
  ASSERT_EQ(s.steps().size(), 2u);
  EXPECT_EQ(s.steps()[0].count, 8);
  s.timeoutFrames = 2;
  std::vector<std::string> asked;
  s.probes["autoplayed"] = [&](const std::string& args) { return asked.push_back(args), false; };
  int frames = 0;
  while (!s.step().failed) ++frames;
  EXPECT_EQ(frames, 8);
  EXPECT_EQ(asked, std::vector<std::string>(9, "6 10"));

  auto w = sdl::InputScript::parse("wait startBtn within 3\n", &error);
  ASSERT_EQ(error, "");
  EXPECT_EQ(w.steps()[0].arg, "startBtn");
  EXPECT_EQ(w.steps()[0].count, 3);
  for (const char* bad : {"until hit within\n", "until hit within 0\n", "wait x within 3x\n"}) {
    EXPECT_TRUE(sdl::InputScript::parse(bad, &error).steps().empty()) << bad;
    EXPECT_EQ(error, "line 1: 'within' needs a count of frames") << bad;
  }
}

// The script plays in the window and headless alike.
class DesktopScriptTest : public DesktopAppTest, public ::testing::WithParamInterface<bool> {};
INSTANTIATE_TEST_SUITE_P(WindowAndHeadless, DesktopScriptTest, ::testing::Bool());

TEST_P(DesktopScriptTest, AScriptPlaysThroughTheEventQueue) {
  host.loadSkin("ui/dialog.ui");
  auto clicks = host.record("dialog/btnOk", "Clicked");
  // Each run its own files: the window's and the headless run go side by side.
  engine::testing::TempDir tmp;
  const auto script = tmp.path() / "script.txt";
  const auto shot = tmp.path() / "script.png";
  {
    std::ofstream out(script);
    out << "wait dialog/btnOk\nclick dialog/editName\ntype 王者\nshot " << shot.string()
        << "\nclick btnOk\nkey F6\nframes 2\nquit\n";
  }
  // A key step reaches the keyboard listeners as a press and a release.
  std::vector<std::pair<engine::KeyCode, bool>> keys;
  auto* listener = engine::EventListenerKeyboard::create();
  listener->onKeyPressed = [&](engine::KeyCode k, engine::Event*) { keys.emplace_back(k, true); };
  listener->onKeyReleased = [&](engine::KeyCode k, engine::Event*) { keys.emplace_back(k, false); };
  engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(listener, 1);
  sdl::DesktopOptions options;
  options.hidden = true;
  options.headless = GetParam();
  options.audio = false;
  options.script = script.string();
  sdl::DesktopApp app;
  if (!app.open(options)) GTEST_SKIP() << "no dummy video driver";
  EXPECT_EQ(app.run(), 0);
  EXPECT_EQ(clicks->size(), 1u);
  EXPECT_EQ(host.as<qv::EditBox>("dialog/editName").getText(), "王者");
  EXPECT_TRUE(std::filesystem::exists(shot));
  const std::vector<std::pair<engine::KeyCode, bool>> f6{{engine::KeyCode::KEY_F6, true},
                                                           {engine::KeyCode::KEY_F6, false}};
  EXPECT_EQ(keys, f6);
  engine::Director::getInstance()->getEventDispatcher()->removeEventListener(listener);
  app.close();

  // A key of no known name fails the run.
  {
    std::ofstream out(script);
    out << "key NoSuchKey\nquit\n";
  }
  sdl::DesktopApp unnamed;
  ASSERT_TRUE(unnamed.open(options));
  EXPECT_EQ(unnamed.run(), 3);
  unnamed.close();

  // A widget that never shows fails the run once its wait runs out.
  {
    std::ofstream out(script);
    out << "wait dialog/btnOk\nwait dialog/noSuchWidget\nquit\n";
  }
  options.scriptTimeoutFrames = 5;
  sdl::DesktopApp second;
  ASSERT_TRUE(second.open(options));
  EXPECT_EQ(second.run(), 3);
  second.close();
}

}  // namespace

namespace {

// Without a display SDL still offers a window on its off-screen driver, which
// nobody sees: that counts as no display. Without a script the client then
// runs headless on its own (-1); a script runs headless here, to its end.
class DesktopNoDisplay : public testhost::HeadlessTest {};

TEST_F(DesktopNoDisplay, SdlsStandInDriversAreNoDisplayAndAScriptRunsHeadless) {
  testhost::ScopedEnv env({{"SDL_VIDEODRIVER", std::nullopt}, {"DISPLAY", std::nullopt}, {"WAYLAND_DISPLAY", std::nullopt}});
  sdl::DesktopOptions options;
  options.hidden = true;
  options.audio = false;
  {
    sdl::DesktopApp app;
    const bool opened = app.open(options);
    if (opened && std::string(SDL_GetCurrentVideoDriver()) != "offscreen") GTEST_SKIP() << "a display without DISPLAY";
    EXPECT_FALSE(opened);
    EXPECT_TRUE(app.noDisplay());
  }
  EXPECT_EQ(sdl::runDesktopMain(options, nullptr), -1);
  engine::testing::TempDir tmp;
  const auto script = tmp.path() / "script.txt";
  struct Case {
    const char* text;
    int code;
  } cases[] = {
      {"frames 3\nquit\n", 0},
      {"wait noSuchWidget\nquit\n", 3},  // played, and failed: not skipped
      {"bogus step\n", 2},                // cannot be read: not "no display"
  };
  options.scriptTimeoutFrames = 5;
  options.script = script.string();
  for (const Case& c : cases) {
    std::ofstream(script) << c.text;
    EXPECT_EQ(sdl::runDesktopMain(options, nullptr), c.code) << c.text;
  }
}

}  // namespace
