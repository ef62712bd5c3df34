/*
 * Checks a game scene's layer tree, its fit scale, its battle slot and its keyboard shortcuts. The
 * layer, slot and keyboard tests put a fresh scene on the director through runScene, while the
 * scale test only creates scenes and reads them. Frame size and keyboard platform live outside the
 * scene, so the fixture sets both back after each test.
 */
#include <gtest/gtest.h>

#include "app/GameScene.h"
#include "core/KeybordManager.h"
#include "core/base/Runtime.h"
#include "platform/engine/Director.h"
#include "platform/engine/Scene.h"
#include "platform/qv/WidgetManager.h"
#include "support/HeadlessHost.h"

namespace {

class GameSceneTest : public testhost::HeadlessTest {
 protected:
  // Without this the scale test would leave a 640x360 frame behind, and the keyboard test the Ios
  // platform, for whichever test runs next.
  void TearDown() override {
    engine::Director::getInstance()->setFrameSize(engine::Size(1280, 720));
    KeybordManager::setPlatform(KeybordManager::Platform::Desktop);
  }
  std::shared_ptr<GameScene> runScene() {
    auto s = GameScene::create();
    engine::Director::getInstance()->replaceScene(static_cast<engine::Scene*>(s->node()));
    // One frame passes so that the director has taken up the new scene before a test looks at it.
    host.tick();
    return s;
  }
};

TEST_F(GameSceneTest, LayersStackInDrawingOrderUnderTheirNames) {
  auto s = runScene();
  const auto& children = s->node()->getChildren();
  // Three, not four: sceneLayer sits inside sceneRootLayer, as the parent check below shows.
  ASSERT_EQ(children.size(), 3u);
  EXPECT_EQ(children[0], s->sceneRootLayer->node());
  EXPECT_EQ(children[1], s->sceneTouchLayer->node());
  EXPECT_EQ(children[2], s->uiLayer->node());
  EXPECT_EQ(s->sceneLayer->node()->getParent(), s->sceneRootLayer->node());
  EXPECT_EQ(s->sceneRootLayer->getName(), "sceneRootLayer");
  EXPECT_EQ(s->sceneLayer->getName(), "sceneLayer");
  EXPECT_EQ(s->sceneTouchLayer->getName(), "sceneTouchLayer");
  EXPECT_EQ(s->uiLayer->getName(), "uiLayer");
  EXPECT_FLOAT_EQ(s->uiLayer->node()->getPositionX(), -0.5f);
  EXPECT_FLOAT_EQ(s->uiLayer->node()->getPositionY(), -0.5f);

  ASSERT_NE(s->uiEffectLayer, nullptr);
  // The effect layer hangs on the widget root, outside the scene's own node, which is why it is
  // missing from the three children above.
  EXPECT_EQ(s->uiEffectLayer->getParent(), qv::WidgetManager::getSingleton().getRootWidget());
  EXPECT_EQ(s->uiEffectLayer->getName(), "uiEffectLayer");
  EXPECT_EQ(s->uiEffectLayer->getLocalZOrder(), GameScene::UI_ORDER_MAX);
  EXPECT_FALSE(s->uiEffectLayer->isTouchEnabled());
}

TEST_F(GameSceneTest, ScaleFitsTheDesignSpaceIntoTheFrameOnce) {
  struct Case {
    float w, h;
    double scale;
  };
  // The smaller of width/1280 and height/720 wins. For 2340x1080 these are about 1.83 and 1.5, so
  // 1.5; for 1024x768 they are 0.8 and about 1.07, so 0.8.
  for (const Case& c : {Case{1920, 1080, 1.5}, Case{2340, 1080, 1.5}, Case{1024, 768, 0.8}, Case{1280, 720, 1}}) {
    SCOPED_TRACE(c.w);
    engine::Director::getInstance()->setFrameSize(engine::Size(c.w, c.h));
    auto s = GameScene::create();
    EXPECT_NEAR(s->scale, c.scale, 1e-6);
    EXPECT_NEAR(s->sceneRootLayer->getScale(), c.scale, 1e-6);
    // Only the root carries the scale. The inner layer inherits it, and a scale of its own would
    // multiply the two.
    EXPECT_FLOAT_EQ(s->sceneLayer->getScale(), 1);
    // A fit to 640x360 would be 0.5; the scene must keep the value it took at creation.
    engine::Director::getInstance()->setFrameSize(engine::Size(640, 360));
    EXPECT_NEAR(s->scale, c.scale, 1e-6);
  }
}

TEST_F(GameSceneTest, BattleSceneSlot) {
  auto s = runScene();
  s->clearBattleScene();  // empty: nothing happens
  EXPECT_EQ(s->getBattleScene(), nullptr);
  auto battle = core::create<core::Layer>("battle");
  s->sceneLayer->addChild(*battle);
  s->setBattleScene(battle);
  EXPECT_EQ(s->getBattleScene(), battle);
  // Clearing empties the slot and also detaches the layer from its parent. The local pointer keeps
  // the layer alive for the last check.
  s->clearBattleScene();
  EXPECT_EQ(s->getBattleScene(), nullptr);
  EXPECT_EQ(battle->getParent(), nullptr);
}

TEST_F(GameSceneTest, KeyboardListensByPlatform) {
  struct Case {
    KeybordManager::Platform platform;
    engine::KeyCode key;
    // What the tool hooks append, in full; an empty string means that the key must trigger none of
    // them.
    const char* heard;
  };
  const Case cases[] = {
      {KeybordManager::Platform::Desktop, engine::KeyCode::KEY_F1, "map"},
      {KeybordManager::Platform::Desktop, engine::KeyCode::KEY_F2, "gm0"},
      {KeybordManager::Platform::Desktop, engine::KeyCode::KEY_F3, "gm1"},
      {KeybordManager::Platform::Desktop, engine::KeyCode::KEY_F4, "reload testAutocomplete"},
      {KeybordManager::Platform::Desktop, engine::KeyCode::KEY_F10, "pool"},
      {KeybordManager::Platform::Desktop, engine::KeyCode::KEY_F6, ""},
      {KeybordManager::Platform::Desktop, engine::KeyCode::KEY_F7, ""},
      {KeybordManager::Platform::Desktop, engine::KeyCode::KEY_T, ""},
      {KeybordManager::Platform::Desktop, engine::KeyCode::KEY_ESCAPE, ""},
      {KeybordManager::Platform::Android, engine::KeyCode::KEY_ESCAPE, "quit"},
      {KeybordManager::Platform::Android, engine::KeyCode::KEY_F1, ""},
      {KeybordManager::Platform::Ios, engine::KeyCode::KEY_ESCAPE, ""},
      {KeybordManager::Platform::Ios, engine::KeyCode::KEY_F1, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(static_cast<int>(c.platform)) + " key " + std::to_string(static_cast<int>(c.key)));
    core::Runtime::rebuild();
    KeybordManager::setPlatform(c.platform);
    std::string heard;
    // The hooks go onto the instance fetched after the rebuild, and before start(), so each case
    // records into its own string.
    auto& km = KeybordManager::instance();
    km.tools.showMapRect = [&] { heard += "map"; };
    km.tools.openGmView = [&](int page) { heard += "gm" + std::to_string(page); };
    km.tools.reloadModule = [&](const std::string& m) { heard += "reload " + m; };
    km.tools.outputPoolNode = [&] { heard += "pool"; };
    km.tools.quit = [&] { heard += "quit"; };
    auto s = runScene();
    s->start();
    auto* d = engine::Director::getInstance()->getEventDispatcher();
    d->handleKey(c.key, true);
    // Press and release are both sent: a tool that ran on each would give "mapmap" and fail the
    // comparison.
    d->handleKey(c.key, false);
    EXPECT_EQ(heard, c.heard);
  }
}

}  // namespace
