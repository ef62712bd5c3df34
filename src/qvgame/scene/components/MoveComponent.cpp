/*
 * Runs one timed step at a time. moveTo records start, offset and start time, update places the
 * actor by the share of time gone, and onComplete closes the step and calls back. Afterwards
 * update keeps asking the owner for a next step through moveControlEnd, until stopMove clears
 * moveing_ or a new moveTo begins.
 */
#include "qvgame/scene/components/MoveComponent.h"

#include <algorithm>
#include <cmath>

#include "core/UIUtil.h"
#include "core/base/Event.h"
#include "core/base/EventBus.h"
#include "core/managers/TimerManager.h"
#include "qvgame/scene/components/ActorHost.h"
#include "qvgame/scene/components/DirectionComponent.h"
#include "qvgame/scene/components/Footprints.h"

namespace scene {

ActorHost* MoveComponent::host() const { return dynamic_cast<ActorHost*>(_owner); }

void MoveComponent::ctor(ComponentsContainer* owner, const ComponentArgs& args) {
  (void)owner, (void)args;
  if (auto* h = host()) mainPlayerMode_ = h->getVo().isMainPlayer();
}

std::function<int64_t(const ActorHost&)>& footprintOf() {
  static std::function<int64_t(const ActorHost&)> of;
  return of;
}

void MoveComponent::moveTo(int moveType, core::Point target, std::optional<double> speed, Callback onComplete,
                           bool syn, bool reservedDirection, bool report) {
  ActorHost* h = host();
  target_ = target;
  moveType_ = moveType;
  double duration = speed ? *speed : (h ? h->getVo().getSpeed() : 0);
  syn_ = syn;
  report_ = report;
  if (actorWorld().currentMapId() == kArenaMapId) report_ = false;
  complete_ = std::move(onComplete);
  isComplete_ = false;
  moveing_ = true;
  endtime_ = 0;
  moveTime_ = core::TimerManager::instance().getCurrentTime();
  current_ = h ? h->getVo().getPosition() : core::Point{};
  diff_ = {target.x - current_.x, target.y - current_.y};
  // A step to the present place finishes inside this call, before the footprint, turn and report,
  // so the callback can run before moveTo returns.
  if (diff_.x == 0 && diff_.y == 0) {
    speed_ = std::clamp(duration, 0.0, 1.0);
    this->onComplete();
    return;
  }
  if (h && footprintOf()) {
    if (const int64_t footprint = footprintOf()(*h))
      core::UIUtil::addZuJiEffect(footprint, static_cast<float>(current_.x), static_cast<float>(current_.y));
  }
  int d = reservedDirection ? Math::getDirectionByPoint(target, current_) : Math::getDirectionByPoint(current_, target);
  if (h && h->dirState) h->dirState->setState(d);
  direction_ = d;
  if (report_ && mainPlayerMode_ && h) {
    // The postponement stretches the step, capped at half a second: 0.3 with a delay of 0.1 gives
    // 0.4, while 0.45 with the same delay gives 0.5.
    if (auto delay = actorWorld().trySendMapPlayermove(d, h->getId(), target)) duration = std::min(duration + *delay, 0.5);
  }
  speed_ = std::clamp(duration, 0.0, 1.0);
  dispatchEvent(Events::OnMoveChanged, core::Value());
}

void MoveComponent::update(double dt) {
  ActorHost* h = host();
  if (!isComplete_) {
    const double elapsed = core::TimerManager::instance().getCurrentTime() - moveTime_;
    // A duration of 0 fails this test at once, which keeps the division below from dividing by
    // zero.
    if (elapsed < speed_) {
      const double f = elapsed / speed_;
      if (h) {
        h->getVo().setPosition(current_.x + diff_.x * f, current_.y + diff_.y * f);
        h->updateMoveSceneEffect();
      }
    } else {
      if (h) h->getVo().setPosition(target_.x, target_.y);
      onComplete();
    }
    return;
  }
  if (moveing_) {
    endtime_ += dt;
    if (h) h->moveControlEnd(false);
    // Tested again because moveControlEnd may have started a step or called stopMove.
    if (isComplete_ && moveing_ && endtime_ > kIdleGrace && h) h->moveControlEnd(true);
  }
}

// Leaves moveing_ as it is, so update goes on to the grace period.
void MoveComponent::stop() {
  isComplete_ = true;
  moveTime_ = 0;
  endtime_ = 0;
  complete_ = nullptr;
  dispatchEvent(Events::OnMoveChanged, core::Value());
  core::EventBus::instance().dispatchEvent(core::Event::MainPlayerMove);
}

void MoveComponent::onComplete() {
  // Taken out first because stop clears complete_, and the callback may call moveTo, which stores
  // a new one.
  Callback cb = std::move(complete_);
  complete_ = nullptr;
  stop();
  if (cb) cb();
}

double MoveComponent::getMoveTime() const {
  if (isComplete_) return 0;
  return std::max(0.0, speed_ - (core::TimerManager::instance().getCurrentTime() - moveTime_));
}

}  // namespace scene
