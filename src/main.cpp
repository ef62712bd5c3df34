// The desktop client's executable. The desktop build opens a window and runs
// the entry in it; without a display (or with --headless) the entry runs
// headless and the frame loop is stepped for a bounded number of frames
// (--frames N, default 600), so the log shows the start-up.
#include <cstdlib>
#include <string>

#include "Main.h"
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
  int frames = 600;
  for (int i = 1; i + 1 < argc; ++i)
    if (std::string(argv[i]) == "--frames") frames = std::atoi(argv[i + 1]);
  qv::WidgetManager::getSingleton().addSearchPath(CLIENT_RES_DIR);
#ifdef CLIENT_ART_DIR
  // The generated art is found before the one-colour placeholders shipped in res/.
  engine::FileUtils::getInstance()->addSearchPath(std::string(CLIENT_ART_DIR) + "/");
  qv::WidgetManager::getSingleton().addSearchPath(std::string(CLIENT_ART_DIR) + "/");
#endif
  core::Runtime::current();
  core::log_info("velkarn client: starting");
  auto startClient = [] { core::pcall([] { entry::main(); }); };
#ifdef CLIENT_DESKTOP
  int code = sdl::runDesktopMain(argc, argv, startClient);
  if (code >= 0) return code;
#endif
  startClient();
  auto* director = engine::Director::getInstance();
  for (int i = 0; i < frames; ++i) director->tick(1.0 / 60.0);
  core::log_info("velkarn client: stopped after", frames, "frames");
  return 0;
}
