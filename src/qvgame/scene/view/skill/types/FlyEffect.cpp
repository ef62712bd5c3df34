/*
 * Moves the holder in a straight line by a per-frame update instead of waiting for the animation
 * to end. play only stores the request; start reads the attacker's position after the delay, works
 * out path and speed, and schedules update. Either the end of the path or the guard completes the
 * effect.
 */
#include "qvgame/scene/view/skill/types/FlyEffect.h"

#include <cmath>

#include "qvgame/scene/components/render_objects/base/EffectAnimationRo.h"
#include "qvgame/scene/model/consts/BattleConsts.h"
#include "qvgame/scene/subcontroller/CombatScene.h"
#include "qvgame/scene/view/skill/SkillEffectUtil.h"

namespace scene {

namespace {
constexpr const char* kUpdateKey = "skillFly";
}

void FlyEffect::play(int64_t attackerId, double targetX, double targetY, std::optional<double> speed, double len) {
  attackerId_ = attackerId;
  target_ = {targetX, targetY};
  seconds_ = speed.value_or(BattleConsts::MAGIC_FLY_SPEED);
  shortBy_ = len;
  afterDelay([this] { start(); });
}

void FlyEffect::start() {
  CombatView* view = combatWorld().view();
  const SkillActor* attacker = view ? view->getActorSo(attackerId_) : nullptr;
  if (!attacker || !attacker->hasRo()) {
    completeCallback();
    return;
  }
  const core::Point feet = attacker->getPosition();
  const core::Point release{feet.x, feet.y + attacker->getBodyOffset().y + attacker->getCheckRect().size.height / 2};
  const double dx = target_.x - release.x, dy = target_.y - release.y;
  const double L = std::hypot(dx, dy);
  // With dx 300, dy 400 and shortBy_ 100, L is 500, length_ 400 and vector_ (240, 320). A
  // shortened distance of 10 is raised to 20.
  length_ = std::max(kMinFlight, L - shortBy_);
  // At zero distance there is no direction: the holder stays put while remaining_ still counts
  // down.
  vector_ = L > 0 ? core::Point{dx * length_ / L, dy * length_ / L} : core::Point{0, 0};
  remaining_ = length_;
  // A flight time of zero or less gives a speed so high that practically the first update ends the
  // flight.
  pxPerSecond_ = seconds_ > 0 ? length_ / seconds_ : length_ * 1e9;
  cur_ = release;
  if (!node_) {
    completeCallback();
    return;
  }
  std::weak_ptr<bool> alive = alive_;
  node_->schedule(
      [this, alive](float dt) {
        if (auto a = alive.lock(); a && *a) update(dt);
      },
      0, kUpdateKey);
  flying_ = true;
  SkillEffectUtil::point2PointEffect(*node_, release, target_);
  addTo();
  BaseRo::setPosition(release.x, release.y);
  if (!node_->getParent() || !effect_ || !effect_->hasRecord()) {
    guard(0);
    return;
  }
  effect_->setVisible(true);
  effect_->playAnimation(std::optional<int>(1), data_.bLoop);
  // The animation has no completion callback here, so this limit must outlast the flight: 2
  // seconds of flight give 12.
  guard(seconds_ + kMaxLife);
}

void FlyEffect::stopUpdate() {
  flying_ = false;
  if (node_) node_->unschedule(kUpdateKey);
}

void FlyEffect::update(double dt) {
  if (!flying_) return;
  const double step = pxPerSecond_ * dt;
  if (step < remaining_) {
    cur_.x += vector_.x * step / length_;
    cur_.y += vector_.y * step / length_;
    remaining_ -= step;
    BaseRo::setPosition(cur_.x, cur_.y);
    return;
  }
  // Unscheduling comes first because completeCallback may free this effect.
  stopUpdate();
  completeCallback();
}

}  // namespace scene
