#include <gtest/gtest.h>

#include <fstream>

#include <unistd.h>

#include "core/base/Runtime.h"
#include "core/managers/ConfigManager.h"
#include "platform/engine/FileUtils.h"

// Without a root of its own, a table is found through the resource search
// paths: an updated copy in a folder ahead of res/ wins.
TEST(TableSearchPath, UpdatedTableAheadOfResWins) {
  auto* files = engine::FileUtils::getInstance();
  const auto savedPaths = files->getSearchPaths();
  const auto savedRoot = ConfigManager::tableRoot();
  auto dir = std::filesystem::temp_directory_path() / ("client_tables_update_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir / "config");
  std::ofstream(dir / "config" / "ItemTypeData.txt") << "-- keys: id itemtype\n{ [1] = { itemtype = 1, name = \"更新\" } }";

  ConfigManager::setTableRoot({});
  core::Runtime::rebuild();
  EXPECT_EQ(ConfigManager::getConfig("ItemTypeData", 1101061)["itemtype"].asInt(), 1101061);  // res/ alone
  files->addSearchPath(dir.string(), true);
  files->purgeCachedEntries();
  core::Runtime::rebuild();
  EXPECT_EQ(ConfigManager::getConfig("ItemTypeData", 1)["name"].asString(), "更新");
  EXPECT_EQ(ConfigManager::tableFile("ItemTypeData"), dir / "config" / "ItemTypeData.txt");
  EXPECT_EQ(ConfigManager::getConfig("ItemBaseData", "name_color").asInt(), 6);  // the rest still from res/

  files->setSearchPaths(savedPaths);
  files->purgeCachedEntries();
  ConfigManager::setTableRoot(savedRoot);
  core::Runtime::rebuild();
  std::filesystem::remove_all(dir);
}
