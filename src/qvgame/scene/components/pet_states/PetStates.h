// The pet AI's states: follow, fight, fast follow and lock target.
#pragma once

#include "core/base/StateMachine.h"
#include "qvgame/scene/components/ComponentsID.h"
#include "qvgame/scene/components/PetAIComponent.h"

namespace scene {

// Shared base of the pet states: it holds the pet they act on and gives them access to its AI
// component.
class PetState : public core::State {
  CLIENT_CLASS(PetState, core::State, "qvgame.scene.components.pet_states.PetState")
 public:
  void ctor(PetHost* so) { so_ = so; }

 protected:
  // Looked up afresh on each call, so a replaced or removed AI component leaves no stale pointer
  // here. The result is null without a host, or when the id holds nothing or a component of
  // another type, so callers need to check it.
  PetAIComponent* ai() const { return so_ ? so_->getComponentAs<PetAIComponent>(ComponentsID::PetAI) : nullptr; }
  // Not owned: the host must outlive the state's use of it.
  PetHost* so_ = nullptr;
};

class PetFollowState : public PetState {
  CLIENT_CLASS(PetFollowState, PetState, "qvgame.scene.components.pet_states.PetFollowState")
 public:
  void onEnter(const std::vector<core::Value>& args) override;
  core::StateId getStateConst() const override;
  // Accepts a change to whatever state is asked for, so following never holds the pet back.
  core::Value canChangeTo(core::StateId) override { return core::Value(true); }
};

class PetFightState : public PetState {
  CLIENT_CLASS(PetFightState, PetState, "qvgame.scene.components.pet_states.PetFightState")
 public:
  void onEnter(const std::vector<core::Value>& args) override;
  void onLeave(core::StateId next) override;
  void onUpdate(double dt) override;
  core::StateId getStateConst() const override;
  // A fight can be left at any moment, even between two steps, whatever the next state is.
  core::Value canChangeTo(core::StateId) override { return core::Value(true); }
  void fightStep();

 private:
  double clock_ = 0;
};

class PetFastFollowState : public PetState {
  CLIENT_CLASS(PetFastFollowState, PetState, "qvgame.scene.components.pet_states.PetFastFollowState")
 public:
  void onEnter(const std::vector<core::Value>& args) override;
  void onUpdate(double dt) override;
  core::StateId getStateConst() const override;
  // Leaving waits for the catch-up to complete, which it never does: the pet
  // leaves this state only by a forced change.
  core::Value canChangeTo(core::StateId) override { return core::Value(false); }
  // Reports progress only; canChangeTo refuses whether this is true or false.
  bool started() const { return started_; }

 private:
  bool started_ = false;
};

class PetLockTargetState : public PetState {
  CLIENT_CLASS(PetLockTargetState, PetState, "qvgame.scene.components.pet_states.PetLockTargetState")
 public:
  void onEnter(const std::vector<core::Value>& args) override;
  void onUpdate(double dt) override;
  core::StateId getStateConst() const override;
  // Leaving waits for the approach to complete.
  core::Value canChangeTo(core::StateId) override { return core::Value(complete_); }
  PetAIComponent::LockType getLockType() const { return type_; }
  // Reads the same flag as canChangeTo, so it also tells whether an unforced change would be
  // accepted now.
  bool isComplete() const { return complete_; }

 private:
  void approach();
  void finish();
  // Both start false, so a newly made state refuses to be left: canChangeTo yields false until
  // complete_ is set, then true for every next state.
  bool approached_ = false, complete_ = false;
  PetAIComponent::LockType type_ = PetAIComponent::LockType::None;
  double ghostClock_ = 0;
  int entry_ = 0;
};

}  // namespace scene
