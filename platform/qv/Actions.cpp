/*
 * Moves widgets' properties over time by spending a frame's seconds. Each step takes what it needs
 * from dt and leaves the rest, which lets sequences and repetitions carry the remainder into the
 * next action within the same frame. Interval actions turn elapsed time into a share from 0 to 1
 * and interpolate from values captured when they start.
 */
#include "platform/qv/Actions.h"

#include <cmath>

#include <algorithm>

#include "platform/base/Guard.h"
#include "platform/qv/Widget.h"

namespace qv {

bool IntervalAction::step(float& dt) {
  // With a duration of 1, 0.9 elapsed and dt 0.25, this uses 0.1 and leaves 0.15 for whatever
  // follows.
  float room = duration_ - elapsed_;
  float used = std::min(dt, room);
  elapsed_ += used;
  dt -= used;
  bool done = elapsed_ >= duration_;
  // A zero duration goes straight to the end state, which also avoids dividing by zero.
  update(duration_ <= 0 ? 1.0f : std::min(1.0f, elapsed_ / duration_));
  return done;
}

float EaseExponentialInOut::curve(float t) {
  // The ends are pinned because the formula does not reach them: at 0 it would give 0.5 / 1024. At
  // 0.25 it gives 0.015625, at 0.75 it gives 0.984375.
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  const float u = 2 * t - 1;
  return t < 0.5f ? 0.5f * std::pow(2.0f, 10 * u) : 0.5f * (2 - std::pow(2.0f, -10 * u));
}

ActionPtr EaseExponentialInOut::clone() const {
  auto inner = inner_ ? std::dynamic_pointer_cast<IntervalAction>(inner_->clone()) : nullptr;
  return std::make_shared<EaseExponentialInOut>(inner);
}

void EaseExponentialInOut::begin() {
  // Starting the inner action captures its start values; after that only its update is called, so
  // this action alone keeps the time.
  if (inner_) inner_->start(target_);
}

void EaseExponentialInOut::update(float t) {
  if (inner_) inner_->update(curve(t));
}

std::shared_ptr<ScaleTo> ScaleTo::create(float duration, float sx, float sy, float) {
  return std::make_shared<ScaleTo>(duration, sx, sy);
}
void ScaleTo::begin() {
  startX_ = target_->getScaleX();
  startY_ = target_->getScaleY();
}
void ScaleTo::update(float t) {
  target_->setScaleX(startX_ + (endX_ - startX_) * t);
  target_->setScaleY(startY_ + (endY_ - startY_) * t);
}

void FadeTo::begin() { start_ = target_->getAlpha(); }
void FadeTo::update(float t) { target_->setAlpha(start_ + (end_ - start_) * t); }

void MoveBy::begin() {
  doneX_ = doneY_ = 0;
}
void MoveBy::update(float t) {
  // Moves by the difference since the last step, so other moves stack.
  float wantX = dx_ * t, wantY = dy_ * t;
  auto p = target_->getPosition();
  // For dx 100 going from t 0.5 to 0.75, this adds 75 - 50 = 25.
  target_->setPosition(engine::Vec2(p.x + wantX - doneX_, p.y + wantY - doneY_));
  doneX_ = wantX;
  doneY_ = wantY;
}

void MoveTo::begin() {
  startX_ = target_->getPositionX();
  startY_ = target_->getPositionY();
}
void MoveTo::update(float t) {
  target_->setPosition(engine::Vec2(startX_ + (x_ - startX_) * t, startY_ + (y_ - startY_) * t));
}

void RotateBy::begin() { start_ = target_->getRotation(); }
void RotateBy::update(float t) { target_->setRotation(start_ + degrees_ * t); }

bool CallFunc::step(float&) {
  if (fn_) platform::guarded(fn_);
  return true;
}

bool Show::step(float&) {
  target_->setVisible(visible_);
  return true;
}

void Sequence::start(Widget* target) {
  Action::start(target);
  current_ = 0;
  // Later steps start only when reached, so they capture the widget as the earlier ones left it.
  if (!steps_.empty()) steps_[0]->start(target);
}
bool Sequence::step(float& dt) {
  while (current_ < steps_.size()) {
    if (!steps_[current_]->step(dt)) return false;
    if (++current_ < steps_.size()) steps_[current_]->start(target_);
  }
  return true;
}
ActionPtr Sequence::clone() const {
  std::vector<ActionPtr> copy;
  for (auto& s : steps_) copy.push_back(s->clone());
  return std::make_shared<Sequence>(std::move(copy));
}
float Sequence::duration() const {
  float total = 0;
  for (auto& s : steps_) total += s->duration();
  return total;
}

void RepeatForever::start(Widget* target) {
  Action::start(target);
  inner_->start(target);
}
bool RepeatForever::step(float& dt) {
  // A repetition of zero length would spin; it gets one pass per frame.
  if (inner_->duration() <= 0) {
    float none = 0;
    if (inner_->step(none)) inner_->start(target_);
    // Takes the whole frame's time, so an enclosing loop does not come round again.
    dt = 0;
    return false;
  }
  while (dt > 0) {
    if (inner_->step(dt)) inner_->start(target_);
    else break;
  }
  return false;
}

void Repeat::start(Widget* target) {
  Action::start(target);
  done_ = 0;
  inner_->start(target);
}
bool Repeat::step(float& dt) {
  while (done_ < times_) {
    if (!inner_->step(dt)) return false;
    if (++done_ < times_) {
      inner_->start(target_);
      // With no time left, a zero-length repetition waits for the next call.
      if (inner_->duration() <= 0 && dt <= 0) return false;
    }
  }
  return true;
}

}  // namespace qv
