/*
 * Checks a map grid's byte form, its cell writes and its path data, then the manager that keeps
 * loaded grids by name. Small grids are compiled from ASCII pictures, changed through setTileIndex
 * and compared with fixed answers or a plain copy of the cells; a large one is generated, saved,
 * loaded back and searched against a reference search. The manager and the resource pool are
 * shared by the whole process, so the tests that use them set the root or the pool's mode first
 * and put it back at the end.
 */
#include "platform/native/MapData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <random>

#include "platform/base/Error.h"
#include "platform/native/GridPathSearch.h"
#include "platform/native/ResourceThreadPool.h"
#include "tools/mapconv/MapFiles.h"
#include "../engine/TempDir.h"

namespace {

std::string header(uint32_t w, uint32_t h, uint32_t tw, uint32_t th) {
  std::string out = "VMAP";
  // The length is given because the literal holds zero bytes; without it the string would stop
  // after the first byte and the sizes would land in the wrong place.
  out += std::string("\x01\x00\x00\x00", 4);
  // Sizes go out low byte first, whatever the host's byte order: 48 becomes 30 00 00 00 in hex.
  // With the eight bytes before them the header comes to 24 bytes.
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
  // x is the column and y the row: (2, 0) is the last character of the first string, (0, 1) the
  // first of the second.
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
  // A 2 by 2 map needs four cell bytes, so "abc" is one short and "abcde" one over. The two
  // 0xffffffff sizes multiply to 1 in 32-bit arithmetic, so a check on a wrapped product would
  // take them for a single cell.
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

// Every write leaves the cell values, the padded walk grid and both bit
// lines of the cell telling the same story, whatever the value (clamped to
// 0..255) and wherever the cell (outside: ignored).
TEST(MapDataTest, CellWritesKeepValuesWalkGridAndBitLinesInStep) {
  auto fixture = mapconv::compileAsciiMap({"..#.2..", "4.#....", ".....#.", "#.....3", "..9...."});
  cc::MapData& m = *fixture.grid;
  std::vector<int> expected(size_t(m.width() * m.height()));
  for (int y = 0; y < m.height(); ++y)
    for (int x = 0; x < m.width(); ++x) expected[size_t(y * m.width() + x)] = m.getData(x, y);
  // Bit i lives in word i / 64 at place i % 64, so i = 70 is bit 6 of word 1.
  auto bit = [](const uint64_t* line, int i) { return (line[size_t(i) >> 6] >> (i & 63)) & 1; };
  std::mt19937 rng(7);
  // 256 must clamp to 255 and leave the cell open; cut down to a byte it would become 0, a wall.
  const int values[] = {0, 1, 4, 255, 256, -3, 1000, 2};
  for (int step = 0; step < 3000; ++step) {
    // Coordinates reach one cell outside on both sides: with 7 columns, rng() % 9 - 1 gives -1 to
    // 7.
    const int x = int(rng() % unsigned(m.width() + 2)) - 1, y = int(rng() % unsigned(m.height() + 2)) - 1;
    const int v = values[rng() % std::size(values)];
    m.setTileIndex(x, y, v);
    if (m.inside(x, y)) expected[size_t(y * m.width() + x)] = std::clamp(v, 0, 255);
    // The whole grid is compared after each write, so a write that spills into another cell fails
    // at the step that made it.
    for (int cy = 0; cy < m.height(); ++cy)
      for (int cx = 0; cx < m.width(); ++cx) {
        const int want = expected[size_t(cy * m.width() + cx)];
        ASSERT_EQ(m.getData(cx, cy), want) << cx << "," << cy << " step " << step;
        ASSERT_EQ(m.walkGrid()[m.index(cx, cy)] != 0, want != 0);
        // A row's bits are counted by x and a column's by y, both shifted by kBitOffset, which
        // leaves room for the border cell at -1.
        ASSERT_EQ(bit(m.rowBits(cy), cx + cc::MapData::kBitOffset), uint64_t(want != 0));
        ASSERT_EQ(bit(m.colBits(cx), cy + cc::MapData::kBitOffset), uint64_t(want != 0));
      }
  }
  // The border stays closed.
  for (int x = -1; x <= m.width(); ++x) EXPECT_EQ(bit(m.rowBits(-1), x + cc::MapData::kBitOffset), 0u);
  for (int y = -1; y <= m.height(); ++y) EXPECT_EQ(bit(m.colBits(m.width()), y + cc::MapData::kBitOffset), 0u);
}

TEST(MapDataTest, OpeningAWallJoinsAreas) {
  auto fixture = mapconv::compileAsciiMap({".#."});
  cc::MapData& m = *fixture.grid;
  // The labels' own numbers do not matter, just whether two cells share one.
  EXPECT_NE(m.components()[m.index(0, 0)], m.components()[m.index(2, 0)]);
  m.setTileIndex(1, 0, 1);
  EXPECT_EQ(m.components()[m.index(0, 0)], m.components()[m.index(2, 0)]);
}

TEST(MapDataManagerTest, LoadsOnceFromTheRootAndRefusesPathsOutsideIt) {
  engine::testing::TempDir tmp;
  const auto dir = tmp.path();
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
  // This is the very file loaded above, so the refusal is not for want of a file at that path.
  EXPECT_FALSE(mgr.loadMapData("9", (dir / "map" / "7.m").string()));
  EXPECT_EQ(mgr.getMapData("9"), nullptr);
  mgr.removeMapData("7");
  mgr.setResourceRoot(oldRoot);
}

// Loading a map big enough for landmark distances hands their set-up to the
// resource pool (here deterministic, so the test says when it runs); until
// it has run, searches go by distance alone and still answer the shortest
// paths, and a set-up made over ground that has opened since is dropped.
TEST(MapDataManagerTest, LandmarkSetUpRunsOnThePoolAndSearchesDoWithout) {
  engine::testing::TempDir tmp;
  const auto dir = tmp.path();
  std::filesystem::create_directories(dir / "map");
  auto source = mapconv::generateMap(mapconv::Generated::RoomsAndCorridors, 136, 3);
  source->saveFile(dir / "map" / "big.m");
  auto& mgr = cc::MapDataManager::getInstance();
  auto oldRoot = mgr.resourceRoot();
  mgr.setResourceRoot(dir);
  auto* pool = ResourceThreadPool::getInstance();
  pool->setDeterministic(true);
  // Runs whatever was queued earlier, so that the counts below are of this map's set-up alone.
  pool->runQueued();
  ASSERT_TRUE(mgr.loadMapData("big", "map/big.m"));
  cc::MapData& map = *mgr.getMapData("big");
  EXPECT_EQ(pool->queuedCount(ResourceThreadPool::PRIORITY_LOWEST), 1u);
  EXPECT_FALSE(map.landmarksReady());
  EXPECT_EQ(map.landmarks(), nullptr);
  EXPECT_EQ(pool->queuedCount(), 1u) << "asking again starts no second set-up";

  std::vector<cc::GridCell> path;
  // The same queries serve all three rounds, but the expected lengths are worked out anew each
  // time, since opened walls can shorten a path.
  auto queries = mapconv::makeQueries(map, 15, 5);
  auto expectShortest = [&](const char* when) {
    for (const auto& q : queries) {
      // A negative reference length means no path, and find must then return false. Lengths are
      // compared rather than cells because several shortest paths may tie.
      const double expected = mapconv::referenceAStar(map, q.start, q.goal);
      ASSERT_EQ(cc::GridPathSearch::shared().find(map, q.start, q.goal, 0, true, path), expected >= 0) << when;
      if (expected >= 0) {
        EXPECT_NEAR(cc::GridPathSearch::pathLength(path), expected, 1e-6) << when;
      }
    }
  };
  expectShortest("before the set-up ran");

  EXPECT_EQ(pool->runQueued(), 1u);
  EXPECT_TRUE(map.landmarksReady());
  EXPECT_NE(map.landmarks(), nullptr);
  expectShortest("with landmarks");

  // A wall opens while a new set-up waits: its result is stale and dropped,
  // and the next ask queues a fresh one.
  int wx = -1, wy = -1;
  // Takes the first wall in row order; the test on wx ends the outer loop, as break leaves just
  // the inner one.
  for (int y = 0; y < map.height() && wx < 0; ++y)
    for (int x = 0; x < map.width(); ++x)
      if (!map.isTileCanWalk(x, y)) {
        wx = x;
        wy = y;
        break;
      }
  ASSERT_GE(wx, 0);
  map.setTileIndex(wx, wy, 1);
  // Distances measured before an opening can be too long after it, and a search trusting them
  // could miss the shortest path. This ask also queues the new set-up that the second opening then
  // overtakes.
  EXPECT_EQ(map.landmarks(), nullptr);
  for (int y = 0; y < map.height(); ++y)
    for (int x = 0; x < map.width(); ++x)
      if (!map.isTileCanWalk(x, y) && (x != wx || y != wy)) {
        map.setTileIndex(x, y, 1);
        y = map.height();
        break;
      }
  EXPECT_EQ(pool->runQueued(), 1u);
  EXPECT_EQ(map.landmarks(), nullptr) << "made over the ground before the second opening";
  EXPECT_EQ(pool->queuedCount(), 1u);
  // No cell has changed since this set-up was queued, so its result is kept.
  EXPECT_EQ(pool->runQueued(), 1u);
  EXPECT_TRUE(map.landmarksReady());
  expectShortest("after walls opened");

  pool->setDeterministic(false);
  mgr.removeMapData("big");
  mgr.setResourceRoot(oldRoot);
}

}  // namespace
