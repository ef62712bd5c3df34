/*
 * Checks image headers, texture loading, sprite sheets, sprites and shader programs against small
 * files that each test writes into its own folder. A synchronous load can be checked at once. An
 * asynchronous one goes through the cache's worker and hands its result over during a tick, so
 * those tests call settle() before looking at the outcome. Sprites and frames are then compared by
 * pointer with what the caches return, to show that they share one object.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "ResourceFixture.h"
#include "platform/engine/GLProgram.h"
#include "platform/engine/Image.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/SpriteFrameCache.h"
#include "platform/engine/TextureCache.h"
#include "platform/engine/Weak.h"

namespace engine::testing {
namespace {

class TextureTest : public ResourceTest {
 protected:
  TextureCache* cache() { return TextureCache::getInstance(); }
  // Ticks until the cache's worker is done and its completions have run.
  void settle() {
    // Each round gives the worker a short wait, then ticks to run what it finished. Both
    // conditions are checked after the tick because a completion may itself queue more work. The
    // loop is bounded: if things never calm down it returns without failing, and the caller's
    // expectations show the problem.
    for (int i = 0; i < 200; ++i) {
      cache()->waitForWorkerIdle(0.05);
      tick();
      if (director()->pendingMainThreadTasks() == 0 && cache()->waitForWorkerIdle(0)) return;
    }
  }
};

TEST_F(TextureTest, ImageHeadersGiveSizeAndKind) {
  // The length is passed explicitly because the data contains zero bytes, at which a plain C
  // string would end. The same goes for the PKM header below.
  std::string jpeg("\xFF\xD8\xFF\xE0\x00\x04\x00\x00\xFF\xC0\x00\x11\x08\x01\x40\x02\x80\x03", 18);
  jpeg += std::string(16, '\0');
  std::string pkm("PKM 10\0\0\0\x40\0\x20\0\x40\0\x20", 16);
  struct Case {
    std::string name, bytes;
    bool ok;
    int w, h;
    Image::Format format;
    bool alpha;
  };
  // The truncated PNG keeps 20 bytes: 8 of signature, 8 of chunk start and 4 of width, so the
  // height is missing. Rejected data must leave the size at 0 and the format Unknown.
  const Case cases[] = {
      {"png with alpha", png(64, 32), true, 64, 32, Image::Format::PNG, true},
      {"png without alpha", png(3, 5, false), true, 3, 5, Image::Format::PNG, false},
      {"jpeg", jpeg, true, 640, 320, Image::Format::JPEG, false},
      {"etc1", pkm, true, 64, 32, Image::Format::ETC1, false},
      {"placeholder", placeholder(10, 20, 1, 2, 3, 128), true, 10, 20, Image::Format::Placeholder, true},
      {"text", "hello", false, 0, 0, Image::Format::Unknown, false},
      {"truncated png", png(4, 4).substr(0, 20), false, 0, 0, Image::Format::Unknown, false},
      {"placeholder without size", "QVIMG x", false, 0, 0, Image::Format::Unknown, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Image img;
    EXPECT_EQ(img.initWithImageData(c.bytes), c.ok);
    EXPECT_EQ(img.getWidth(), c.w);
    EXPECT_EQ(img.getHeight(), c.h);
    EXPECT_EQ(img.getFormat(), c.format);
    if (c.ok) {
      EXPECT_EQ(img.hasAlpha(), c.alpha);
    }
  }
}

TEST_F(TextureTest, SynchronousLoadAndFailure) {
  write("ui/a.png", png(8, 4));
  Texture2D* t = cache()->addImage("ui/a.png");
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->getPixelsWide(), 8);
  EXPECT_EQ(cache()->getLoadState("ui/a.png"), TextureLoadState::Loaded);
  EXPECT_EQ(cache()->addImage("ui/a.png"), t);
  EXPECT_EQ(cache()->getTextureForKey(dir_.str() + "ui/a.png"), t);  // two spellings, one texture

  EXPECT_EQ(cache()->addImage("ui/missing.png"), nullptr);
  // The state tells a load that was tried and failed from a name never asked for, which a null
  // texture alone cannot.
  EXPECT_EQ(cache()->getLoadState("ui/missing.png"), TextureLoadState::Failed);
  EXPECT_EQ(cache()->getLoadState("ui/never.png"), TextureLoadState::None);
}

TEST_F(TextureTest, AsynchronousLoadStatesAndSharedLoad) {
  // The name says .jpg but the content is placeholder text, so the load has to go by the bytes and
  // not the extension.
  write("map/1/map.jpg", placeholder(100, 50));
  std::vector<std::string> log;
  cache()->addImageAsync("map/1/map.jpg", [&](Texture2D* t) { log.push_back(t ? "first" : "first-null"); });
  cache()->addImageAsync("map/1/map.jpg", [&](Texture2D* t) { log.push_back(t ? "second" : "second-null"); });
  // No tick has run since the requests, so nothing may be published yet, however fast the worker
  // was.
  EXPECT_EQ(cache()->getLoadState("map/1/map.jpg"), TextureLoadState::Loading);
  EXPECT_EQ(cache()->getTextureForKey("map/1/map.jpg"), nullptr);
  EXPECT_TRUE(log.empty());
  settle();
  EXPECT_EQ(log, (std::vector<std::string>{"first", "second"}));
  EXPECT_EQ(cache()->getLoadState("map/1/map.jpg"), TextureLoadState::Loaded);

  // Already cached: answered inside the call.
  bool atOnce = false;
  cache()->addImageAsync("map/1/map.jpg", [&](Texture2D* t) { atOnce = t != nullptr; });
  EXPECT_TRUE(atOnce);

  // A missing file completes with nullptr and the state says why.
  Texture2D* got = reinterpret_cast<Texture2D*>(1);
  cache()->addImageAsync("map/2/map.jpg", [&](Texture2D* t) { got = t; });
  settle();
  EXPECT_EQ(got, nullptr);
  EXPECT_EQ(cache()->getLoadState("map/2/map.jpg"), TextureLoadState::Failed);
}

TEST_F(TextureTest, UnboundCallbacksNeverRunAndUnusedTexturesGo) {
  write("a.png", png(2, 2));
  write("b.png", png(2, 2));
  bool ran = false;
  cache()->addImageAsync("a.png", [&](Texture2D*) { ran = true; });
  // Unbinding comes before any tick, so the callback cannot have run already.
  cache()->unbindImageAsync("a.png");
  settle();
  EXPECT_FALSE(ran);
  EXPECT_NE(cache()->getTextureForKey("a.png"), nullptr);  // the load itself went on

  // This reference is what keeps b.png in the cache. Nothing outside the cache holds a.png, so the
  // same sweep drops it.
  RefPtr<Texture2D> held(cache()->addImage("b.png"));
  cache()->removeUnusedTextures();
  EXPECT_EQ(cache()->getTextureForKey("a.png"), nullptr);
  EXPECT_EQ(cache()->getTextureForKey("b.png"), held.get());
}

TEST_F(TextureTest, Etc1TextureCarriesItsAlphaTexture) {
  std::string pkm("PKM 10\0\0\0\x10\0\x10\0\x10\0\x10", 16);
  write("effect/e.pkm", pkm);
  // The alpha picture is found by adding "@alpha" to the whole file name, extension included.
  // plain.pkm has no such neighbour and loads without one.
  write("effect/e.pkm@alpha", pkm);
  write("effect/plain.pkm", pkm);
  Texture2D* t = cache()->addImage("effect/e.pkm");
  ASSERT_NE(t, nullptr);
  ASSERT_NE(t->getAlphaTexture(), nullptr);
  EXPECT_EQ(t->getAlphaTexture()->getPixelsWide(), 16);
  EXPECT_EQ(cache()->addImage("effect/plain.pkm")->getAlphaTexture(), nullptr);
}

TEST_F(TextureTest, SheetFramesAndSprites) {
  write("ui/common/sheet.png", placeholder(64, 64, 255, 0, 0, 255));
  // This sheet names no texture, so the picture of the same name beside it is used; odd.plist
  // further down names its texture itself.
  write("ui/common/sheet.plist", R"({"frames": {
      "icon.png": {"frame": [0, 0, 32, 16]},
      "trimmed.png": {"frame": [32, 0, 10, 10], "rotated": true, "offset": [1, -1], "sourceSize": [12, 12]}}})");
  auto* frames = SpriteFrameCache::getInstance();
  ASSERT_TRUE(frames->addSpriteFramesWithFile("ui/common/sheet.plist"));
  EXPECT_TRUE(frames->isSpriteFramesWithFileLoaded("ui/common/sheet.plist"));
  SpriteFrame* icon = frames->getSpriteFrameByName("icon.png");
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(icon->getRect(), Rect(0, 0, 32, 16));
  SpriteFrame* trimmed = frames->getSpriteFrameByName("trimmed.png");
  ASSERT_NE(trimmed, nullptr);
  EXPECT_TRUE(trimmed->isRotated());
  // The untrimmed size comes from sourceSize, not from the 10 by 10 area cut out of the sheet.
  EXPECT_EQ(trimmed->getOriginalSize(), Size(12, 12));

  Sprite* s = Sprite::createWithSpriteFrameName("icon.png");
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->getContentSize(), Size(32, 16));
  EXPECT_EQ(s->getAnchorPoint(), Vec2::ANCHOR_MIDDLE);
  EXPECT_TRUE(s->isFrameDisplayed(icon));
  EXPECT_EQ(s->getPixelRGBA(3, 3), Color4B(255, 0, 0, 255));
  // x = 40 lies inside the 64 wide red sheet but outside the 32 wide frame, so it must read as
  // transparent.
  EXPECT_EQ(s->getPixelRGBA(40, 3), Color4B(0, 0, 0, 0));
  // Frame names must match in full, extension included.
  EXPECT_EQ(Sprite::createWithSpriteFrameName("icon"), nullptr);
  EXPECT_FALSE(s->setSpriteFrame("nope.png"));

  frames->removeSpriteFramesFromFile("ui/common/sheet.plist");
  EXPECT_EQ(frames->getSpriteFrameByName("icon.png"), nullptr);
  EXPECT_TRUE(s->isFrameDisplayed(icon));  // the sprite still holds its frame

  EXPECT_FALSE(frames->addSpriteFramesWithFile("ui/common/missing.plist"));
  write("ui/bad.plist", "{\"frames\": 3}");
  EXPECT_FALSE(frames->addSpriteFramesWithFile("ui/bad.plist"));
  // Fields of the wrong kind are read as absent, never thrown out of the load.
  write("ui/odd.plist", R"({"texture": "ui/common/sheet.png", "frames": {"x.png": {"frame": "a", "rotated": "yes"},
                                                                           "y.png": {"frame": [1, 2, 3, 4], "offset": 7}}})");
  EXPECT_TRUE(frames->addSpriteFramesWithFile("ui/odd.plist"));
  ASSERT_NE(frames->getSpriteFrameByName("y.png"), nullptr);
  EXPECT_EQ(frames->getSpriteFrameByName("y.png")->getRect(), Rect(1, 2, 3, 4));
  // "yes" is not a boolean, so the frame is still registered but counts as not rotated. For y.png
  // the bad offset is dropped and its valid rectangle kept.
  EXPECT_FALSE(frames->getSpriteFrameByName("x.png")->isRotated());
}

TEST_F(TextureTest, SpriteTextureAndEffect) {
  write("ui/other/d.png", png(20, 10));
  Sprite* s = Sprite::create("ui/other/d.png");
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->getContentSize(), Size(20, 10));
  EXPECT_EQ(Sprite::create("ui/other/none.png"), nullptr);
  Sprite* empty = Sprite::create();
  EXPECT_EQ(empty->getTexture(), nullptr);
  EXPECT_FALSE(empty->setTexture("ui/other/none.png"));
  EXPECT_TRUE(empty->setTexture("ui/other/d.png"));
  // Both sprites get the same cached texture object, and the failed setTexture before does not
  // stop a later one.
  EXPECT_EQ(empty->getTexture(), s->getTexture());
  empty->setEffect(2);
  empty->setFlippedX(true);
  EXPECT_EQ(empty->getEffect(), 2);
  EXPECT_TRUE(empty->isFlippedX());
  EXPECT_EQ(empty->getGLProgram(),
            GLProgramCache::getInstance()->getGLProgram(GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR_NO_MVP));
}

TEST_F(TextureTest, ProgramCacheBuildsOnceAndStatesAreOwnedByNodes) {
  write("shader/Stone.vsh", "void main() {}");
  write("shader/Stone.fsh", "void main() {}");
  auto* programs = GLProgramCache::getInstance();
  // The cache may already hold programs, so the test compares with the count before it adds its
  // own.
  std::size_t before = programs->size();
  GLProgram* p = GLProgram::createWithFilenames("shader/Stone.vsh", "shader/Stone.fsh");
  EXPECT_TRUE(p->link());
  p->updateUniforms();
  programs->addGLProgram(p, "Stone");
  EXPECT_EQ(programs->getGLProgram("Stone"), p);
  EXPECT_EQ(programs->size(), before + 1);

  // Missing sources still yield a program object; the failure only shows when it is linked.
  GLProgram* broken = GLProgram::createWithFilenames("shader/Nope.vsh", "shader/Nope.fsh");
  EXPECT_FALSE(broken->link());

  Sprite* a = Sprite::create();
  Sprite* b = Sprite::create();
  a->setGLProgramState(GLProgramState::create(p));
  b->setGLProgramState(GLProgramState::create(p));
  // Uniform values belong to the state, not the program: a and b share p, yet b must not see what
  // is set on a.
  a->getGLProgramState()->setUniformVec2("resolution", Vec2(100, 50));
  a->getGLProgramState()->setUniformFloat("blurRadius", 2);
  ASSERT_NE(a->getGLProgramState()->getUniform("resolution"), nullptr);
  // std::get throws if the stored value has another type, so this checks the kind as well as the
  // value.
  EXPECT_EQ(std::get<Vec2>(*a->getGLProgramState()->getUniform("resolution")), Vec2(100, 50));
  EXPECT_EQ(b->getGLProgramState()->getUniform("resolution"), nullptr);
  EXPECT_EQ(a->getGLProgram(), b->getGLProgram());
  // The cache is a shared instance, so the entry added here is taken out again.
  programs->removeGLProgram("Stone");
}

}  // namespace
}  // namespace engine::testing
