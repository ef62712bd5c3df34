// The ring dungeon's box window: each box shows its item, count and price
// and a take button open by the box flags of the ring map; a take greys its
// button at once. On the ring map a touch on the floor's chest opens it.
#include <gtest/gtest.h>

#include "config/ItemData.h"
#include "core/UI.h"
#include "qvgame/ModuleDefine.h"
#include "qvgame/fuben/constData/FubenConst.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/scene/SceneHooks.h"
#include "qvgame/scene/model/vo/InteractiveVo.h"
#include "tests/qvgame/activity/PanelTestSupport.h"

namespace {

using core::Value;
using panelsupport::ints;
constexpr int64_t kRing = game::FubenConst::MAP_RING;

class RingBoxAwardTest : public panelsupport::InstancePanelTest {
 protected:
  void SetUp() override { boot({game::ModuleId::FuBen}); }
  void TearDown() override { closeAll({"ringBoxAward"}); }
  qv::Widget* take(int box) { return host.find("ringBoxAward/box" + std::to_string(box) + "/takeBtn"); }
};

TEST_F(RingBoxAwardTest, TheBoxesOfTheFloorAndTheirTakeButtons) {
  struct Case {
    const char* what;
    int64_t floor;  // 0: no floor value sent
    int64_t bits;
    bool open[3];
    const char* firstCount;
  } cases[] = {
      {"bit 1: the free box taken", 10, 2, {false, true, true}, "x1"},
      {"bit 0 is no box", 10, 1, {true, true, true}, "x1"},
      {"all three taken", 10, 14, {false, false, false}, "x1"},
      {"a floor with boxes of its own", 20, 0, {true, true, true}, "x2"},
      {"floor 23 without boxes: floor 10's", 23, 0, {true, true, true}, "x1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    enter(kRing);
    mapParam(kRing, ints({1, 2}), ints({c.floor, c.bits}));
    core::UI::instance().open("ringBoxAward");
    host.tick(0.05);
    ASSERT_NE(take(1), nullptr);
    for (int i = 1; i <= 3; ++i) EXPECT_EQ(take(i)->isEnabled(), c.open[i - 1]) << "box " << i;
    EXPECT_EQ(text("ringBoxAward/box1/name"), ConfigManager::getItemName(Value(int64_t{4100102})));
    EXPECT_TRUE(host.find("ringBoxAward/box1/icon")->isVisible());
    EXPECT_EQ(text("ringBoxAward/box1/cost"), "免费领取");
    EXPECT_EQ(text("ringBoxAward/box3/cost"), "50元宝");
    EXPECT_EQ(text("ringBoxAward/box1/count"), c.firstCount);
    closeAll({"ringBoxAward"});
  }
  core::UI::instance().open("ringBoxAward");
  host.tick(0.05);
  // A take greys its button at once; the others stay.
  ASSERT_TRUE(host.click("ringBoxAward/box1/takeBtn"));
  EXPECT_FALSE(take(1)->isEnabled());
  EXPECT_TRUE(take(1)->isGrey());
  EXPECT_TRUE(take(2)->isEnabled());
}

TEST_F(RingBoxAwardTest, OnTheRingMapATouchOnTheChestOpensTheBoxes) {
  auto chest = core::create<InteractiveVo>();
  auto& me = game::MainPlayData::instance();
  me.mapId = 101;
  EXPECT_FALSE(game::SceneHooks::touchRefused()(*chest)) << "elsewhere a touch walks";
  EXPECT_FALSE(core::UI::instance().isOpened("ringBoxAward"));
  me.mapId = kRing;
  EXPECT_TRUE(game::SceneHooks::touchRefused()(*chest)) << "on the ring map the touch is the window's";
  host.tick(0.05);
  EXPECT_TRUE(core::UI::instance().isOpened("ringBoxAward"));
}

}  // namespace
