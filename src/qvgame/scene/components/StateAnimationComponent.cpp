/*
 * Play requests pass through one private method, which adds the actor's current facing and hands
 * the part list to the actor's drawing. A body request is also remembered, so that a turn reported
 * by the direction component can start it again. Movement events are reduced to changes between
 * moving and standing. Both subscriptions are made in ctor and must end in dtor, since the
 * handlers hold a bare pointer to this object.
 */
#include "qvgame/scene/components/StateAnimationComponent.h"

#include "qvgame/scene/components/ActorHost.h"
#include "qvgame/scene/components/DirectionComponent.h"
#include "qvgame/scene/components/MoveComponent.h"
#include "qvgame/scene/model/consts/RenderObjectConsts.h"
#include "qvgame/scene/model/consts/StateConsts.h"

namespace scene {

using namespace RenderObjectConsts;

const std::vector<int>& StateAnimationComponent::bodyParts() {
  static const std::vector<int> p = {Parts::WingLeft, Parts::HorseStand, Parts::HorseFront, Parts::Body,
                                     Parts::BodyHorse, Parts::Weapon,     Parts::ShadowBody, Parts::HuanLing,
                                     Parts::Killler,  Parts::ShenQi};
  return p;
}

const std::vector<int>& StateAnimationComponent::mountParts() {
  // With this list empty, a mount request records its action and moves no part.
  static const std::vector<int> p;
  return p;
}

void StateAnimationComponent::ctor(ComponentsContainer* owner, const ComponentArgs& args) {
  (void)args;
  owner_ = dynamic_cast<ActorHost*>(owner);
  // An owner that is no ActorHost leaves owner_ null, and every later request is dropped. The move
  // and direction components must already be set on the owner, or no subscription is made.
  if (!owner_) return;
  if (owner_->moveControl)
    owner_->moveControl->addEventListener(MoveComponent::Events::OnMoveChanged, moveKey_, [this] { onMoveChanged(); });
  if (owner_->dirState)
    owner_->dirState->addEventListener(DirectionComponent::Events::DirectionChanged, dirKey_,
                                       [this] { onDirectionChanged(); });
}

void StateAnimationComponent::dtor() {
  if (owner_) {
    if (owner_->moveControl) owner_->moveControl->removeEventListener(MoveComponent::Events::OnMoveChanged, moveKey_);
    if (owner_->dirState) owner_->dirState->removeEventListener(DirectionComponent::Events::DirectionChanged, dirKey_);
  }
  owner_ = nullptr;
}

void StateAnimationComponent::play(const std::vector<int>& parts, std::optional<int> action, bool loop, Callback onEnd,
                                   bool delay, bool force) {
  // A request without a drawing ends here and its onEnd is not called, so a caller that waits for
  // the end has to check for a drawing first.
  if (!owner_ || !owner_->ro || !action) return;
  // An actor without a direction component is shown facing RightDown, unflipped.
  int dir = StateConsts::Directions::RightDown;
  bool flip = false;
  if (owner_->dirState) {
    dir = owner_->dirState->getViewDir();
    flip = owner_->dirState->getViewFlipX();
  }
  owner_->ro->playPartsAnimation(parts, *action, dir, loop, flip, std::move(onEnd), delay, force);
}

void StateAnimationComponent::playBodyPartStateAnimation(int action, bool loop, Callback onEnd, bool force) {
  // The action is stored before the attempt to play, so one requested while undrawn can still be
  // replayed later.
  bodyAction_ = action;
  bodyLoop_ = loop;
  play(bodyParts(), action, loop, std::move(onEnd), false, force);
}

void StateAnimationComponent::playMountPartStateAnimation(bool moving) {
  mountAction_ = moving ? StateConsts::Actions::RideMove : StateConsts::Actions::RideStand;
  play(mountParts(), mountAction_, true, {}, false, false);
}

void StateAnimationComponent::playDoubleHitPartStateAnimation(int action, Callback onEnd, bool delay, bool force) {
  play({Parts::DoubleHit}, action, false, std::move(onEnd), delay, force);
}

void StateAnimationComponent::playWaJuePartStateAnimation(int action, Callback onEnd, bool delay, bool force) {
  play({Parts::WaJue}, action, true, std::move(onEnd), delay, force);
}

void StateAnimationComponent::replayAnimation() {
  if (!bodyAction_) return;
  // The callback is left empty: the first request already carried it, and a turn must not hand it
  // out again.
  play(bodyParts(), bodyAction_, bodyLoop_, {}, false, false);
}

void StateAnimationComponent::onDirectionChanged() {
  if (owner_ && owner_->ro) replayAnimation();
}

void StateAnimationComponent::onMoveChanged() {
  if (!owner_ || !owner_->ro || !owner_->moveControl) return;
  const bool moving = owner_->moveControl->isMoving();
  // lastMoving_ starts empty, so the first event counts whichever way it goes. Events that arrive
  // without a drawing return earlier and leave it untouched.
  if (lastMoving_ != moving) {
    playMountPartStateAnimation(moving);
    lastMoving_ = moving;
  }
}

}  // namespace scene
