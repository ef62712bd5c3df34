// Floating combat texts: shown over the actor hit, floating up and fading,
// their labels given back to the pool when done or when the map is left.
#include <gtest/gtest.h>

#include "../../../platform/engine/EngineFixture.h"
#include "core/base/Runtime.h"
#include "platform/engine/Label.h"
#include "qvgame/scene/model/consts/BattleConsts.h"
#include "qvgame/scene/view/FlyTextUtil.h"
#include "qvgame/scene/view/NodePool.h"

namespace {

// Each test gets a fresh layer under the scene and a stub host that finds actors by id, so no real
// scene view is needed.
class FlyText : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    layer = engine::Node::create();
    scene()->addChild(layer.get());
    // Only ids 5 and 1 have a position here; any other id yields nullopt, which is how a test
    // names an actor that is not in the scene. The callbacks capture this, so they must not
    // outlive the fixture.
    FlyTextUtil::setHost({[this] { return layer.get(); },
                          [](int64_t id) -> std::optional<core::Point> {
                            if (id == 5) return core::Point{100, 200};
                            if (id == 1) return core::Point{300, 300};
                            return std::nullopt;
                          },
                          [] { return int64_t{1}; }});
    // The pool's count is static and may not start at zero, so tests compare with this baseline to
    // see that every label they took came back.
    labels = NodePool::inUseCount(NodePool::Kind::Label);
  }
  void TearDown() override {
    // Texts are cleared while their layer still exists, and the empty host then drops the
    // callbacks that point into this fixture.
    FlyTextUtil::clear();
    FlyTextUtil::setHost({});
    EngineTest::TearDown();
  }
  engine::RefPtr<engine::Node> layer;
  size_t labels = 0;
};

TEST_F(FlyText, ANumberFloatsUpOverItsTargetAndGoesBackToThePool) {
  FlyTextUtil::createPlayerFlyText(1, {0, 0}, 5, 1234, BattleConsts::DAMAGE_NORMAL);
  FlyTextUtil::createPlayerFlyText(5, {0, 0}, 1, 99, BattleConsts::DAMAGE_CRIT);
  // The host has no position for 77, so this call adds nothing and the layer holds two labels, not
  // three.
  FlyTextUtil::createPlayerFlyText(5, {0, 0}, 77, 99, BattleConsts::DAMAGE_NORMAL);  // not in the scene
  ASSERT_EQ(layer->getChildrenCount(), 2u);
  auto* first = dynamic_cast<engine::Label*>(layer->getChildren()[0]);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->getString(), "-1234");
  // The damage kind picks the wording: a normal hit shows a minus sign, a critical one a prefix
  // and no sign.
  EXPECT_EQ(dynamic_cast<engine::Label*>(layer->getChildren()[1])->getString(), "暴击 99");
  const float startY = first->getPositionY();
  // The updates add up to 0.5, 0.8 and 1.1 seconds: risen but opaque, then fading, then gone. The
  // raw pointer first is not read after the last one, when its label is back in the pool.
  FlyTextUtil::update(0.5);
  EXPECT_GT(first->getPositionY(), startY);
  EXPECT_EQ(first->getOpacity(), 255);
  FlyTextUtil::update(0.3);
  EXPECT_LT(first->getOpacity(), 255) << "fading in its last third";
  FlyTextUtil::update(0.3);
  EXPECT_EQ(layer->getChildrenCount(), 0u);
  EXPECT_EQ(FlyTextUtil::count(), 0u);
  EXPECT_EQ(NodePool::inUseCount(NodePool::Kind::Label), labels);
}

TEST_F(FlyText, LeavingTheMapRemovesEveryTextAtOnce) {
  FlyTextUtil::createFlyPassiveText(5, BattleConsts::DAMAGE_WUDI);
  engine::RefPtr<engine::Node> panel = engine::Node::create();
  FlyTextUtil::createTurn(panel.get(), {400, 400});
  // The panel lands 80 left of the given x and 80 above the given y: 400 - 80 = 320 and 400 + 80 =
  // 480.
  EXPECT_EQ(panel->getPosition(), engine::Vec2(320, 480));
  // After 0.2 seconds both are still running, so it is clear() and not their age that removes
  // them.
  FlyTextUtil::update(0.2);
  EXPECT_EQ(FlyTextUtil::count(), 2u);
  FlyTextUtil::clear();
  EXPECT_EQ(layer->getChildrenCount(), 0u);
  EXPECT_EQ(NodePool::inUseCount(NodePool::Kind::Label), labels);
}

// A restart (a new login) drops the scene without leaving the map: the texts
// of the session before are let go, and the next session counts only its own.
TEST_F(FlyText, ARestartLetsTheTextsOfTheSessionBeforeGo) {
  FlyTextUtil::createPlayerFlyText(1, {0, 0}, 5, 10, BattleConsts::DAMAGE_NORMAL);
  FlyTextUtil::createFlyPassiveText(1, BattleConsts::DAMAGE_MISS);
  ASSERT_EQ(FlyTextUtil::count(), 2u);
  core::Runtime::rebuild();
  EXPECT_EQ(FlyTextUtil::count(), 0u);
  EXPECT_EQ(layer->getChildrenCount(), 0u);
  EXPECT_EQ(NodePool::inUseCount(NodePool::Kind::Label), labels);
  // The host is not set again: the one from SetUp still serves after the rebuild.
  FlyTextUtil::createPlayerFlyText(1, {0, 0}, 5, 20, BattleConsts::DAMAGE_NORMAL);
  EXPECT_EQ(FlyTextUtil::count(), 1u);
  ASSERT_EQ(layer->getChildrenCount(), 1u);
  EXPECT_EQ(dynamic_cast<engine::Label*>(layer->getChildren()[0])->getString(), "-20");
}

}  // namespace
