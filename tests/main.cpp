// Test entry point: the game installs its kernel interfaces as the client
// does at start-up. The console log is quiet unless CLIENT_TEST_LOG is set;
// tests read log lines through captures. Whatever a test writes under the
// writable path or the system's temporary folder lands in a temporary folder
// of this run, never in the user's profile, and is removed with it.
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
  if (ownFolder) {
    // The system's temporary folder, for this run, is the run's own folder: a
    // test that names its files there collides with no other run on the
    // machine (ctest runs many at once), and they go when the run ends.
    ::setenv("TMPDIR", pattern.c_str(), 1);
    ::setenv("TEST_TMPDIR", pattern.c_str(), 1);
    const std::string writable = pattern + "/writable";
    std::error_code ec;
    std::filesystem::create_directory(writable, ec);
    ::setenv("CLIENT_WRITABLE_PATH", writable.c_str(), 1);
  }
  ::testing::InitGoogleTest(&argc, argv);
  if (!std::getenv("CLIENT_TEST_LOG")) platform::log::setConsole(false);
  // The client's own start-up installs these first; so do the tests.
  entry::installKernelHooks();
  int rc = RUN_ALL_TESTS();
  std::error_code ec;
  if (ownFolder) std::filesystem::remove_all(pattern, ec);
  return rc;
}
