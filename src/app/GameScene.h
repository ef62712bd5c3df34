// GameScene: the client's only scene. It stacks the layers everything is
// drawn into: a scene root layer scaled so the design space fits the frame,
// holding the world layer; above it the scene touch layer and the UI layer;
// and, in the widget system, an effect layer above every view.
#pragma once

#include <memory>

#include "core/base/Layer.h"
#include "core/base/Scene.h"
#include "platform/qv/Widget.h"

class GameScene : public core::Scene {
  CLIENT_CLASS(GameScene, core::Scene, "GameScene")

 public:
  // Widget order of the effect layer: above every view.
  static constexpr int UI_ORDER_MAX = 1000;

  static std::shared_ptr<GameScene> create() { return core::create<GameScene>(); }

  void init() override;
  // Opens keyboard handling on the scene's node and publishes KeybordManager.
  void start() override;

  std::shared_ptr<core::DisplayObject> getBattleScene() const { return battleScene_; }
  void setBattleScene(std::shared_ptr<core::DisplayObject> obj) { battleScene_ = std::move(obj); }
  void clearBattleScene();

  std::shared_ptr<core::Layer> sceneRootLayer;
  std::shared_ptr<core::Layer> sceneLayer;
  std::shared_ptr<core::Layer> sceneTouchLayer;
  std::shared_ptr<core::Layer> uiLayer;
  qv::Widget* uiEffectLayer = nullptr;
  double scale = 1;

 private:
  std::shared_ptr<core::DisplayObject> battleScene_;
};
