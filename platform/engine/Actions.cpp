/*
 * Implements the concrete actions: movement, scale, rotation, fades and tint, groups that run
 * other actions, and instant ones. The interval actions read the node's state in startWithTarget
 * and set the node from that state and the progress in update. Sequence, Spawn and Repeat retain
 * their inner actions, turn their own progress back into time or rounds, and start, update and
 * stop the inner ones accordingly. An inner update may remove the node and thereby stop the whole
 * group, so the groups look at target_ again after each such call before going on.
 */
#include "platform/engine/Actions.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Node.h"

namespace engine {

namespace {
constexpr double kTimeEpsilon = 1e-6;

// The copies get their owner when the init of the new group retains them.
template <class T>
std::vector<FiniteTimeAction*> cloneAll(const std::vector<T*>& in) {
  std::vector<FiniteTimeAction*> out;
  out.reserve(in.size());
  for (auto* a : in) out.push_back(a->clone());
  return out;
}

std::uint8_t lerpByte(std::uint8_t a, std::uint8_t b, float t) {
  // Worked out in float because the goal may lie below the start: from 200 to 100 at 0.25 gives
  // 175. The cast drops the fraction, so 0 to 255 at 0.5 gives 127.
  float v = a + (static_cast<float>(b) - a) * t;
  return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 255.0f));
}
}  // namespace

// --- MoveBy / MoveTo ---

MoveBy* MoveBy::create(float duration, const Vec2& delta) { return makeAutoreleased<MoveBy>(duration, delta); }

bool MoveBy::init(float duration, const Vec2& delta) {
  initWithDuration(duration);
  delta_ = delta;
  return true;
}

MoveBy* MoveBy::clone() const { return create(duration_, delta_); }
MoveBy* MoveBy::reverse() const { return create(duration_, -delta_); }

void MoveBy::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  // Both start out equal to the position, so the first update sees no foreign move unless the node
  // was moved after the start.
  previous_ = start_ = target->getPosition();
}

void MoveBy::update(float t) {
  if (!target_) return;
  // Moves made by others meanwhile are kept (moves stack).
  Vec2 current = target_->getPosition();
  // Example: a move by 10 from 0 stands at 5 halfway. If other code shifts the node to 8, start_
  // becomes 3 and the move ends at 13 instead of 10.
  start_ += current - previous_;
  Vec2 next = start_ + delta_ * t;
  target_->setPosition(next);
  // Remembers what this action set itself; the next update takes any difference from it as someone
  // else's move.
  previous_ = next;
}

MoveTo* MoveTo::create(float duration, const Vec2& position) {
  return makeAutoreleased<MoveTo>(duration, position);
}

bool MoveTo::init(float duration, const Vec2& position) {
  initWithDuration(duration);
  end_ = position;
  return true;
}

MoveTo* MoveTo::clone() const { return create(duration_, end_); }

void MoveTo::startWithTarget(Node* target) {
  MoveBy::startWithTarget(target);
  // The distance is known only now, as it depends on where the node stands at the start. A restart
  // works it out anew, so a repeated move has nothing left to cover if the node is still at the
  // goal.
  delta_ = end_ - target->getPosition();
}

// --- ScaleTo / ScaleBy ---

ScaleTo* ScaleTo::create(float duration, float s) { return makeAutoreleased<ScaleTo>(duration, s, s); }
ScaleTo* ScaleTo::create(float duration, float sx, float sy) {
  return makeAutoreleased<ScaleTo>(duration, sx, sy);
}

bool ScaleTo::init(float duration, float sx, float sy) {
  initWithDuration(duration);
  endX_ = sx;
  endY_ = sy;
  return true;
}

ScaleTo* ScaleTo::clone() const { return create(duration_, endX_, endY_); }

void ScaleTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  startX_ = target->getScaleX();
  startY_ = target->getScaleY();
  deltaX_ = endX_ - startX_;
  deltaY_ = endY_ - startY_;
}

void ScaleTo::update(float t) {
  if (!target_) return;
  target_->setScaleX(startX_ + deltaX_ * t);
  target_->setScaleY(startY_ + deltaY_ * t);
}

ScaleBy* ScaleBy::create(float duration, float s) { return makeAutoreleased<ScaleBy>(duration, s, s); }
ScaleBy* ScaleBy::create(float duration, float sx, float sy) {
  return makeAutoreleased<ScaleBy>(duration, sx, sy);
}
ScaleBy* ScaleBy::clone() const { return create(duration_, endX_, endY_); }
ScaleBy* ScaleBy::reverse() const {
  // The reverse of a factor 2 is 0.5. A factor of 0 has no inverse and stays 0, which also avoids
  // a division by zero.
  return create(duration_, endX_ != 0 ? 1 / endX_ : 0, endY_ != 0 ? 1 / endY_ : 0);
}

void ScaleBy::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  startX_ = target->getScaleX();
  startY_ = target->getScaleY();
  // Here endX_ and endY_ are factors, not goals: a scale of 3 with factor 2 gives a delta of 3 and
  // ends at 6.
  deltaX_ = startX_ * endX_ - startX_;
  deltaY_ = startY_ * endY_ - startY_;
}

// --- RotateTo / RotateBy ---

RotateTo* RotateTo::create(float duration, float degrees) { return makeAutoreleased<RotateTo>(duration, degrees); }

bool RotateTo::init(float duration, float degrees) {
  initWithDuration(duration);
  end_ = degrees;
  return true;
}

RotateTo* RotateTo::clone() const { return create(duration_, end_); }

void RotateTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  // Brings the start below one full turn. Together with the same step on the difference, a single
  // correction by 360 is then enough to land within half a turn.
  start_ = std::fmod(target->getRotation(), 360.0f);
  diff_ = end_ - start_;
  // The short way round.
  diff_ = std::fmod(diff_, 360.0f);
  // From 350 to 10 the difference is -340, which becomes 20, so the node turns on to 370 and not
  // back through 340 degrees. A difference of exactly 180 keeps its sign.
  if (diff_ > 180) diff_ -= 360;
  if (diff_ < -180) diff_ += 360;
}

void RotateTo::update(float t) {
  if (target_) target_->setRotation(start_ + diff_ * t);
}

RotateBy* RotateBy::create(float duration, float degrees) { return makeAutoreleased<RotateBy>(duration, degrees); }

bool RotateBy::init(float duration, float degrees) {
  initWithDuration(duration);
  delta_ = degrees;
  return true;
}

RotateBy* RotateBy::clone() const { return create(duration_, delta_); }
RotateBy* RotateBy::reverse() const { return create(duration_, -delta_); }

void RotateBy::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  // The angle is taken unreduced and the delta is applied in full, so a delta of 720 makes two
  // whole turns.
  start_ = target->getRotation();
}

void RotateBy::update(float t) {
  if (target_) target_->setRotation(start_ + delta_ * t);
}

// --- fades and tint ---

FadeTo* FadeTo::create(float duration, std::uint8_t opacity) { return makeAutoreleased<FadeTo>(duration, opacity); }

bool FadeTo::init(float duration, std::uint8_t opacity) {
  initWithDuration(duration);
  to_ = opacity;
  return true;
}

FadeTo* FadeTo::clone() const { return create(duration_, to_); }

void FadeTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  // Read at the start, not when the action is made, so the fade sets out from whatever opacity
  // earlier actions have left.
  from_ = target->getOpacity();
}

void FadeTo::update(float t) {
  if (target_) target_->setOpacity(lerpByte(from_, to_, t));
}

FadeIn* FadeIn::create(float duration) {
  FadeIn* a = makeAutoreleased<FadeIn>();
  // Only the duration and the goal are set here; 255 is full opacity.
  a->init(duration, 255);
  return a;
}
FadeIn* FadeIn::clone() const { return create(duration_); }
FadeTo* FadeIn::reverse() const { return FadeOut::create(duration_); }

FadeOut* FadeOut::create(float duration) {
  FadeOut* a = makeAutoreleased<FadeOut>();
  a->init(duration, 0);
  return a;
}
FadeOut* FadeOut::clone() const { return create(duration_); }
FadeTo* FadeOut::reverse() const { return FadeIn::create(duration_); }

TintTo* TintTo::create(float duration, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  return makeAutoreleased<TintTo>(duration, r, g, b);
}

bool TintTo::init(float duration, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  initWithDuration(duration);
  to_ = Color3B(r, g, b);
  return true;
}

TintTo* TintTo::clone() const { return create(duration_, to_.r, to_.g, to_.b); }

void TintTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  from_ = target->getColor();
}

void TintTo::update(float t) {
  if (target_)
    target_->setColor(Color3B(lerpByte(from_.r, to_.r, t), lerpByte(from_.g, to_.g, t),
                              lerpByte(from_.b, to_.b, t)));
}

// --- DelayTime ---

DelayTime* DelayTime::create(float duration) { return makeAutoreleased<DelayTime>(duration); }
DelayTime* DelayTime::clone() const { return create(duration_); }
// Waiting is the same in both directions, so a reversed sequence keeps its pauses.
DelayTime* DelayTime::reverse() const { return create(duration_); }

// --- Sequence ---

Sequence* Sequence::create(std::initializer_list<FiniteTimeAction*> actions) {
  return create(std::vector<FiniteTimeAction*>(actions));
}

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) {
  return makeAutoreleased<Sequence>(actions);
}

Sequence* Sequence::createWithTwoActions(FiniteTimeAction* a, FiniteTimeAction* b) {
  return create({a, b});
}

bool Sequence::init(const std::vector<FiniteTimeAction*>& actions) {
  float total = 0;
  for (auto* a : actions) {
    // Null entries are skipped, so a list with gaps still makes a valid sequence of the actions
    // that remain.
    if (!a) continue;
    a->retain();
    actions_.push_back(a);
    total += a->getDuration();
  }
  // count_ and near_ repeat what is in actions_ and are filled only here, so actions_ must not
  // change afterwards without them.
  count_ = actions_.size();
  for (std::size_t i = 0; i < kNear && i < count_; ++i) near_[i] = actions_[i];
  initWithDuration(total);
  return true;
}

Sequence::~Sequence() {
  for (auto* a : actions_) a->release();
}

Sequence* Sequence::clone() const { return create(cloneAll(actions_)); }

Sequence* Sequence::reverse() const {
  std::vector<FiniteTimeAction*> rev;
  for (auto it = actions_.rbegin(); it != actions_.rend(); ++it) {
    FiniteTimeAction* r = (*it)->reverse();
    // One action without a reverse makes the whole sequence irreversible; no partial result is
    // handed out.
    if (!r) return nullptr;
    rev.push_back(r);
  }
  return create(rev);
}

void Sequence::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  // No inner action is started yet. Each is started in update when its turn comes, so that it
  // reads the node as the ones before it left it.
  current_ = 0;
  currentStart_ = 0;
  currentStarted_ = false;
}

void Sequence::stop() {
  // Only the current action can be running: the earlier ones were stopped as they ended and the
  // later ones have not been started.
  if (currentStarted_ && current_ < count_) at(current_)->stop();
  currentStarted_ = false;
  ActionInterval::stop();
}

void Sequence::update(float t) {
  if (!target_) return;
  // The action manager keeps a running action alive through its step.
  double now = static_cast<double>(t) * duration_;
  double start = currentStart_;
  while (current_ < count_) {
    FiniteTimeAction* a = at(current_);
    double d = a->getDuration();
    if (!currentStarted_) {
      a->startWithTarget(target_);
      currentStarted_ = true;
    }
    double end = start + d;
    // At full progress all that is left is finished whatever the rounding says. Before that the
    // tolerance grows with the end time, because the rounding error of a float duration does too.
    if (t >= 1.0f || now >= end - kTimeEpsilon * std::max(1.0, end)) {
      // An action that a long frame skips right over still gets its final update, so its end state
      // is set and callbacks are not lost.
      a->update(1.0f);
      // The stop that cleared target_ has also stopped this inner action, so nothing more may be
      // done with it here.
      if (!target_) return;  // stopped from inside (its node removed, say)
      a->stop();
      currentStarted_ = false;
      ++current_;
      // The next action is timed from the planned end, not from the present time, so lateness does
      // not add up along the sequence.
      start = currentStart_ = end;
      continue;
    }
    a->update(static_cast<float>(d > 0 ? (now - start) / d : 1.0));
    return;
  }
}

// --- Spawn ---

Spawn* Spawn::create(std::initializer_list<FiniteTimeAction*> actions) {
  return create(std::vector<FiniteTimeAction*>(actions));
}

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions) { return makeAutoreleased<Spawn>(actions); }

bool Spawn::init(const std::vector<FiniteTimeAction*>& actions) {
  float longest = 0;
  for (auto* a : actions) {
    if (!a) continue;
    a->retain();
    actions_.push_back(a);
    // The group lasts as long as its longest action; the shorter ones end earlier, within update.
    longest = std::max(longest, a->getDuration());
  }
  initWithDuration(longest);
  return true;
}

Spawn::~Spawn() {
  for (auto* a : actions_) a->release();
}

Spawn* Spawn::clone() const { return create(cloneAll(actions_)); }

void Spawn::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  finished_.assign(actions_.size(), false);
  // Unlike in a sequence, all inner actions start at once and see the same state of the node.
  for (auto* a : actions_) a->startWithTarget(target);
}

void Spawn::stop() {
  for (std::size_t i = 0; i < actions_.size(); ++i)
    if (i < finished_.size() && !finished_[i]) actions_[i]->stop();
  ActionInterval::stop();
}

void Spawn::update(float t) {
  if (!target_) return;
  // An inner update may drop the last outside reference to this group, and the loop reads its
  // members after that call.
  RefPtr<Spawn> keep(this);
  double now = static_cast<double>(t) * duration_;
  for (std::size_t i = 0; i < actions_.size(); ++i) {
    if (finished_[i]) continue;
    double d = actions_[i]->getDuration();
    // Each action is measured against its own duration: in a group of 4 seconds, progress 0.25 is
    // 1 second, which ends an action of 1 second and puts one of 4 seconds at 0.25. One without
    // duration ends in the first update.
    double local = (t >= 1.0f || d <= 0) ? 1.0 : std::min(1.0, now / d);
    if (local >= 1.0 - kTimeEpsilon) local = 1.0;
    actions_[i]->update(static_cast<float>(local));
    if (!target_) return;
    if (local >= 1.0) {
      // Marked before the call, so if it leads back to the group's stop, this action is not
      // stopped again.
      finished_[i] = true;
      actions_[i]->stop();
    }
  }
}

// --- Repeat ---

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times) { return makeAutoreleased<Repeat>(action, times); }

bool Repeat::init(FiniteTimeAction* action, unsigned times) {
  if (!action) return false;
  inner_ = action;
  inner_->retain();
  times_ = times;
  // Zero times gives a zero duration; the action is then over in its first step without running
  // the inner one.
  initWithDuration(action->getDuration() * static_cast<float>(times));
  return true;
}

Repeat::~Repeat() {
  if (inner_) inner_->release();
}

Repeat* Repeat::clone() const { return create(inner_->clone(), times_); }

void Repeat::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  // This done_ counts finished rounds. The flag of the same name in the base class, which isDone
  // reads, is a separate field and was reset by the call above.
  done_ = 0;
  innerRunning_ = false;
}

void Repeat::stop() {
  if (innerRunning_) inner_->stop();
  innerRunning_ = false;
  ActionInterval::stop();
}

void Repeat::update(float t) {
  if (!target_) return;
  RefPtr<Repeat> keep(this);
  // Progress in rounds: 3 times at 0.5 gives 1.5, so the first round is completed and the second
  // is updated with 0.5.
  double runs = t >= 1.0f ? times_ : static_cast<double>(t) * times_;
  // Completes one round, starting it first if a long frame skipped its beginning. False means the
  // inner action stopped this one, and the caller must leave at once.
  auto finishOne = [&] {
    if (!innerRunning_) {
      inner_->startWithTarget(target_);
      innerRunning_ = true;
    }
    inner_->update(1.0f);
    if (!target_) return false;
    inner_->stop();
    innerRunning_ = false;
    ++done_;
    return true;
  };
  // Several rounds may end in one frame. If the inner action has no duration, the total is zero
  // too, so all rounds run in the first step.
  while (done_ < times_ && done_ + 1 <= runs + kTimeEpsilon) {
    if (!finishOne()) return;
  }
  if (done_ < times_) {
    if (!innerRunning_) {
      inner_->startWithTarget(target_);
      innerRunning_ = true;
    }
    // The tolerance above may count a round slightly early, which leaves done_ a hair over runs;
    // the clamp keeps the new round from getting negative progress.
    inner_->update(static_cast<float>(std::max(0.0, runs - done_)));
  }
}

// --- instant actions ---

CallFunc* CallFunc::create(std::function<void()> fn) { return makeAutoreleased<CallFunc>(std::move(fn)); }
CallFunc* CallFunc::clone() const { return create(fn_); }
void CallFunc::update(float) {
  if (fn_) {
    auto fn = fn_;  // the call may free this action
    fn();
  }
}

CallFuncN* CallFuncN::create(std::function<void(Node*)> fn) { return makeAutoreleased<CallFuncN>(std::move(fn)); }
CallFuncN* CallFuncN::clone() const { return create(fn_); }
void CallFuncN::update(float) {
  if (fn_) {
    // Copied for the same reason as in CallFunc: the function object must outlive its own call.
    auto fn = fn_;
    fn(target_);
  }
}

Show* Show::create() { return makeAutoreleased<Show>(); }
Show* Show::clone() const { return create(); }
void Show::update(float) {
  if (target_) target_->setVisible(true);
}

Hide* Hide::create() { return makeAutoreleased<Hide>(); }
Hide* Hide::clone() const { return create(); }
void Hide::update(float) {
  if (target_) target_->setVisible(false);
}

Place* Place::create(const Vec2& p) { return makeAutoreleased<Place>(p); }
Place* Place::clone() const { return create(position_); }
void Place::update(float) {
  if (target_) target_->setPosition(position_);
}

RemoveSelf* RemoveSelf::create(bool cleanup) { return makeAutoreleased<RemoveSelf>(cleanup); }
RemoveSelf* RemoveSelf::clone() const { return create(cleanup_); }
void RemoveSelf::update(float) {
  // The removal may stop this action and any group around it, so no member is used afterwards.
  if (target_) target_->removeFromParentAndCleanup(cleanup_);
}

// Returns what runAction gives, so the caller can use it to cancel the call, or null without a
// node. With a delay of 0 the sequence has no duration and the callback runs in its first step,
// not inside this call.
Action* performWithDelay(Node* node, std::function<void()> callback, float delay) {
  if (!node) return nullptr;
  return node->runAction(Sequence::create({DelayTime::create(delay), CallFunc::create(std::move(callback))}));
}

}  // namespace engine
