// The test host keeps every write of a test out of the user's profile.
#include "support/HeadlessHost.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/engine/FileUtils.h"
#include "platform/engine/UserDefault.h"

namespace {

// Checks that the writable path and the user defaults stay under the system's temporary folder,
// with a live host and without one. Paths are compared as text: rfind from position 0 can match
// only at the start, so "/home/a/tmp" is not under "/tmp".
bool under(const std::string& path, const std::string& folder) { return path.rfind(folder, 0) == 0; }

}  // namespace

TEST(HeadlessHostFiles, EachHostWritesInATemporaryFolderOfItsOwn) {
  const std::string temp = std::filesystem::temp_directory_path().string();
  const char* home = std::getenv("HOME");
  std::string first;
  {
    testhost::HeadlessHost host;
    first = host.writablePath();
    auto* files = engine::FileUtils::getInstance();
    EXPECT_EQ(files->getWritablePath(), first);
    EXPECT_TRUE(under(first, temp)) << first;
    // An unset or empty HOME is skipped, since every path starts with the empty string and the
    // check would fail.
    if (home && *home) { EXPECT_FALSE(under(first, home)) << first; }
    auto* defaults = engine::UserDefault::getInstance();
    // The name is appended with no separator, so the writable path has to end in one.
    EXPECT_EQ(defaults->getFilePath(), first + "UserDefault.json");
    defaults->setStringForKey("account", "probe");
    // No flush comes first: setting a key must itself reach the disk.
    EXPECT_TRUE(std::filesystem::exists(first + "UserDefault.json"));
  }
  EXPECT_FALSE(std::filesystem::exists(first));
  testhost::HeadlessHost second;
  EXPECT_NE(second.writablePath(), first);
  // The key went into the first host's defaults, so finding it here would mean state leaked
  // between hosts.
  EXPECT_FALSE(engine::UserDefault::getInstance()->hasKey("account"));
}

// Tests without a host write under the run's own temporary folder too.
TEST(HeadlessHostFiles, TheWritablePathOfATestRunIsNeverTheProfile) {
  const std::string w = engine::FileUtils::getInstance()->getWritablePath();
  EXPECT_TRUE(under(w, std::filesystem::temp_directory_path().string())) << w;
  const char* home = std::getenv("HOME");
  if (home && *home) { EXPECT_FALSE(under(w, home)) << w; }
  EXPECT_TRUE(under(engine::UserDefault::getInstance()->getFilePath(), std::filesystem::temp_directory_path().string()));
}
