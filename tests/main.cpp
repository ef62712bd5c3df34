// Test entry point. The console log is quiet unless CLIENT_TEST_LOG is set;
// tests read log lines through captures.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/base/Log.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  if (!std::getenv("CLIENT_TEST_LOG")) platform::log::setConsole(false);
  return RUN_ALL_TESTS();
}
