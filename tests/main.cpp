// Test entry point: the game installs its kernel interfaces as the client
// does at start-up. The console log is quiet unless CLIENT_TEST_LOG is set;
// tests read log lines through captures.
#include <gtest/gtest.h>

#include <cstdlib>

#include "KernelHooks.h"
#include "platform/base/Log.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  if (!std::getenv("CLIENT_TEST_LOG")) platform::log::setConsole(false);
  // The client's own start-up installs these first; so do the tests.
  entry::installKernelHooks();
  return RUN_ALL_TESTS();
}
