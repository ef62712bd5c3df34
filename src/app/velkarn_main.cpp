// The desktop client's executable. The desktop build opens a window and runs
// the entry in it; without a display (or with --headless) the entry runs
// headless and the frame loop is stepped for a bounded number of frames
// (--frames N, default 600), so the log shows the start-up. A scripted player
// (--script) runs headless too, paced like the window, until it quits.
// --help lists the options; a wrong one stops the run (exit code 2).
#include <cstdio>
#include <string>

#include "app/ClientOptions.h"
#include "app/Main.h"
#include "app/ScriptProbes.h"
#include "core/base/ErrorHandler.h"
#include "core/base/Logging.h"
#include "core/base/Runtime.h"
#include "platform/engine/Director.h"
#include "platform/engine/FileUtils.h"
#include "platform/qv/WidgetManager.h"
#ifdef CLIENT_DESKTOP
#include "platform/sdl/DesktopApp.h"
#endif

int main(int argc, char** argv) {
  ClientOptions options;
  if (auto error = parseClientOptions(argc, argv, options)) {
    std::fprintf(stderr, "velkarn: %s (velkarn --help lists the options)\n", error->c_str());
    return 2;
  }
  if (options.help) {
    std::fputs(clientUsage().c_str(), stdout);
    return 0;
  }
  const int frames = options.frames >= 0 ? options.frames : 600;
  qv::WidgetManager::getSingleton().addSearchPath(CLIENT_RES_DIR);
#ifdef CLIENT_ART_DIR
  // The generated art is found before the one-colour placeholders shipped in res/.
  engine::FileUtils::getInstance()->addSearchPath(std::string(CLIENT_ART_DIR) + "/");
  qv::WidgetManager::getSingleton().addSearchPath(std::string(CLIENT_ART_DIR) + "/");
#endif
  core::Runtime::current();
  core::log_info("velkarn client: starting");
  auto startClient = [] { core::pcall([] { entry::main(); }); };
#ifndef CLIENT_DESKTOP
  if (!options.script.empty()) {
    std::fputs("velkarn: this build has no script player (--script)\n", stderr);
    return 2;
  }
#else
  if (!options.headless || !options.script.empty()) {
    sdl::DesktopOptions desktop;
    desktop.headless = options.headless;
    desktop.width = options.width;
    desktop.height = options.height;
    desktop.hidden = options.hidden;
    desktop.audio = options.audio;
    desktop.frames = options.frames;
    desktop.screenshot = options.screenshot;
    desktop.screenshotFrame = options.screenshotFrame;
    desktop.script = options.script;
    if (!options.script.empty()) desktop.scriptProbes = entry::scriptProbes();
    int code = sdl::runDesktopMain(desktop, startClient);
    if (code >= 0) return code;
  }
#endif
  startClient();
  auto* director = engine::Director::getInstance();
  for (int i = 0; i < frames; ++i) director->tick(1.0 / 60.0);
  core::log_info("velkarn client: stopped after", frames, "frames");
  return 0;
}
