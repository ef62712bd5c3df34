/*
 * Wraps an interval action and feeds it a curved progress value. init() takes over the inner
 * action's duration and retains the action until the destructor; start and stop are passed on to
 * it.
 */
#include "core/oldui/Ease.h"

#include <cmath>
#include <numbers>

namespace oldui {

EaseSineOut* EaseSineOut::create(engine::ActionInterval* inner) { return engine::makeAutoreleased<EaseSineOut>(inner); }

bool EaseSineOut::init(engine::ActionInterval* inner) {
  if (!inner) return false;
  initWithDuration(inner->getDuration());
  inner_ = inner;
  inner_->retain();
  return true;
}

EaseSineOut::~EaseSineOut() {
  if (inner_) inner_->release();
}

EaseSineOut* EaseSineOut::clone() const { return create(inner_->clone()); }

void EaseSineOut::startWithTarget(engine::Node* target) {
  engine::ActionInterval::startWithTarget(target);
  inner_->startWithTarget(target);
}

void EaseSineOut::stop() {
  inner_->stop();
  engine::ActionInterval::stop();
}

void EaseSineOut::update(float t) {
  // Half-way, t = 0.5 gives sin(pi/4), about 0.71, while 0 and 1 stay 0 and 1.
  inner_->update(static_cast<float>(std::sin(t * std::numbers::pi / 2)));
}

}  // namespace oldui
