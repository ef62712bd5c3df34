// A component that is a state machine: the core state set announcing on the
// component itself. Its destruction destroys its states.
#pragma once

#include "core/base/StateMachine.h"
#include "qvgame/scene/components/base/BaseComponent.h"

namespace scene {

class StatesComponent : public BaseComponent, public core::StateSet {
  CLIENT_CLASS(StatesComponent, BaseComponent, "qvgame.scene.components.base.StatesComponent")

 public:
  using Events = core::StateSet::Events;
  StatesComponent() : core::StateSet(static_cast<core::EventDispatcher&>(*this)) {}
  void dtor() { destroyStates(); }
};

}  // namespace scene
