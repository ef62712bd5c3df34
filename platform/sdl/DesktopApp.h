// The desktop back end: a window with its renderer, the director's render hook
// (the running scene, then the widget root, drawn through the shared draw
// traversal), desktop input and sound. The desktop build opens it at start-up;
// without a display the client runs headless. Headless, the app has no window:
// a scripted player's input takes the same event road, and its captures are
// drawn off screen.
//
//   sdl::DesktopApp app;
//   if (app.open(options)) app.run();   // until the window closes
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/qv/DrawList.h"
#include "platform/sdl/InputScript.h"
#include "platform/sdl/SdlInput.h"
#include "platform/sdl/SdlRenderer.h"

struct SDL_Window;
struct SDL_Surface;
struct SDL_Renderer;

namespace sdl {

struct DesktopOptions {
  int width = 1280, height = 720;  // window size in pixels
  std::string title = "velkarn";
  bool hidden = false;             // no visible window (tests, captures)
  bool headless = false;           // no window at all: input from the script only
  bool audio = true;               // try the sound device
  int frames = -1;                 // stop after this many frames (-1: run until closed)
  double fps = 60;
  // A capture of the window as PNG, taken at frame `screenshotFrame`.
  std::string screenshot;
  int screenshotFrame = 60;
  // A scripted player (see InputScript.h); the run ends when it quits or fails.
  std::string script;
  int scriptTimeoutFrames = 60 * 60;  // a wait longer than this fails the script
  // What the script's `until` steps may ask about (see InputScript.h).
  std::map<std::string, InputScript::Probe> scriptProbes;
};

class DesktopApp {
 public:
  DesktopApp();
  ~DesktopApp();
  DesktopApp(const DesktopApp&) = delete;
  DesktopApp& operator=(const DesktopApp&) = delete;

  // Opens the window (headless: the off-screen picture) and installs the
  // render hook, input and sound; false (with a log line) when there is no
  // display (noDisplay()) or the window, its renderer or the script cannot be
  // made. A display counts only when SDL finds a real one: its off-screen and
  // dummy drivers count as none unless SDL_VIDEODRIVER asks for them.
  bool open(const DesktopOptions& options);
  void close();
  bool isOpen() const { return sdlRenderer_ != nullptr; }
  bool noDisplay() const { return noDisplay_; }

  // One frame: input, then the director's tick (which draws). False once the
  // player closed the window.
  bool step(float dt);
  // Frames paced to the options' rate until the window closes or the frame
  // budget is spent. Returns the process exit code.
  int run();
  void requestQuit() { quit_ = true; }

  // Takes a capture at the end of the next drawn frame.
  void captureNextFrame(const std::string& path) { capturePath_ = path; }
  bool lastCaptureOk() const { return captureOk_; }

  SdlRenderer& renderer() { return *sink_; }
  qv::RenderVisitor& visitor() { return visitor_; }
  DesktopInput& input() { return *input_; }
  bool hasAudio() const { return audio_; }
  std::uint64_t framesDrawn() const { return drawn_; }

 private:
  bool openWindow();
  bool openOffScreen();
  std::uint32_t windowId() const;
  void render();
  // Feeds one frame of the script into the event queue; false once it quit.
  bool scriptFrame();

  DesktopOptions options_;
  SDL_Window* window_ = nullptr;
  SDL_Surface* surface_ = nullptr;  // headless: what the renderer draws into
  SDL_Renderer* sdlRenderer_ = nullptr;
  std::unique_ptr<SdlRenderer> sink_;
  std::unique_ptr<DesktopInput> input_;
  qv::RenderVisitor visitor_;
  bool audio_ = false;
  bool quit_ = false;
  bool ownsVideo_ = false;
  bool ownsEvents_ = false;
  bool noDisplay_ = false;
  std::string capturePath_;
  bool captureOk_ = false;
  std::uint64_t drawn_ = 0;
  std::unique_ptr<InputScript> script_;
  bool scriptFailed_ = false;
  bool releasePending_ = false;
  engine::Vec2 releaseAt_;
};

}  // namespace sdl

namespace sdl {

// The desktop build's start: opens the window with the given options and
// runs frames until it closes. `startClient` runs once the window exists (it
// builds and runs the client's first scene). Returns the exit code, or -1 when
// no display can be opened and there is no script (the client then runs
// headless on its own); with a script it runs headless here (as it does
// with options.headless). A window, renderer or script that cannot be made
// ends the run with 2.
int runDesktopMain(const DesktopOptions& options, const std::function<void()>& startClient);

}  // namespace sdl
