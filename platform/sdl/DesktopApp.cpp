/*
 * Runs the client under SDL, either in a window or drawing into a memory surface. Opening builds a
 * chain of SDL renderer, sink and input mapper, then hooks render() into the director. Each pass
 * of run() first lets the script push SDL events, then step() drains that queue into the input
 * object and ticks the director, which draws through the hook. Scripted and real input therefore
 * meet in one queue. close() takes the chain down in reverse and also cleans up after a failed
 * opening. runDesktopMain() wraps all this for start-up and turns the outcome into an exit code.
 */
#include "platform/sdl/DesktopApp.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstring>

#include "platform/base/Guard.h"
#include "platform/base/Log.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Director.h"
#include "platform/kj/CNetWork.h"
#include "platform/qv/AudioPlayerManager.h"
#include "platform/qv/WidgetManager.h"
#include "platform/sdl/HeldErrorOutput.h"
#include "platform/sdl/SdlAudio.h"

namespace sdl {

namespace {
// The size the client's views are drawn for.
const engine::Size kDesignSize(1280, 720);
void logLine(platform::log::Level level, const std::string& s) { platform::log::write(level, s); }
}  // namespace

DesktopApp::DesktopApp() = default;

DesktopApp::~DesktopApp() { close(); }

bool DesktopApp::openWindow() {
  // When video is already running, ownsVideo_ stays false: the driver check below is skipped and
  // close() leaves the subsystem up.
  if (!SDL_WasInit(SDL_INIT_VIDEO)) {
    // The display libraries SDL tries complain on their own; one line says
    // there is no display.
    HeldErrorOutput held;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
      held.drop();
      logLine(platform::log::Level::Error, std::string("no display: ") + SDL_GetError());
      noDisplay_ = true;
      return false;
    }
    // Set before the driver check, because the close() in that branch shuts video down only when
    // this flag is set.
    ownsVideo_ = true;
    // Without a display SDL falls back to drivers that only pretend to show
    // a window; a run nobody asked to go there is a run without a display.
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    // With SDL_VIDEODRIVER unset or empty, a "dummy" driver counts as no display; with
    // SDL_VIDEODRIVER=dummy the same driver is accepted and the window is made on it.
    if (driver && (!asked || !*asked) && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0)) {
      held.drop();
      logLine(platform::log::Level::Error, std::string("no display: SDL found only its ") + driver + " video driver");
      noDisplay_ = true;
      close();
      return false;
    }
  }
  IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
  Uint32 flags = SDL_WINDOW_RESIZABLE | (options_.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN);
  window_ = SDL_CreateWindow(options_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options_.width,
                             options_.height, flags);
  if (!window_) {
    logLine(platform::log::Level::Error, std::string("window cannot be opened: ") + SDL_GetError());
    close();
    return false;
  }
  sdlRenderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
  // A machine without acceleration still gets a picture, drawn in software.
  if (!sdlRenderer_) sdlRenderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  if (!sdlRenderer_) {
    logLine(platform::log::Level::Error, std::string("renderer cannot be made: ") + SDL_GetError());
    close();
    return false;
  }
  return true;
}

std::uint32_t DesktopApp::windowId() const { return window_ ? SDL_GetWindowID(window_) : 0; }

// Needs only the event subsystem, since a software renderer draws into a plain surface. window_
// stays null, which is how the rest of the class recognises this mode.
bool DesktopApp::openOffScreen() {
  if (!SDL_WasInit(SDL_INIT_EVENTS)) {
    if (SDL_InitSubSystem(SDL_INIT_EVENTS) != 0) {
      logLine(platform::log::Level::Error, std::string("no event queue: ") + SDL_GetError());
      return false;
    }
    ownsEvents_ = true;
  }
  IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
  surface_ = SDL_CreateRGBSurfaceWithFormat(0, options_.width, options_.height, 32, SDL_PIXELFORMAT_ARGB8888);
  // If the surface could not be made, sdlRenderer_ stays null, so the one test below covers both
  // failures.
  if (surface_) sdlRenderer_ = SDL_CreateSoftwareRenderer(surface_);
  if (!sdlRenderer_) {
    logLine(platform::log::Level::Error, std::string("off-screen renderer cannot be made: ") + SDL_GetError());
    close();
    return false;
  }
  return true;
}

bool DesktopApp::open(const DesktopOptions& options) {
  // An open app keeps its present options; the new ones are ignored until close() has run.
  if (isOpen()) return true;
  options_ = options;
  noDisplay_ = false;
  if (options.headless) {
    if (!openOffScreen()) return false;
  } else if (!openWindow()) {
    return false;
  }
  auto* director = engine::Director::getInstance();
  // The screen takes the window's proportions: the client lays its views out
  // on it, anchored to its edges, and the renderer scales it whole.
  int outW = 0, outH = 0;
  SDL_GetRendererOutputSize(sdlRenderer_, &outW, &outH);
  // Must come before the sink is built, which takes the director's size as its design size.
  director->setWinSize(screenForOutput(kDesignSize, outW, outH));
  sink_ = std::make_unique<SdlRenderer>(sdlRenderer_, director->getWinSize());
  input_ = std::make_unique<DesktopInput>([this](float x, float y) { return sink_->toDesign(x, y); });
  director->setFrameSize(engine::Size(static_cast<float>(sink_->outputWidth()), static_cast<float>(sink_->outputHeight())));
  director->setRenderHook([this](engine::Scene*) { render(); });
  if (window_) SDL_StartTextInput();
  // Without a sound device the audio back end has said so in one line.
  audio_ = !options.headless && options.audio && installDesktopAudio();
  quit_ = false;
  // The script is loaded last, so a bad one has to undo everything opened above. noDisplay_ is
  // still false then, which lets runDesktopMain() tell this failure from a missing display.
  script_.reset();
  scriptFailed_ = false;
  if (!options.script.empty()) {
    std::string error;
    auto script = std::make_unique<InputScript>(InputScript::load(options.script, &error));
    if (!error.empty()) {
      logLine(platform::log::Level::Error, "script: " + error);
      close();
      return false;
    }
    script->timeoutFrames = options.scriptTimeoutFrames;
    script->probes = options.scriptProbes;
    script_ = std::move(script);
  }
  return true;
}

// Runs before step() in the same pass, so events pushed here are handled in that frame. A false
// return ends the run.
bool DesktopApp::scriptFrame() {
  auto pushButton = [this](Uint32 type, const engine::Vec2& design) {
    // Script positions are in design units while SDL mouse events carry output pixels, hence the
    // conversion.
    engine::Vec2 px = sink_->toPixels(design);
    SDL_Event e{};
    e.type = type;
    e.button.windowID = windowId();
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = static_cast<Sint32>(px.x);
    e.button.y = static_cast<Sint32>(px.y);
    SDL_PushEvent(&e);
  };
  // A click is a press on one frame and the release on the next.
  if (releasePending_) {
    // The script does not advance on a release frame: a click read on frame 10 is pressed on 10
    // and released on 11, and the next script step is read on 12.
    pushButton(SDL_MOUSEBUTTONUP, releaseAt_);
    releasePending_ = false;
    return true;
  }
  InputScript::Frame f = script_->step();
  // The failure is only remembered here; run() turns it into exit code 3 once the loop ends.
  if (f.failed) scriptFailed_ = true;
  if (f.quit) return false;
  if (!f.capture.empty()) captureNextFrame(f.capture);
  if (f.hold == InputScript::Frame::Hold::Down) pushButton(SDL_MOUSEBUTTONDOWN, f.dragAt);
  if (f.hold == InputScript::Frame::Hold::Up) pushButton(SDL_MOUSEBUTTONUP, f.dragAt);
  if (f.hold == InputScript::Frame::Hold::Move) {
    engine::Vec2 px = sink_->toPixels(f.dragAt);
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.windowID = windowId();
    e.motion.state = SDL_BUTTON_LMASK;
    e.motion.x = static_cast<Sint32>(px.x);
    e.motion.y = static_cast<Sint32>(px.y);
    SDL_PushEvent(&e);
  }
  if (f.click) {
    pushButton(SDL_MOUSEBUTTONDOWN, f.clickAt);
    releasePending_ = true;
    releaseAt_ = f.clickAt;
  }
  if (!f.key.empty()) {
    const SDL_Keycode code = SDL_GetKeyFromName(f.key.c_str());
    if (code == SDLK_UNKNOWN) {
      logLine(platform::log::Level::Error, "script: no key named '" + f.key + "'");
      scriptFailed_ = true;
      return false;
    }
    for (Uint32 type : {Uint32(SDL_KEYDOWN), Uint32(SDL_KEYUP)}) {
      SDL_Event e{};
      e.type = type;
      e.key.windowID = windowId();
      e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
      e.key.keysym.sym = code;
      e.key.keysym.scancode = SDL_GetScancodeFromKey(code);
      SDL_PushEvent(&e);
    }
  }
  // Text events carry a few bytes each; whole characters go together.
  for (size_t i = 0; i < f.text.size();) {
    // Chunks grow by whole UTF-8 characters until they reach 24 bytes. The largest case is 23
    // bytes plus a 4-byte character, 27 in all, which with the terminator fits SDL's 32-byte text
    // field.
    size_t n = 0;
    while (i + n < f.text.size() && n < 24) {
      size_t len = 1;
      auto c = static_cast<unsigned char>(f.text[i + n]);
      if (c >= 0xF0) len = 4;
      else if (c >= 0xE0) len = 3;
      else if (c >= 0xC0) len = 2;
      n += len;
    }
    // A character cut off at the end of the string would count past it: "a" followed by a lone
    // 0xE5 gives 4, trimmed here to the 2 bytes that exist.
    n = std::min(n, f.text.size() - i);
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    e.text.windowID = windowId();
    std::memcpy(e.text.text, f.text.data() + i, n);
    e.text.text[n] = '\0';
    SDL_PushEvent(&e);
    i += n;
  }
  return true;
}

void DesktopApp::close() {
  // The hook captures this object, so it must be gone before the sink is. An app that never opened
  // leaves the director's hook alone.
  if (sink_ || window_) engine::Director::getInstance()->setRenderHook(nullptr);
  if (audio_) {
    // The player goes back to its silent recording back end.
    qv::AudioPlayerManager::getSingleton().setBackend(nullptr);
    audio_ = false;
  }
  // The order matters: the input mapper calls the sink, the sink draws with the SDL renderer, and
  // the renderer targets the window or surface. Pointers are cleared along the way, so a second
  // close(), such as the destructor's, does nothing.
  input_.reset();
  sink_.reset();
  if (sdlRenderer_) SDL_DestroyRenderer(sdlRenderer_);
  sdlRenderer_ = nullptr;
  if (window_) SDL_DestroyWindow(window_);
  window_ = nullptr;
  if (surface_) SDL_FreeSurface(surface_);
  surface_ = nullptr;
  if (ownsVideo_ || ownsEvents_) IMG_Quit();
  if (ownsVideo_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  if (ownsEvents_) SDL_QuitSubSystem(SDL_INIT_EVENTS);
  ownsVideo_ = ownsEvents_ = false;
}

void DesktopApp::render() {
  if (!sink_) return;
  // Off screen nobody sees a frame: only captures are drawn.
  if (!window_ && capturePath_.empty()) return;
  sink_->updateViewport();
  visitor_.renderFrame(qv::defaultRenderRoots(), *sink_);
  // Counts drawn frames only; off screen, frames without a capture return earlier and do not
  // advance it.
  ++drawn_;
  // Pictures that were missing may have arrived since (downloads, sheets).
  if (drawn_ % 120 == 0) visitor_.forgetPictures();
  if (!capturePath_.empty()) {
    // Read back before SDL_RenderPresent, after which the back buffer's contents are no longer
    // reliable.
    captureOk_ = sink_->savePng(capturePath_);
    logLine(captureOk_ ? platform::log::Level::Info : platform::log::Level::Error,
            (captureOk_ ? "desktop: capture saved to " : "desktop: capture failed: ") + capturePath_);
    // Cleared after a failure too, so each request is tried once.
    capturePath_.clear();
  }
  SDL_RenderPresent(sdlRenderer_);
}

bool DesktopApp::step(float dt) {
  if (!isOpen()) return false;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    // The viewport is refreshed before later events in the queue are handled, so clicks following
    // a resize map with the new size. The director's design size stays as set in open().
    if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
      sink_->updateViewport();
      engine::Director::getInstance()->setFrameSize(
          engine::Size(static_cast<float>(sink_->outputWidth()), static_cast<float>(sink_->outputHeight())));
    }
    if (!input_->handle(e)) quit_ = true;
  }
  // A quit found in the queue skips the tick; the return below catches one requested during the
  // tick.
  if (quit_) return false;
  engine::Director::getInstance()->tick(dt);
  return !quit_;
}

int DesktopApp::run() {
  if (!isOpen()) return 1;
  const double interval = options_.fps > 0 ? 1.0 / options_.fps : 1.0 / 60.0;
  const Uint64 freq = SDL_GetPerformanceFrequency();
  Uint64 last = SDL_GetPerformanceCounter();
  for (int frame = 0; options_.frames < 0 || frame < options_.frames; ++frame) {
    // Frames count from 1 here, so screenshotFrame 60 is taken when frame is 59. A run that ends
    // sooner never takes it and returns 2.
    if (!options_.screenshot.empty() && frame + 1 == options_.screenshotFrame) captureNextFrame(options_.screenshot);
    if (script_ && !scriptFrame()) break;
    Uint64 now = SDL_GetPerformanceCounter();
    double dt = static_cast<double>(now - last) / static_cast<double>(freq);
    last = now;
    // At 60 fps a 0.4 s stall advances the game by about 0.017 s, while a 0.2 s frame passes
    // unchanged.
    if (frame == 0 || dt > 0.25) dt = interval;  // a stall is not a jump in game time
    if (!step(static_cast<float>(dt))) break;
    // At 60 fps, a frame that took 5 ms leaves 11.67 ms, cut to a sleep of 11 ms.
    double spent = static_cast<double>(SDL_GetPerformanceCounter() - now) / static_cast<double>(freq);
    // Messages waiting for the next poll are worth the frame at once: a
    // backlog costs frames, never the sleeps between them.
    if (spent < interval && KJ::CNetWork::getInst().queued() == 0)
      SDL_Delay(static_cast<Uint32>((interval - spent) * 1000));
  }
  if (scriptFailed_) return 3;
  if (!options_.screenshot.empty() && !captureOk_) return 2;
  return 0;
}

}  // namespace sdl

namespace sdl {

int runDesktopMain(const DesktopOptions& options, const std::function<void()>& startClient) {
  DesktopApp app;
  if (!app.open(options)) {
    // Only a missing display allows a headless run; other failures to open end with 2.
    if (!app.noDisplay()) return 2;
    if (options.script.empty()) {
      logLine(platform::log::Level::Warn, "desktop: no display, the client runs headless");
      return -1;
    }
    logLine(platform::log::Level::Warn, "desktop: no display, the client and its script run headless");
    DesktopOptions headless = options;
    headless.headless = true;
    if (!app.open(headless)) return 2;
  }
  auto* director = engine::Director::getInstance();
  // The resources shipped beside the binary are found as the last resort.
  const std::string res = std::string(CLIENT_RES_DIR) + "/";
  engine::FileUtils::getInstance()->addSearchPath(res);
#ifdef CLIENT_GENERATED_RES_DIR
  // Then what the build makes: the placeholder sounds.
  engine::FileUtils::getInstance()->addSearchPath(std::string(CLIENT_GENERATED_RES_DIR) + "/");
#endif
  auto& widgets = qv::WidgetManager::getSingleton();
  const auto& known = widgets.searchPaths();
  // The check keeps a repeated call in one process from listing the same folder twice.
  if (std::find(known.begin(), known.end(), res) == known.end()) widgets.addSearchPath(res);
  widgets.attachToDirector();
  // Runs after the search paths are set, so the client's first scene can already find its
  // resources.
  if (startClient) platform::guarded(startClient);
  // Until the client runs a scene of its own, an empty one keeps frames drawn.
  if (!director->getRunningScene()) director->runWithScene(engine::Scene::create());
  int code = app.run();
  app.close();
  return code;
}

}  // namespace sdl
