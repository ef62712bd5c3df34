// Timed actions of widgets: scale, fade, move, delay, sequences and endless
// repetition. The widget manager steps them every frame, whether or not the
// widget is on the running scene. Opacity runs from 0 to 1.
#pragma once

#include <functional>
#include <memory>
#include <vector>

namespace qv {

class Widget;
class Action;
using ActionPtr = std::shared_ptr<Action>;

// One run on one widget: start() binds the target and resets progress, then step() is called until
// it returns true. Progress lives in the object, so running the same action on two widgets at once
// needs a clone() for each.
class Action {
 public:
  virtual ~Action() = default;
  // Begins on a target; called again when a repetition starts over.
  virtual void start(Widget* target) { target_ = target; }
  // Spends up to `dt` seconds; takes off `dt` what it used. True when done.
  virtual bool step(float& dt) = 0;
  // A fresh copy in its initial state.
  virtual ActionPtr clone() const = 0;
  // Sequence adds these up, and the repeating actions treat 0 or less as an action that uses no
  // time.
  virtual float duration() const { return 0; }

  int getTag() const { return tag_; }
  void setTag(int tag) { tag_ = tag; }
  Widget* target() const { return target_; }

 protected:
  // Not owned and null until start(); the widget must outlive the stepping, since the steps use it
  // without a check.
  Widget* target_ = nullptr;
  // Clones do not carry the tag over; they begin at -1 again.
  int tag_ = -1;
};

// An action over a duration: update(t) with t from 0 to 1.
class IntervalAction : public Action {
 public:
  // Negative durations, and NaN, become 0, which makes the first step finish the action.
  explicit IntervalAction(float duration) : duration_(duration > 0 ? duration : 0) {}
  void start(Widget* target) override {
    Action::start(target);
    // The target is set before begin(), which reads from it, and the time is cleared so that a
    // repetition runs in full.
    elapsed_ = 0;
    begin();
  }
  bool step(float& dt) override;
  float duration() const override { return duration_; }

 protected:
  // The place to capture start values from the target; called on each start, before the first
  // update.
  virtual void begin() {}
  // The step that finishes the action passes exactly 1, so the end state is reached whatever the
  // frame times were.
  virtual void update(float t) = 0;
  // The easing class calls update() through a pointer to this base, which protected access alone
  // would not allow.
  friend class EaseExponentialInOut;
  float duration_;
  float elapsed_ = 0;
};

// Runs an interval action on an exponential curve: slow out of its start,
// fast through its middle, slow into its end.
class EaseExponentialInOut : public IntervalAction {
 public:
  static std::shared_ptr<EaseExponentialInOut> create(std::shared_ptr<IntervalAction> inner) {
    return std::make_shared<EaseExponentialInOut>(std::move(inner));
  }
  // The base is initialised before inner_, so the duration is read before the pointer is moved
  // away. A null inner action gives a zero-length action that does nothing.
  explicit EaseExponentialInOut(std::shared_ptr<IntervalAction> inner)
      : IntervalAction(inner ? inner->duration() : 0), inner_(std::move(inner)) {}
  ActionPtr clone() const override;
  // The share of the way done at share `t` of the time.
  static float curve(float t);

 protected:
  void begin() override;
  void update(float t) override;

 private:
  std::shared_ptr<IntervalAction> inner_;
};

// Scales in a straight line to absolute values from whatever scale the widget has at the start.
// Repeating it therefore changes nothing after the first pass unless something else rescales the
// widget.
class ScaleTo : public IntervalAction {
 public:
  static std::shared_ptr<ScaleTo> create(float duration, float scale) { return create(duration, scale, scale, scale); }
  static std::shared_ptr<ScaleTo> create(float duration, float sx, float sy, float sz = 1.0f);
  ScaleTo(float duration, float sx, float sy) : IntervalAction(duration), endX_(sx), endY_(sy) {}
  ActionPtr clone() const override { return std::make_shared<ScaleTo>(duration_, endX_, endY_); }

 protected:
  void begin() override;
  void update(float t) override;

 private:
  // The starts are placeholders until begin() reads the real ones.
  float startX_ = 1, startY_ = 1, endX_, endY_;
};

// Moves the alpha in a straight line to an absolute value: from 0.8 to 0, a quarter of the way is
// 0.6.
class FadeTo : public IntervalAction {
 public:
  static std::shared_ptr<FadeTo> create(float duration, float alpha) { return std::make_shared<FadeTo>(duration, alpha); }
  FadeTo(float duration, float alpha) : IntervalAction(duration), end_(alpha) {}
  ActionPtr clone() const override { return std::make_shared<FadeTo>(duration_, end_); }

 protected:
  void begin() override;
  void update(float t) override;

 private:
  float start_ = 1, end_;
};

// A factory, not an action type. The fade begins at the widget's current alpha, so one already at
// 1 shows no change.
struct FadeIn {
  static std::shared_ptr<FadeTo> create(float duration) { return FadeTo::create(duration, 1.0f); }
};
// Only the alpha reaches 0; the visible flag stays as it was, unlike with Hide.
struct FadeOut {
  static std::shared_ptr<FadeTo> create(float duration) { return FadeTo::create(duration, 0.0f); }
};

// Moves by an offset rather than to a place, so repetitions add up: three passes of dx 10 end 30
// further on.
class MoveBy : public IntervalAction {
 public:
  static std::shared_ptr<MoveBy> create(float duration, float dx, float dy) {
    return std::make_shared<MoveBy>(duration, dx, dy);
  }
  MoveBy(float duration, float dx, float dy) : IntervalAction(duration), dx_(dx), dy_(dy) {}
  ActionPtr clone() const override { return std::make_shared<MoveBy>(duration_, dx_, dy_); }

 protected:
  void begin() override;
  void update(float t) override;

 private:
  // doneX_ and doneY_ hold the part of the offset already applied in this run; update() adds just
  // the difference.
  float dx_, dy_, startX_ = 0, startY_ = 0, doneX_ = 0, doneY_ = 0;
};

// Writes an absolute position at each update, so it overrides other moves made on the widget
// meanwhile.
class MoveTo : public IntervalAction {
 public:
  static std::shared_ptr<MoveTo> create(float duration, float x, float y) { return std::make_shared<MoveTo>(duration, x, y); }
  MoveTo(float duration, float x, float y) : IntervalAction(duration), x_(x), y_(y) {}
  ActionPtr clone() const override { return std::make_shared<MoveTo>(duration_, x_, y_); }

 protected:
  void begin() override;
  void update(float t) override;

 private:
  float x_, y_, startX_ = 0, startY_ = 0;
};

// Turns by an angle measured from the rotation at the start. Each start reads that rotation again,
// so repetitions add up.
class RotateBy : public IntervalAction {
 public:
  static std::shared_ptr<RotateBy> create(float duration, float degrees) {
    return std::make_shared<RotateBy>(duration, degrees);
  }
  RotateBy(float duration, float degrees) : IntervalAction(duration), degrees_(degrees) {}
  ActionPtr clone() const override { return std::make_shared<RotateBy>(duration_, degrees_); }

 protected:
  void begin() override;
  void update(float t) override;

 private:
  float degrees_, start_ = 0;
};

// Leaves the widget alone; the inherited step() still uses up the time, which holds back the next
// step of a sequence.
class DelayTime : public IntervalAction {
 public:
  static std::shared_ptr<DelayTime> create(float duration) { return std::make_shared<DelayTime>(duration); }
  using IntervalAction::IntervalAction;
  ActionPtr clone() const override { return std::make_shared<DelayTime>(duration_); }

 protected:
  void update(float) override {}
};

// Runs a function once (through platform::guarded).
class CallFunc : public Action {
 public:
  static std::shared_ptr<CallFunc> create(std::function<void()> fn) { return std::make_shared<CallFunc>(std::move(fn)); }
  // An empty function is allowed and simply skipped when the action runs.
  explicit CallFunc(std::function<void()> fn) : fn_(std::move(fn)) {}
  bool step(float& dt) override;
  // The function object is copied, so state captured by value is separate in the clone, while
  // captured pointers still lead to the same objects.
  ActionPtr clone() const override { return std::make_shared<CallFunc>(fn_); }

 private:
  std::function<void()> fn_;
};

// Shows or hides the widget at once.
class Show : public Action {
 public:
  static std::shared_ptr<Show> create(bool visible = true) { return std::make_shared<Show>(visible); }
  explicit Show(bool visible) : visible_(visible) {}
  bool step(float& dt) override;
  ActionPtr clone() const override { return std::make_shared<Show>(visible_); }

 private:
  bool visible_;
};
// A factory for Show with false, so the action it returns is a Show.
struct Hide {
  static std::shared_ptr<Show> create() { return Show::create(false); }
};

// Runs its steps one after another, handing unused time from a finished step to the next. With
// steps of 0.2 and 0.5 seconds, a first dt of 0.3 finishes one and puts 0.1 into the other. An
// empty list is done at once; null entries are not allowed.
class Sequence : public Action {
 public:
  static std::shared_ptr<Sequence> create(std::vector<ActionPtr> steps) { return std::make_shared<Sequence>(std::move(steps)); }
  explicit Sequence(std::vector<ActionPtr> steps) : steps_(std::move(steps)) {}
  void start(Widget* target) override;
  bool step(float& dt) override;
  ActionPtr clone() const override;
  float duration() const override;

 private:
  std::vector<ActionPtr> steps_;
  // Index of the running step; equal to the list size once all are done.
  size_t current_ = 0;
};

// Never reports done, so anything placed after it in a sequence is not reached. The inner action
// must not be null.
class RepeatForever : public Action {
 public:
  static std::shared_ptr<RepeatForever> create(ActionPtr inner) { return std::make_shared<RepeatForever>(std::move(inner)); }
  explicit RepeatForever(ActionPtr inner) : inner_(std::move(inner)) {}
  void start(Widget* target) override;
  bool step(float& dt) override;
  // The inner action is cloned too, because sharing it would mix the progress of both copies.
  ActionPtr clone() const override { return std::make_shared<RepeatForever>(inner_->clone()); }

 private:
  ActionPtr inner_;
};

// Runs the inner action a fixed number of times, carrying leftover time over: with a 0.5 second
// inner action, a dt of 0.6 ends the first pass and puts 0.1 into the second. A count of 0 or less
// is done at the first step.
class Repeat : public Action {
 public:
  static std::shared_ptr<Repeat> create(ActionPtr inner, int times) { return std::make_shared<Repeat>(std::move(inner), times); }
  Repeat(ActionPtr inner, int times) : inner_(std::move(inner)), times_(times) {}
  void start(Widget* target) override;
  bool step(float& dt) override;
  ActionPtr clone() const override { return std::make_shared<Repeat>(inner_->clone(), times_); }

 private:
  ActionPtr inner_;
  int times_;
  // Passes completed in this run; start() clears it, so a Repeat can itself be repeated.
  int done_ = 0;
};

}  // namespace qv
