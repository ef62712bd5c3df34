#include "platform/native/GridPathSearch.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include <cmath>

#include "tools/mapconv/MapFiles.h"

namespace {

using cc::GridCell;
using cc::GridPathSearch;

// Every step is one of the eight moves and obeys the corner rule.
void expectSteps(const cc::MapData& map, const std::vector<GridCell>& path) {
  for (size_t i = 1; i < path.size(); ++i)
    ASSERT_TRUE(GridPathSearch::stepAllowed(map, path[i - 1], path[i]))
        << "step " << i << " (" << path[i - 1].x << "," << path[i - 1].y << ")->(" << path[i].x << "," << path[i].y
        << ")";
}

TEST(GridPathSearchTest, ArenaQueriesGiveThePublishedOptima) {
  const std::string dir = std::string(CLIENT_MAPS_DIR) + "/";
  auto map = mapconv::readBenchmarkMap(dir + "arena.map");
  auto queries = mapconv::readScenario(dir + "arena.map.scen");
  ASSERT_GT(queries.size(), 50u);
  std::vector<GridCell> path;
  for (bool straighten : {false, true}) {
    for (const auto& q : queries) {
      ASSERT_TRUE(GridPathSearch::shared().find(*map, q.start, q.goal, 0, straighten, path));
      EXPECT_NEAR(GridPathSearch::pathLength(path), q.optimal, 1e-6)
          << q.start.x << "," << q.start.y << " -> " << q.goal.x << "," << q.goal.y;
      EXPECT_EQ(path.front(), q.start);
      EXPECT_EQ(path.back(), q.goal);
      expectSteps(*map, path);
    }
  }
}

TEST(GridPathSearchTest, MatchesThePlainSearchOnGeneratedMaps) {
  using mapconv::Generated;
  std::vector<GridCell> path;
  for (Generated kind : {Generated::RandomObstacles, Generated::RoomsAndCorridors, Generated::Maze}) {
    auto map = mapconv::generateMap(kind, 64, 3);
    for (const auto& q : mapconv::makeQueries(*map, 60, 11)) {
      double expected = mapconv::referenceAStar(*map, q.start, q.goal);
      ASSERT_GE(expected, 0);
      for (bool straighten : {false, true}) {
        ASSERT_TRUE(GridPathSearch::shared().find(*map, q.start, q.goal, 0, straighten, path));
        EXPECT_NEAR(GridPathSearch::pathLength(path), expected, 1e-6) << mapconv::generatedName(kind);
        expectSteps(*map, path);
      }
    }
  }
}

TEST(GridPathSearchTest, UnreachableTargetsAreRefusedWithoutSearching) {
  auto f = mapconv::compileAsciiMap({
      "..#..",
      "..#..",
      "..#..",
  });
  std::vector<GridCell> path{{9, 9}};
  auto& s = GridPathSearch::shared();
  EXPECT_FALSE(s.find(*f.grid, {0, 0}, {4, 2}, 0, true, path));
  EXPECT_TRUE(path.empty());
  EXPECT_EQ(s.expanded(), 0);
  EXPECT_FALSE(s.find(*f.grid, {0, 0}, {2, 1}, 0, true, path));  // a wall cell
  EXPECT_FALSE(s.find(*f.grid, {0, 0}, {-3, 1}, 0, true, path));  // off the map
}

// Coordinates anywhere in the int range neither wrap the goal test nor the
// estimate: a goal off the grid is refused whatever its range (a goal at the
// smallest int seen from x = 0 is not "reached" at once), and a range as
// large as an int reaches every cell of the grid without wrapping.
TEST(GridPathSearchTest, FarCoordinatesNeitherWrapNorReachAGoalOffTheGrid) {
  auto f = mapconv::compileAsciiMap({
      "....",
      "....",
  });
  constexpr int kMin = std::numeric_limits<int>::min(), kMax = std::numeric_limits<int>::max();
  struct Case {
    GridCell start, target;
    int range;
    std::vector<GridCell> path;  // empty: refused
  } cases[] = {
      {{0, 0}, {kMin, 0}, 0, {}},
      {{0, 0}, {0, kMin}, 0, {}},
      {{0, 0}, {kMin, kMin}, 1, {}},
      {{3, 1}, {kMax, 1}, 0, {}},
      {{3, 1}, {kMax, kMax}, kMax, {}},
      {{0, 0}, {kMin + 1, 0}, kMax, {}},
      {{0, 0}, {-1, 0}, 5, {}},
      {{kMin, 0}, {1, 0}, 0, {}},
      {{0, 0}, {3, 1}, kMax, {{0, 0}}},
      {{0, 0}, {3, 0}, kMin, {{0, 0}, {1, 0}, {2, 0}, {3, 0}}},
  };
  auto& s = GridPathSearch::shared();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.target.x) + "," + std::to_string(c.target.y) + " range " + std::to_string(c.range));
    std::vector<GridCell> path{{9, 9}};
    EXPECT_EQ(s.find(*f.grid, c.start, c.target, c.range, false, path), !c.path.empty());
    EXPECT_EQ(path, c.path);
  }
}

TEST(GridPathSearchTest, BlockedCellsSplitAndReopen) {
  auto f = mapconv::compileAsciiMap({
      "#.#",
      "...",
      "#.#",
  });
  cc::MapData& m = *f.grid;
  std::vector<GridCell> path;
  auto& s = GridPathSearch::shared();
  m.setTileIndex(1, 1, 0);  // an actor stands in the only crossing
  EXPECT_FALSE(s.find(m, {1, 0}, {1, 2}, 0, false, path));
  EXPECT_TRUE(path.empty());
  m.setTileIndex(1, 1, 1);  // its cell's own value written back
  ASSERT_TRUE(s.find(m, {1, 0}, {1, 2}, 0, false, path));
  EXPECT_EQ(path, (std::vector<GridCell>{{1, 0}, {1, 1}, {1, 2}}));
}

TEST(GridPathSearchTest, DiagonalStepsNeverCutCorners) {
  auto f = mapconv::compileAsciiMap({
      ".#",
      "..",
  });
  std::vector<GridCell> path;
  ASSERT_TRUE(GridPathSearch::shared().find(*f.grid, {0, 0}, {1, 1}, 0, false, path));
  EXPECT_EQ(path, (std::vector<GridCell>{{0, 0}, {0, 1}, {1, 1}}));
}

TEST(GridPathSearchTest, GoalRangeIsASquareAndEndsThePathEarly) {
  auto f = mapconv::compileAsciiMap({
      "..........",
      "..........",
      "..........",
  });
  std::vector<GridCell> path;
  auto& s = GridPathSearch::shared();
  ASSERT_TRUE(s.find(*f.grid, {0, 1}, {9, 1}, 2, true, path));
  EXPECT_EQ(path.back(), (GridCell{7, 1}));
  EXPECT_EQ(path.size(), 8u);
  // Already within range (a square, so the diagonal corner counts): one cell.
  ASSERT_TRUE(s.find(*f.grid, {7, 0}, {9, 2}, 2, true, path));
  EXPECT_EQ(path, (std::vector<GridCell>{{7, 0}}));
  // A blocked target is fine when a goal cell around it is open.
  f.grid->setTileIndex(9, 1, 0);
  ASSERT_TRUE(s.find(*f.grid, {0, 1}, {9, 1}, 1, true, path));
  EXPECT_EQ(path.back().x, 8);
}

TEST(GridPathSearchTest, StraighteningSpreadsDiagonalsAndKeepsTheLength) {
  auto f = mapconv::compileAsciiMap({
      "..........",
      "..........",
      "..........",
      "..........",
      "..........",
  });
  std::vector<GridCell> raw, straight;
  auto& s = GridPathSearch::shared();
  ASSERT_TRUE(s.find(*f.grid, {0, 0}, {9, 3}, 0, false, raw));
  ASSERT_TRUE(s.find(*f.grid, {0, 0}, {9, 3}, 0, true, straight));
  EXPECT_NEAR(GridPathSearch::pathLength(raw), GridPathSearch::pathLength(straight), 1e-9);
  EXPECT_EQ(straight.size(), 10u);
  expectSteps(*f.grid, straight);
  // Three diagonal steps spread over nine: never two diagonals in a row.
  for (size_t i = 2; i < straight.size(); ++i) {
    bool d1 = straight[i - 1].y != straight[i - 2].y, d2 = straight[i].y != straight[i - 1].y;
    EXPECT_FALSE(d1 && d2) << i;
  }
}

TEST(MapAStarTest, GridPathCopiesCellsInOrder) {
  auto f = mapconv::compileAsciiMap({"....", "...."});
  cc::MapPointList list;
  ASSERT_TRUE(cc::MapAStar::pathFind(f.grid.get(), 0, 0, 3, 0, 0, true, &list));
  ASSERT_EQ(list.getPointCount(), 4);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(list.getPoint(i), (cc::MapPoint{double(i), 0}));
  f.grid->setTileIndex(3, 0, 0);
  f.grid->setTileIndex(3, 1, 0);
  EXPECT_FALSE(cc::MapAStar::pathFind(f.grid.get(), 0, 0, 3, 0, 0, true, &list));
  EXPECT_EQ(list.getPointCount(), 0);
}

TEST(MapAStarTest, StraightWalks) {
  // Cells 48 x 32; row 0 is the top, so pixel y 0..31 is row 2.
  auto f = mapconv::compileAsciiMap({
      ".....",
      "...#.",
      ".....",
  });
  const cc::MapData* m = f.grid.get();
  cc::MapPointList list;
  // Along the open bottom row to its far cell.
  EXPECT_TRUE(cc::MapAStar::directWalk(m, 24, 16, 216, 16, 0, 16, &list));
  EXPECT_EQ(list.getPoint(0), (cc::MapPoint{216, 16}));
  // Into the wall of row 1: stops on the last open sample before it.
  EXPECT_FALSE(cc::MapAStar::directWalk(m, 24, 48, 216, 48, 0, 16, &list));
  EXPECT_EQ(list.getPointCount(), 1);
  EXPECT_LT(list.getPoint(0).x, 144);
  EXPECT_GE(list.getPoint(0).x, 120);
  // First step already blocked: false and the start itself.
  EXPECT_FALSE(cc::MapAStar::directWalk(m, 140, 48, 216, 48, 0, 16, &list));
  EXPECT_EQ(list.getPoint(0), (cc::MapPoint{140, 48}));
  // The end range counts as arrived.
  EXPECT_TRUE(cc::MapAStar::directWalk(m, 24, 48, 216, 48, 100, 16, &list));
  EXPECT_LE(std::hypot(216 - list.getPoint(0).x, 0.0), 100);
  // Passing exactly through a corner next to the wall is refused.
  EXPECT_FALSE(cc::MapAStar::directWalk(m, 120, 80, 168, 32, 0, 8, &list));
  // First walkable point, from the wall outwards.
  EXPECT_TRUE(cc::MapAStar::firstPoint(m, 160, 48, 24, 48, 16, &list));
  EXPECT_EQ(list.getPoint(0), (cc::MapPoint{128, 48}));
  f.grid->setTileIndex(0, 2, 0);
  EXPECT_FALSE(cc::MapAStar::firstPoint(m, 24, 16, 24, 16, 16, &list));
  EXPECT_EQ(list.getPoint(0), (cc::MapPoint{24, 16}));
}

// A target that is not a place on any map (not a number, endless, or more
// steps away than any map is wide) is refused at once, the start kept.
TEST(MapAStarTest, StraightWalksRefuseTargetsThatAreNoPlace) {
  auto f = mapconv::compileAsciiMap({".....", ".....", "....."});
  const cc::MapData* m = f.grid.get();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    const char* what;
    double sx, sy, ex, ey, step;
  } cases[] = {
      {"target x not a number", 24, 16, nan, 16, 16},
      {"target y not a number", 24, 16, 120, nan, 16},
      {"start not a number", nan, 16, 120, 16, 16},
      {"endless target", 24, 16, inf, 16, 16},
      {"more steps than any map", 24, 16, 1e300, 16, 1e-300},
  };
  cc::MapPointList list;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_FALSE(cc::MapAStar::directWalk(m, c.sx, c.sy, c.ex, c.ey, 0, c.step, &list));
    ASSERT_EQ(list.getPointCount(), 1);
    EXPECT_TRUE(std::isnan(c.sx) ? std::isnan(list.getPoint(0).x) : list.getPoint(0).x == c.sx);
    EXPECT_FALSE(cc::MapAStar::firstPoint(m, c.sx, c.sy, c.ex, c.ey, c.step, &list));
    ASSERT_EQ(list.getPointCount(), 1);
  }
}

}  // namespace

namespace {

// Big enough for the landmark distances; blocks written after they were
// made, and walls opened, must keep every answer optimal.
TEST(GridPathSearchTest, StaysOptimalAsCellsCloseAndOpenOnLargeMaps) {
  using mapconv::Generated;
  std::vector<GridCell> path;
  for (Generated kind : {Generated::RandomObstacles, Generated::Maze}) {
    auto map = mapconv::generateMap(kind, 136, 5);
    map->prepareLandmarks();
    auto queries = mapconv::makeQueries(*map, 25, 13);
    auto check = [&](const char* when) {
      for (const auto& q : queries) {
        double expected = mapconv::referenceAStar(*map, q.start, q.goal);
        bool ok = GridPathSearch::shared().find(*map, q.start, q.goal, 0, true, path);
        ASSERT_EQ(ok, expected >= 0) << when;
        if (ok) {
          EXPECT_NEAR(GridPathSearch::pathLength(path), expected, 1e-6) << mapconv::generatedName(kind) << " " << when;
          expectSteps(*map, path);
        }
      }
    };
    check("as loaded");
    // Actors stand about: every 7th open cell away from the query ends.
    for (int y = 0; y < 136; ++y)
      for (int x = (y * 3) % 7; x < 136; x += 7) map->setTileIndex(x, y, 0);
    for (const auto& q : queries) {
      map->setTileIndex(q.start.x, q.start.y, 1);
      map->setTileIndex(q.goal.x, q.goal.y, 1);
    }
    check("with blocks");
    // Walls opened that were never open.
    for (int y = 0; y < 136; y += 3)
      for (int x = 0; x < 136; x += 5) map->setTileIndex(x, y, 1);
    check("with walls opened");
  }
}

}  // namespace

namespace {

// A corridor winding over the whole map: its far end lies thousands of
// steps from its start.
std::shared_ptr<cc::MapData> windingCorridor(int width, int height) {
  std::vector<uint8_t> cells(size_t(width) * height, 0);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const bool gap = (y % 4 == 1 && x == width - 1) || (y % 4 == 3 && x == 0);
      cells[size_t(y) * width + x] = y % 2 == 0 || gap;
    }
  return std::make_shared<cc::MapData>(width, height, 1, 1, std::move(cells));
}

// Landmark distances come in two forms, exact 16-bit units where they fit
// and floats where a map's distances are too long for them; searches over
// either stay optimal.
TEST(GridPathSearchTest, LandmarkFormsFollowTheMapsDistancesAndKeepPathsOptimal) {
  struct Case {
    const char* name;
    std::shared_ptr<cc::MapData> map;
    bool narrow;
  };
  const Case cases[] = {
      {"random", mapconv::generateMap(mapconv::Generated::RandomObstacles, 136, 9), true},
      {"winding", windingCorridor(160, 121), false},
  };
  std::vector<GridCell> path;
  for (const Case& c : cases) {
    c.map->prepareLandmarks();
    const cc::MapData::Landmarks* marks = c.map->landmarks();
    ASSERT_NE(marks, nullptr) << c.name;
    EXPECT_EQ(marks->narrow != nullptr, c.narrow) << c.name;
    EXPECT_EQ(marks->wide != nullptr, !c.narrow) << c.name;
    for (const auto& q : mapconv::makeQueries(*c.map, 30, 17)) {
      const double expected = mapconv::referenceAStar(*c.map, q.start, q.goal);
      ASSERT_TRUE(GridPathSearch::shared().find(*c.map, q.start, q.goal, 0, true, path)) << c.name;
      EXPECT_NEAR(GridPathSearch::pathLength(path), expected, 1e-6) << c.name;
      EXPECT_EQ(path.back(), q.goal) << c.name;
      expectSteps(*c.map, path);
    }
  }
}

}  // namespace
