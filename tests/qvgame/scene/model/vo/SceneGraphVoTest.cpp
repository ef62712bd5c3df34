/*
 * Checks the routes a scene graph finds between maps, using exits and cell geometry supplied by
 * the fixture. Both sources are static hooks, set before a test and cleared after it. A test fills
 * the exit table, asks for a route and compares the steps: each crossing ends at the centre of an
 * exit cell, and the last step carries the target pixel and radius.
 */
#include "qvgame/scene/model/vo/SceneGraphVo.h"

#include <gtest/gtest.h>

#include <map>

namespace {

core::Value exitRecord(int mapId, int target, int x, int y) {
  return core::Value::table({{"map_id", mapId}, {"posx", x}, {"posy", y}, {"target_map_id", target},
                             {"target_x", 1}, {"target_y", 1}, {"name", "exit"}});
}

class SceneGraphVoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SceneGraphVo::setExitSource([this](int mapId) {
      auto it = exits.find(mapId);
      return it == exits.end() ? core::Value() : it->second;
    });
    // Every map: cells of 10 pixels, 100 rows.
    SceneGraphVo::setCellCentre([](int, int gx, int gy) { return core::Point{10 * (gx + 0.5), 10 * (100 - gy - 0.5)}; });
  }
  // The exit hook captures this fixture, so it must not stay set once the fixture is gone.
  void TearDown() override {
    SceneGraphVo::setExitSource(nullptr);
    SceneGraphVo::setCellCentre(nullptr);
  }
  // Looked up at the time of the call, so tests may fill it after SetUp; a map without an entry
  // yields nil.
  std::map<int, core::Value> exits;
  SceneGraphVo graph;
};

TEST_F(SceneGraphVoTest, SameMapIsOneStepWithTheRadius) {
  auto route = graph.spanMapMoveTarget(5, 5, 0, 0, 300, 400, 2);
  ASSERT_EQ(route.size(), 1u);
  EXPECT_EQ(route[0].mapId, 5);
  EXPECT_EQ(route[0].x, 300);
  EXPECT_EQ(route[0].radius, 2);
}

TEST_F(SceneGraphVoTest, WalksThroughExitsAndBacksOutOfDeadEnds) {
  const int S = 1, A = 2, B = 3, T = 4;
  // The dead end is listed first, so the route must drop B again.
  exits[S] = core::Value::array({exitRecord(S, B, 1, 1), exitRecord(S, A, 2, 2)});
  exits[B] = exitRecord(B, S, 3, 3);  // a bare record, leading only back
  exits[A] = core::Value::array({exitRecord(A, T, 4, 4)});
  auto route = graph.spanMapMoveTarget(S, T, 0, 0, 50, 60, 1);
  ASSERT_EQ(route.size(), 3u);
  EXPECT_EQ(route[0].mapId, S);
  // Cell (2, 2): 10 * 2.5 = 25 and 10 * (100 - 2 - 0.5) = 975.
  EXPECT_EQ(route[0].x, 25);
  EXPECT_EQ(route[0].y, 975);
  EXPECT_FALSE(route[0].radius.has_value());
  EXPECT_EQ(route[1].mapId, A);
  EXPECT_EQ(route[1].x, 45);
  EXPECT_EQ(route[2].mapId, T);
  EXPECT_EQ(route[2].x, 50);
  EXPECT_EQ(route[2].radius, 1);
}

TEST_F(SceneGraphVoTest, UnreachableGivesNoSteps) {
  // The two maps lead only to each other, so the search must end despite the loop.
  exits[1] = exitRecord(1, 2, 1, 1);
  exits[2] = exitRecord(2, 1, 1, 1);
  EXPECT_TRUE(graph.spanMapMoveTarget(1, 9, 0, 0, 1, 1, 1).empty());
  EXPECT_TRUE(graph.spanMapMoveTarget(7, 9, 0, 0, 1, 1, 1).empty());  // no exit row at all
}

TEST_F(SceneGraphVoTest, AnExitBackIntoTheSameMapIsTakenOnce) {
  exits[1] = core::Value::array({exitRecord(1, 1, 1, 1), exitRecord(1, 2, 5, 5)});
  auto route = graph.spanMapMoveTarget(1, 2, 0, 0, 1, 1, 0);
  ASSERT_EQ(route.size(), 3u);
  EXPECT_EQ(route[0].mapId, 1);
  EXPECT_EQ(route[1].mapId, 1);
  // The second step leaves by the other exit, cell (5, 5): 10 * 5.5 = 55.
  EXPECT_EQ(route[1].x, 55);
}

}  // namespace
