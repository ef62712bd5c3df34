/*
 * Builds the state objects around the owning actor and passes changes of its drawing to the
 * current state. The player-only pair goes in during initActorStates when the owner says it is a
 * player, while the gathering state waits for a separate initMainPlayerStates call.
 */
#include "qvgame/scene/components/ActorStatesComponent.h"

#include "qvgame/scene/components/ActorHost.h"
#include "qvgame/scene/components/actor_states/ActorStates.h"
#include "qvgame/scene/model/consts/StateConsts.h"

namespace scene {

using namespace StateConsts;

void ActorStatesComponent::initActorStates() {
  auto* so = dynamic_cast<ActorHost*>(_owner);
  addState(States::Idle, core::create<IdleState>(so));
  addState(States::Move, core::create<MoveState>(so));
  addState(States::Attack, core::create<AttackState>(so));
  addState(States::Rush, core::create<RushState>(so));
  addState(States::Dizzy, core::create<DizzyState>(so));
  addState(States::Died, core::create<DiedState>(so));
  addState(States::BeatBack, core::create<BeatBackState>(so));
  addState(States::BeatFly, core::create<BeatFlyState>(so));
  addState(States::Ready, core::create<ReadyState>(so));
  addState(States::Jump, core::create<JumpState>(so));
  // so is null when the owner is not an ActorHost; the states above are then still registered,
  // with a null actor, and this pair is skipped.
  if (so && so->isPlayerType()) {
    addState(States::DoubleHit, core::create<DoubleHitState>(so));
    addState(States::WaJue, core::create<WaJueState>(so));
  }
}

void ActorStatesComponent::initMainPlayerStates() {
  addState(States::Gather, core::create<GatherState>(dynamic_cast<ActorHost*>(_owner)));
}

void ActorStatesComponent::onCreateRo() {
  if (auto* s = dynamic_cast<ActorState*>(getCurState().get())) s->onCreateRo();
}

void ActorStatesComponent::onDestroyRo() {
  if (auto* s = dynamic_cast<ActorState*>(getCurState().get())) s->onDestroyRo();
}

}  // namespace scene
