// The actor state machine: one state object per actor state, made for the
// owner. Players also get the combo and digging states; the main player the
// gathering state.
#pragma once

#include "qvgame/scene/components/base/StatesComponent.h"

namespace scene {

class ActorStatesComponent : public StatesComponent {
  CLIENT_CLASS(ActorStatesComponent, StatesComponent, "qvgame.scene.components.ActorStatesComponent")

 public:
  void initActorStates();
  void initMainPlayerStates();
  // The owner's drawing was created or replaced: the current state plays its action again.
  void onCreateRo();
  void onDestroyRo();
};

}  // namespace scene
