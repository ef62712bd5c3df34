// The generated art as the desktop build reads it: real PNG files that
// SDL2_image decodes, figures coloured by model id whose facing shows, and a
// model frame table that a split model animation is made from.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include "platform/engine/Ref.h"

#include <memory>

#include "../engine/TempDir.h"
#include "core/base/Runtime.h"
#include "core/managers/ConfigManager.h"
#include "platform/engine/Director.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/Scene.h"
#include "platform/native/FrameAnimationCache.h"
#include "platform/native/ResourceThreadPool.h"
#include "platform/qv/DrawList.h"
#include "qvgame/scene/components/render_objects/base/SplitModelAnimationRo.h"
#include "qvgame/scene/model/consts/StateConsts.h"
#include "tools/artgen/ArtGen.h"

namespace {

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

class GeneratedArt : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir = new engine::testing::TempDir();
    files = new std::vector<std::string>(artgen::generateAll(dir->str()));
  }
  static void TearDownTestSuite() {
    delete files;
    delete dir;
  }
  static Surface load(const std::string& rel) {
    SDL_Surface* s = IMG_Load((dir->str() + "/" + rel).c_str());
    SDL_Surface* argb = s ? SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
    if (s) SDL_FreeSurface(s);
    return Surface(argb, SDL_FreeSurface);
  }
  static artgen::Rgba pixel(SDL_Surface* s, int x, int y) {
    const auto* p = static_cast<const uint8_t*>(s->pixels) + y * s->pitch + x * 4;
    return {p[0], p[1], p[2], p[3]};
  }
  // Whether a cell of a sheet holds a pixel of exactly this colour.
  static bool cellHas(SDL_Surface* s, int cell, int cellW, artgen::Rgba c) {
    for (int y = 0; y < s->h; ++y)
      for (int x = cell * cellW; x < (cell + 1) * cellW; ++x) {
        const auto p = pixel(s, x, y);
        if (p.r == c.r && p.g == c.g && p.b == c.b && p.a == 255) return true;
      }
    return false;
  }
  static bool sameCells(SDL_Surface* s, int a, int b, int cellW) {
    for (int y = 0; y < s->h; ++y)
      for (int x = 0; x < cellW; ++x) {
        const auto p = pixel(s, a * cellW + x, y), q = pixel(s, b * cellW + x, y);
        if (p.r != q.r || p.g != q.g || p.b != q.b || p.a != q.a) return false;
      }
    return true;
  }
  static inline engine::testing::TempDir* dir = nullptr;
  static inline std::vector<std::string>* files = nullptr;
};

TEST_F(GeneratedArt, EveryPictureIsAPngThatDecodes) {
  int pictures = 0;
  for (const std::string& f : *files) {
    if (f.size() < 4 || f.compare(f.size() - 4, 4, ".png") != 0) continue;
    ++pictures;
    Surface s = load(f);
    ASSERT_TRUE(s) << f << ": " << IMG_GetError();
    EXPECT_GT(s->w, 0) << f;
  }
  EXPECT_GT(pictures, 0);
}

TEST_F(GeneratedArt, FiguresAreColouredByModelAndShowTheirFacingAndMotion) {
  const int cellW = 64;
  Surface a = load("model/100101/10010101.png");
  Surface b = load("model/100201/10020101.png");
  ASSERT_TRUE(a && b);
  EXPECT_EQ(a->w, cellW * 10) << "five facings of two frames";
  EXPECT_TRUE(cellHas(a.get(), 0, cellW, artgen::colourOf(100101)));
  EXPECT_FALSE(cellHas(a.get(), 0, cellW, artgen::colourOf(100201)));
  EXPECT_TRUE(cellHas(b.get(), 0, cellW, artgen::colourOf(100201)));
  // Up (cell 0), right (cell 4) and down (cell 8) are three different pictures.
  EXPECT_FALSE(sameCells(a.get(), 0, 4, cellW));
  EXPECT_FALSE(sameCells(a.get(), 0, 8, cellW));
  EXPECT_FALSE(sameCells(a.get(), 4, 8, cellW));
  // The two frames of a walk differ; so do standing and attacking.
  Surface run = load("model/100101/10010102.png");
  Surface attack = load("model/100101/10010103.png");
  ASSERT_TRUE(run && attack);
  EXPECT_FALSE(sameCells(run.get(), 8, 9, cellW));
  EXPECT_FALSE(sameCells(a.get(), 8, 0, cellW));
  Surface shadow = load("model/2010991/201099101.png");
  ASSERT_TRUE(shadow);
  EXPECT_EQ(shadow->w, cellW * 16) << "the animated shadows store eight facings";
}

TEST_F(GeneratedArt, TilesShowTheirWalkAndMaskValues) {
  Surface open = load("map/tiles/walk1_mask0.png");
  Surface blocked = load("map/tiles/walk0_mask0.png");
  Surface safe = load("map/tiles/walk1_mask4.png");
  Surface cover = load("map/tiles/walk1_mask2.png");
  ASSERT_TRUE(open && blocked && safe && cover);
  auto centre = [](SDL_Surface* s) { return pixel(s, 10, 9); };
  EXPECT_NE(centre(open.get()).g, centre(blocked.get()).g);
  EXPECT_NE(pixel(safe.get(), 0, 0).r, pixel(open.get(), 0, 0).r) << "a safe cell has a border";
  EXPECT_NE(centre(cover.get()).b, centre(open.get()).b) << "cover is tinted";
}

TEST_F(GeneratedArt, TheModelTableDescribesTheSheets) {
  core::Runtime::rebuild();
  ConfigManager::setTableRoot(dir->path() / "config");
  const core::Value stand = ConfigManager::getConfig("ModelFrameData", core::Value(100101)).get("frame").get("stand");
  EXPECT_EQ(stand.get("dir_5").get(1).asInt(), 9);
  EXPECT_EQ(stand.get("dir_5").get(2).asInt(), 10);
  {
    // Gone before the runtime that holds the node pool is rebuilt.
    scene::SplitModelAnimationRo body(100101);
    EXPECT_EQ(body.getAnimationCacheIDs().size(), StateConsts::Actions::All.size());
  }
  engine::AutoreleasePool::instance().drain();  // the end of a frame
  ConfigManager::setTableRoot({});
  core::Runtime::rebuild();
}

TEST_F(GeneratedArt, AModelDrawsItsFrameFromTheGeneratedSheet) {
  core::Runtime::rebuild();
  ConfigManager::setTableRoot(dir->path() / "config");
  auto* files = engine::FileUtils::getInstance();
  const auto saved = files->getSearchPaths();
  files->setSearchPaths({dir->str()});
  auto* director = engine::Director::getInstance();
  director->purge();
  engine::Scene* stage = engine::Scene::create();
  director->runWithScene(stage);
  ResourceThreadPool::getInstance()->setDeterministic(true);
  {
    scene::SplitModelAnimationRo body(100101);
    body.setParent(stage);
    body.setPosition(200, 200);
    body.playAnimation(StateConsts::Actions::Move, 0, true);
    ResourceThreadPool::getInstance()->runQueued();
    director->tick(0);
    director->tick(0.13f);
    qv::RecordingRenderer sink;
    qv::RenderVisitor().renderFrame({stage}, sink);
    const auto pictures = sink.ofKind(qv::DrawCommand::Kind::Picture);
    ASSERT_EQ(pictures.size(), 1u);
    EXPECT_NE(pictures[0].file.find("model/100101/10010102.png"), std::string::npos);
    EXPECT_EQ(pictures[0].sourceRect.size.width, 64) << "one frame of the sheet";
    EXPECT_EQ(pictures[0].sourceRect.origin.x, 9 * 64) << "facing down, second frame of the walk";
  }
  ResourceThreadPool::getInstance()->setDeterministic(false);
  FrameAnimationCache::getInstance()->removeAllAnimationSets();
  director->purge();
  files->setSearchPaths(saved);
  ConfigManager::setTableRoot({});
  core::Runtime::rebuild();
}

}  // namespace
