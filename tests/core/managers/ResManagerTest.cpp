/*
 * Runs ResManager on files in a temporary folder and on records supplied by lambdas, covering map
 * data, model file lists, resident texture marks, block lookup and the preload around revive
 * points. A test writes its files and fills ResManager::sources() first, then asks for a record or
 * list and compares it. Loads only queue up, because the fixture makes the thread pool
 * deterministic; runQueued() carries them out and drainMainThreadQueue() then delivers the
 * results, in that order. The pool, the caches and ResManager are shared by the whole process, so
 * the fixture clears them between tests.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "../../platform/engine/TempDir.h"
#include "core/base/TextureCache.h"
#include "core/managers/ResManager.h"
#include "platform/engine/Director.h"
#include "platform/engine/FileUtils.h"
#include "platform/native/CSpriteRuntimeCache.h"
#include "platform/native/MapData.h"
#include "platform/native/ResourceThreadPool.h"
#include "qvgame/global/model/MainPlayData.h"
#include "support/HeadlessHost.h"

namespace {

using core::Value;

// The temporary folder is the sole search path during a test, so a lookup finds just what the test
// wrote there.
class ResManagerTest : public testhost::HeadlessTest {
 protected:
  void SetUp() override {
    saved_ = engine::FileUtils::getInstance()->getSearchPaths();
    engine::FileUtils::getInstance()->setSearchPaths({dir_.str()});
    ResourceThreadPool::getInstance()->setDeterministic(true);
    ResManager::reset();
    ResManager::sources() = ResManager::Sources{};
    // These numbers become part of the file names: action 5 of model 300 gives 30005, padded to
    // two digits.
    ResManager::sources().actionNumbers = {{"stand", 1}, {"run", 5}, {"attack", 12}};
  }
  void TearDown() override {
    // Pending loads are dropped while the pool is still deterministic, so none can start on a
    // worker and fill the caches emptied below.
    for (int q = 0; q < 5; ++q) ResourceThreadPool::getInstance()->clearAsyncLoadQueue(q);
    ResourceThreadPool::getInstance()->setDeterministic(false);
    core::TextureCache::removeAllTexture();
    CSpriteRuntimeCache::getInstance()->removeAllCSprites();
    cc::MapDataManager::getInstance().removeMapData("7");
    ResManager::reset();
    ResManager::sources() = ResManager::Sources{};
    engine::FileUtils::getInstance()->setSearchPaths(saved_);
  }
  // Creates the parent folders as needed. The stream closes at the end of its statement, so the
  // bytes are on disk before the purge, which makes FileUtils forget earlier lookups of the name.
  void write(const std::string& name, const std::string& bytes) {
    auto p = dir_.path() / name;
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << bytes;
    engine::FileUtils::getInstance()->purgeCachedEntries();
  }
  // Built before SetUp and destroyed after TearDown, so the folder exists for as long as the
  // search path points to it.
  engine::testing::TempDir dir_;
  std::vector<std::string> saved_;
};

TEST_F(ResManagerTest, MapRecordAndGridAreLoadedOnceAndShared) {
  write("config/map/7.txt", "-- keys: record\n{ mapWidth = 10, mapHeight = 8, tileWidth = 64, tileHeight = 32 }\n");
  cc::MapDataManager::getInstance().addMapData("7", std::make_shared<cc::MapData>(2, 2, 64, 32, std::vector<uint8_t>(4, 1)));
  auto [rec, grid] = ResManager::getMapConfigData(7);
  EXPECT_EQ(rec.get("mapWidth").asInt(), 10);
  EXPECT_EQ(grid, cc::MapDataManager::getInstance().getMapData("7"));
  // Set through the first handle and read back through the second, which shows that both refer to
  // one table. The number 7 and the text "7" also name the same map.
  rec.set("width", 640);
  write("config/map/7.txt", "{ mapWidth = 99 }\n");  // not read again
  auto [again, grid2] = ResManager::getMapConfigData("7");
  EXPECT_EQ(again.get("width").asInt(), 640);
  EXPECT_EQ(again.get("mapWidth").asInt(), 10);
  EXPECT_EQ(grid2, grid);
  EXPECT_THROW(ResManager::getMapConfigData(8), std::exception);
}

TEST_F(ResManagerTest, ModelListsByActionCodeAndFileCount) {
  ResManager::sources().getFrame = [](int64_t id) -> Value {
    if (id != 300) return Value();
    return Value::table({{"ext", "pack1"},
                         {"replaceId", 301},
                         {"frame", Value::table({{"stand", Value::table({{"fileNum", 0}, {"front_fileNum", 2}})},
                                                 {"run", Value::table({{"fileNum", 1}, {"front_fileNum", 0}})},
                                                 {"attack", Value::table({{"fileNum", 2}, {"front_fileNum", 0}})}})}});
  };
  // Sorting keeps the comparison free of the order in which the actions are walked.
  auto sorted = [](ResManager::ResList l) {
    std::sort(l.begin(), l.end());
    return l;
  };
  // A file count of 0 means one file without a suffix, and a count of n means files _1 to _n. So
  // stand gives 30001, run gives 30005_1 and attack gives 30012_1 and 30012_2.
  EXPECT_EQ(sorted(ResManager::getModelRes(300)),
            (ResManager::ResList{"model/300/30001.csprite", "model/300/30005_1.csprite", "model/300/30012_1.csprite",
                                 "model/300/30012_2.csprite"}));
  // The front list reads front_fileNum and puts a 2 before the action number, this time unpadded:
  // attack, 12 with count 0, becomes 300212, while stand, 1 with count 2, becomes 30021_1 and
  // 30021_2.
  EXPECT_EQ(sorted(ResManager::getModelRes(300, true)),
            (ResManager::ResList{"model/300/300212.csprite", "model/300/30021_1.csprite", "model/300/30021_2.csprite",
                                 "model/300/30025.csprite"}));
  EXPECT_TRUE(ResManager::getModelRes(999).empty());

  // Split-package mode off: a missing package still draws the model itself.
  ResManager::sources().hasExt = [](const std::string&) { return false; };
  EXPECT_FALSE(ResManager::checkIsUseReplaceRes("pack1"));
  ResManager::sources().isExt = [] { return true; };
  EXPECT_TRUE(ResManager::checkIsUseReplaceRes("pack1"));
  EXPECT_FALSE(ResManager::checkIsUseReplaceRes(""));
  // getFrame has no record for 301, so the file counts still come from the record of 300 and only
  // the id in the path is replaced.
  EXPECT_EQ(ResManager::getModelRes(300).front().substr(0, 10), "model/301/");
}

TEST_F(ResManagerTest, ResidentMarksOnlyWithAWorldScene) {
  write("m/1.csprite", "CSPRITE 1\nsize 4 4\n");
  write("m/2.csprite", "CSPRITE 1\nsize 4 4\n");
  bool scene = false;
  // Captured by reference, so setting `scene` later in the test changes the answer.
  ResManager::sources().hasWorldScene = [&] { return scene; };
  ResManager::addResListMark({"m/1.csprite"});
  ResourceThreadPool::getInstance()->runQueued();
  engine::Director::getInstance()->drainMainThreadQueue();
  // Fatal on failure, since the next line dereferences the record. The texture was loaded without
  // a world scene and so carries no mark.
  ASSERT_NE(core::TextureCache::record("m/1.csprite"), nullptr);
  EXPECT_FALSE(core::TextureCache::record("m/1.csprite")->gTexture);

  scene = true;
  // The first file is already loaded, while the second has yet to be queued and gets its mark once
  // its load is delivered.
  ResManager::addResListMark({"m/1.csprite", "m/2.csprite"});
  EXPECT_TRUE(core::TextureCache::record("m/1.csprite")->gTexture);  // loaded: marked at once
  ResourceThreadPool::getInstance()->runQueued();
  engine::Director::getInstance()->drainMainThreadQueue();
  EXPECT_TRUE(core::TextureCache::record("m/2.csprite")->gTexture);
  ResManager::delResListMark({"m/1.csprite", "m/2.csprite"});
  EXPECT_FALSE(core::TextureCache::record("m/2.csprite")->gTexture);
}

TEST_F(ResManagerTest, BlockOfAPixelIsClampedToTheMap) {
  const Value rec = Value::table({{"width", 1000}, {"height", 600}});
  struct Case {
    double x, y, scale;
    int col, row;
  };
  // Blocks are 256 pixels and counted from 1, so 1000 x 600 has 4 columns and 3 rows. Pixel 300
  // lies in block 2; at scale 0.5 it becomes 600 and lies in block 3. Pixel 0 gives 1, and 5000 is
  // held to the last column and row.
  for (const Case& c : {Case{0, 0, 1, 1, 1}, Case{300, 300, 1, 2, 2}, Case{5000, 5000, 1, 4, 3}, Case{300, 300, 0.5, 3, 3}}) {
    SCOPED_TRACE(c.x);
    EXPECT_EQ(ResManager::getBlockByPixel(rec, c.x, c.y, c.scale), std::make_pair(c.col, c.row));
  }
  // A missing coordinate or scale throws instead of falling back to a default.
  EXPECT_THROW(ResManager::getBlockByPixel(rec, std::nullopt, 1.0, 1.0), std::exception);
  EXPECT_THROW(ResManager::getBlockByPixel(rec, 1.0, 1.0, std::nullopt), std::exception);
}

}  // namespace

namespace {

TEST_F(ResManagerTest, AppearanceListsGoThroughTheirRecords) {
  ResManager::sources().getFrame = [](int64_t id) -> Value {
    if (id != 40) return Value();
    return Value::table({{"frame", Value::table({{"stand", Value::table({{"fileNum", 0}})}})}});
  };
  ResManager::sources().getDress = [](int64_t) { return Value::table({{"res_id", 40}}); };
  ResManager::sources().getWing = [](int64_t) { return Value::table({{"res_id", 40}}); };
  ResManager::sources().maleShadowModel = 40;
  EXPECT_EQ(ResManager::getHeroModelRes(5), (ResManager::ResList{"model/40/4001.csprite"}));
  // getWing answers for any id, so the empty list comes from wing 0 being turned away before its
  // record matters.
  EXPECT_TRUE(ResManager::getWingModelRes(0).empty());
  EXPECT_EQ(ResManager::getWingModelRes(3).size(), 1u);
  EXPECT_EQ(ResManager::getShadowModelRes(1).size(), 1u);
  EXPECT_TRUE(ResManager::getShadowModelRes(2).empty());  // no female shadow model configured
  // With no pet source set the result is no list at all, which callers must tell apart from an
  // empty one.
  EXPECT_FALSE(ResManager::getPetModelRes(1).has_value());
}

}  // namespace

namespace {

TEST_F(ResManagerTest, RevivePointBlocksArePreloadedAtTheMapFront) {
  // A 2560 x 1440 map of 256-pixel blocks; blocks exist for rows 0..5, columns 0..9.
  write("config/map/7.txt", "{ width = 2560, height = 1440, sceneScale = 1 }\n");
  cc::MapDataManager::getInstance().addMapData("7", std::make_shared<cc::MapData>(2, 2, 64, 32, std::vector<uint8_t>(4, 1)));
  for (int r = 0; r < 6; ++r)
    for (int c = 0; c < 10; ++c) write("map/7/" + std::to_string(r) + "_" + std::to_string(c) + ".jpg", "QVIMG 2 2 0 0 0 255\n");
  auto& s = ResManager::sources();
  s.getScene = [](const Value&) {
    return Value::table({{"mapdoc", 7}, {"relivepoint", Value::array({Value::table({{"posx", 640}, {"posy", 360}})})}});
  };
  s.currentSceneId = [] { return Value(1001); };
  // Role and map coordinates are made equal, so the revive point 640, 360 is also the map pixel.
  s.roleToMap = [](double x, double y) { return std::make_pair(x, y); };
  s.blockPath = [](const std::string& id, const std::string& key) { return "map/" + id + "/" + key + ".jpg"; };

  // The window reaches 640 pixels to either side of the point and 360 above and below it.
  const auto list = ResManager::getNearMapBlockRes(1001, 640, 360);
  // x 0..1280 gives columns 1..5, y 0..720 rows 1..3 (clamped at the edge).
  EXPECT_EQ(list.size(), 15u);
  // File names count from 0 with the row first, so the block in column 1, row 1 is 0_0.
  EXPECT_EQ(list.front(), "map/7/0_0.jpg");
  EXPECT_EQ(list[1], "map/7/1_0.jpg");  // rows inner

  // The main player's hit points falling to 0 is the death that asks for them.
  for (int q = 0; q < 5; ++q) ResourceThreadPool::getInstance()->clearAsyncLoadQueue(q);
  // Records and the request list are emptied too, so the 15 loads counted below come from the
  // death alone.
  core::TextureCache::removeAllTexture();
  core::TextureCache::clearAsyncRequestList();
  auto& player = game::MainPlayData::instance();
  player.setAttributeList({{1, "hp"}});
  // The player must be alive first, as only a change from above 0 down to 0 counts as a death.
  player.updateDataByKey(1, Value(120));
  EXPECT_EQ(ResourceThreadPool::getInstance()->queuedCount(0), 0u);
  player.updateDataByKey(1, Value(0));
  EXPECT_EQ(ResourceThreadPool::getInstance()->queuedCount(0), 15u);
  EXPECT_EQ(core::TextureCache::record("map/7/0_0.jpg")->loadState, core::TextureCache::LOAD_STATE_LOADING);
  player.updateDataByKey(1, Value(0));  // still dead: no second death, nothing asked twice
  EXPECT_EQ(ResourceThreadPool::getInstance()->queuedCount(0), 15u);
  // Without a current scene (back at the login) nothing is asked.
  for (int q = 0; q < 5; ++q) ResourceThreadPool::getInstance()->clearAsyncLoadQueue(q);
  core::TextureCache::removeAllTexture();
  core::TextureCache::clearAsyncRequestList();
  s.currentSceneId = [] { return Value(); };
  // Called directly, because the hit points are already 0 and another update to 0 would not reach
  // it.
  ResManager::onPlayerDead();
  EXPECT_EQ(ResourceThreadPool::getInstance()->queuedCount(0), 0u);
}

}  // namespace
