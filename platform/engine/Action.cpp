#include "platform/engine/Action.h"

#include <algorithm>

#include "platform/engine/Actions.h"
#include "platform/engine/Node.h"

namespace engine {

void Action::startWithTarget(Node* target) {
  originalTarget_ = target_ = target;
}

void Action::stop() { target_ = nullptr; }

void Action::step(float) {}

void Action::update(float) {}

std::string Action::describe() const {
  return std::string(kindName()) + " tag=" + std::to_string(tag_);
}

bool ActionInterval::initWithDuration(float d) {
  duration_ = std::max(0.0f, d);
  elapsed_ = 0;
  done_ = false;
  return true;
}

void ActionInterval::startWithTarget(Node* target) {
  Action::startWithTarget(target);
  elapsed_ = 0;
  done_ = false;
}

bool ActionInterval::isDone() const { return done_; }

void ActionInterval::step(float dt) { update(advance(dt)); }

void ActionInstant::startWithTarget(Node* target) {
  Action::startWithTarget(target);
  done_ = false;
}

void ActionInstant::step(float) {
  done_ = true;
  update(1.0f);
}

// --- RepeatForever ---

RepeatForever* RepeatForever::create(ActionInterval* action) {
  return makeAutoreleased<RepeatForever>(action);
}

bool RepeatForever::init(ActionInterval* action) {
  if (!action) return false;
  inner_ = action;
  inner_->retain();
  innerKind_ = stepKindOf(action);
  return true;
}

RepeatForever::~RepeatForever() {
  if (inner_) inner_->release();
}

RepeatForever* RepeatForever::clone() const { return create(inner_->clone()); }

RepeatForever* RepeatForever::reverse() const {
  ActionInterval* r = inner_->reverse();
  return r ? create(r) : nullptr;
}

void RepeatForever::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  inner_->startWithTarget(target);
}

void RepeatForever::stop() {
  inner_->stop();
  ActionInterval::stop();
}

void RepeatForever::stepInner(float dt) {
  switch (innerKind_) {
    case StepKind::Sequence: return stepExactly<Sequence>(inner_, dt);
    case StepKind::MoveBy: return stepExactly<MoveBy>(inner_, dt);
    case StepKind::FadeTo: return stepExactly<FadeTo>(inner_, dt);
    default: return inner_->step(dt);
  }
}

bool RepeatForever::innerDone() const {
  // The known kinds keep the interval's own end.
  return innerKind_ != StepKind::Other ? inner_->ActionInterval::isDone() : inner_->isDone();
}

void RepeatForever::step(float dt) {
  // The action manager keeps a running action alive through its step.
  Node* target = target_;
  stepInner(dt);
  if (!target_) return;  // stopped from inside the inner action
  if (innerDone()) {
    double over = inner_->getElapsed() - inner_->getDuration();
    inner_->stop();
    inner_->startWithTarget(target);
    // A zero-length inner action runs once per frame, never in a tight loop.
    if (over > 0 && inner_->getDuration() > 0) stepInner(static_cast<float>(over));
  }
}

// --- Speed ---

Speed* Speed::create(ActionInterval* action, float speed) {
  return makeAutoreleased<Speed>(action, speed);
}

bool Speed::init(ActionInterval* action, float speed) {
  if (!action) return false;
  inner_ = action;
  inner_->retain();
  speed_ = speed;
  return true;
}

Speed::~Speed() {
  if (inner_) inner_->release();
}

Speed* Speed::clone() const { return create(inner_->clone(), speed_); }

void Speed::startWithTarget(Node* target) {
  Action::startWithTarget(target);
  inner_->startWithTarget(target);
}

void Speed::stop() {
  inner_->stop();
  Action::stop();
}

void Speed::step(float dt) { inner_->step(dt * speed_); }

bool Speed::isDone() const { return inner_->isDone(); }

}  // namespace engine
