// The desktop client's executable. Until the desktop back end is in, it runs
// the entry headless and steps the frame loop for a bounded number of frames
// (--frames N, default 600), so the log shows the start-up.
#include <cstdlib>
#include <string>

#include "Main.h"
#include "core/base/ErrorHandler.h"
#include "core/base/Logging.h"
#include "core/base/Runtime.h"
#include "platform/engine/Director.h"
#include "platform/qv/WidgetManager.h"

int main(int argc, char** argv) {
  int frames = 600;
  for (int i = 1; i + 1 < argc; ++i)
    if (std::string(argv[i]) == "--frames") frames = std::atoi(argv[i + 1]);
  qv::WidgetManager::getSingleton().addSearchPath(CLIENT_RES_DIR);
  core::Runtime::current();
  core::log_info("velkarn client: starting");
  core::pcall([] { entry::main(); });
  auto* director = engine::Director::getInstance();
  for (int i = 0; i < frames; ++i) director->tick(1.0 / 60.0);
  core::log_info("velkarn client: stopped after", frames, "frames");
  return 0;
}
