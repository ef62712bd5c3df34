/*
 * Builds the layers in init, keeping a member for each, and in start hands the scene's node to the
 * keyboard manager.
 */
#include "app/GameScene.h"

#include <algorithm>

#include "core/KeybordManager.h"
#include "core/base/Stage.h"
#include "platform/engine/Director.h"
#include "platform/qv/WidgetManager.h"

void GameScene::init() {
  core::Scene::init();

  sceneRootLayer = core::create<core::Layer>("sceneRootLayer");
  addChild(*sceneRootLayer);
  const engine::Size frame = engine::Director::getInstance()->getFrameSize();
  const engine::Size design = core::Stage::instance().designSize;
  // The smaller ratio keeps the whole design area visible: a 2000 x 1080 frame with a 1280 x 720
  // design gives min(1.5625, 1.5) = 1.5. Only sceneRootLayer and what it holds are scaled.
  scale = std::min(frame.width / design.width, frame.height / design.height);
  sceneRootLayer->setAnchorPoint(0, 0);
  sceneRootLayer->setScale(scale);

  sceneLayer = core::create<core::Layer>("sceneLayer");
  sceneRootLayer->addChild(*sceneLayer);
  sceneLayer->setAnchorPoint(0, 0);

  sceneTouchLayer = core::create<core::Layer>("sceneTouchLayer");
  addChild(*sceneTouchLayer);
  sceneTouchLayer->setAnchorPoint(0, 0);

  uiLayer = core::create<core::Layer>("uiLayer");
  uiLayer->setPosition(-0.5, -0.5);
  addChild(*uiLayer);

  qv::Widget* root = qv::WidgetManager::getSingleton().getRootWidget();
  uiEffectLayer = root->createChild("uiEffectLayer", "UI");
  uiEffectLayer->adapScreenSize();
  // This layer lies above the views, so it must not take the touches meant for them.
  uiEffectLayer->setTouchEnabled(false);
  uiEffectLayer->setOrder(UI_ORDER_MAX);
}

void GameScene::start() {
  core::Scene::start();
  KeybordManager::instance().openKeyboard(node());
}

// Does nothing without a battle scene. It is detached from its parent before the reference is
// dropped.
void GameScene::clearBattleScene() {
  if (!battleScene_) return;
  battleScene_->removeFromParent();
  battleScene_.reset();
}
