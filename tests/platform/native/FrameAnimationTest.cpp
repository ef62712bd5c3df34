/*
 * Checks sprite animation sets from the text files they load from to the frame and rectangle a
 * scene node shows. The fixture writes the sprite files, and the tests ask the shared cache for a
 * set, run the queued load by hand and then advance time with tick(). Sets, pool and cache are
 * reached through singletons, so what one test leaves there would meet the next. Between the
 * request and load() a set stays in its loading state, which several tests use on purpose.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "../engine/ResourceFixture.h"
#include "platform/engine/Weak.h"
#include "platform/native/AnimationNode.h"
#include "platform/native/FrameAnimationCache.h"
#include "platform/native/ResourceThreadPool.h"

namespace engine::testing {
namespace {

class FrameAnimationTest : public ResourceTest {
 protected:
  void SetUp() override {
    ResourceTest::SetUp();
    // Queued loads now wait for runQueued(), so a test can look at a set before its files are
    // read.
    pool()->setDeterministic(true);
    // Two files of four frames each: 8 frames, two directions of four.
    for (const char* f : {"model/7/701_1.csprite", "model/7/701_2.csprite"})
      write(f, "CSPRITE 1\nsize 40 10\nframe 0 0 10 10 0 0\nframe 10 0 10 10 0 0\nframe 20 0 10 20 0 5\n"
               "frame 30 0 10 10 0 0\n");
  }
  void TearDown() override {
    // Order matters: jobs still queued run while the pool is deterministic, and only then are the
    // caches emptied. Tests reuse id 701, so a set left behind would be returned instead of a
    // newly loaded one.
    pool()->runQueued();
    pool()->setDeterministic(false);
    cache()->removeAllAnimationSets();
    CSpriteRuntimeCache::getInstance()->removeAllCSprites();
    ResourceTest::TearDown();
  }
  // Finishes a load in two steps, the pool's queued work and then one engine tick. The tick has
  // zero length, so playing animations do not advance.
  void load() {
    pool()->runQueued();
    tick(0);
  }
  static ResourceThreadPool* pool() { return ResourceThreadPool::getInstance(); }
  static FrameAnimationCache* cache() { return FrameAnimationCache::getInstance(); }
  // The list holds first and last frame pairs, counted from 1 across both files: 1 to 4 is
  // animation 0, 5 to 8 is animation 1.
  AnimationSet* model() {
    return cache()->getOrCreateAnimationSet(701, {"model/7/701_1.csprite", "model/7/701_2.csprite"}, 3, 2, "701",
                                            {1, 4, 5, 8}, 0.1f);
  }
};

TEST_F(FrameAnimationTest, SetLoadsInTheBackgroundAndIsShared) {
  AnimationSet* s = model();
  EXPECT_EQ(model(), s);
  EXPECT_EQ(cache()->getAnimationSet(701), s);
  EXPECT_EQ(s->getLoader()->getLoadState(), FrameAnimationLoader::LOADING);
  std::vector<std::string> log;
  s->getLoader()->addLoadedCallback([&] { log.push_back("first"); });
  load();
  EXPECT_EQ(s->getLoader()->getLoadState(), FrameAnimationLoader::LOADED);
  s->getLoader()->addLoadedCallback([&] { log.push_back("late"); });  // runs at once
  EXPECT_EQ(log, (std::vector<std::string>{"first", "late"}));
  ASSERT_EQ(s->getAnimationCount(), 2);
  AnimationData* d = s->getAnimationData(1);
  EXPECT_EQ(d->firstFrame, 5);
  EXPECT_EQ(d->frameCount(), 4);
  EXPECT_FLOAT_EQ(d->duration, 0.4f);
  // Frames are centred on the point plus their offset. The 10x20 frame at offset (0, 5) spans y -5
  // to 15 and covers the 10x10 frames, which span -5 to 5.
  EXPECT_EQ(d->boundingBox, Rect(-5, -5, 10, 20));
  EXPECT_EQ(s->getAnimationData(2), nullptr);
}

TEST_F(FrameAnimationTest, FailedLoadReloads) {
  AnimationSet* s = cache()->getOrCreateAnimationSet(99908, {"effect/99908/99908.csprite"}, 3, 1, "99908",
                                                     {1, 9}, 0.2f);
  bool loaded = false;
  // Registered once, before the failure: the callback must stay silent when the load fails and
  // still fire after the reload.
  s->getLoader()->addLoadedCallback([&] { loaded = true; });
  load();
  EXPECT_EQ(s->getLoader()->getLoadState(), FrameAnimationLoader::LOAD_FAILED);
  EXPECT_FALSE(loaded);
  write("effect/99908/99908.csprite", "CSPRITE 1\nsize 90 10\n");
  s->getLoader()->reload();
  load();
  EXPECT_EQ(s->getLoader()->getLoadState(), FrameAnimationLoader::LOADED);
  EXPECT_TRUE(loaded);
}

TEST_F(FrameAnimationTest, RemovalReservationAndHolders) {
  AnimationSet* a = model();
  AnimationSet* b = cache()->getOrCreateAnimationSet(702, {"model/7/701_1.csprite"}, 3, 1, "702", {1, 4}, 0.1f);
  AnimationSet* c = cache()->getOrCreateAnimationSet(703, {"model/7/701_1.csprite"}, 3, 1, "703", {1, 4}, 0.1f);
  load();
  // One set for each outcome: 701 is reserved, 702 is neither reserved nor held, 703 is held by a
  // RefPtr. Only 702 may go, and from then on it is looked up by id, not through b.
  a->setReservedForRemove(true);
  RefPtr<AnimationSet> holder(c);
  cache()->removeUnusedAnimationSets();
  EXPECT_EQ(cache()->getAnimationSet(701), a);
  EXPECT_EQ(cache()->getAnimationSet(702), nullptr);
  EXPECT_EQ(cache()->getAnimationSet(703), c);
  (void)b;
  cache()->removeAnimationSet(701);
  EXPECT_EQ(cache()->getAnimationSet(701), a);  // reserved
  cache()->removeAnimationSet(701, true);
  EXPECT_EQ(cache()->getAnimationSet(701), nullptr);
}

TEST_F(FrameAnimationTest, NodePlaysOnceOrLoopingAndWaitsForTheLoad) {
  AnimationSet* s = model();
  AnimationNode* node = AnimationNode::create();
  scene()->addChild(node);
  node->switchTo(s, 1);
  int ends = 0;
  node->playAnimationInSet(1, false, [&] { ++ends; });
  // This time must not be saved up: 0.25 s plus the later 0.15 s would already complete the 0.4 s
  // animation.
  tick(0.25f);  // not loaded yet: nothing moves
  EXPECT_EQ(node->getCurrentAnimationData(), nullptr);
  load();
  ASSERT_NE(node->getCurrentAnimationData(), nullptr);
  tick(0.15f);
  // 0.15 s at 0.1 s a frame is the second frame of the range starting at 5, hence 6. The next 0.3
  // s passes the end, and the node rests on the last frame, 8.
  EXPECT_EQ(node->getCurrentFrame(), 6);
  tick(0.3f);
  EXPECT_EQ(ends, 1);
  EXPECT_FALSE(node->isPlaying());
  EXPECT_EQ(node->getCurrentFrame(), 8);

  node->playAnimationInSet(0, true);
  tick(0.45f);
  EXPECT_EQ(node->getCurrentFrame(), 1);  // 4 frames of 0.1 s: lap 2 begins
  EXPECT_TRUE(node->isPlaying());
  node->pauseAnimation();
  tick(0.1f);
  // Unpaused, the lap would stand at 0.15 s and show frame 2.
  EXPECT_EQ(node->getCurrentFrame(), 1);
}

// A figure's frames carry the offset of the picture from the actor's point
// (feet below the middle): drawn centred, the figure stood that far off its
// cell while the hit box, made from the offsets, lay where it should.
bool near(const Rect& a, const Rect& b) {
  auto close = [](float x, float y) { return std::abs(x - y) < 1e-3f; };
  return close(a.origin.x, b.origin.x) && close(a.origin.y, b.origin.y) && close(a.size.width, b.size.width) &&
         close(a.size.height, b.size.height);
}

TEST_F(FrameAnimationTest, AFrameIsDrawnAtItsOffsetFromTheNodesPoint) {
  write("model/7/705.csprite", "CSPRITE 1\nsize 30 40\nframe 0 0 10 20 0 0\nframe 10 0 20 40 4 12\n");
  write("model/7/705.png", png(30, 40));
  AnimationSet* s = cache()->getOrCreateAnimationSet(705, {"model/7/705.csprite"}, 3, 1, "705", {1, 2}, 0.1f);
  load();
  AnimationNode* node = AnimationNode::create();
  scene()->addChild(node);
  node->setPosition(Vec2(100, 100));
  const struct {
    int frame;
    float scaleX;
    Rect drawn;
  } cases[] = {
      {1, 1, Rect(95, 90, 10, 20)},    // no offset: centred on the point
      {2, 1, Rect(94, 92, 20, 40)},    // centre at (104, 112)
      {2, -1, Rect(86, 92, 20, 40)},   // mirrored: centre at (96, 112)
  };
  for (const auto& c : cases) {
    node->setScaleX(c.scaleX);
    node->switchTo(s, c.frame);
    EXPECT_TRUE(near(node->getBoundingBox(), c.drawn)) << "frame " << c.frame << " scale " << c.scaleX;
    const Rect& box = s->getAnimationData(0)->boundingBox;
    // A union equal to the box means the drawn frame lies inside it. The mirrored frame reaches x
    // -14, left of the box's edge at -6, so it is left out.
    if (c.scaleX > 0)  // the hit box is the union of the frames around the point
      EXPECT_EQ(box.unionWithRect(Rect(c.drawn.origin - Vec2(100, 100), c.drawn.size)), box);
  }
  // An anchor asked for keeps the offset on top of it; a node taken again from
  // the pool shows no stale offset.
  node->setScaleX(1);
  node->setAnchorPoint(Vec2(0.5f, 0));
  // Frame 2 is still shown. Its bottom centre now sits on the point plus (4, 12), that is (104,
  // 112), so the left edge is 104 - 10 = 94.
  EXPECT_TRUE(near(node->getBoundingBox(), Rect(94, 112, 20, 40)));
  node->resetForReuse();
  EXPECT_EQ(node->getFrameOffset(), Vec2());
  EXPECT_EQ(node->getAnchorPoint(), Vec2(0.5f, 0.5f));
}

}  // namespace
}  // namespace engine::testing
