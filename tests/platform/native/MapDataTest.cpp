#include "platform/native/MapData.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/base/Error.h"
#include "tools/mapconv/MapFiles.h"

namespace {

std::string header(uint32_t w, uint32_t h, uint32_t tw, uint32_t th) {
  std::string out = "VMAP";
  out += std::string("\x01\x00\x00\x00", 4);
  for (uint32_t v : {w, h, tw, th})
    for (int i = 0; i < 4; ++i) out.push_back(char((v >> (8 * i)) & 0xff));
  return out;
}

TEST(MapDataTest, FileRoundTripKeepsSizesAndCells) {
  auto fixture = mapconv::compileAsciiMap({"#.2", "4.#"}, 48, 32);
  auto again = cc::MapData::fromBytes(fixture.grid->toBytes());
  EXPECT_EQ(again->width(), 3);
  EXPECT_EQ(again->height(), 2);
  EXPECT_EQ(again->tileWidth(), 48);
  EXPECT_EQ(again->tileHeight(), 32);
  EXPECT_EQ(again->getData(2, 0), 2);
  EXPECT_EQ(again->getData(0, 1), 4);
  EXPECT_FALSE(again->isTileCanWalk(0, 0));
  EXPECT_TRUE(again->isTileCanWalk(1, 1));
  EXPECT_FALSE(again->isTileCanWalk(-1, 0));
  EXPECT_FALSE(again->isTileCanWalk(3, 0));
}

TEST(MapDataTest, RefusesBadFilesWithClearErrors) {
  struct Case {
    std::string bytes;
    std::string expected;
  };
  const Case cases[] = {
      {"VMAP", "too short for a map header"},
      {"XMAP" + header(2, 2, 48, 32).substr(4) + "abcd", "not a map file"},
      {header(2, 2, 48, 32) + "abc", "too short: 3 of 4"},
      {header(2, 2, 48, 32) + "abcde", "too long: 1 bytes"},
      {header(0, 2, 48, 32), "impossible map size"},
      {header(0xffffffffu, 0xffffffffu, 48, 32), "impossible map size"},
      {header(2, 2, 0, 32) + "abcd", "impossible tile size"},
  };
  for (const Case& c : cases) {
    try {
      cc::MapData::fromBytes(c.bytes, "m1.m");
      ADD_FAILURE() << "accepted: " << c.expected;
    } catch (const platform::Error& e) {
      EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find("m1.m"), std::string::npos) << e.what();
    }
  }
}

TEST(MapDataTest, WritingTheMaskValueBackReopensACell) {
  auto fixture = mapconv::compileAsciiMap({"...", "...", "..."});
  cc::MapData& m = *fixture.grid;
  m.setTileIndex(1, 1, 0);
  EXPECT_FALSE(m.isTileCanWalk(1, 1));
  m.setTileIndex(1, 1, 1);
  EXPECT_TRUE(m.isTileCanWalk(1, 1));
  m.setTileIndex(5, 5, 0);  // outside: ignored
  EXPECT_EQ(m.getData(5, 5), 0);
}

TEST(MapDataTest, OpeningAWallJoinsAreas) {
  auto fixture = mapconv::compileAsciiMap({".#."});
  cc::MapData& m = *fixture.grid;
  EXPECT_NE(m.components()[m.index(0, 0)], m.components()[m.index(2, 0)]);
  m.setTileIndex(1, 0, 1);
  EXPECT_EQ(m.components()[m.index(0, 0)], m.components()[m.index(2, 0)]);
}

TEST(MapDataManagerTest, LoadsOnceFromTheRootAndRefusesPathsOutsideIt) {
  auto dir = std::filesystem::temp_directory_path() / "mapdata_manager_test";
  std::filesystem::create_directories(dir / "map");
  mapconv::compileAsciiMap({"..", ".."}).grid->saveFile(dir / "map" / "7.m");
  auto& mgr = cc::MapDataManager::getInstance();
  auto oldRoot = mgr.resourceRoot();
  mgr.setResourceRoot(dir);
  EXPECT_EQ(mgr.getMapData("7"), nullptr);
  ASSERT_TRUE(mgr.loadMapData("7", "map/7.m"));
  ASSERT_NE(mgr.getMapData("7"), nullptr);
  EXPECT_EQ(mgr.getMapData("7")->width(), 2);
  EXPECT_FALSE(mgr.loadMapData("8", "map/missing.m"));
  EXPECT_FALSE(mgr.loadMapData("9", "../map/7.m"));
  EXPECT_FALSE(mgr.loadMapData("9", (dir / "map" / "7.m").string()));
  EXPECT_EQ(mgr.getMapData("9"), nullptr);
  mgr.removeMapData("7");
  mgr.setResourceRoot(oldRoot);
  std::filesystem::remove_all(dir);
}

}  // namespace
