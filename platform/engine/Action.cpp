/*
 * Turns frame times into the progress values that actions apply to their node. After
 * startWithTarget, each step works out the progress and hands it to update, until isDone holds and
 * stop clears the target. RepeatForever and Speed hold a reference to an inner action and pass
 * start, step and stop on to it, changing only what follows its end or how fast its time runs.
 */
#include "platform/engine/Action.h"

#include <algorithm>

#include "platform/engine/Node.h"

namespace engine {

namespace {
// Clock values are sums of float frame times; this much short of the end still
// counts as the end.
constexpr double kTimeEpsilon = 1e-6;
}  // namespace

void Action::startWithTarget(Node* target) {
  originalTarget_ = target_ = target;
}

// originalTarget_ is left as it is, so a stopped action can still be looked up by the node it ran
// on.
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

void ActionInterval::step(float dt) {
  elapsed_ += dt;
  double t = 1.0;
  if (duration_ > 0) {
    // For a duration of 2 seconds the end counts as reached from 1.999998 on, so rounding in the
    // sum does not cost an extra frame.
    double end = duration_ * (1.0 - kTimeEpsilon);
    t = elapsed_ >= end ? 1.0 : std::max(0.0, elapsed_ / duration_);
  }
  // Set before update, so code called from there already sees the action as done.
  if (t >= 1.0) done_ = true;
  update(static_cast<float>(t));
}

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
  // A null inner action is refused here, which is why the other methods use inner_ unchecked.
  if (!action) return false;
  inner_ = action;
  inner_->retain();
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

void RepeatForever::step(float dt) {
  // The action manager keeps a running action alive through its step.
  Node* target = target_;
  inner_->step(dt);
  if (!target_) return;  // stopped from inside the inner action
  if (inner_->isDone()) {
    // Time past the end goes into the next round: an inner action of 1 second that stands at 1.2
    // is restarted and stepped by 0.2, so the rounds do not drift.
    double over = inner_->getElapsed() - inner_->getDuration();
    inner_->stop();
    inner_->startWithTarget(target);
    // A zero-length inner action runs once per frame, never in a tight loop.
    if (over > 0 && inner_->getDuration() > 0) inner_->step(static_cast<float>(over));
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

// Only the inner action keeps time: at speed 2 a frame of 0.1 seconds counts as 0.2 for it.
void Speed::step(float dt) { inner_->step(dt * speed_); }

bool Speed::isDone() const { return inner_->isDone(); }

}  // namespace engine
