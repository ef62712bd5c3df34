/*
 * Drives the resource pool mostly by hand: requests wait in their priority queues until runQueued
 * does the work, and completions wait for tick, so order and counts can be stated exactly. One
 * test hands the queues to the real workers instead and checks a looser order. The rest covers
 * what loads leave behind, textures and packed sprites in their caches, along with the sprite text
 * parser and the purge of unused sprites.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

#include "../engine/ResourceFixture.h"
#include "platform/engine/TextureCache.h"
#include "platform/native/CSpriteRuntimeCache.h"
#include "platform/native/ResourceThreadPool.h"

namespace engine::testing {
namespace {

class ResourceThreadPoolTest : public ResourceTest {
 protected:
  void SetUp() override {
    ResourceTest::SetUp();
    pool()->setDeterministic(true);
  }
  // Queues are emptied before the workers are let go; otherwise they could take leftover jobs,
  // whose completions point at this fixture.
  void TearDown() override {
    for (int q = 0; q < ResourceThreadPool::PRIORITY_COUNT; ++q) pool()->clearAsyncLoadQueue(q);
    pool()->setDeterministic(false);
    pool()->enableFastMode(false);
    CSpriteRuntimeCache::getInstance()->removeAllCSprites();
    ResourceTest::TearDown();
  }
  static ResourceThreadPool* pool() { return ResourceThreadPool::getInstance(); }
  // Queues a job that records its name when its completion runs.
  void job(int priority, const std::string& name) {
    // The work is empty, so done_ shows the order of completions. The name is captured by value
    // because the job outlives this call.
    pool()->submit(priority, [] {}, [this, name] { done_.push_back(name); });
  }
  std::vector<std::string> done_;
};

TEST_F(ResourceThreadPoolTest, PriorityDecidesQueueAndPlace) {
  struct Case {
    int priority, queue;
    bool front;
  };
  // Priorities 0 to 4 join the back of the queue of that number. Negative ones go to the front of
  // queue p + 5, so -3 leads queue 2. Values past either end are clamped: 9 gives queue 4, and -9
  // acts as -5.
  const Case cases[] = {{0, 0, false}, {2, 2, false}, {4, 4, false}, {-5, 0, true},
                        {-3, 2, true}, {-1, 4, true}, {9, 4, false}, {-9, 0, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.priority);
    EXPECT_EQ(ResourceThreadPool::placeOf(c.priority), std::make_pair(c.queue, c.front));
  }
}

TEST_F(ResourceThreadPoolTest, HighestPriorityFinishesFirstAndFrontGoesAhead) {
  job(4, "low-a");
  job(4, "low-b");
  job(3, "role");
  job(0, "map-a");
  job(0, "map-b");
  job(-5, "map-front");  // head of queue 0
  job(-1, "low-front");  // head of queue 4
  EXPECT_EQ(pool()->queuedCount(0), 3u);
  EXPECT_EQ(pool()->queuedCount(4), 3u);
  EXPECT_EQ(pool()->runQueued(), 7u);
  EXPECT_TRUE(done_.empty());  // completions wait for the main thread's frame
  tick();
  // Going to the front counts within one queue only: "low-front" passes the other lows but still
  // follows "role" from queue 3.
  EXPECT_EQ(done_, (std::vector<std::string>{"map-front", "map-a", "map-b", "role", "low-front", "low-a", "low-b"}));
}

TEST_F(ResourceThreadPoolTest, ClearedQueueNeverCallsBack) {
  job(0, "map");
  job(2, "ui");
  // Priority -1 is the head of queue 4, so clearing that queue drops this job too.
  job(-1, "scene-front");
  pool()->clearAsyncLoadQueue(0);
  pool()->clearAsyncLoadQueue(4);
  pool()->runQueued();
  tick();
  EXPECT_EQ(done_, (std::vector<std::string>{"ui"}));
}

TEST_F(ResourceThreadPoolTest, WorkersServeHigherPriorityFirstWhenBusy) {
  // Queue everything while no worker may run, then let the workers go: of the
  // two lanes, one takes the priority-0 request first. A low request holds its
  // lane until the high one has started, or until a second low one has (the
  // pool took the lows first), so a lane that is slow to start the high
  // request after taking it cannot let lows run ahead of it.
  std::mutex m;
  std::condition_variable changed;
  std::vector<std::string> started;
  int lowsStarted = 0;
  bool highStarted = false;
  auto job = [&](const std::string& name) {
    return [&, name] {
      // The wait below gives up this mutex while it sleeps, which lets the other lane in to record
      // its start and wake this one.
      std::unique_lock<std::mutex> lock(m);
      started.push_back(name);
      if (name == "high") {
        highStarted = true;
      } else {
        ++lowsStarted;
      }
      changed.notify_all();
      if (name != "high") changed.wait(lock, [&] { return highStarted || lowsStarted >= 2; });
    };
  };
  for (int i = 0; i < 4; ++i) pool()->submit(4, job("low" + std::to_string(i)), nullptr);
  pool()->submit(0, job("high"), nullptr);
  pool()->setDeterministic(false);
  ASSERT_TRUE(pool()->waitIdle(10));
  // All jobs have ended by now, so the list can be read without the mutex.
  ASSERT_EQ(started.size(), 5u);
  auto pos = std::find(started.begin(), started.end(), "high") - started.begin();
  // With two lanes one low job may record its start just before the high one, so second place is
  // allowed.
  EXPECT_LE(pos, 1);
}

TEST_F(ResourceThreadPoolTest, AsyncImageLandsInTheTextureCache) {
  write("ui/a.png", png(4, 2));
  Texture2D* got = nullptr;
  int calls = 0;
  pool()->asyncLoadImage("ui/a.png", 2, [&](Texture2D* t) {
    got = t;
    ++calls;
  });
  EXPECT_EQ(calls, 0);
  pool()->runQueued();
  tick();
  ASSERT_EQ(calls, 1);
  ASSERT_NE(got, nullptr);
  EXPECT_EQ(TextureCache::getInstance()->getTextureForKey("ui/a.png"), got);

  // Already in memory: called back inside the request.
  pool()->asyncLoadImage("ui/a.png", 2, [&](Texture2D*) { ++calls; });
  // The count rose with neither runQueued nor tick in between.
  EXPECT_EQ(calls, 2);

  // A missing file still completes, without a texture.
  bool missingDone = false;
  // The flag turns true only if the callback ran and was given null, so a callback that never came
  // would fail too.
  pool()->asyncLoadImage("ui/none.png", 2, [&](Texture2D* t) { missingDone = t == nullptr; });
  pool()->runQueued();
  tick();
  EXPECT_TRUE(missingDone);
}

TEST_F(ResourceThreadPoolTest, PackedSpritesSyncAndAsync) {
  write("model/1/101.csprite", "CSPRITE 1\nsize 64 32\nframe 0 0 32 32 0 0\nframe 32 0 32 32 1 2\n");
  CSprite* s = pool()->syncLoadCSprite("model/1/101.csprite");
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->getFrameCount(), 2);
  // The synchronous load also fills the cache, and the cache hands back the same object.
  EXPECT_EQ(CSpriteRuntimeCache::getInstance()->getCSprite("model/1/101.csprite"), s);

  // With no frame lines the sprite gets one frame covering its whole size, here 8 by 8.
  write("effect/9/9.csprite", "CSPRITE 1\nsize 8 8\n");
  CSprite* got = nullptr;
  pool()->asyncLoadCSprite("effect/9/9.csprite", 3, [&](CSprite* c) { got = c; });
  pool()->runQueued();
  tick();
  ASSERT_NE(got, nullptr);
  EXPECT_EQ(got->getFrameCount(), 1);
  EXPECT_EQ(got->getFrame(0).rect, Rect(0, 0, 8, 8));
}

TEST(CSpriteTest, ParseTable) {
  struct Case {
    std::string name, text;
    bool ok;
    int frames;
  };
  // A valid frame line carries six numbers, so the "short frame" entry with three is refused
  // rather than filled up with zeros.
  const Case cases[] = {
      {"whole picture", "CSPRITE 1\nsize 10 10\n", true, 1},
      {"frames", "CSPRITE 1\nsize 10 10\nframe 0 0 5 5 0 0\nframe 5 0 5 5 0 0\nframe 0 5 5 5 0 0\n", true, 3},
      {"wrong magic", "CSPRIT 1\nsize 10 10\n", false, 0},
      {"wrong version", "CSPRITE 2\nsize 10 10\n", false, 0},
      {"no size", "CSPRITE 1\nframe 0 0 1 1 0 0\n", false, 0},
      {"short frame", "CSPRITE 1\nsize 4 4\nframe 0 0 1\n", false, 0},
      {"unknown word", "CSPRITE 1\nsize 4 4\nbogus\n", false, 0},
      {"zero size", "CSPRITE 1\nsize 0 4\n", false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Fresh for each case, so frames parsed earlier cannot add to the count.
    CSprite::Data d;
    EXPECT_EQ(CSprite::parse(c.text, d), c.ok);
    if (c.ok) {
      EXPECT_EQ(static_cast<int>(d.frames.size()), c.frames);
    }
  }
}

TEST(CSpriteRuntimeCacheTest, ReservedSpritesSurviveThePurge) {
  auto* cache = CSpriteRuntimeCache::getInstance();
  CSprite::Data d;
  ASSERT_TRUE(CSprite::parse("CSPRITE 1\nsize 2 2\n", d));
  cache->addCSprite("a.csprite", CSprite::createWithData("a.csprite", d));
  cache->addCSprite("b.csprite", CSprite::createWithData("b.csprite", d));
  cache->addCSprite("c.csprite", CSprite::createWithData("c.csprite", d));
  // Lets go of the references the pool holds on new sprites. Until then "b" would still look used
  // and the purge would spare it.
  engine::AutoreleasePool::instance().drain();
  // This reference is what keeps "c" through the purge, while "a" stays because of its reserve
  // mark and "b" has neither.
  RefPtr<CSprite> held(cache->getCSprite("c.csprite"));
  cache->setReserveForRemove("a.csprite", true);
  cache->removeUnusedCSprites();
  EXPECT_NE(cache->getCSprite("a.csprite"), nullptr);
  EXPECT_EQ(cache->getCSprite("b.csprite"), nullptr);
  EXPECT_NE(cache->getCSprite("c.csprite"), nullptr);
  cache->setReserveForRemove("a.csprite", false);
  cache->removeCSprite("a.csprite");
  EXPECT_EQ(cache->getCSprite("a.csprite"), nullptr);
  // The cache is shared by the process, so it is emptied for the tests that follow; held keeps its
  // own reference to "c" until the test returns.
  cache->removeAllCSprites();
}

}  // namespace
}  // namespace engine::testing
