// A headless host with what the older panel layer runs on: the stage pump and
// the frame scheduler stepped by the director, a root layer in the running
// scene that the old UI manager puts windows on, the shipped resources on
// the search path and the resource pool in deterministic mode (textures
// arrive when the test calls finishLoads()).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/base/Layer.h"
#include "core/base/Runtime.h"
#include "platform/base/Error.h"
#include "core/base/Stage.h"
#include "core/managers/TimerManager.h"
#include "core/oldui/UIManager.h"
#include "platform/engine/Director.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Scheduler.h"
#include "platform/engine/SpriteFrameCache.h"
#include "platform/engine/TextureCache.h"
#include "platform/native/ResourceThreadPool.h"
#include "support/HeadlessHost.h"

namespace oldui_test {

class OldUiTest : public ::testing::Test {
 protected:
  void SetUp() override {
    savedPaths_ = engine::FileUtils::getInstance()->getSearchPaths();
    engine::FileUtils::getInstance()->addSearchPath(CLIENT_RES_DIR);
    pool()->setDeterministic(true);
    core::Stage::instance().openTimer();
    engine::Director::getInstance()->getScheduler()->scheduleUpdate(
        [](float dt) { core::TimerManager::instance().update(dt); }, 0, this);
    root = core::create<core::Layer>("root");
    root->setContentSize(engine::Size(1280, 720));
    engine::Director::getInstance()->getRunningScene()->addChild(root->node());
    oldui::UIManager::setRoot(root.get(), root.get());
  }
  void TearDown() override {
    core::Runtime::rebuild();
    engine::Director::getInstance()->getScheduler()->unscheduleUpdate(this);
    for (int q = 0; q < ResourceThreadPool::PRIORITY_COUNT; ++q) pool()->clearAsyncLoadQueue(q);
    pool()->setDeterministic(false);
    engine::SpriteFrameCache::getInstance()->removeSpriteFrames();
    engine::TextureCache::getInstance()->removeAllTextures();
    engine::FileUtils::getInstance()->setSearchPaths(savedPaths_);
  }
  static ResourceThreadPool* pool() { return ResourceThreadPool::getInstance(); }
  // Runs the queued texture loads and delivers their completions.
  void finishLoads() {
    pool()->runQueued();
    engine::Director::getInstance()->drainMainThreadQueue();
  }
  // One frame of dt seconds.
  void frame(double dt = 1.0 / 60.0) { host.tick(dt); }
  void frames(int n, double dt = 1.0 / 60.0) { host.run(n, dt); }
  void seconds(double s, double dt = 1.0 / 60.0) { host.advance(s, dt); }

  // A world-space tap at the centre of a control, through the layer's touch routing.
  static void tap(const oldui::Control& c) {
    engine::Node* n = c.node();
    const engine::Size& s = n->getContentSize();
    engine::Vec2 w = n->convertToWorldSpace(engine::Vec2(s.width / 2, s.height / 2));
    tapAt(w.x, w.y);
  }
  static void tapAt(double x, double y) {
    oldui::UIManager::touch(core::Event::Touch_began, x, y);
    oldui::UIManager::touch(core::Event::Touch_ended, x, y);
  }

  testhost::HeadlessHost host;
  std::shared_ptr<core::Layer> root;

 private:
  std::vector<std::string> savedPaths_;
};

}  // namespace oldui_test
