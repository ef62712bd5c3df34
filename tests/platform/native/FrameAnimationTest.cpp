#include <gtest/gtest.h>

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
    pool()->setDeterministic(true);
    // Two files of four frames each: 8 frames, two directions of four.
    for (const char* f : {"model/7/701_1.csprite", "model/7/701_2.csprite"})
      write(f, "CSPRITE 1\nsize 40 10\nframe 0 0 10 10 0 0\nframe 10 0 10 10 0 0\nframe 20 0 10 20 0 5\n"
               "frame 30 0 10 10 0 0\n");
  }
  void TearDown() override {
    pool()->runQueued();
    pool()->setDeterministic(false);
    cache()->removeAllAnimationSets();
    CSpriteRuntimeCache::getInstance()->removeAllCSprites();
    ResourceTest::TearDown();
  }
  void load() {
    pool()->runQueued();
    tick(0);
  }
  static ResourceThreadPool* pool() { return ResourceThreadPool::getInstance(); }
  static FrameAnimationCache* cache() { return FrameAnimationCache::getInstance(); }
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
  EXPECT_EQ(d->boundingBox, Rect(-5, -5, 10, 20));
  EXPECT_EQ(s->getAnimationData(2), nullptr);
}

TEST_F(FrameAnimationTest, FailedLoadReloads) {
  AnimationSet* s = cache()->getOrCreateAnimationSet(99908, {"effect/99908/99908.csprite"}, 3, 1, "99908",
                                                     {1, 9}, 0.2f);
  bool loaded = false;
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
  tick(0.25f);  // not loaded yet: nothing moves
  EXPECT_EQ(node->getCurrentAnimationData(), nullptr);
  load();
  ASSERT_NE(node->getCurrentAnimationData(), nullptr);
  tick(0.15f);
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
  EXPECT_EQ(node->getCurrentFrame(), 1);
}

}  // namespace
}  // namespace engine::testing
