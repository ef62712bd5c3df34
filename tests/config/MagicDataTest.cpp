#include "config/MagicData.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "core/base/Runtime.h"
#include "platform/base/Error.h"

namespace {

// A skill with three levels (level 2 and 3 set only what changes) and a
// skill of one record.
class MagicDataTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::path(::testing::TempDir()) / ("magicdata_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_);
    std::ofstream(dir_ / "MagicTypeData.txt") << R"(-- keys: group
{
  [10008] = {
    { id = 10008, level = 1, name = "破空斩", icon = "a.png", distance = 1 },
    { id = 10008, level = 2, distance = 2 },
    { id = 10008, level = 3, distance = 3, name = "破空斩·极" },
  },
  [20011] = { id = 20011, name = "烈焰墙", distance = 6 },
}
)";
    previous_ = ConfigManager::tableRoot();
    ConfigManager::setTableRoot(dir_);
    core::Runtime::rebuild();
  }
  void TearDown() override {
    ConfigManager::setTableRoot(previous_);
    core::Runtime::rebuild();
    std::filesystem::remove_all(dir_);
  }
  std::filesystem::path dir_, previous_;
};

TEST_F(MagicDataTest, HigherLevelsReadWhatTheyLackFromLevelOne) {
  struct Case {
    int64_t skill, level;
    const char* name;
    int64_t distance;
  };
  const Case cases[] = {
      {10008, 1, "破空斩", 1}, {10008, 2, "破空斩", 2}, {10008, 3, "破空斩·极", 3},
      // A one-record skill answers at every level.
      {20011, 1, "烈焰墙", 6}, {20011, 9, "烈焰墙", 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.skill) + "/" + std::to_string(c.level));
    core::Value rec = ConfigManager::getSkillData(c.skill, c.level);
    ASSERT_TRUE(rec.isTable());
    EXPECT_EQ(rec.get("name").toText(), c.name);
    EXPECT_EQ(rec.get("distance").asInt(), c.distance);
  }
  EXPECT_EQ(ConfigManager::getSkillData(10008, 2).get("icon").toText(), "a.png");
  // An unconfigured level of a listed skill is nothing, not an error.
  EXPECT_TRUE(ConfigManager::getSkillData(10008, 4).isNil());
  // The records are shared and read-only where they lack a field.
  EXPECT_TRUE(ConfigManager::getMagic(10008) == ConfigManager::getMagic(10008));
  EXPECT_THROW(ConfigManager::getSkillData(10008, 2).set("icon", core::Value("b.png")), std::exception);
}

TEST_F(MagicDataTest, ASkillTheTableLacksIsAnErrorNamingItAndTheLevel) {
  EXPECT_TRUE(ConfigManager::getMagic(99999).isNil());
  try {
    ConfigManager::getSkillData(99999, 2);
    FAIL() << "no error";
  } catch (const std::exception& e) {
    EXPECT_STREQ(e.what(), "没有找到对应等级技能配置：99999  2");
  }
}

}  // namespace
