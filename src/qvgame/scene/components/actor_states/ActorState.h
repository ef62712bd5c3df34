// The base of the actor states: bound to one actor scene object for its
// life, with the contract the actor state machine calls (enter, leave,
// update, may-change, the drawing's creation) and a guard that keeps a late
// callback (a move's arrival, a timer) from reaching a state that was left
// or destroyed.
#pragma once

#include <functional>
#include <memory>

#include "core/base/StateMachine.h"
#include "qvgame/scene/components/ActorHost.h"
#include "qvgame/scene/components/base/Callback.h"

namespace scene {

class MoveComponent;

class ActorState : public core::State {
  CLIENT_CLASS(ActorState, core::State, "qvgame.scene.components.actor_states.ActorState")

 public:
  void ctor(ActorHost* so) { so_ = so; }
  void dtor() { life_.reset(); }
  ActorHost* getSo() const { return so_; }
  // The owner created or replaced one of its model parts while this state is current.
  virtual void onCreateRo() {}
  virtual void onDestroyRo() {}

 protected:
  bool drawn() const { return so_ && so_->ro; }
  MoveComponent* move() const { return so_ ? so_->moveControl : nullptr; }
  bool isMain() const { return so_ && so_->isMainPlayerType(); }
  // Starts a new entry: callbacks guarded for an earlier entry become inert.
  void newEntry() { ++entry_; }
  // `f` wrapped so that it runs only while this object lives and the entry
  // it was made in is the current one.
  Callback guard(std::function<void()> f) {
    std::weak_ptr<int> life = life_;
    const int entry = entry_;
    return [life, entry, this, f = std::move(f)] {
      if (life.expired() || entry != entry_) return;
      f();
    };
  }

  // The same for a scheduler callback.
  std::function<void(double)> guardTick(std::function<void()> f) {
    Callback g = guard(std::move(f));
    return [g](double) { g(); };
  }

  ActorHost* so_ = nullptr;

 private:
  std::shared_ptr<int> life_ = std::make_shared<int>(0);
  int entry_ = 0;
};

}  // namespace scene
