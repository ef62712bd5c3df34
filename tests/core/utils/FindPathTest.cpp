#include "core/utils/FindPath.h"

#include <gtest/gtest.h>

#include "core/utils/AStar.h"
#include "qvgame/scene/SceneMapFixture.h"
#include "qvgame/scene/model/consts/BattleConsts.h"

namespace {

using core::Point;
using FindPath::Path;
using FindPath::PathStep;

// Three areas side by side, joined by jump crossings:
//   a: (2,0)-(4,0)  b: (2,6)-(4,6)  between areas 1 and 2
//   c: (6,0)-(8,0)  d: (5,6)-(8,6)  between areas 2 and 3
const std::vector<std::string> kThreeAreas(7, "111#222#333");

SceneMapFixture threeAreas() {
  SceneMapFixture probe(kThreeAreas);
  core::Value cross = core::Value::table({{"a", crossing(probe, 2, 0, 4, 0)},
                                          {"b", crossing(probe, 2, 6, 4, 6)},
                                          {"c", crossing(probe, 6, 0, 8, 0)},
                                          {"d", crossing(probe, 5, 6, 8, 6)}});
  return SceneMapFixture(kThreeAreas, cross);
}

TEST(FindPathTest, GraphOfAreas) {
  SceneMapFixture f = threeAreas();
  FindPath::initMap(f.info);
  const FindPath::Graph& g = FindPath::groupGraph();
  ASSERT_EQ(g.size(), 4u);
  EXPECT_EQ(g[1][1], 0);
  EXPECT_EQ(g[1][2], 1);
  EXPECT_EQ(g[2][1], 1);
  EXPECT_EQ(g[1][3], -1);
  EXPECT_EQ(g[3][2], 1);
}

TEST(FindPathTest, PlanningShortcuts) {
  SceneMapFixture f({"....", "....", "...."});
  FindPath::initMap(f.info);
  Point a = f.at(0, 1);
  auto same = FindPath::areaFindPath(a.x, a.y, a.x, a.y);
  EXPECT_FALSE(same.first);
  EXPECT_TRUE(same.second.empty());
  auto cell = FindPath::areaFindPath(a.x, a.y, a.x + 5, a.y + 3);
  EXPECT_TRUE(cell.first);
  EXPECT_EQ(cell.second, (Path{{a, false}, {{a.x + 5, a.y + 3}, false}}));
  // Open ground: the straight walk answers.
  Point b = f.at(3, 1);
  auto walk = FindPath::areaFindPath(a.x, a.y, b.x, b.y);
  EXPECT_TRUE(walk.first);
  EXPECT_EQ(walk.second, (Path{{a, false}, {b, false}}));
}

TEST(FindPathTest, GridSearchInsideOneArea) {
  SceneMapFixture f({
      ".....",
      ".###.",
      ".....",
  });
  FindPath::initMap(f.info);
  Point s = f.at(0, 1), t{f.at(4, 1).x + 3, f.at(4, 1).y - 2};
  auto [ok, path] = FindPath::areaFindPath(s.x, s.y, t.x, t.y);
  ASSERT_TRUE(ok);
  ASSERT_GE(path.size(), 3u);
  EXPECT_EQ(path.front().point, s);
  EXPECT_EQ(path.back().point, t);
  for (size_t i = 1; i + 1 < path.size(); ++i) {
    core::GridPos c = f.info->getGridByPixel(path[i].point.x, path[i].point.y);
    EXPECT_EQ(path[i].point, f.at(c.x, c.y));  // cell centres in between
  }
  // A blocked target: the straight walk, stopped in front of the wall.
  Point wall = f.at(2, 1);
  auto blocked = FindPath::areaFindPath(s.x, s.y, wall.x, wall.y);
  EXPECT_FALSE(blocked.first);
  ASSERT_EQ(blocked.second.size(), 2u);
  EXPECT_LT(blocked.second[1].point.x, 48);
}

TEST(FindPathTest, NearTargetInAnotherAreaIsOneJump) {
  SceneMapFixture f = threeAreas();
  FindPath::initMap(f.info);
  Point s = f.at(2, 3), t = f.at(4, 3);
  auto [ok, path] = FindPath::areaFindPath(s.x, s.y, t.x, t.y);
  EXPECT_TRUE(ok);
  EXPECT_EQ(path, (Path{{s, false}, {t, true}}));
  // Refusing jumps: the straight walk, which the wall stops.
  auto refused = FindPath::areaFindPath(s.x, s.y, t.x, t.y, true);
  EXPECT_FALSE(refused.first);
}

TEST(FindPathTest, KeyPointsWeighTheLastCrossingOnlyOnLongRoads) {
  SceneMapFixture f = threeAreas();
  FindPath::initMap(f.info);
  // Two areas: only the distance from the start counts, though b lands nearer.
  Point s = f.at(0, 0), t = f.at(6, 6);
  auto [ok2, two] = FindPath::findKeyPointBySite(s.x, s.y, t.x, t.y);
  ASSERT_TRUE(ok2);
  EXPECT_EQ(two, (Path{{s, false}, {f.at(2, 0), false}, {f.at(4, 0), true}, {t, false}}));
  // Three areas: a and b cost the same from (0, 3), a is listed first; on
  // the last border d wins by its landing's nearness to the target.
  s = f.at(0, 3);
  t = f.at(9, 6);
  auto [ok3, three] = FindPath::findKeyPointBySite(s.x, s.y, t.x, t.y);
  ASSERT_TRUE(ok3);
  EXPECT_EQ(three, (Path{{s, false},
                         {f.at(2, 0), false},
                         {f.at(4, 0), true},
                         {f.at(5, 6), false},
                         {f.at(8, 6), true},
                         {t, false}}));
  // The full plan walks each stretch and jumps at the crossings.
  auto [ok, path] = FindPath::areaFindPath(s.x, s.y, t.x, t.y);
  ASSERT_TRUE(ok);
  int jumps = 0;
  for (const PathStep& st : path) jumps += st.isJump;
  EXPECT_EQ(jumps, 2);
  EXPECT_EQ(path.back().point, t);
}

TEST(FindPathTest, AreaSearchQuirks) {
  // Neighbours: the road at once.
  FindPath::Graph g(6, std::vector<double>(6, -1));
  for (int i = 1; i <= 5; ++i) g[i][i] = 0;
  auto link = [&](int a, int b) { g[a][b] = g[b][a] = 1; };
  link(1, 3);
  link(3, 4);
  link(1, 5);
  link(5, 2);
  link(2, 4);
  EXPECT_EQ(FindPath::dijkstraFixStartWeight(g, 1, 3, 5, 0, 0), (std::vector<int>{1, 3}));
  // 2 and 4 tie at distance 2: 2 is labelled first, and 4 hangs under the
  // lowest-numbered earlier area linked to it (2), not under 3 on the
  // shorter way.
  const FindPath::Graph before = g;
  EXPECT_EQ(FindPath::dijkstra(g, 1, 4, 5), (std::vector<int>{1, 5, 2, 4}));
  EXPECT_EQ(g, before);
  // Unconnected and row-less areas give empty roads.
  FindPath::Graph lone(3, std::vector<double>(3, -1));
  lone[1][1] = lone[2][2] = 0;
  EXPECT_TRUE(FindPath::dijkstra(lone, 1, 2, 2).empty());
  EXPECT_TRUE(FindPath::dijkstra(lone, 7, 2, 2).empty());
}

TEST(FindPathTest, ExitWeightsByRank) {
  EXPECT_DOUBLE_EQ(FindPath::exitWeight(1), 1.1);
  EXPECT_DOUBLE_EQ(FindPath::exitWeight(9), 1.9);
  EXPECT_DOUBLE_EQ(FindPath::exitWeight(10), 1.1);  // as near as the nearest
  EXPECT_LT(FindPath::exitWeight(11), FindPath::exitWeight(2));
}

TEST(FindPathTest, StraightLineRouteAcrossGaps) {
  using BattleConsts::ROLE_JUMP_LENGTH;
  // Gap of ten cells (480 pixels, more than a jump) and of three (144).
  SceneMapFixture wide({"....##########.........."});
  FindPath::initMap(wide.info);
  Point s = wide.at(0, 0), t = wide.at(23, 0);
  auto [ok, path] = FindPath::areaLineFind(s.x, s.y, t.x, t.y);
  EXPECT_FALSE(ok);
  EXPECT_LT(path.back().point.x, 4 * 48 + 1);
  for (const PathStep& st : path) EXPECT_FALSE(st.isJump);

  SceneMapFixture narrow({"....###................."});
  FindPath::initMap(narrow.info);
  auto [ok2, path2] = FindPath::areaLineFind(s.x, s.y, t.x, t.y);
  EXPECT_TRUE(ok2);
  EXPECT_EQ(path2.back().point, t);
  int jumps = 0;
  for (const PathStep& st : path2)
    if (st.isJump) {
      ++jumps;
      EXPECT_GE(st.point.x, 7 * 48);
      EXPECT_LT(st.point.x, 7 * 48 + 17);
    }
  EXPECT_EQ(jumps, 1);
  // Within a jump: start and a jump to the target.
  Point near{s.x + ROLE_JUMP_LENGTH, s.y};
  EXPECT_EQ(FindPath::areaLineFind(s.x, s.y, near.x, near.y).second, (Path{{s, false}, {near, true}}));
}

TEST(FindPathTest, WalksAndProbes) {
  SceneMapFixture f({"..#..", "....."});
  FindPath::initMap(f.info);
  Point s = f.at(1, 0);
  Point wallSide{s.x + 23, s.y};  // right edge of the open cell, against the wall
  auto last = FindPath::findLastValidPoint(wallSide.x, wallSide.y, f.at(4, 0).x, s.y);
  EXPECT_FALSE(last.first);
  EXPECT_EQ(last.second, wallSide);
  auto moved = FindPath::findLastValidPoint(f.at(0, 0).x, s.y, f.at(4, 0).x, s.y);
  EXPECT_TRUE(moved.first);
  EXPECT_LT(moved.second.x, 96);
  EXPECT_TRUE(FindPath::findNotValidPoint(f.at(0, 0).x, s.y, f.at(4, 0).x, s.y));
  EXPECT_FALSE(FindPath::findNotValidPoint(f.at(0, 1).x, f.at(0, 1).y, f.at(4, 1).x, f.at(4, 1).y));
  // From the wall back towards the start: the first open point.
  Point back = FindPath::findValidPointFromTarget2Start(f.at(0, 0).x, s.y, f.at(2, 0).x, s.y);
  EXPECT_LT(back.x, 96);
  auto rocker = FindPath::findValidPointToJumpForRocker(f.at(0, 0).x, s.y, f.at(2, 0).x, s.y);
  EXPECT_TRUE(rocker.first);
  EXPECT_GE(rocker.second.x, 144);

  // Nearest open point: the pixel itself when open, else the first open neighbour.
  Point p{s.x + 3, s.y + 2};
  EXPECT_EQ(FindPath::findNearestVilidPoint(p.x, p.y), p);
  EXPECT_EQ(FindPath::findNearestVilidPoint(f.at(2, 0).x, f.at(2, 0).y), f.at(3, 1));  // (+1, +1) first
  SceneMapFixture closed({"###", "###"});
  FindPath::initMap(closed.info);
  EXPECT_FALSE(FindPath::findNearestVilidPoint(closed.at(1, 0).x, closed.at(1, 0).y).has_value());
}

TEST(FindPathTest, GridPathToSteps) {
  SceneMapFixture f({"...."});
  FindPath::initMap(f.info);
  Point s{f.at(0, 0).x - 5, 10}, t{f.at(3, 0).x + 7, 20};
  std::vector<Point> cells{{0, 0}, {1, 0}, {2, 0}, {3, 0}};
  EXPECT_EQ(FindPath::changeToFixelPoint(cells, s.x, s.y, t.x, t.y),
            (Path{{s, false}, {f.at(1, 0), false}, {f.at(2, 0), false}, {t, false}}));
  EXPECT_TRUE(FindPath::changeToFixelPoint(std::nullopt, s.x, s.y, t.x, t.y).empty());
  // A path that stops short of the target's cell ends on a cell centre.
  EXPECT_EQ(FindPath::changeToFixelPoint(std::vector<Point>{{0, 0}, {1, 0}}, s.x, s.y, t.x, t.y).back().point,
            f.at(1, 0));
}

TEST(AStarTest, CopiesAreIndependentOfTheSharedList) {
  auto m = mapconv::compileAsciiMap({"....", "...."});
  auto first = AStar::pathFind(m.grid.get(), 0, 0, 3, 0, 0, true);
  auto second = AStar::pathFind(m.grid.get(), 0, 1, 1, 1, 0, true);
  ASSERT_TRUE(first.first);
  EXPECT_EQ(first.second.size(), 4u);
  EXPECT_EQ(first.second[3], (Point{3, 0}));
  EXPECT_EQ(second.second.size(), 2u);
  EXPECT_EQ(AStar::pointList().getPointCount(), 2);
  auto none = AStar::pathFind(m.grid.get(), 0, 0, 9, 9, 0, true);
  EXPECT_FALSE(none.first);
  EXPECT_TRUE(none.second.empty());
  EXPECT_TRUE(AStar::isValid(m.grid.get(), 0, 0));
  EXPECT_FALSE(AStar::isValid(nullptr, 0, 0));
}

}  // namespace
