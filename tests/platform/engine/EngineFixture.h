// A clean director around each test: a running scene, manual clocks, and
// everything torn down afterwards.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "platform/base/Clock.h"
#include "platform/engine/Director.h"
#include "platform/engine/Scene.h"

namespace engine::testing {

class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    clocks_ = std::make_shared<platform::ManualClocks>();
    platform::setClocks(clocks_);
    director()->purge();
    director()->adoptCurrentThreadAsMain();
    scene_ = Scene::create();
    director()->runWithScene(scene_);
  }
  void TearDown() override {
    director()->purge();
    platform::setClocks(nullptr);
  }
  static Director* director() { return Director::getInstance(); }
  Scene* scene() { return scene_; }
  void tick(float dt = 1.0f / 60.0f) { director()->tick(dt); }

  std::shared_ptr<platform::ManualClocks> clocks_;
  Scene* scene_ = nullptr;
};

}  // namespace engine::testing
