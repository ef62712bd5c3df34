#include "qvgame/scene/view/MainPlayerMapMover.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace scene {
namespace {

using Step = SceneGraphVo::RouteStep;

// Three maps in a row: 1 -> 2 -> 3, each exit at a known point. The player
// walks where it is told at once unless told to stop short.
class MainPlayerMapMoverTest : public ::testing::Test {
 protected:
  struct Walk {
    int map;
    double x, y;
    int radius;
  };
  MainPlayerMapMover::Hooks hooks() {
    return {
        .currentMap = [this] { return map; },
        .playerStandsIdle = [this] { return idle; },
        .playerPosition = [this] { return at; },
        .route =
            [this](int from, int to, core::Point, double x, double y, double radius) {
              ++searches;
              std::vector<Step> r;
              for (int m = from; m < to; ++m) {
                auto e = exits.find(m);
                if (e == exits.end()) return std::vector<Step>{};
                r.push_back(e->second);
              }
              if (r.empty()) return r;
              r.push_back({to, x, y, radius});
              return r;
            },
        .walk =
            [this](double x, double y, int radius, std::function<void(bool)> reach) {
              walks.push_back({map, x, y, radius});
              if (!pathExists) return false;
              at = shortBy ? core::Point{x - shortBy, y} : core::Point{x, y};
              if (reach) reach(false);
              return true;
            },
        .autoPlayOn = [this] { return autoPlay; },
        .keepAutoPlay = [this] { return std::function<void()>([this] { ++resumed, autoPlay = true; }); },
    };
  }
  // The server takes the player through the exit it stands on; leaving the
  // map switches automatic play off.
  void serverMovesThroughExit(MainPlayerMapMover* who = nullptr) {
    for (const auto& [from, e] : exits)
      if (map == from && at.x == e.x && at.y == e.y) {
        (who ? *who : mover).onLeaveMap();
        autoPlay = false;
        map = from + 1;
        at = {5, 5};
        return;
      }
  }
  std::map<int, Step> exits{{1, {1, 100, 200, std::nullopt}}, {2, {2, 300, 400, std::nullopt}}};
  int map = 1;
  core::Point at{10, 10};
  bool idle = true, autoPlay = false, pathExists = true;
  double shortBy = 0;
  int searches = 0, resumed = 0;
  std::vector<Walk> walks;
  MainPlayerMapMover mover{hooks()};
};

TEST_F(MainPlayerMapMoverTest, WalksExitByExitAndArrivesWithTheLastLeg) {
  int arrived = 0;
  ASSERT_TRUE(mover.start(3, 50, 60, 2, [&] { ++arrived; }));
  ASSERT_EQ(walks.size(), 1u);
  EXPECT_EQ(walks[0].map, 1);
  EXPECT_EQ(walks[0].x, 100);
  EXPECT_EQ(walks[0].radius, 0);  // onto the exit's own cell
  mover.update();                 // standing on the exit: waits for the server
  EXPECT_EQ(walks.size(), 1u);
  serverMovesThroughExit();
  mover.update();
  ASSERT_EQ(walks.size(), 2u);
  EXPECT_EQ(walks[1].map, 2);
  EXPECT_EQ(walks[1].x, 300);
  serverMovesThroughExit();
  EXPECT_EQ(arrived, 0);
  mover.update();
  ASSERT_EQ(walks.size(), 3u);
  EXPECT_EQ(walks[2].map, 3);
  EXPECT_EQ(walks[2].x, 50);
  EXPECT_EQ(walks[2].radius, 2);
  EXPECT_EQ(arrived, 1);
  EXPECT_FALSE(mover.active());
  mover.update();
  EXPECT_EQ(walks.size(), 3u);
}

TEST_F(MainPlayerMapMoverTest, WaitsWhileThePlayerIsBusyOrBetweenMaps) {
  ASSERT_TRUE(mover.start(3, 50, 60, 1, {}));
  serverMovesThroughExit();
  map = 0;  // the next map is not shown yet
  mover.update();
  map = 2;
  idle = false;  // still finishing a step
  mover.update();
  EXPECT_EQ(walks.size(), 1u);
  idle = true;
  mover.update();
  EXPECT_EQ(walks.size(), 2u);
}

TEST_F(MainPlayerMapMoverTest, AnExitThatStopsThePlayerShortIsWalkedToAgainAFewTimes) {
  shortBy = 48;  // the exit stops the player a cell before it
  ASSERT_TRUE(mover.start(3, 50, 60, 1, {}));
  for (int i = 0; i < 10; ++i) mover.update();
  EXPECT_EQ(walks.size(), static_cast<size_t>(MainPlayerMapMover::kMaxWalksPerMap));
  EXPECT_FALSE(mover.active());
}

TEST_F(MainPlayerMapMoverTest, NothingStartsWithoutARouteOrOnTheSameMap) {
  EXPECT_FALSE(mover.start(1, 50, 60, 1, {}));
  exits.erase(2);
  EXPECT_FALSE(mover.start(9, 50, 60, 1, {}));  // the route search finds no way
  EXPECT_TRUE(walks.empty());
  EXPECT_FALSE(mover.active());
  pathExists = false;  // a route, but no path to the first exit
  ASSERT_TRUE(mover.start(2, 50, 60, 1, {}));
  EXPECT_FALSE(mover.active());
}

TEST_F(MainPlayerMapMoverTest, CancelsAndStopsWalkingOnWhenToldOrWhenAutomaticPlayGoesOff) {
  const struct {
    const char* what;
    bool autoPlayAtStart;
    std::function<void(MainPlayerMapMover&)> act;
    bool goesOn;
  } cases[] = {
      {"cancel (a ground tap, the stick, clearing the move)", false, [](MainPlayerMapMover& m) { m.cancel(); }, false},
      {"automatic play off, the walk was its own", true, [this](MainPlayerMapMover&) { autoPlay = false; }, false},
      {"automatic play never on", false, [this](MainPlayerMapMover&) { autoPlay = false; }, true},
  };
  for (const auto& c : cases) {
    MainPlayerMapMover m{hooks()};
    resumed = 0;
    map = 1;
    at = {10, 10};
    walks.clear();
    autoPlay = c.autoPlayAtStart;
    ASSERT_TRUE(m.start(3, 50, 60, 1, {}));
    c.act(m);
    m.update();  // the next frame, still on the first map
    const bool wasOn = autoPlay;
    serverMovesThroughExit(&m);
    autoPlay = wasOn;
    m.update();
    EXPECT_EQ(walks.size(), c.goesOn ? 2u : 1u) << c.what;
    EXPECT_EQ(m.active(), c.goesOn) << c.what;
  }
}

// Automatic play's quest walk: the map change switches automatic play off;
// the walk goes on through both exits and hands automatic play back on
// arrival.
TEST_F(MainPlayerMapMoverTest, AutomaticPlaysWalkGoesOnThroughTheMapsAndIsHandedBackOnArrival) {
  autoPlay = true;
  ASSERT_TRUE(mover.start(3, 50, 60, 1, {}));
  serverMovesThroughExit();
  EXPECT_FALSE(autoPlay);
  mover.update();
  ASSERT_EQ(walks.size(), 2u);
  EXPECT_EQ(resumed, 0);
  serverMovesThroughExit();
  mover.update();
  EXPECT_EQ(walks.size(), 3u);
  EXPECT_EQ(resumed, 1);
  EXPECT_TRUE(autoPlay);
  EXPECT_FALSE(mover.active());
}

TEST_F(MainPlayerMapMoverTest, TheSameGoalAgainGoesOnAndAPlayerOffTheRouteIsRoutedAgain) {
  map = 2;
  int first = 0, second = 0;
  ASSERT_TRUE(mover.start(3, 50, 60, 1, [&] { ++first; }));
  ASSERT_TRUE(mover.start(3, 50, 60, 1, [&] { ++second; }));  // automatic play asking again
  EXPECT_EQ(walks.size(), 1u);
  EXPECT_EQ(searches, 1);
  map = 1;  // sent back to a map the route does not cross
  at = {7, 7};
  mover.update();
  EXPECT_EQ(searches, 2);
  ASSERT_EQ(walks.size(), 2u);
  EXPECT_EQ(walks[1].x, 100);
  serverMovesThroughExit();
  mover.update();
  serverMovesThroughExit();
  mover.update();
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
}

}  // namespace
}  // namespace scene
