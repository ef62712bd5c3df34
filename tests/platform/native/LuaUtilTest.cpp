#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "../engine/TempDir.h"
#include "platform/base/Clock.h"
#include "platform/engine/FileUtils.h"
#include "platform/native/LuaUtil.h"

namespace {

TEST(LuaUtilTest, Md5OfTextsAndFiles) {
  struct Case {
    std::string text, md5;
  };
  const Case cases[] = {
      {"", "d41d8cd98f00b204e9800998ecf8427e"},
      {"abc", "900150983cd24fb0d6963f7d28e17f72"},
      {"The quick brown fox jumps over the lazy dog", "9e107d9d372bb6826bd81d3542a419d6"},
      {"\xe4\xbd\xa0\xe5\xa5\xbd", "7eca689f0d3389d9dea66ae112e5cfd7"},
  };
  engine::testing::TempDir dir;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(LuaUtil::getInstance()->MD5(c.text), c.md5);
    std::string file = dir.str() + "f.bin";
    std::ofstream(file, std::ios::binary) << c.text;
    EXPECT_EQ(LuaUtil::getInstance()->getRawFileMD5(file), c.md5);
    EXPECT_EQ(LuaUtil::getInstance()->getFileMD5(file), c.md5);
  }
  EXPECT_EQ(LuaUtil::getInstance()->getRawFileMD5(dir.str() + "missing"), "");
}

TEST(LuaUtilTest, CopyIntoTheWritableFolder) {
  engine::testing::TempDir dir;
  auto* fu = engine::FileUtils::getInstance();
  std::string savedWritable = fu->getWritablePath();
  fu->setWritablePath(dir.str() + "w");
  std::string src = dir.str() + "pkg/cfileMap.db";
  std::filesystem::create_directories(dir.path() / "pkg");
  std::ofstream(src, std::ios::binary) << "sqlite";
  EXPECT_TRUE(LuaUtil::getInstance()->copyFilePkgToPackageDir(src, "package/cfileMap.db"));
  EXPECT_EQ(fu->getStringFromFile(dir.str() + "w/package/cfileMap.db"), "sqlite");
  EXPECT_FALSE(LuaUtil::getInstance()->copyFilePkgToPackageDir(dir.str() + "nope", "package/x"));
  fu->setWritablePath(savedWritable);
}

TEST(LuaUtilTest, CurrentTimeFollowsTheInjectedClock) {
  auto clocks = std::make_shared<platform::ManualClocks>();
  platform::setClocks(clocks);
  std::int64_t t0 = LuaUtil::getInstance()->currentTime();
  clocks->advance(0.188);
  EXPECT_EQ(LuaUtil::getInstance()->currentTime() - t0, 188);
  platform::setClocks(nullptr);
}

}  // namespace
