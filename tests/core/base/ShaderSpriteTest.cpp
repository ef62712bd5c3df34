/*
 * Checks shader programs on sprite nodes, image loading by core::Sprite and playback events of
 * core::Spine. Images come from small files in a temporary folder, while the shaders come from the
 * client resources. Loading is held back: a request waits in the thread pool until finish() runs
 * it and then drains the main-thread queue, so a test can look at the state before and after the
 * image arrives. The texture and program caches, the search paths and the pool are shared by the
 * whole process, so tests must put them back.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "../../platform/engine/TempDir.h"
#include "core/base/Event.h"
#include "core/base/Shader.h"
#include "core/base/Skeleton.h"
#include "core/base/Sprite.h"
#include "platform/engine/Director.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/GLProgram.h"
#include "platform/engine/Image.h"
#include "platform/engine/Scene.h"
#include "platform/engine/TextureCache.h"
#include "platform/native/ResourceThreadPool.h"
#include "support/HeadlessHost.h"

namespace {

namespace Shader = core::Shader;

class ShaderSpriteTest : public testhost::HeadlessTest {
 protected:
  void SetUp() override {
    saved_ = engine::FileUtils::getInstance()->getSearchPaths();
    // The temporary folder comes first, so a test's own file wins over a client resource of the
    // same name; the second path is needed for the shader sources.
    engine::FileUtils::getInstance()->setSearchPaths({dir_.str(), std::string(CLIENT_RES_DIR) + "/"});
    // Queued loads now wait for runQueued, which lets a test see a sprite before its image is
    // there.
    ResourceThreadPool::getInstance()->setDeterministic(true);
    for (const char* f : {"a.png", "b.png", "cached.png"}) write(f, "QVIMG 4 4 255 255 255 255\n");
  }
  void TearDown() override {
    // Leftover requests are dropped while the pool is still held back, so none runs into the next
    // test.
    for (int q = 0; q < 5; ++q) ResourceThreadPool::getInstance()->clearAsyncLoadQueue(q);
    ResourceThreadPool::getInstance()->setDeterministic(false);
    // Later tests rely on an image not being cached until they load it; a cached one would take
    // the other path through Sprite.
    engine::TextureCache::getInstance()->removeAllTextures();
    engine::FileUtils::getInstance()->setSearchPaths(saved_);
  }
  void write(const std::string& name, const std::string& bytes) {
    auto p = dir_.path() / name;
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << bytes;
    // File lookups are cached, so a lookup made before the write could otherwise hide the new
    // file.
    engine::FileUtils::getInstance()->purgeCachedEntries();
  }
  // The order matters: running the jobs produces the results, and draining the main-thread queue
  // hands them to the sprites.
  void finish() {
    ResourceThreadPool::getInstance()->runQueued();
    engine::Director::getInstance()->drainMainThreadQueue();
  }
  // A sprite node whose texture keeps its alpha apart (as ETC1 does), or not.
  engine::Sprite* spriteNode(bool withAlpha) {
    // The cache returns one shared texture per name, so an alpha texture set here also shows on
    // earlier sprites made from a.png. Tests must finish with a plain sprite before they ask for
    // one with alpha.
    engine::Texture2D* tex = engine::TextureCache::getInstance()->addImage("a.png");
    if (withAlpha) tex->setAlphaTexture(engine::TextureCache::getInstance()->addImage("b.png"));
    auto* s = engine::Sprite::createWithTexture(tex);
    engine::Director::getInstance()->getRunningScene()->addChild(s);
    return s;
  }
  static const engine::UniformValue* uniform(engine::Node* n, const std::string& name) {
    // Null means either that the node has no program state or that the uniform was not set.
    return n->getGLProgramState() ? n->getGLProgramState()->getUniform(name) : nullptr;
  }
  engine::testing::TempDir dir_;
  std::vector<std::string> saved_;
};

TEST_F(ShaderSpriteTest, ProgramsAreBuiltOnceFromTheirFiles) {
  auto* cache = engine::GLProgramCache::getInstance();
  // Programs from earlier tests may still be cached; without this the init call could pass without
  // building anything.
  cache->removeGLProgram("Stone");
  cache->removeGLProgram("Gray");
  Shader::initLuaShader();
  engine::GLProgram* stone = cache->getGLProgram("Stone");
  ASSERT_NE(stone, nullptr);
  EXPECT_EQ(stone->getVertexFile(), "shader/Stone.vsh");
  EXPECT_EQ(stone->getFragmentFile(), "shader/Stone.fsh");
  EXPECT_TRUE(stone->isLinked());  // the shipped sources were found
  Shader::initLuaShader();
  // The same pointer shows that a second init keeps the cached program, so nodes already using it
  // are not affected.
  EXPECT_EQ(cache->getGLProgram("Stone"), stone);
  // The cache outlives the test: leave it as it was found.
  cache->removeGLProgram("Stone");
  cache->removeGLProgram("Gray");
}

TEST_F(ShaderSpriteTest, SetShaderNeedsASeparateAlphaTexture) {
  engine::Sprite* plain = spriteNode(false);
  engine::GLProgramState* before = plain->getGLProgramState();
  Shader::setShader(plain, "Blur", {100.0, 50.0});
  // Without a separate alpha texture the call leaves the node as it was: the same state and no
  // uniforms.
  EXPECT_EQ(plain->getGLProgramState(), before);
  EXPECT_EQ(uniform(plain, "resolution"), nullptr);

  engine::Sprite* etc = spriteNode(true);
  Shader::setShader(etc, "Blur", {100.0, 50.0});
  ASSERT_NE(uniform(etc, "resolution"), nullptr);
  // The two numbers of the call become one vector uniform, (100, 50). The radius and the step are
  // set as well, although the call does not name them.
  EXPECT_EQ(std::get<engine::Vec2>(*uniform(etc, "resolution")), engine::Vec2(100, 50));
  EXPECT_FLOAT_EQ(std::get<float>(*uniform(etc, "blurRadius")), 2);
  EXPECT_FLOAT_EQ(std::get<float>(*uniform(etc, "sampleStep")), 1);
  EXPECT_NE(uniform(etc, "u_texture1"), nullptr);

  // A second node gets a program state of its own over the same program.
  engine::Sprite* other = spriteNode(true);
  Shader::setShader(other, "Blur");
  // Uniforms live in the state, so separate states let two sprites blur with different values over
  // one shared program.
  EXPECT_NE(other->getGLProgramState(), etc->getGLProgramState());
  EXPECT_EQ(other->getGLProgram(), etc->getGLProgram());

  Shader::setShader(etc, "Relief", {64.0});
  EXPECT_FLOAT_EQ(std::get<float>(*uniform(etc, "width")), 4);
  EXPECT_FLOAT_EQ(std::get<float>(*uniform(etc, "height")), 4);

  // With no name given, the node goes back to the plain built-in program.
  Shader::setShader(etc);
  EXPECT_EQ(etc->getGLProgram()->getName(), engine::GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR_NO_MVP);
}

TEST_F(ShaderSpriteTest, MVPProgramsCarryTheSuffixAndNoParameters) {
  // A plain sprite is enough here: unlike setShader, these calls do not need a separate alpha
  // texture.
  engine::Sprite* s = spriteNode(false);
  Shader::setMVPShader(s);
  EXPECT_EQ(s->getGLProgram()->getVertexFile(), "shader/NoMVP.vsh");
  // The file name is the shader name plus MVP, so "Blur" gives BlurMVP. The two numbers are
  // accepted but set no uniform.
  Shader::setMVPShader(s, "Blur", {1.0, 1.0});
  EXPECT_EQ(s->getGLProgram()->getFragmentFile(), "shader/BlurMVP.fsh");
  EXPECT_EQ(uniform(s, "resolution"), nullptr);
  // An empty name leaves the present program in place, so the node still has BlurMVP.
  Shader::setShaderNoAlpha(s, std::nullopt);
  EXPECT_EQ(s->getGLProgram()->getVertexFile(), "shader/BlurMVP.vsh");
}

TEST_F(ShaderSpriteTest, CachedImageShowsAtOnceAndCallsBackLater) {
  // Loading the image beforehand makes create find it in the cache and skip the thread pool.
  engine::TextureCache::getInstance()->addImage("cached.png");
  int called = 0, events = 0;
  auto s = core::Sprite::create("s", std::string("cached.png"), false, std::nullopt, [&] { ++called; });
  ASSERT_NE(s, nullptr);
  s->addEventListener(core::Event::TextureLoadEnd, core::HandlerKey::token(&events), [&] { ++events; });
  engine::Director::getInstance()->getRunningScene()->addChild(s->node());
  EXPECT_NE(s->getTexture(), nullptr);
  EXPECT_EQ(s->getAnchorPoint(), engine::Vec2(0, 0));
  // The callback waits for a later frame even though the texture is already set, so callers may
  // finish their set-up first.
  EXPECT_EQ(called, 0);
  host.advance(0.05);
  EXPECT_EQ(called, 1);
  // TextureLoadEnd belongs to the asynchronous path; code that waits for a cached image must use
  // the callback.
  EXPECT_EQ(events, 0);
}

TEST_F(ShaderSpriteTest, AsyncImageArrivesWithCallbackThenEvent) {
  std::vector<std::string> order;
  auto s = core::Sprite::create("s", std::string("a.png"), false, std::nullopt, [&] { order.push_back("callback"); });
  // Adding the listener after create is early enough, because the load is still queued.
  s->addEventListener(core::Event::TextureLoadEnd, core::HandlerKey::token(&order),
                      [&](const core::Value& e) { order.push_back("event " + e.get("textureUrl").asString()); });
  engine::Director::getInstance()->getRunningScene()->addChild(s->node());
  EXPECT_EQ(s->getTexture(), nullptr);
  finish();
  EXPECT_EQ(order, (std::vector<std::string>{"callback", "event a.png"}));
  EXPECT_NE(s->getTexture(), nullptr);
}

TEST_F(ShaderSpriteTest, OnlyTheLastRequestedImageIsShown) {
  auto s = core::Sprite::create("s");
  engine::Director::getInstance()->getRunningScene()->addChild(s->node());
  std::vector<std::string> events;
  s->addEventListener(core::Event::TextureLoadEnd, core::HandlerKey::token(&events),
                      [&](const core::Value& e) { events.push_back(e.get("textureUrl").asString()); });
  s->setTextureAsync("a.png");
  s->setTextureAsync("a.png");  // asked once
  EXPECT_EQ(ResourceThreadPool::getInstance()->queuedCount(), 1u);
  // Replaces the wanted image while a.png is still loading. When a.png arrives it no longer
  // matches, so it is neither shown nor announced.
  s->setTextureAsync("b.png");
  finish();
  EXPECT_EQ(events, (std::vector<std::string>{"b.png"}));
  EXPECT_EQ(s->getTexture()->getPath(), engine::TextureCache::getInstance()->getTextureForKey("b.png")->getPath());

  // A frame set meanwhile stays.
  int called = 0;
  // Nothing in this test has cached this image, so its load is still waiting when the frame below
  // is set.
  auto t = core::Sprite::create("t", std::string("cached.png"), false, std::nullopt, [&] { ++called; });
  engine::Director::getInstance()->getRunningScene()->addChild(t->node());
  t->setTexture(engine::TextureCache::getInstance()->addImage("b.png"));
  finish();
  // The late image is dropped together with its callback, so a callback is not certain to come
  // once another texture has been set.
  EXPECT_EQ(called, 0);
}

TEST_F(ShaderSpriteTest, SpriteFrameLookupsAndAssertions) {
  EXPECT_THROW(core::Sprite::createWithSpriteFrameName("icon"), std::exception);
  // Only the message is checked here. If nothing were thrown this block would pass silently, which
  // is why the EXPECT_THROW comes first.
  try {
    core::Sprite::createWithSpriteFrameName("icon");
  } catch (const std::exception& e) {
    EXPECT_STREQ(e.what(), "### spr._ccnode is nil! spriteFrameName: icon");
  }
  auto s = core::Sprite::create("s");
  EXPECT_THROW(s->setSpriteFrame(static_cast<engine::SpriteFrame*>(nullptr)), std::exception);
  EXPECT_THROW(s->setSpriteFrameByName("nothing"), std::exception);
  engine::SpriteFrame* e1 = core::Sprite::getEmptyFrame(engine::Rect(0, 0, 8, 8));
  // The rectangle of the second call has no effect: one empty frame is made and then shared.
  EXPECT_EQ(core::Sprite::getEmptyFrame(engine::Rect(0, 0, 16, 16)), e1);
}

TEST_F(ShaderSpriteTest, SpineDerivesItsAtlasAndReportsPlayback) {
  // An animation of 0.05 s is short enough to end well within the run below.
  write("a/b.json", R"({"animations": {"idle": {"duration": 0.05}}})");
  write("a/b.atlas", "");
  auto spine = core::create<core::Spine>("hero", "a/b.json");
  ASSERT_NE(spine->skeleton(), nullptr);
  // No atlas is passed; its path is the skeleton's with .json replaced by .atlas.
  EXPECT_EQ(spine->skeleton()->getAtlasFile(), "a/b.atlas");
  engine::Director::getInstance()->getRunningScene()->addChild(spine->node());
  std::vector<int> events;
  // The two listeners record 1 for a frame and 2 for the end, so the list keeps their order as
  // well as their number.
  spine->addEventListener(core::Event::PlayFrame, core::HandlerKey::token(&events), [&] { events.push_back(1); });
  spine->addEventListener(core::Event::PlayEnd, core::HandlerKey::token(&spine), [&] { events.push_back(2); });
  // Played without looping, so exactly one end is expected however long the run goes on.
  spine->setAnimation(0, "idle", false);
  spine->openEventListener();
  host.run(10, 0.02);
  spine->closeEventListener();
  const long ends = std::count(events.begin(), events.end(), 2);
  EXPECT_EQ(ends, 1);
  EXPECT_TRUE(spine->playEnd);
  EXPECT_EQ(events.back(), 2);  // nothing after the end
}

}  // namespace
