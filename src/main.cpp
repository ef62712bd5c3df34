// The desktop client's executable.
#include <cstdio>

#include "core/base/Logging.h"
#include "core/base/Runtime.h"
#ifdef CLIENT_DESKTOP
#include "platform/sdl/DesktopApp.h"
#endif

int main(int argc, char** argv) {
  core::Runtime::current();
  core::log_info("velkarn client: kernel started");
#ifdef CLIENT_DESKTOP
  // The desktop build draws into a window; without a display it runs headless.
  int code = sdl::runDesktopMain(argc, argv, nullptr);
  if (code >= 0) return code;
#else
  (void)argc;
  (void)argv;
#endif
  return 0;
}
