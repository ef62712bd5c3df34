#include "core/utils/FindPathUtil.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "qvgame/scene/SceneMapFixture.h"
#include "qvgame/scene/model/consts/BattleConsts.h"

namespace {

using namespace BattleConsts;
using core::Point;

// Every step of a mover's path is one cell in one of the eight directions,
// at its cell's centre, never cutting a blocked corner; jumps excepted.
void expectCellSteps(const SceneMapFixture& f, const FindPathUtil::Path& path) {
  for (size_t i = 1; i < path.size(); ++i) {
    const auto& prev = path.steps[i - 1].point;
    const auto& cur = path.steps[i].point;
    core::GridPos a = f.info->getGridByPixel(prev.x, prev.y), b = f.info->getGridByPixel(cur.x, cur.y);
    EXPECT_EQ(cur, f.at(b.x, b.y));
    if (path.steps[i].isJump) continue;
    EXPECT_TRUE(cc::GridPathSearch::stepAllowed(*f.map.grid, {a.x, a.y}, {b.x, b.y})) << "step " << i;
  }
}

TEST(FindPathUtilTest, PathsAreOneCellStepsCarryingTheirGoal) {
  SceneMapFixture f({
      "........",
      ".######.",
      "........",
  });
  FindPathUtil::initMap(f.info);
  Point s = f.at(0, 1), t{f.at(7, 1).x + 4, f.at(7, 1).y};
  auto r = FindPathUtil::areaFindPath(s.x, s.y, t.x, t.y, 0);
  ASSERT_TRUE(r.ok);
  EXPECT_EQ(r.path.steps.front().point, s);
  EXPECT_EQ(r.path.endX, t.x);
  EXPECT_EQ(r.path.endY, t.y);
  EXPECT_EQ(r.path.range, 0);
  EXPECT_EQ(r.path.steps.back().point, f.at(7, 1));
  EXPECT_EQ(r.path.size(), 10u);  // round the wall without cutting its corners
  expectCellSteps(f, r.path);
}

TEST(FindPathUtilTest, RangesInCellsOrPixelsAndArrival) {
  SceneMapFixture f({"..........", ".........."});
  FindPathUtil::initMap(f.info);
  Point s = f.at(0, 0), t = f.at(9, 0);
  auto cells = FindPathUtil::areaFindPath(s.x, s.y, t.x, t.y, 2);
  ASSERT_TRUE(cells.ok);
  EXPECT_EQ(cells.path.steps.back().point, f.at(7, 0));
  auto pixels = FindPathUtil::areaFindPath(s.x, s.y, t.x, t.y, 97);  // 97 px: 3 cells
  ASSERT_TRUE(pixels.ok);
  EXPECT_EQ(pixels.path.steps.back().point, f.at(6, 0));
  auto there = FindPathUtil::areaFindPath(f.at(8, 1).x, f.at(8, 1).y, t.x, t.y, 1);
  EXPECT_FALSE(there.ok);
  EXPECT_TRUE(there.atGoal);
}

TEST(FindPathUtilTest, UnreachableGoalsAndStandingActors) {
  SceneMapFixture f({"..#..", "..#..", "....."});
  FindPathUtil::initMap(f.info);
  Point s = f.at(0, 0), t = f.at(4, 0);
  ASSERT_TRUE(FindPathUtil::areaFindPath(s.x, s.y, t.x, t.y, 0).ok);
  f.map.grid->setTileIndex(2, 2, 0);  // an actor stands in the gap
  auto r = FindPathUtil::areaFindPath(s.x, s.y, t.x, t.y, 0);
  EXPECT_FALSE(r.ok);
  EXPECT_FALSE(r.atGoal);
  EXPECT_TRUE(r.path.empty());
  f.map.grid->setTileIndex(2, 2, 1);
  EXPECT_TRUE(FindPathUtil::areaFindPath(s.x, s.y, t.x, t.y, 0).ok);
}

TEST(FindPathUtilTest, RoutesThroughOtherAreasJump) {
  const std::vector<std::string> rows(3, "1111##2222");
  SceneMapFixture probe(rows);
  SceneMapFixture f(rows, core::Value::table({{"a", crossing(probe, 3, 1, 6, 1)}}));
  FindPathUtil::initMap(f.info);
  Point s = f.at(0, 0), t = f.at(9, 2);
  auto r = FindPathUtil::areaFindPath(s.x, s.y, t.x, t.y, 0);
  ASSERT_TRUE(r.ok);
  int jumps = 0;
  for (const auto& st : r.path.steps) jumps += st.isJump;
  EXPECT_EQ(jumps, 1);
  EXPECT_EQ(r.path.steps.back().point, t);
  expectCellSteps(f, r.path);
  // The cart keeps to connected ground and finds no way.
  EXPECT_FALSE(FindPathUtil::otherAreaFindPath(s.x, s.y, t.x, t.y, 1).first);
}

TEST(FindPathUtilTest, StepProbes) {
  SceneMapFixture f({
      "....",
      ".#..",
      "....",
  });
  FindPathUtil::initMap(f.info);
  Point c = f.at(0, 2);
  // Right-up from (0, 2) runs into the block (1, 1): it slides right.
  auto step = FindPathUtil::findMovePosByDir(c.x, c.y, DIRECTION_RIGHT_UP);
  EXPECT_TRUE(step.ok);
  EXPECT_EQ(step.direction, DIRECTION_RIGHT);
  EXPECT_EQ(step.point, f.at(1, 2));
  auto up = FindPathUtil::findMovePosByDir(f.at(1, 2).x, f.at(1, 2).y, DIRECTION_UP);
  EXPECT_FALSE(up.ok);
  EXPECT_EQ(up.point, f.at(1, 1));
  auto beyond = FindPathUtil::findDirFirstCanMove(f.at(1, 2).x, f.at(1, 2).y, DIRECTION_UP);
  EXPECT_TRUE(beyond.first);
  EXPECT_EQ(beyond.second, f.at(1, 0));
  // Next step blocked: a new path to the same goal.
  auto tryMove = FindPathUtil::tryMovePath(f.at(1, 1).x, f.at(1, 1).y, f.at(1, 0).x, f.at(1, 0).y, f.at(1, 2).x,
                                           f.at(1, 2).y, 0);
  EXPECT_FALSE(tryMove.canMove);
  EXPECT_TRUE(tryMove.ok);
  EXPECT_EQ(tryMove.path.steps.back().point, f.at(1, 0));
  EXPECT_TRUE(FindPathUtil::tryMovePath(f.at(2, 2).x, f.at(2, 2).y, 0, 0, f.at(1, 2).x, f.at(1, 2).y, 0).canMove);
  // A free cell beside the target's own.
  auto nearPos = FindPathUtil::findNearestVilidPos(f.at(1, 1).x, f.at(1, 1).y, 1);
  EXPECT_TRUE(nearPos.ok);
  EXPECT_EQ((Point{nearPos.x, nearPos.y}), f.at(2, 2));
  // A tap walks to the nearest open point.
  Point walked{-1, -1};
  FindPathUtil::setClickMoveHandler([&](double x, double y) { walked = {x, y}; });
  FindPathUtil::ClickmapMoveToPos(f.at(1, 1).x, f.at(1, 1).y);
  EXPECT_EQ(walked, f.at(2, 2));
  FindPathUtil::setClickMoveHandler(nullptr);
}

// The main player may stand anywhere the server put him, and a tap lands
// wherever the screen shows: ends far off the map find no path and no step,
// and no cell arithmetic overflows on the way.
TEST(FindPathUtilTest, EndsFarOffTheMapFindNothing) {
  SceneMapFixture f({"....", "....", "...."});
  FindPathUtil::initMap(f.info);
  const Point in = f.at(1, 1);
  const double cellMax = f.info->getPixelByGrid(2147483647, 0).x;  // the last cell of the int range
  const double far[] = {cellMax, -cellMax, 1e300, -1e300};
  Point walked{-1, -1};
  FindPathUtil::setClickMoveHandler([&](double x, double y) { walked = {x, y}; });
  for (double x : far) {
    SCOPED_TRACE(x);
    EXPECT_FALSE(FindPathUtil::areaFindPath(x, in.y, in.x, in.y, 0).ok);
    EXPECT_FALSE(FindPathUtil::areaFindPath(in.x, in.y, x, x, 2).ok);
    EXPECT_FALSE(FindPathUtil::otherAreaFindPath(x, in.y, in.x, in.y, 0).first);
    EXPECT_FALSE(FindPathUtil::tryMovePath(in.x, in.y, in.x, in.y, x, in.y, 0).ok);
    EXPECT_FALSE(FindPathUtil::findMovePosByDir(x, in.y, DIRECTION_RIGHT).ok);
    EXPECT_FALSE(FindPathUtil::findDirFirstCanMove(x, x, DIRECTION_LEFT_UP).first);
    EXPECT_FALSE(FindPathUtil::findNearestVilidPos(x, in.y, 3).ok);
    FindPathUtil::ClickmapMoveToPos(x, in.y);
    EXPECT_EQ(walked, (Point{-1, -1})) << "a tap off the map walks nowhere";
    FindPathUtil::findLastValidPoint(in.x, in.y, x, in.y);
    FindPathUtil::findLastValidPoint(x, in.y, in.x, in.y);
    EXPECT_FALSE(FindPath::areaLineFind(in.x, in.y, x, in.y).first);
  }
  FindPathUtil::setClickMoveHandler(nullptr);
}

}  // namespace
