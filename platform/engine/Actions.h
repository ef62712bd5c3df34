// The concrete actions: interval actions (move, scale, rotate, fade, tint,
// delay), instant ones (call, show, hide, remove self, place) and the
// composites (sequence, spawn, repeat; RepeatForever and Speed live in
// Action.h). Every create() returns an autoreleased action.
#pragma once

#include <functional>
#include <initializer_list>
#include <vector>

#include "platform/engine/Action.h"
#include "platform/engine/Geometry.h"

namespace engine {

class FlatActions;

// --- interval actions ---

class MoveBy : public ActionInterval {
  friend class FlatActions;  // reads the parameters

 public:
  static MoveBy* create(float duration, const Vec2& delta);
  bool init(float duration, const Vec2& delta);
  MoveBy* clone() const override;
  MoveBy* reverse() const override;
  void startWithTarget(Node* target) override;
  void update(float t) override;
  const char* kindName() const override { return "MoveBy"; }

 protected:
  Vec2 delta_;
  Vec2 start_;
  Vec2 previous_;
};

class MoveTo : public MoveBy {
  friend class FlatActions;  // reads the parameters

 public:
  static MoveTo* create(float duration, const Vec2& position);
  bool init(float duration, const Vec2& position);
  MoveTo* clone() const override;
  MoveTo* reverse() const override { return nullptr; }
  void startWithTarget(Node* target) override;
  const char* kindName() const override { return "MoveTo"; }

 private:
  Vec2 end_;
};

class ScaleTo : public ActionInterval {
  friend class FlatActions;  // reads the parameters

 public:
  static ScaleTo* create(float duration, float s);
  static ScaleTo* create(float duration, float sx, float sy);
  bool init(float duration, float sx, float sy);
  ScaleTo* clone() const override;
  void startWithTarget(Node* target) override;
  void update(float t) override;
  const char* kindName() const override { return "ScaleTo"; }

 protected:
  float startX_ = 1, startY_ = 1, endX_ = 1, endY_ = 1, deltaX_ = 0, deltaY_ = 0;
};

class ScaleBy : public ScaleTo {
 public:
  static ScaleBy* create(float duration, float s);
  static ScaleBy* create(float duration, float sx, float sy);
  ScaleBy* clone() const override;
  ScaleBy* reverse() const override;
  void startWithTarget(Node* target) override;
  const char* kindName() const override { return "ScaleBy"; }
};

class RotateTo : public ActionInterval {
  friend class FlatActions;  // reads the parameters

 public:
  static RotateTo* create(float duration, float degrees);
  bool init(float duration, float degrees);
  RotateTo* clone() const override;
  void startWithTarget(Node* target) override;
  void update(float t) override;
  const char* kindName() const override { return "RotateTo"; }

 private:
  float end_ = 0, start_ = 0, diff_ = 0;
};

class RotateBy : public ActionInterval {
  friend class FlatActions;  // reads the parameters

 public:
  static RotateBy* create(float duration, float degrees);
  bool init(float duration, float degrees);
  RotateBy* clone() const override;
  RotateBy* reverse() const override;
  void startWithTarget(Node* target) override;
  void update(float t) override;
  const char* kindName() const override { return "RotateBy"; }

 private:
  float delta_ = 0, start_ = 0;
};

class FadeTo : public ActionInterval {
  friend class FlatActions;  // reads the parameters

 public:
  static FadeTo* create(float duration, std::uint8_t opacity);
  bool init(float duration, std::uint8_t opacity);
  FadeTo* clone() const override;
  void startWithTarget(Node* target) override;
  void update(float t) override;
  const char* kindName() const override { return "FadeTo"; }

 protected:
  std::uint8_t to_ = 255, from_ = 255;
};

class FadeIn : public FadeTo {
 public:
  static FadeIn* create(float duration);
  FadeIn* clone() const override;
  FadeTo* reverse() const override;
  const char* kindName() const override { return "FadeIn"; }
};

class FadeOut : public FadeTo {
 public:
  static FadeOut* create(float duration);
  FadeOut* clone() const override;
  FadeTo* reverse() const override;
  const char* kindName() const override { return "FadeOut"; }
};

class TintTo : public ActionInterval {
 public:
  static TintTo* create(float duration, std::uint8_t r, std::uint8_t g, std::uint8_t b);
  bool init(float duration, std::uint8_t r, std::uint8_t g, std::uint8_t b);
  TintTo* clone() const override;
  void startWithTarget(Node* target) override;
  void update(float t) override;
  const char* kindName() const override { return "TintTo"; }

 private:
  Color3B to_, from_;
};

class DelayTime : public ActionInterval {
 public:
  static DelayTime* create(float duration);
  bool init(float duration) { return initWithDuration(duration); }
  DelayTime* clone() const override;
  DelayTime* reverse() const override;
  void update(float) override {}
  const char* kindName() const override { return "DelayTime"; }
};

// Runs its actions one after another; the time left over when one ends goes
// to the next within the same frame.
class Sequence : public ActionInterval {
  friend class FlatActions;  // reads the parameters

 public:
  static Sequence* create(std::initializer_list<FiniteTimeAction*> actions);
  static Sequence* create(const std::vector<FiniteTimeAction*>& actions);
  // The two-action form (script style: Sequence:create(a, b)).
  static Sequence* createWithTwoActions(FiniteTimeAction* a, FiniteTimeAction* b);
  bool init(const std::vector<FiniteTimeAction*>& actions);
  ~Sequence() override;
  Sequence* clone() const override;
  Sequence* reverse() const override;
  void startWithTarget(Node* target) override;
  void stop() override;
  void update(float t) override;
  const char* kindName() const override { return "Sequence"; }

 private:
  FiniteTimeAction* at(std::size_t i) const { return i < kNear ? near_[i] : actions_[i]; }

  std::vector<FiniteTimeAction*> actions_;
  // The first actions again, inside the sequence itself: a frame reaches the
  // running one without a trip through the list.
  static constexpr std::size_t kNear = 2;
  FiniteTimeAction* near_[kNear] = {};
  std::size_t count_ = 0;
  std::size_t current_ = 0;
  double currentStart_ = 0;  // when the current action begins, in seconds of the sequence
  bool currentStarted_ = false;
};

// Runs its actions side by side; lasts as long as the longest.
class Spawn : public ActionInterval {
 public:
  static Spawn* create(std::initializer_list<FiniteTimeAction*> actions);
  static Spawn* create(const std::vector<FiniteTimeAction*>& actions);
  bool init(const std::vector<FiniteTimeAction*>& actions);
  ~Spawn() override;
  Spawn* clone() const override;
  void startWithTarget(Node* target) override;
  void stop() override;
  void update(float t) override;
  const char* kindName() const override { return "Spawn"; }

 private:
  std::vector<FiniteTimeAction*> actions_;
  std::vector<bool> finished_;
};

// Runs its action `times` times in a row.
class Repeat : public ActionInterval {
 public:
  static Repeat* create(FiniteTimeAction* action, unsigned times);
  bool init(FiniteTimeAction* action, unsigned times);
  ~Repeat() override;
  Repeat* clone() const override;
  void startWithTarget(Node* target) override;
  void stop() override;
  void update(float t) override;
  unsigned getTimesDone() const { return done_; }
  const char* kindName() const override { return "Repeat"; }

 private:
  FiniteTimeAction* inner_ = nullptr;
  unsigned times_ = 1;
  unsigned done_ = 0;
  bool innerRunning_ = false;
};

// --- instant actions ---

class CallFunc : public ActionInstant {
 public:
  static CallFunc* create(std::function<void()> fn);
  bool init(std::function<void()> fn) {
    fn_ = std::move(fn);
    return true;
  }
  CallFunc* clone() const override;
  CallFunc* reverse() const override { return clone(); }
  void update(float t) override;
  const char* kindName() const override { return "CallFunc"; }

 private:
  std::function<void()> fn_;
};

// Calls back with the target node.
class CallFuncN : public ActionInstant {
 public:
  static CallFuncN* create(std::function<void(Node*)> fn);
  bool init(std::function<void(Node*)> fn) {
    fn_ = std::move(fn);
    return true;
  }
  CallFuncN* clone() const override;
  void update(float t) override;
  const char* kindName() const override { return "CallFuncN"; }

 private:
  std::function<void(Node*)> fn_;
};

class Show : public ActionInstant {
 public:
  static Show* create();
  Show* clone() const override;
  void update(float t) override;
  const char* kindName() const override { return "Show"; }
};

class Hide : public ActionInstant {
 public:
  static Hide* create();
  Hide* clone() const override;
  void update(float t) override;
  const char* kindName() const override { return "Hide"; }
};

class Place : public ActionInstant {
 public:
  static Place* create(const Vec2& p);
  bool init(const Vec2& p) {
    position_ = p;
    return true;
  }
  Place* clone() const override;
  void update(float t) override;
  const char* kindName() const override { return "Place"; }

 private:
  Vec2 position_;
};

// Removes its target from the parent (with cleanup).
class RemoveSelf : public ActionInstant {
 public:
  static RemoveSelf* create(bool cleanup = true);
  bool init(bool cleanup) {
    cleanup_ = cleanup;
    return true;
  }
  RemoveSelf* clone() const override;
  void update(float t) override;
  const char* kindName() const override { return "RemoveSelf"; }

 private:
  bool cleanup_ = true;
};

// The framework's delayed call: runs `callback` on `node` after `delay`
// seconds, as an action of the node (cancel it with node->stopAction).
Action* performWithDelay(Node* node, std::function<void()> callback, float delay);

}  // namespace engine
