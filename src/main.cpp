// The desktop client's executable.
#include <cstdio>

#include "core/base/Logging.h"
#include "core/base/Runtime.h"

int main(int argc, char** argv) {
  (void)argc;
  (void)argv;
  core::Runtime::current();
  core::log_info("velkarn client: kernel started");
  return 0;
}
