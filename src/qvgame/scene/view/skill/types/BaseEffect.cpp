/*
 * Plays one animation in a holder node taken from a pool: the constructor builds both hidden, play
 * attaches and positions the holder, afterDelay waits, and startAnimation shows it. Completion and
 * release are separate steps: completeCallback hides and reports once, destroy frees the animation
 * and the timers. Deferred callbacks capture a weak reference to alive_, which destroy sets to
 * false, so one that arrives late returns before touching the object.
 */
#include "qvgame/scene/view/skill/types/BaseEffect.h"

#include "qvgame/scene/components/render_objects/base/EffectAnimationRo.h"
#include "qvgame/scene/view/NodePool.h"
#include "qvgame/scene/view/skill/SkillView.h"

namespace scene {

EffectData BaseEffect::dataFactor(int effectId, bool bLoop, double iDelay, bool bBack,
                                  std::function<void(BaseEffect&)> completeFunc, engine::Node* parent) {
  EffectData d;
  d.effectId = effectId;
  d.bLoop = bLoop;
  d.iDelay = iDelay;
  d.bBack = bBack;
  d.completeFunc = std::move(completeFunc);
  d.parent = parent;
  return d;
}

BaseEffect::BaseEffect(SkillView& view, EffectData data) : view_(&view), data_(std::move(data)) {
  BaseRo::init();
  const auto [back, front] = view.getNode();
  back_ = back;
  front_ = front;
  node_ = NodePool::allocNode();
  effect_ = std::make_shared<EffectAnimationRo>(data_.effectId);
  effect_->setParent(node_.get());
  effect_->setVisible(false);
}

BaseEffect::~BaseEffect() { BaseEffect::destroy(); }

engine::Node* BaseEffect::container() const {
  if (data_.parent) return data_.parent.get();
  return data_.bBack ? back_.get() : front_.get();
}

// Without a container the holder stays unparented, which startAnimation turns into an immediate
// end.
void BaseEffect::addTo() {
  engine::Node* c = container();
  if (c && node_) setParent(c);
}

void BaseEffect::afterDelay(std::function<void()> start) {
  if (data_.iDelay <= 0) {
    start();
    return;
  }
  std::weak_ptr<bool> alive = alive_;
  // The timer takes seconds, so an iDelay of 250 becomes 0.25.
  delayId_ = core::TimerManager::instance().delayToTime(
      [this, alive, start = std::move(start)](double) {
        if (auto a = alive.lock(); !a || !*a) return;
        // Cleared before start runs, so isStartPending is already false there and destroy does not
        // remove a timer that has fired.
        delayId_ = core::kNoTimer;
        start();
      },
      data_.iDelay / 1000.0);
}

void BaseEffect::startAnimation(bool loop) {
  if (!effect_) return;
  // Nothing to show: a container that is gone, or an effect without a record.
  if (!node_ || !node_->getParent() || !effect_->hasRecord()) {
    guard(0);
    return;
  }
  effect_->setVisible(true);
  std::weak_ptr<bool> alive = alive_;
  effect_->playAnimation(std::optional<int>(1), loop, [this, alive] {
    if (auto a = alive.lock(); a && *a) completeCallback();
  });
  // A looping effect gets no time limit and runs until it is destroyed.
  if (!loop) guard(kMaxLife);
}

void BaseEffect::guard(double seconds) {
  auto& timers = core::TimerManager::instance();
  // A new guard replaces the pending one, so at most one is waiting.
  if (guardId_ != core::kNoTimer) timers.removeTimer(guardId_);
  std::weak_ptr<bool> alive = alive_;
  guardId_ = timers.delayToTime(
      [this, alive](double) {
        if (auto a = alive.lock(); !a || !*a) return;
        guardId_ = core::kNoTimer;
        completeCallback();
      },
      seconds);
}

void BaseEffect::play(double x, double y) {
  addTo();
  BaseRo::setPosition(x, y);
  afterDelay([this] { startAnimation(data_.bLoop); });
}

void BaseEffect::completeCallback() {
  if (completed_ || destroyed_) return;
  // Set before the completion function runs, so a nested call returns at once.
  completed_ = true;
  if (effect_) effect_->setVisible(false);
  // Must stay the last statement: the function may free this effect, so no member may be read
  // after it.
  if (data_.completeFunc) data_.completeFunc(*this);
}

void BaseEffect::destroy() {
  if (destroyed_) return;
  // Makes a second call harmless, such as the destructor's after an explicit destroy.
  destroyed_ = true;
  *alive_ = false;
  auto& timers = core::TimerManager::instance();
  if (delayId_ != core::kNoTimer) timers.removeTimer(delayId_);
  if (guardId_ != core::kNoTimer) timers.removeTimer(guardId_);
  delayId_ = guardId_ = core::kNoTimer;
  if (node_) node_->unscheduleAllCallbacks();
  if (effect_) effect_->destroy();
  effect_.reset();
  BaseRo::destroy();
}

}  // namespace scene
