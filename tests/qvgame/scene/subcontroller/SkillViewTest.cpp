// The skill effect view and its effect kinds: the live-effect allowance under
// a burst, repeat suppression, the mirrored and rotated drawings, the group
// patterns, flights in a fixed time and delayed starts.
#include "qvgame/scene/view/skill/SkillView.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/base/Clock.h"
#include "qvgame/scene/subcontroller/SkillEffectFixture.h"
#include "qvgame/scene/view/NodePool.h"
#include "qvgame/skill/constData/SkillConsts.h"

namespace {

using namespace combat_test;
namespace SC = game::SkillConsts;

// Drives the skill effect view on real nodes with hand-stepped time; the fixture class adds
// nothing and only gives the inherited set-up a suite name. The tests ask the view for effects,
// step time with frame() or frames() where an end or a delayed start matters, and read back live
// counts, node transforms or arrival callbacks. Actors come from the fake combat world, so a test
// can move, hide or forget one between a request and the tick that uses it. The sheets play for
// 0.4 s (four frames of 0.1 s), and the waits are chosen around that length.
class SkillViewTest : public SkillEffectTest {};

TEST_F(SkillViewTest, TheAllowanceHoldsUnderABurstAndComesBackAsEffectsEnd) {
  // The pool count is static and may not start at zero, so the end of the test compares with this
  // baseline.
  const size_t animationsBefore = NodePool::inUseCount(NodePool::Kind::Animation);
  // More requests than the allowance, at distinct places so none is a repeat.
  int shown = 0;
  // The loop flag is i > 0, so effect 0 alone plays once and ends while the others hold their
  // places. The last 200 requests get null and are not counted.
  for (int i = 0; i < scene::SkillView::kAllowance + 200; ++i)
    shown += view->addTerrainEffect(kTerrain, i, 0, i > 0) != nullptr;
  EXPECT_EQ(shown, scene::SkillView::kAllowance);
  EXPECT_EQ(view->liveCount(), size_t(scene::SkillView::kAllowance));
  EXPECT_EQ(view->canAddCount(), 0);
  EXPECT_EQ(view->addTerrainEffect(kTerrain, -5, -5), nullptr) << "a full view refuses";

  // Only the first (not looping) ends; its place is free again for exactly one.
  frames(0.6);
  // The one-shot effect is over after 0.4 s, so 0.6 s also covers the tick that frees it.
  EXPECT_EQ(view->liveCount(), size_t(scene::SkillView::kAllowance - 1));
  EXPECT_NE(view->addTerrainEffect(kTerrain, -5, -5), nullptr);
  EXPECT_EQ(view->addTerrainEffect(kTerrain, -6, -6), nullptr);
  EXPECT_EQ(view->canAddCount(), 0);

  // Destroying the view gives every node back.
  view.reset();
  frame();
  EXPECT_EQ(NodePool::inUseCount(NodePool::Kind::Animation), animationsBefore);
}

TEST_F(SkillViewTest, TheSameHitOrTerrainEffectIsNotRepeatedWithinTheWindow) {
  FakeActor& target = world->so(50);
  // A hit request is judged by its cost: an accepted one takes exactly one place from the
  // allowance. No time passes between the two reads, so an effect ending cannot disturb the
  // difference.
  const auto accepted = [&](const std::function<void()>& request) {
    const int before = view->canAddCount();
    request();
    return view->canAddCount() == before - 1;
  };
  EXPECT_TRUE(accepted([&] { view->addHitEffect(kHit, &target); }));
  frames(0.3);
  EXPECT_FALSE(accepted([&] { view->addHitEffect(kHit, &target); })) << "0.3 s later the same hit is dropped";
  EXPECT_TRUE(accepted([&] { view->addHitEffect(kHit, &world->so(51)); })) << "another target is no repeat";
  // This is 0.5 s after the accepted hit but 0.2 s after the refused one, so a refused request
  // must not restart the window.
  frames(0.2);
  EXPECT_TRUE(accepted([&] { view->addHitEffect(kHit, &target); })) << "0.5 s later it shows again";

  EXPECT_TRUE(accepted([&] { view->addTerrainEffect(kTerrain, 100, 200); }));
  EXPECT_FALSE(accepted([&] { view->addTerrainEffect(kTerrain, 100, 200); }));
  EXPECT_TRUE(accepted([&] { view->addTerrainEffect(kTerrain, 101, 200); })) << "one pixel apart is another place";
  EXPECT_FALSE(accepted([&] { view->addHitEffect(0, &target); })) << "no effect id";
  EXPECT_FALSE(accepted([&] { view->addHitEffect(kHit, nullptr); })) << "no target";
}

TEST_F(SkillViewTest, FiveDirectionEffectsMirrorTheLeftFacingsAndKeepTheirZOrder) {
  struct Case {
    int dir, drawn;
    bool mirrored;
  };
  // Directions 1, 2 and 3 have no sheets of their own: they show drawing 8 - dir, mirrored.
  // Direction 1 gives 8 - 1 = 7, which is effect 5003 * 100 + 7 = 500307.
  const Case cases[] = {{1, 7, true}, {3, 5, true}, {2, 6, true}, {0, 0, false}, {7, 7, false}, {4, 4, false}};
  for (const Case& c : cases) {
    EXPECT_EQ(scene::SkillView::fiveDirAnimation(kDir, c.dir), std::make_pair(kDir * 100 + c.drawn, c.mirrored));
  }
  engine::RefPtr<engine::Node> holder = engine::Node::create();
  front->addChild(holder.get());
  engine::RefPtr<engine::Node> low = engine::Node::create();
  holder->addChild(low.get(), 10);
  auto effect = view->addFiveDirEffect(kDir, 5, 6, 1, holder.get(), false, 0, false, 999);
  ASSERT_NE(effect, nullptr);
  EXPECT_EQ(effect->animation()->getEffectId(), kDir * 100 + 7);
  EXPECT_LT(effect->animation()->getNode()->getScaleX(), 0) << "left-down shows right-down mirrored";
  EXPECT_EQ(effect->getNode()->getParent(), holder.get());
  EXPECT_EQ(effect->getNode()->getLocalZOrder(), 999);
  EXPECT_GT(effect->getNode()->getLocalZOrder(), low->getLocalZOrder()) << "drawn above the lower children";
  auto plain = view->addFiveDirEffect(kDir, 0, 0, 6, nullptr, false, 0, true);
  EXPECT_GT(plain->animation()->getNode()->getScaleX(), 0);
  EXPECT_EQ(plain->getNode()->getParent(), back.get());
}

TEST_F(SkillViewTest, RotationEffectsTurnToTheFacingOnTheActorsBody) {
  FakeActor& actor = world->so(60);
  for (int d = 0; d < 8; ++d) {
    auto effect = view->addRotationEffect(3108, 0, 0, d, &actor);
    ASSERT_NE(effect, nullptr);
    // Facing 6 gives (6 + 2) % 8 = 0 degrees, 7 gives 45 and 0 gives 90, so the unturned drawing
    // faces direction 6.
    EXPECT_FLOAT_EQ(effect->getNode()->getRotation(), float(((d + 2) % 8) * 45)) << d;
    EXPECT_EQ(effect->getNode()->getParent(), actor.node.get());
  }
  // The offset table moves one drawing per facing.
  auto moved = view->addRotationEffect(3109, 1, 2, 6, &actor);
  // The requested offset was (1, 2), so the table adds (20, 0) for effect 3109 at facing 6.
  EXPECT_EQ(moved->getNode()->getPosition(), engine::Vec2(21, 2));
  actor.drawn = false;
  EXPECT_EQ(view->addRotationEffect(3108, 0, 0, 0, &actor), nullptr) << "nothing without a render object";
}

TEST_F(SkillViewTest, TheBossRingStopsWhereTheAllowanceEnds) {
  // Looping effects leave exactly five places. They sit at y = -5000 so that the y > 0 filter
  // below can tell the ring from them.
  for (int i = 0; i < scene::SkillView::kAllowance - 5; ++i) view->addTerrainEffect(kTerrain, i, -5000, true);
  platform::random().seed(3);
  view->addBossEffect(kTerrain, 1000, 1000);
  auto live = view->liveEffects();
  std::vector<engine::Vec2> ring;
  for (auto& [e, type] : live)
    if (e->getPosition().second > 0) ring.push_back(e->getNode()->getPosition());
  ASSERT_EQ(ring.size(), 5u);
  for (const auto& p : ring) {
    bool near = false;
    // A position may match any of the first five ring entries within 20 px per axis, so the order
    // of liveEffects() does not matter.
    for (size_t i = 0; i < 5; ++i) {
      const auto& o = scene::SkillView::bossRing()[i];
      near |= std::abs(p.x - (1000 + o.x)) <= 20 && std::abs(p.y - (1000 + o.y)) <= 20;
    }
    EXPECT_TRUE(near) << "only the first five positions: " << p.x << "," << p.y;
  }
}

TEST_F(SkillViewTest, TheMageSpreadStartsEachPositionAfterItsDelay) {
  view->addFashiEffect(kTerrain, 0, 0, false, 100);
  auto live = view->liveEffects();
  ASSERT_EQ(live.size(), 8u);
  frames(0.15);
  int running = 0;
  for (auto& [e, type] : live) running += started(*e);
  EXPECT_EQ(running, 1) << "only (0, 0) starts before 0.2 s";
  // This brings the time to 0.45 s: late enough for the last delayed start, yet before the first
  // effect has played its 0.4 s and left the list. A longer wait would lose it from the count.
  frames(0.3);
  running = 0;
  for (auto& [e, type] : view->liveEffects()) running += started(*e);
  EXPECT_EQ(running, 8);
}

TEST_F(SkillViewTest, AFlightTakesItsTimeWhateverTheDistanceAndStopsShort) {
  FakeActor& caster = world->so(70);
  caster.pos = {0, 0};
  caster.rect = {-20, 0, 40, 0};  // release point at the feet
  int arrived = 0;
  for (double distance : {100.0, 1000.0}) {
    view->addFlyEffect(kFly, &caster, distance, 0, true, 0, false, 0.15, [&] { ++arrived; });
    // The checks at 0.12 s and 0.20 s bracket the 0.15 s flight, and both distances must pass the
    // same pair.
    frames(0.12);
    EXPECT_EQ(arrived, 0) << distance;
    frames(0.08);
    EXPECT_EQ(arrived, 1) << distance << " px arrive after about 0.15 s";
    EXPECT_EQ(view->liveCount(), 0u) << "freed before its callback ran";
    arrived = 0;
  }
  // A point 150 px away, stopping 200 px short: the flight still covers 20 px.
  view->addFlyEffect(kFly, &caster, 150, 0, true, 0, false, 0.15, [&] { ++arrived; }, 200);
  // The loop above left the view empty, so entry 0 is this flight.
  auto* fly = dynamic_cast<scene::FlyEffect*>(view->liveEffects().at(0).first);
  ASSERT_NE(fly, nullptr);
  // 150 - 200 is negative, so the length falls back to the 20 px minimum.
  EXPECT_DOUBLE_EQ(fly->flightLength(), 20);
  EXPECT_FLOAT_EQ(fly->getNode()->getRotation(), 0) << "pointing along +x";
  frames(0.1);
  EXPECT_GT(fly->current().x, 0);
  EXPECT_LE(fly->current().x, 20);
  frames(0.1);
  EXPECT_EQ(arrived, 1);
}

TEST_F(SkillViewTest, AFlightWithoutItsCasterEndsAtOnceAndARefusedOneNeverCallsBack) {
  int arrived = 0;
  world->so(71);
  view->addFlyEffect(kFly, &world->so(71), 500, 0, true, 100, false, 0.15, [&] { ++arrived; });
  world->forget(71);  // gone before the delayed start
  // At 0.15 s the 100 ms delay is over, but a full flight would last until 0.25 s. A callback by
  // now shows that the flight was cut, not flown.
  frames(0.15);
  EXPECT_EQ(arrived, 1);
  // Looping effects fill the view, so the next flight is refused and the count must stay at 1.
  for (int i = 0; i < scene::SkillView::kAllowance; ++i) view->addTerrainEffect(kTerrain, i, 0, true);
  view->addFlyEffect(kFly, nullptr, 0, 0, true, 0, false, 0.15, [&] { ++arrived; });
  frames(0.5);
  EXPECT_EQ(arrived, 1);
}

TEST_F(SkillViewTest, DelayedStartsWaitForTheSchedulerAndFollowTheTarget) {
  auto now = view->addTerrainEffect(kTerrain, 0, 0, false, 0);
  EXPECT_TRUE(started(*now)) << "no delay: started in the same frame";
  auto later = view->addTerrainEffect(kTerrain, 10, 0, false, 1);
  EXPECT_FALSE(started(*later));
  EXPECT_TRUE(later->isStartPending());
  frame();
  EXPECT_TRUE(started(*later)) << "1 ms: started on the first tick after it";

  FakeActor& target = world->so(80);
  target.pos = {100, 100};
  view->addHitEffect(kHit, &target, 5, 30, false, 200);
  auto* hit = view->liveEffects().back().first;
  // Terrain effects may still be live, so the hit is picked by its type and not by its place in
  // the list.
  for (auto& [e, type] : view->liveEffects())
    if (type == SC::EFFECT_HIT) hit = e;
  EXPECT_EQ(hit->getNode()->getPosition(), engine::Vec2(105, 130));
  // The target moves during the 200 ms delay; the start must read its place again and add the
  // offset: 300 + 5 = 305.
  target.pos = {300, 100};
  frames(0.25);
  EXPECT_EQ(hit->getNode()->getPosition(), engine::Vec2(305, 130)) << "at the target's new place";

  view->addHitEffect(kHit, &world->so(81), 0, 0, false, 200);
  scene::BaseEffect* orphan = nullptr;
  // The first hit started about 0.05 s ago and is still live, so it has to be excluded by pointer.
  for (auto& [e, type] : view->liveEffects())
    if (type == SC::EFFECT_HIT && e != hit) orphan = e;
  ASSERT_NE(orphan, nullptr);
  const engine::Vec2 where = orphan->getNode()->getPosition();
  world->forget(81);
  frames(0.25);
  EXPECT_EQ(orphan->getNode()->getPosition(), where) << "a target that left: it plays where it last stood";
}

TEST_F(SkillViewTest, AnEffectWithoutALiveContainerIsStillFreed) {
  // A view whose layers were never given: nothing to show, freed on the next tick.
  scene::SkillView bare;
  ASSERT_NE(bare.addTerrainEffect(kTerrain, 0, 0), nullptr);
  frame();
  frame();
  EXPECT_EQ(bare.liveCount(), 0u);
  EXPECT_EQ(bare.canAddCount(), scene::SkillView::kAllowance);
  // A container outside the running scene never plays its animation to the end.
  engine::RefPtr<engine::Node> offstage = engine::Node::create();
  ASSERT_NE(view->addTerrainEffect(kTerrain, 0, 0, false, 0, false, offstage.get()), nullptr);
  // 1 s is well past the 0.4 s animation, yet the effect is still live; only the kMaxLife limit
  // frees it.
  frames(1);
  EXPECT_EQ(view->liveCount(), 1u);
  frames(scene::BaseEffect::kMaxLife);
  EXPECT_EQ(view->liveCount(), 0u);
}

}  // namespace
