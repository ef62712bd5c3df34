/*
 * Switches between registered states in a fixed order: the current state may refuse, is told it is
 * being left while it is still current, then the ids and pointer move, the new state is entered,
 * and listeners hear of it last.
 */
#include "core/base/StateMachine.h"

#include <string>

#include "platform/base/Error.h"

namespace core {

void StateSet::addState(StateId id, std::shared_ptr<State> state) {
  if (states_.count(id)) platform::raise("StateMachine:AddState State Already Exist" + std::to_string(id));
  states_.emplace(id, std::move(state));
}

std::shared_ptr<State> StateSet::getState(StateId id) const {
  auto it = states_.find(id);
  return it == states_.end() ? nullptr : it->second;
}

Value StateSet::canChangeTo(StateId id) {
  if (!cur_) return Value(true);
  return cur_->canChangeTo(id);
}

bool StateSet::changeState(StateId id, std::vector<Value> args) {
  Value answer = canChangeTo(id);
  if (answer.isBool() && !answer.asBool()) return false;
  changeStateForce(id, std::move(args));
  return true;
}

void StateSet::changeStateForce(StateId id, std::vector<Value> args) {
  std::shared_ptr<State> next = getState(id);
  if (!next) return;
  if (cur_) cur_->onLeave(id);
  preId_ = curId_;
  curId_ = id;
  cur_ = next;
  // Runs before the arguments are moved into the event. A change made inside onEnter completes and
  // is announced before this one.
  next->onEnter(args);
  Value param = Value::array();
  for (Value& a : args) param.push(std::move(a));
  announcer_.dispatchEvent(Events::StateChanged, Value::table({{"id", id}, {"param", param}}));
}

void StateSet::update(double elapse) {
  if (cur_) cur_->onUpdate(elapse);
}

void StateSet::destroyStates() {
  // Moved out first, so a state's destroy() that looks up another state finds none.
  auto states = std::move(states_);
  states_.clear();
  for (auto& [id, state] : states)
    if (state) state->destroy();
}

}  // namespace core
