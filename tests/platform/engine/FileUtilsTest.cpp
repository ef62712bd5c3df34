/*
 * Runs the file helpers and the key-value store against real files in a temporary folder. Both are
 * reached through shared instances, so the fixture saves the search and writable paths, redirects
 * the writable one and puts both back afterwards. The store's fixture builds on this one and
 * places its file inside the redirected folder. Several tests make a write fail on purpose and
 * then read back to see that the earlier content survived.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "TempDir.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/UserDefault.h"
#include "support/FileSizeLimit.h"

namespace engine::testing {
namespace {

// Writes without going through FileUtils, so a test can lay out its input without relying on the
// code it checks.
void writeRaw(const std::filesystem::path& p, const std::string& text) {
  std::filesystem::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << text;
}

class FileUtilsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = fu()->getSearchPaths();
    savedWritable_ = fu()->getWritablePath();
    // Given without a closing slash; the tests that append names to getWritablePath() rely on one
    // being added.
    fu()->setWritablePath(dir_.str() + "writable");
  }
  void TearDown() override {
    fu()->setSearchPaths(saved_);
    fu()->setWritablePath(savedWritable_);
  }
  static FileUtils* fu() { return FileUtils::getInstance(); }
  TempDir dir_;
  std::vector<std::string> saved_;
  std::string savedWritable_;
};

TEST_F(FileUtilsTest, WritablePathEndsWithSlashAndExists) {
  std::string w = fu()->getWritablePath();
  ASSERT_FALSE(w.empty());
  EXPECT_EQ(w.back(), '/');
  EXPECT_TRUE(std::filesystem::is_directory(w));
}

TEST_F(FileUtilsTest, SearchPathsResolveInOrderAndPackageFolderWins) {
  writeRaw(dir_.path() / "res/ui/a.txt", "shipped");
  writeRaw(dir_.path() / "res/only.txt", "only shipped");
  // This file exists from the start but is found only once its folder becomes a search path.
  writeRaw(dir_.path() / "writable/package/ui/a.txt", "updated");
  fu()->setSearchPaths({dir_.str() + "res"});
  EXPECT_EQ(fu()->getStringFromFile("ui/a.txt"), "shipped");
  // Passing true puts the folder ahead of "res", so its copy of ui/a.txt wins; only.txt is absent
  // there and still comes from "res".
  fu()->addSearchPath(fu()->getWritablePath() + "package/", true);
  EXPECT_EQ(fu()->getStringFromFile("ui/a.txt"), "updated");
  EXPECT_EQ(fu()->getStringFromFile("only.txt"), "only shipped");
  EXPECT_EQ(fu()->fullPathForFilename("missing.txt"), "");
  EXPECT_FALSE(fu()->isFileExist("missing.txt"));
  EXPECT_EQ(fu()->getFileSize("only.txt"), 12);
  // A missing file gives -1, which keeps it apart from an empty file of size 0.
  EXPECT_EQ(fu()->getFileSize("missing.txt"), -1);
}

TEST_F(FileUtilsTest, DefaultSearchPathIsTheResourceRoot) {
  fu()->resetSearchPaths();
  auto paths = fu()->getSearchPaths();
  ASSERT_EQ(paths.size(), 1u);
  EXPECT_EQ(paths[0], fu()->getDefaultResourceRootPath());
}

TEST_F(FileUtilsTest, WriteReadRemoveAndFolders) {
  std::string file = fu()->getWritablePath() + "deep/er/f.bin";
  // The explicit length of 4 is needed because a plain literal would end at the zero byte; the
  // content shows that data is not treated as text.
  std::string bytes("a\0b\xff", 4);
  // Neither "deep" nor "er" exists yet, so the write has to create the parent folders.
  ASSERT_TRUE(fu()->writeStringToFile(bytes, file));
  std::string back;
  ASSERT_TRUE(fu()->readFile(file, back));
  EXPECT_EQ(back, bytes);
  EXPECT_TRUE(fu()->copyFile(file, file + ".copy"));
  EXPECT_EQ(fu()->getStringFromFile(file + ".copy"), bytes);
  EXPECT_TRUE(fu()->renameFile(file + ".copy", file + ".moved"));
  EXPECT_FALSE(fu()->isFileExist(file + ".copy"));
  EXPECT_TRUE(fu()->removeFile(file + ".moved"));
  // The folder still holds er/f.bin, so removal must take the contents along.
  EXPECT_TRUE(fu()->removeDirectory(fu()->getWritablePath() + "deep"));
  EXPECT_FALSE(fu()->isDirectoryExist(fu()->getWritablePath() + "deep"));
  EXPECT_EQ(FileUtils::getFileExtension("a/b.c/d.PNG"), ".png");
  // The dot belongs to a folder name, so only the part after the last slash may count.
  EXPECT_EQ(FileUtils::getFileExtension("a/b.c/d"), "");
}

TEST_F(FileUtilsTest, InterruptedWriteLeavesTheOldFileWhole) {
  std::string file = fu()->getWritablePath() + "state.txt";
  ASSERT_TRUE(fu()->writeStringToFile("old content", file));
  // Armed after the first write, since it strikes the next one and would otherwise spoil the
  // setup.
  FileUtils::interruptNextWriteForTests(3);
  EXPECT_FALSE(fu()->writeStringToFile("new content that never lands", file));
  EXPECT_EQ(fu()->getStringFromFile(file), "old content");
}

class UserDefaultTest : public FileUtilsTest {
 protected:
  void SetUp() override {
    // The base must run first: the store's path is built from the writable path it sets.
    FileUtilsTest::SetUp();
    ud()->setFilePath(fu()->getWritablePath() + "UserDefault.json");
  }
  void TearDown() override {
    // The store is shared between tests, so it is pointed elsewhere before the base restores the
    // paths.
    ud()->setFilePath(dir_.str() + "unused/UserDefault.json");
    FileUtilsTest::TearDown();
  }
  static UserDefault* ud() { return UserDefault::getInstance(); }
};

TEST_F(UserDefaultTest, ValuesSurviveAReloadAndConvertBetweenKinds) {
  ud()->setStringForKey("account", "hero");
  // Too large for 32 bits, so a narrowed integer would show up after the reload.
  ud()->setIntegerForKey("lastServerId", 1234567890123);
  ud()->setBoolForKey("isDeleteBagItem", true);
  ud()->setDoubleForKey("volume", 0.25);
  ud()->setIntegerForKey("unpack3", 1);
  ud()->deleteValueForKey("unpack3");
  ASSERT_TRUE(ud()->flush());
  // Reading the file again makes the checks below see what was saved and not what was left in
  // memory.
  ud()->reload();
  EXPECT_EQ(ud()->getStringForKey("account"), "hero");
  EXPECT_EQ(ud()->getIntegerForKey("lastServerId"), 1234567890123);
  EXPECT_EQ(ud()->getStringForKey("lastServerId"), "1234567890123");
  EXPECT_TRUE(ud()->getBoolForKey("isDeleteBagItem"));
  EXPECT_DOUBLE_EQ(ud()->getDoubleForKey("volume"), 0.25);
  EXPECT_FALSE(ud()->hasKey("unpack3"));
  EXPECT_EQ(ud()->getIntegerForKey("unpack3", 7), 7);
  EXPECT_EQ(ud()->getStringForKey("missing", "dflt"), "dflt");
}

TEST_F(UserDefaultTest, CrashInTheMiddleOfAWriteKeepsTheOldStore) {
  ud()->setStringForKey("account", "first");
  ud()->setIntegerForKey("mergeCnt", 2);
  // Nothing here calls flush(), so the setters save by themselves, and the interruption hits the
  // write made by the next one.
  FileUtils::interruptNextWriteForTests(10);
  ud()->setStringForKey("account", "second");  // the process "dies" inside this write
  // A new run reads the store: the old file is whole, the torn write is ignored.
  ud()->reload();
  EXPECT_EQ(ud()->getStringForKey("account"), "first");
  EXPECT_EQ(ud()->getIntegerForKey("mergeCnt"), 2);
  // The interruption is used up by one write, so this value does reach the file.
  ud()->setStringForKey("account", "third");
  ud()->reload();
  EXPECT_EQ(ud()->getStringForKey("account"), "third");
}

// A full disk: the store says the write failed, the old file stays whole,
// and the values are written once there is room again.
TEST_F(UserDefaultTest, AFullDiskIsAFailureAndKeepsTheOldStore) {
  ud()->setStringForKey("account", "first");
  ASSERT_TRUE(ud()->flush());
  const std::string before = fu()->getStringFromFile(ud()->getFilePath());
  {
    testsupport::FileSizeLimit full(4096);
    ASSERT_TRUE(full.ok());
    // A note of 20000 characters cannot fit under the limit of 4096, so saving fails until the
    // block ends and the limit is lifted.
    ud()->setStringForKey("note", std::string(20000, 'x'));  // the store no longer fits
    ud()->setStringForKey("account", "second");
    EXPECT_FALSE(ud()->flush());
  }
  EXPECT_EQ(fu()->getStringFromFile(ud()->getFilePath()), before);
  // A failed save does not roll back memory: the new value is readable while the file still holds
  // "first".
  EXPECT_EQ(ud()->getStringForKey("account"), "second");
  // No value is set again before this call, so the store must remember that it has unsaved
  // changes.
  EXPECT_TRUE(ud()->flush());
  ud()->reload();
  EXPECT_EQ(ud()->getStringForKey("account"), "second");
  EXPECT_EQ(ud()->getStringForKey("note").size(), 20000u);
}

TEST_F(UserDefaultTest, UnreadableStoreStartsEmpty) {
  // Replaces the store with text that is not valid JSON; the reload must yield an empty store that
  // can still be written.
  writeRaw(fu()->getWritablePath() + "UserDefault.json", "{not json");
  ud()->reload();
  EXPECT_FALSE(ud()->hasKey("account"));
  ud()->setStringForKey("account", "fresh");
  ud()->reload();
  EXPECT_EQ(ud()->getStringForKey("account"), "fresh");
}

}  // namespace
}  // namespace engine::testing
