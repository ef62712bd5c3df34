// Test entry point: the game installs its kernel interfaces as the client
// does at start-up. The console log is quiet unless CLIENT_TEST_LOG is set;
// tests read log lines through captures. Whatever a test writes under the
// writable path lands in a temporary folder of this run, never in the user's
// profile.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/KernelHooks.h"
#include "platform/base/Log.h"

int main(int argc, char** argv) {
  std::string pattern = (std::filesystem::temp_directory_path() / "client_tests_XXXXXX").string();
  const bool ownFolder = ::mkdtemp(pattern.data()) != nullptr;
  if (ownFolder) ::setenv("CLIENT_WRITABLE_PATH", pattern.c_str(), 1);
  ::testing::InitGoogleTest(&argc, argv);
  if (!std::getenv("CLIENT_TEST_LOG")) platform::log::setConsole(false);
  // The client's own start-up installs these first; so do the tests.
  entry::installKernelHooks();
  int rc = RUN_ALL_TESTS();
  std::error_code ec;
  if (ownFolder) std::filesystem::remove_all(pattern, ec);
  return rc;
}
