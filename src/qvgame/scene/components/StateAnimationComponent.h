// Plays actions on an actor's model parts in its current drawn facing,
// remembers the body action and plays it again whenever the actor turns.
#pragma once

#include <optional>
#include <vector>

#include "core/base/EventDispatcher.h"
#include "qvgame/scene/components/base/BaseComponent.h"
#include "qvgame/scene/components/base/Callback.h"

namespace scene {

class ActorHost;

class StateAnimationComponent : public core::EventDispatcher {
  CLIENT_CLASS(StateAnimationComponent, core::EventDispatcher, "qvgame.scene.components.StateAnimationComponent")

 public:
  // The parts a body request plays, in order.
  static const std::vector<int>& bodyParts();
  // The parts a mount request plays: none.
  static const std::vector<int>& mountParts();

  void ctor(ComponentsContainer* owner, const ComponentArgs& args = {});
  void dtor();

  void playBodyPartStateAnimation(int action, bool loop, Callback onEnd = {}, bool force = false);
  void playMountPartStateAnimation(bool moving);
  void playDoubleHitPartStateAnimation(int action, Callback onEnd = {}, bool delay = false, bool force = false);
  void playWaJuePartStateAnimation(int action, Callback onEnd = {}, bool delay = false, bool force = false);
  void replayAnimation();
  void onCreateRo() {}

  std::optional<int> getBodyAction() const { return bodyAction_; }
  bool getBodyLoop() const { return bodyLoop_; }
  std::optional<int> getMountAction() const { return mountAction_; }

 private:
  void play(const std::vector<int>& parts, std::optional<int> action, bool loop, Callback onEnd, bool delay,
            bool force);
  void onDirectionChanged();
  void onMoveChanged();

  ActorHost* owner_ = nullptr;
  std::optional<int> bodyAction_;
  bool bodyLoop_ = false;
  std::optional<int> mountAction_;
  std::optional<bool> lastMoving_;
  core::HandlerKey dirKey_ = core::HandlerKey::unique();
  core::HandlerKey moveKey_ = core::HandlerKey::unique();
};

}  // namespace scene
