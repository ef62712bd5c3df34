// Actions change a node over time; the action manager steps them once per
// frame. An action runs on one target at a time; clone() makes a fresh copy
// for another target. Time inside an interval action is counted from the first
// frame it is stepped in, so an action of duration d finishes in the frame in
// which d seconds have passed.
#pragma once

#include <string>

#include "platform/engine/Ref.h"

namespace engine {

class Node;

class Action : public Ref {
 public:
  static constexpr int INVALID_TAG = -1;

  virtual Action* clone() const = 0;
  // The reverse action, or nullptr where there is none.
  virtual Action* reverse() const { return nullptr; }

  virtual bool isDone() const { return true; }
  virtual void startWithTarget(Node* target);
  // Called once the action is finished or removed; forgets the target.
  virtual void stop();
  // One frame of dt seconds.
  virtual void step(float dt);
  // Progress t in [0, 1].
  virtual void update(float t);

  Node* getTarget() const { return target_; }
  Node* getOriginalTarget() const { return originalTarget_; }
  int getTag() const { return tag_; }
  void setTag(int tag) { tag_ = tag; }
  unsigned getFlags() const { return flags_; }
  void setFlags(unsigned f) { flags_ = f; }

  virtual const char* kindName() const { return "Action"; }
  virtual std::string describe() const;

 protected:
  Node* target_ = nullptr;
  Node* originalTarget_ = nullptr;
  int tag_ = INVALID_TAG;
  unsigned flags_ = 0;
};

class FiniteTimeAction : public Action {
 public:
  float getDuration() const { return duration_; }
  void setDuration(float d) { duration_ = d; }
  FiniteTimeAction* clone() const override = 0;
  FiniteTimeAction* reverse() const override { return nullptr; }

 protected:
  float duration_ = 0;
};

class ActionInterval : public FiniteTimeAction {
 public:
  bool initWithDuration(float d);
  double getElapsed() const { return elapsed_; }
  bool isDone() const override;
  void step(float dt) override;
  void startWithTarget(Node* target) override;
  ActionInterval* clone() const override = 0;
  ActionInterval* reverse() const override { return nullptr; }

 protected:
  double elapsed_ = 0;
  bool done_ = false;
};

class ActionInstant : public FiniteTimeAction {
 public:
  bool isDone() const override { return done_; }
  void startWithTarget(Node* target) override;
  void step(float dt) override;
  ActionInstant* clone() const override = 0;
  ActionInstant* reverse() const override { return nullptr; }

 protected:
  bool done_ = false;
};

// Repeats its inner action until removed.
class RepeatForever : public ActionInterval {
 public:
  static RepeatForever* create(ActionInterval* action);
  bool init(ActionInterval* action);
  ~RepeatForever() override;
  RepeatForever* clone() const override;
  RepeatForever* reverse() const override;
  void startWithTarget(Node* target) override;
  void stop() override;
  void step(float dt) override;
  bool isDone() const override { return false; }
  ActionInterval* getInnerAction() const { return inner_; }
  const char* kindName() const override { return "RepeatForever"; }

 private:
  ActionInterval* inner_ = nullptr;
};

// Changes the speed of an action (2 = twice as fast).
class Speed : public Action {
 public:
  static Speed* create(ActionInterval* action, float speed);
  bool init(ActionInterval* action, float speed);
  ~Speed() override;
  Speed* clone() const override;
  void startWithTarget(Node* target) override;
  void stop() override;
  void step(float dt) override;
  bool isDone() const override;
  float getSpeed() const { return speed_; }
  void setSpeed(float s) { speed_ = s; }
  const char* kindName() const override { return "Speed"; }

 private:
  ActionInterval* inner_ = nullptr;
  float speed_ = 1;
};

}  // namespace engine
