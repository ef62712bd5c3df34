/*
 * Checks the records that the static TextureCache keeps for images, packed sprites and frame
 * sheets, from request through loading to removal. An asynchronous request queues a job in the
 * ResourceThreadPool, and finish() runs the jobs and then their completions, so a test can look at
 * the state in between. Callbacks made by note() append their tag to calls, which shows which ones
 * ran and in what order. The caches, the pool and the search paths are shared by the whole
 * process, so the fixture resets them around each test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "../../platform/engine/TempDir.h"
#include "core/base/TextureCache.h"
#include "core/managers/ResourceLoader.h"
#include "platform/engine/Director.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/SpriteFrameCache.h"
#include "platform/engine/TextureCache.h"
#include "platform/native/CSpriteRuntimeCache.h"
#include "platform/native/ResourceThreadPool.h"
#include "support/HeadlessHost.h"

namespace {

using core::TextureCache;

// A host whose resources live in a fresh folder, with the resource pool in
// deterministic mode: loads run when the test says (finish()).
class TextureCacheTest : public testhost::HeadlessTest {
 protected:
  void SetUp() override {
    // Kept so that TearDown can put back the search paths that the temporary folder replaces.
    saved_ = engine::FileUtils::getInstance()->getSearchPaths();
    engine::FileUtils::getInstance()->setSearchPaths({dir_.str()});
    // Must come before the first request: jobs now wait in the queue, which lets tests count them
    // and see the loading state.
    pool()->setDeterministic(true);
    TextureCache::removeAllTexture();
    TextureCache::init();
    write("a.png", image());
    write("b.png", image());
    write("m/1.csprite", "CSPRITE 1\nsize 4 4\n");
    write("sheet.png", image());
    write("sheet.plist", R"({"frames": {"icon.png": {"frame": [0, 0, 2, 2]}}})");
  }
  void TearDown() override {
    // Some tests end with a job still queued, such as the second request for gone.png; it is
    // dropped here, before the pool leaves deterministic mode.
    for (int q = 0; q < ResourceThreadPool::PRIORITY_COUNT; ++q) pool()->clearAsyncLoadQueue(q);
    pool()->setDeterministic(false);
    TextureCache::removeAllTexture();
    TextureCache::init();
    // The engine's texture cache is separate from core's, and the packed sprites and sprite frames
    // have caches of their own, so each is emptied by itself.
    engine::TextureCache::getInstance()->removeAllTextures();
    CSpriteRuntimeCache::getInstance()->removeAllCSprites();
    engine::SpriteFrameCache::getInstance()->removeSpriteFrames();
    engine::FileUtils::getInstance()->setSearchPaths(saved_);
  }
  static ResourceThreadPool* pool() { return ResourceThreadPool::getInstance(); }
  static std::string image() { return "QVIMG 4 4 255 255 255 255\n"; }
  void write(const std::string& name, const std::string& bytes) {
    auto p = dir_.path() / name;
    std::filesystem::create_directories(p.parent_path());
    // The temporary stream closes at the end of this statement, so the bytes are in the file
    // before the cached entries are purged.
    std::ofstream(p, std::ios::binary) << bytes;
    engine::FileUtils::getInstance()->purgeCachedEntries();
  }
  // Runs the queued loads and delivers their completions on the main thread.
  void finish() {
    // The order matters: running the loads puts their completions on the main thread queue, which
    // the next call empties.
    pool()->runQueued();
    engine::Director::getInstance()->drainMainThreadQueue();
  }
  static int state(const std::string& path) {
    const auto* r = TextureCache::record(path);
    // A path without a record answers -1, so tests can tell "no record" from a load state.
    return r ? r->loadState : -1;
  }
  TextureCache::Callback note(const std::string& tag) {
    // The tag is captured by value because the callback may run long after note() has returned.
    return [this, tag] { calls.push_back(tag); };
  }
  engine::testing::TempDir dir_;
  std::vector<std::string> saved_;
  std::vector<std::string> calls;
};

TEST_F(TextureCacheTest, RequestsForOnePathShareOneLoad) {
  TextureCache::addGTextureAsync("a.png", note("first"));
  // The second request joins the first one's waiting list instead of queueing a job, and the
  // callbacks later run in the order of the requests. With no priority given, the job goes to the
  // PRIORITY_ROLE queue.
  TextureCache::addGTextureAsync("a.png", note("second"));
  EXPECT_EQ(state("a.png"), TextureCache::LOAD_STATE_LOADING);
  EXPECT_EQ(pool()->queuedCount(), 1u);
  EXPECT_EQ(pool()->queuedCount(ResourceLoader::PRIORITY_ROLE), 1u);
  EXPECT_FALSE(TextureCache::getTexture("a.png"));
  finish();
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
  EXPECT_EQ(state("a.png"), TextureCache::LOAD_STATE_LOADED);
  EXPECT_TRUE(TextureCache::getTexture("a.png"));
  EXPECT_FALSE(TextureCache::hasWaitingList("a.png"));

  // Loaded: the callback runs inside the call.
  TextureCache::addGTextureAsync("a.png", note("third"));
  EXPECT_EQ(calls.back(), "third");
  EXPECT_EQ(pool()->queuedCount(), 0u);
}

TEST_F(TextureCacheTest, RemovalDuringLoadTakesEffectAtCompletion) {
  TextureCache::addGTextureAsync("a.png", note("a"));
  // A record that is still loading is not erased at once: it is marked LOAD_STATE_REMOVE, and the
  // completion erases it without running the callback.
  TextureCache::removeTexture("a.png");
  EXPECT_EQ(state("a.png"), TextureCache::LOAD_STATE_REMOVE);
  finish();
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(state("a.png"), -1);
  EXPECT_EQ(engine::TextureCache::getInstance()->getTextureForKey("a.png"), nullptr);

  // Removed and asked again before the load ends: the first completion serves it.
  TextureCache::addGTextureAsync("b.png", note("old"));
  TextureCache::removeTexture("b.png");
  TextureCache::addGTextureAsync("b.png", note("new"));
  // The removal dropped "old" but not its job, so the new request adds a second one. The first
  // completion runs "new"; the second finds nobody waiting, so "new" is called once.
  EXPECT_EQ(pool()->queuedCount(), 2u);
  finish();
  EXPECT_EQ(calls, (std::vector<std::string>{"new"}));
  EXPECT_TRUE(TextureCache::getTexture("b.png"));
}

TEST_F(TextureCacheTest, SyncLoadsAndMissingFiles) {
  TextureCache::addGTextureSync("missing.png");
  // LOADED does not promise a texture: a synchronous load of a missing file ends in this state
  // with an empty result. The asynchronous case below reports a failure instead.
  EXPECT_EQ(state("missing.png"), TextureCache::LOAD_STATE_LOADED);
  EXPECT_FALSE(TextureCache::getTexture("missing.png"));

  TextureCache::addGTextureSync("m/1.csprite", true);
  EXPECT_NE(TextureCache::getTexture("m/1.csprite").csprite, nullptr);

  // A load that finds no file reports it and lets a later request load again.
  TextureCache::addGTextureAsync("gone.png", note("gone"));
  finish();
  EXPECT_TRUE(calls.empty());
  ASSERT_FALSE(host.failures().empty());
  EXPECT_NE(host.failures().back().find("texture is nil, path = gone.png"), std::string::npos);
  TextureCache::addGTextureAsync("gone.png", note("again"));
  // A queued job shows that the failed load left neither a finished record nor a waiting list that
  // would absorb this request.
  EXPECT_EQ(pool()->queuedCount(), 1u);
}

TEST_F(TextureCacheTest, LoadingSyncMeanwhileStillRunsTheWaitingCallbacks) {
  TextureCache::addGTextureAsync("a.png", note("waiting"));
  // The first job stays queued while this call completes the record, and the waiting callback must
  // still run exactly once.
  TextureCache::addGTextureSync("a.png");
  EXPECT_EQ(state("a.png"), TextureCache::LOAD_STATE_LOADED);
  finish();
  EXPECT_EQ(calls, (std::vector<std::string>{"waiting"}));
}

TEST_F(TextureCacheTest, SweepKeepsMarkedAndListedEntries) {
  for (const char* p : {"a.png", "b.png", "sheet.png"}) TextureCache::addGTextureSync(p);
  TextureCache::addGTextureAsync("c.png", note("c"));  // still loading
  TextureCache::setGTextureMark("a.png");
  // Of the loaded entries, a.png stays for its mark and b.png because it is listed. An entry that
  // is still loading goes at once, unlike with removeTexture, which leaves it in the remove state
  // until completion.
  TextureCache::removeAllTempTexture({"b.png"});
  EXPECT_NE(TextureCache::record("a.png"), nullptr);
  EXPECT_NE(TextureCache::record("b.png"), nullptr);
  EXPECT_EQ(TextureCache::record("sheet.png"), nullptr);
  EXPECT_EQ(TextureCache::record("c.png"), nullptr);
  EXPECT_EQ(engine::TextureCache::getInstance()->getTextureForKey("sheet.png"), nullptr);
  finish();
  EXPECT_TRUE(calls.empty());  // the dropped load runs nothing

  // A removal ignores the mark.
  TextureCache::removeTexture("a.png");
  EXPECT_EQ(TextureCache::record("a.png"), nullptr);
  TextureCache::removeAllTexture();
  EXPECT_EQ(TextureCache::recordCount(), 0u);
}

TEST_F(TextureCacheTest, MarksReservePackedSpritesBySuffixExactly) {
  TextureCache::addGTextureSync("m/1.csprite", true);
  write("m/2.CSPRITE", "CSPRITE 1\nsize 4 4\n");
  TextureCache::addGTextureSync("m/2.CSPRITE", true);
  TextureCache::setGTextureMark("m/1.csprite");
  TextureCache::setGTextureMark("m/2.CSPRITE");
  auto* rc = CSpriteRuntimeCache::getInstance();
  EXPECT_TRUE(rc->isReserveForRemove("m/1.csprite"));
  // The suffix comparison is case sensitive: the upper-case file gets its mark, but no reservation
  // in the runtime cache.
  EXPECT_FALSE(rc->isReserveForRemove("m/2.CSPRITE"));
  EXPECT_TRUE(host.hasLog("设置常驻缓存 m/1.csprite"));
  // Removing the mark undoes both effects, the reservation and the record's gTexture flag.
  TextureCache::delGTextureMark("m/1.csprite");
  EXPECT_FALSE(rc->isReserveForRemove("m/1.csprite"));
  EXPECT_FALSE(TextureCache::record("m/1.csprite")->gTexture);
  EXPECT_THROW(TextureCache::setGTextureMark("nothing.png"), std::exception);
}

TEST_F(TextureCacheTest, ClearedWaitingListsRunNothingAndDroppedLoadsStayLoading) {
  // The two priorities differ on purpose: clearScene() keeps the UI queue and empties the
  // PRIORITY_MAP_FRONT one, yet it drops the waiting callbacks of both.
  TextureCache::addGTextureAsync("a.png", note("a"), ResourceLoader::PRIORITY_UI);
  TextureCache::addGTextureAsync("b.png", note("b"), ResourceLoader::PRIORITY_MAP_FRONT);
  ResourceLoader::clearScene();
  // The UI queue survives; its completion finds no waiting list.
  EXPECT_EQ(pool()->queuedCount(), 1u);
  finish();
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(state("a.png"), TextureCache::LOAD_STATE_LOADED);
  // The job for b.png was dropped with its queue, so no completion will move this record on.
  // Whether a request joins or starts a load therefore depends on the waiting list, not on the
  // LOADING state.
  EXPECT_EQ(state("b.png"), TextureCache::LOAD_STATE_LOADING);
  // The next request, finding no waiting list, starts a new load.
  TextureCache::addGTextureAsync("b.png", note("b again"));
  finish();
  EXPECT_EQ(calls, (std::vector<std::string>{"b again"}));
}

TEST_F(TextureCacheTest, FrameSheets) {
  EXPECT_EQ(TextureCache::plistPathOf("x/map.jpg"), "x/map.plist");
  TextureCache::addGPlistTextureAsync("sheet.png", "sheet.plist", note("sheet"));
  EXPECT_TRUE(TextureCache::record("sheet.png")->isPlist);
  finish();
  EXPECT_EQ(calls, (std::vector<std::string>{"sheet"}));
  EXPECT_NE(TextureCache::getSpriteFrame("sheet.png", "sheet.plist", "icon.png"), nullptr);
  EXPECT_FALSE(TextureCache::isSpriteFrameRelease("sheet.png", "icon.png"));
  // Takes the image path and removes both the record and the named frames that came from the
  // sheet.
  TextureCache::removeSpriteFramesFromFile("sheet.png");
  EXPECT_EQ(TextureCache::record("sheet.png"), nullptr);
  EXPECT_EQ(engine::SpriteFrameCache::getInstance()->getSpriteFrameByName("icon.png"), nullptr);

  // Loading the same sheet again works after the removal. A missing sheet throws, whereas
  // addGTextureSync accepts a missing image.
  TextureCache::addGPlistTextureSync("sheet.png", "sheet.plist");
  EXPECT_TRUE(TextureCache::getTexture("sheet.png"));
  EXPECT_THROW(TextureCache::addGPlistTextureSync("nosheet.png", "nosheet.plist"), std::exception);
}

TEST_F(TextureCacheTest, GroupsReleaseTogether) {
  TextureCache::addGTextureSync("a.png");
  TextureCache::addGTextureSync("b.png");
  struct Case {
    std::function<void()> f;
    const char* message;
  };
  // std::nullopt plays the part of a nil argument. The getTextureGroup row passes a cached path,
  // which fails because a.png has no group yet.
  const Case errors[] = {
      {[] { TextureCache::setTextureGroup(std::nullopt, "g"); }, "imagePath is nil"},
      {[] { TextureCache::setTextureGroup("a.png", std::nullopt); }, "groupName is nil"},
      {[] { TextureCache::setTextureGroup("x.png", "g"); }, "x.png没有缓存"},
      {[] { TextureCache::getTextureGroup("a.png"); }, "groupName is nil"},
      {[] { TextureCache::removeTextureByGroup(std::nullopt); }, "groupName is nil"},
      {[] { TextureCache::removeTextureByGroup("nope"); }, "group is nil"},
  };
  for (const Case& c : errors) {
    SCOPED_TRACE(c.message);
    try {
      c.f();
      // ADD_FAILURE, unlike FAIL, does not return from the test, so the remaining rows still run.
      ADD_FAILURE() << "no error";
    } catch (const std::exception& e) {
      EXPECT_STREQ(e.what(), c.message);
    }
  }
  TextureCache::setTextureGroup("a.png", "g1");
  // A path belongs to one group at a time. Moving a.png out leaves g1 empty, and g1 disappears,
  // whereas releasing g2 as a whole keeps its name registered.
  TextureCache::setTextureGroup("a.png", "g2");  // leaves g1
  TextureCache::setTextureGroup("b.png", "g2");
  EXPECT_FALSE(TextureCache::hasGroup("g1"));
  EXPECT_EQ(TextureCache::getTextureGroup("a.png"), "g2");
  TextureCache::removeTextureByGroup("g2");
  EXPECT_EQ(TextureCache::recordCount(), 0u);
  EXPECT_TRUE(TextureCache::hasGroup("g2"));  // the group table remains
}

TEST_F(TextureCacheTest, LoaderPriorityPlacesAndSyncIgnoresCallbacks) {
  std::vector<std::string> order;
  auto req = [&](const std::string& p, int prio) {
    // The path is captured by value, since p is gone by the time the load completes; order is
    // captured by reference and outlives finish().
    ResourceLoader::loadImageAsync(p, prio, [&order, p] { order.push_back(p); });
  };
  write("m1.png", image());
  write("m2.png", image());
  write("mf.png", image());
  write("e.png", image());
  write("r.png", image());
  write("ef.png", image());
  req("m1.png", ResourceLoader::PRIORITY_MAP);
  req("m2.png", ResourceLoader::PRIORITY_MAP);
  req("mf.png", ResourceLoader::PRIORITY_MAP_FRONT);
  req("r.png", ResourceLoader::PRIORITY_ROLE);
  req("e.png", ResourceLoader::PRIORITY_EFFECT);
  req("ef.png", ResourceLoader::PRIORITY_EFFECT_FRONT);
  // Queue 3 holds the two map images, while mf.png waits in a queue of its own.
  EXPECT_EQ(pool()->queuedCount(3), 2u);
  EXPECT_EQ(pool()->queuedCount(4), 1u);
  finish();
  // Priority decides before request order: mf.png was asked for third but loads first, ahead of
  // the plain map images. Within one priority the order of the requests holds, so m1.png precedes
  // m2.png.
  EXPECT_EQ(order, (std::vector<std::string>{"mf.png", "m1.png", "m2.png", "r.png", "e.png", "ef.png"}));
  EXPECT_NE(ResourceLoader::loadCSpriteSync("m/1.csprite"), nullptr);
}

}  // namespace
