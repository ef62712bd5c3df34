// The tap-to-walk rule of the minimap: which cells can be walked to (the grid
// search inside an area, the area graph across areas joined by jump
// crossings), the refusal of a cell that cannot be reached, and the walk
// handed to the scene as a short-lived command.
#include "qvgame/miniMap/MiniMapController.h"

#include <gtest/gtest.h>

#include <array>

#include "core/base/Runtime.h"
#include "core/utils/FindPath.h"
#include "qvgame/mvc/Globals.h"
#include "qvgame/scene/MapUtil.h"
#include "qvgame/scene/SceneMapFixture.h"
#include "qvgame/tip/TipController.h"
#include "support/HeadlessHost.h"

namespace {

// Areas 1 and 2 joined by a crossing, area 3 joined to 2, area 4 joined to
// nothing; area 1's right column is walled off from the rest of area 1.
const std::vector<std::string> kAreas = {
    "11#1#222#333#44",
    "11#1#222#333#44",
    "11###222#333#44",
    "11#1#222#333#44",
};

SceneMapFixture areas() {
  SceneMapFixture probe(kAreas);
  core::Value cross = core::Value::table({{"a", crossing(probe, 1, 0, 5, 0)}, {"b", crossing(probe, 7, 3, 9, 3)}});
  return SceneMapFixture(kAreas, cross);
}

TEST(MapUtilTest, ACellIsAttainableWhenTheGridOrTheAreaGraphReachesIt) {
  SceneMapFixture f = areas();
  FindPath::initMap(f.info);
  const core::GridPos me{0, 1};
  struct Case {
    int gx, gy;
    bool attainable;
    const char* why;
  } cases[] = {
      {1, 3, true, "the same area, an open way"},
      {0, 1, true, "where the player stands"},
      {2, 1, false, "a wall"},
      {3, 0, false, "the same area's number, but walled off"},
      {6, 2, true, "the next area, over a crossing"},
      {10, 1, true, "two areas on, over two crossings"},
      {13, 1, false, "an area no crossing reaches"},
      {40, 1, false, "off the map"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(MapUtil::isGridAttainableFrom(*f.info, me, c.gx, c.gy), c.attainable) << c.why;
}

class MiniMapControllerTest : public testhost::HeadlessTest {
 protected:
  void SetUp() override {
    saved_ = game::MiniMapController::scene();
    ctrl_ = core::create<game::MiniMapController>(19);
    game::Globals::instance().publish("MiniMapController", ctrl_);
    auto& s = game::MiniMapController::scene();
    s.curMapId = [] { return 101; };
    s.isGridAttainable = [this](int map, int gx, int gy) {
      asked.push_back({map, gx, gy});
      return !(gx == 9 && gy == 9);
    };
    s.pixelByGrid = [](int, int gx, int gy) { return std::optional<core::Point>({gx * 48.0 + 24, gy * 32.0 + 16}); };
    s.addMainCommand = [this](std::function<void()> c, double seconds) {
      command = std::move(c);
      lifetime = seconds;
    };
    s.moveTo = [this](int map, double x, double y) { walks.push_back({map, x, y}); };
    s.setAnchor = [this](double x, double y) { anchor = core::Point{x, y}; };
    s.gotoNpc = [this](int map, int64_t npc, core::Point goal) {
      npcWalks.push_back(npc);
      walks.push_back({map, goal.x, goal.y});
    };
  }
  void TearDown() override { game::MiniMapController::scene() = saved_; }

  struct Walk {
    int map;
    double x, y;
  };
  game::MiniMapController::Scene saved_;
  std::shared_ptr<game::MiniMapController> ctrl_;
  std::vector<std::array<int, 3>> asked;
  std::function<void()> command;
  double lifetime = 0;
  std::vector<Walk> walks;
  std::vector<int64_t> npcWalks;
  std::optional<core::Point> anchor;
};

TEST_F(MiniMapControllerTest, AReachableCellWalksThereThroughAShortLivedCommand) {
  ctrl_->onClickMiniMap(3, 4);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0], (std::array<int, 3>{101, 3, 4}));
  ASSERT_TRUE(command) << "the walk waits for the player to be idle";
  EXPECT_DOUBLE_EQ(lifetime, 1.3);
  EXPECT_TRUE(walks.empty());
  command();
  ASSERT_EQ(walks.size(), 1u);
  EXPECT_EQ(walks[0].map, 101);
  EXPECT_DOUBLE_EQ(walks[0].x, 3 * 48.0 + 24);
  EXPECT_DOUBLE_EQ(walks[0].y, 4 * 32.0 + 16);
  ASSERT_TRUE(anchor);
  EXPECT_DOUBLE_EQ(anchor->x, walks[0].x) << "automatic play re-anchors at the walk's goal";
  EXPECT_TRUE(game::TipController::instance().floatingTips().empty());
}

TEST_F(MiniMapControllerTest, AnUnreachableCellOnlyTips) {
  ctrl_->onClickMiniMap(9, 9);
  EXPECT_FALSE(command);
  EXPECT_TRUE(walks.empty());
  const auto tips = game::TipController::instance().floatingTips();
  ASSERT_EQ(tips.size(), 1u);
  EXPECT_EQ(tips[0], "该点不可到达");
}

TEST_F(MiniMapControllerTest, AnNpcWalkGoesToTheNpcsCellAsACommandToo) {
  ctrl_->walkToNpc(101, 10101, 19, 12);
  ASSERT_TRUE(command);
  EXPECT_DOUBLE_EQ(lifetime, 1.3);
  command();
  ASSERT_EQ(npcWalks, std::vector<int64_t>{10101});
  EXPECT_DOUBLE_EQ(walks.at(0).x, 19 * 48.0 + 24);
}

}  // namespace

namespace {

// The scene asks for the controller on every monster's add and removal; the
// answer follows every change of the globals and a restart of the runtime.
TEST_F(MiniMapControllerTest, TheControllerFoundFollowsTheGlobals) {
  auto& globals = game::Globals::instance();
  EXPECT_EQ(game::MiniMapController::instance(), ctrl_.get());
  EXPECT_EQ(game::MiniMapController::instance(), ctrl_.get());
  globals.remove("MiniMapController");
  EXPECT_EQ(game::MiniMapController::instance(), nullptr);
  auto other = core::create<game::MiniMapController>(19);
  globals.publish("MiniMapController", other);
  EXPECT_EQ(game::MiniMapController::instance(), other.get());
  // Another name changing leaves the answer as it is.
  globals.publish("SomethingElse", ctrl_);
  EXPECT_EQ(game::MiniMapController::instance(), other.get());
  globals.publish("MiniMapController", ctrl_);
  EXPECT_EQ(game::MiniMapController::instance(), ctrl_.get());
  core::Runtime::rebuild();
  EXPECT_EQ(game::MiniMapController::instance(), nullptr);
  game::Globals::instance().publish("MiniMapController", other);
  EXPECT_EQ(game::MiniMapController::instance(), other.get());
}

}  // namespace
