/*
 * Fills the component factory with the makers for the scene's component classes, so that
 * containers can create them by id alone. It has to run before a container adds a component under
 * one of these ids, since the factory throws for an id without a maker.
 */
#include "qvgame/scene/components/ActorStatesComponent.h"
#include "qvgame/scene/components/ComponentsID.h"
#include "qvgame/scene/components/DirectionComponent.h"
#include "qvgame/scene/components/MapRegionComponent.h"
#include "qvgame/scene/components/MoveComponent.h"
#include "qvgame/scene/components/PetAIComponent.h"
#include "qvgame/scene/components/RenderObjectsComponent.h"
#include "qvgame/scene/components/StateAnimationComponent.h"
#include "qvgame/scene/components/base/ComponentsContainer.h"
#include "qvgame/scene/components/base/StatesComponent.h"

namespace scene {

void initComponents() {
  using namespace ComponentsFactory;
  // Base is registered first and so stands for the whole list: a repeated call returns here, where
  // registering again would throw on the duplicate id. A new entry belongs below this check.
  if (isRegistered(ComponentsID::Base)) return;
  // Only a maker is stored; no component exists until a container asks for one.
  registerComponent(ComponentsID::Base, makerOf<BaseComponent>());
  registerComponent(ComponentsID::Direction, makerOf<DirectionComponent>());
  registerComponent(ComponentsID::MapRegion, makerOf<MapRegionComponent>());
  registerComponent(ComponentsID::RenderObjects, makerOf<RenderObjectsComponent>());
  registerComponent(ComponentsID::StateAnim, makerOf<StateAnimationComponent>());
  registerComponent(ComponentsID::States, makerOf<StatesComponent>());
  registerComponent(ComponentsID::ActorStates, makerOf<ActorStatesComponent>());
  registerComponent(ComponentsID::Move, makerOf<MoveComponent>());
  registerComponent(ComponentsID::PetAI, makerOf<PetAIComponent>());
}

}  // namespace scene
