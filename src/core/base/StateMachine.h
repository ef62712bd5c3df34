// A set of state objects by id with a current and a previous state. A change
// asks the current state whether it may be left, runs its onLeave and the new
// state's onEnter, and announces StateChanged on the machine's dispatcher.
//
// StateSet holds the machine's logic and dispatches on a dispatcher it is
// given, so a component that already is a dispatcher through its own base can
// carry a state machine too; StateMachine is the ready-made dispatcher that is
// one.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "core/base/EventDispatcher.h"
#include "core/base/Value.h"

namespace core {

using StateId = int;
inline constexpr StateId kNoState = -1;

// The contract of a state object; every step defaults to doing nothing.
class State : public Object {
  CLIENT_CLASS(State, Object, "core.base.State")

 public:
  // The state becomes current, with the extra arguments of the change.
  virtual void onEnter(const std::vector<Value>& args) { (void)args; }
  // Another change makes a different (or the same) state current.
  virtual void onLeave(StateId next) { (void)next; }
  virtual void onUpdate(double elapse) { (void)elapse; }
  // Whether leaving for `next` is allowed; only exactly false refuses.
  virtual Value canChangeTo(StateId next) {
    (void)next;
    return Value(true);
  }
  // The state's own id constant (none by default).
  virtual StateId getStateConst() const { return kNoState; }
};

class StateSet {
 public:
  // The ids of the machine's own events, on its own dispatcher.
  struct Events {
    static constexpr EventId StateChanged = 1;
    static constexpr EventId StateChangeComplete = 2;
    static constexpr EventId JumpStart = 3;
    static constexpr EventId JumpComplete = 4;
  };

  explicit StateSet(EventDispatcher& announcer) : announcer_(announcer) {}
  ~StateSet() = default;

  // Registers a state; an id already registered fails with
  // "StateMachine:AddState State Already Exist" and the id.
  void addState(StateId id, std::shared_ptr<State> state);
  std::shared_ptr<State> getState(StateId id) const;
  const std::shared_ptr<State>& getCurState() const { return cur_; }
  StateId getCurStateID() const { return curId_; }
  StateId getPreStateID() const { return preId_; }

  Value canChangeTo(StateId id);
  // False when the current state refuses; otherwise changes and answers true
  // (even when no state is registered under the id and nothing changed).
  bool changeState(StateId id, std::vector<Value> args = {});
  void changeStateForce(StateId id, std::vector<Value> args = {});
  void update(double elapse);

  // Destroys every registered state and forgets them.
  void destroyStates();

 private:
  EventDispatcher& announcer_;
  std::map<StateId, std::shared_ptr<State>> states_;
  std::shared_ptr<State> cur_;
  StateId curId_ = kNoState;
  StateId preId_ = kNoState;
};

class StateMachine : public EventDispatcher, public StateSet {
  CLIENT_CLASS(StateMachine, EventDispatcher, "core.base.StateMachine")

 public:
  StateMachine() : StateSet(static_cast<EventDispatcher&>(*this)) {}
  void dtor() { destroyStates(); }
};

}  // namespace core
