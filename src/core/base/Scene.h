// Scene: base of the client's root scene. Its node is a qv::Scene; one
// single-touch listener on it turns the engine's touch phases into TouchEvent
// on the game-wide EventBus, following one finger at a time and dropping a
// start that comes less than TOUCH_CD milliseconds after the last accepted one
// (with all its later phases).
#pragma once

#include <cstdint>
#include <optional>

#include "core/base/DisplayObject.h"

namespace core {

class Scene : public DisplayObject {
  CLIENT_CLASS(Scene, DisplayObject, "core.base.Scene")

 public:
  static constexpr int64_t TOUCH_CD = 188;
  static constexpr const char* UI_SCENE_TYPE = "Scene";
  static constexpr bool isScene = true;

  // Creates the node, sizes it to the stage's window and calls init() last.
  void ctor();
  // Installs the touch listener; a derived scene calls it first.
  virtual void init();
  // Touch routing; touchEnabled and visibility play no part in it.
  Value touch(const Value& event) override;
  virtual void start() {}
  virtual void preload() {}
  void clear() override;
  virtual void playMusic() {}
  DisplayObject* getUI() { return ui ? ui : this; }
  DisplayObject* ui = nullptr;

  std::optional<int> touchId;
  std::optional<int64_t> beginTick;

  // The millisecond clock of the routing (the native utility's time).
  static int64_t nowMillis();
  // Hook for the guide manager's clean-up when a scene is replaced.
  static void setClearHook(std::function<void()> hook);
};

}  // namespace core
