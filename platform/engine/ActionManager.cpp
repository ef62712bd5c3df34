/*
 * Runs the actions of all targets from a step list that is rebuilt only after a change. Adding,
 * removing, pausing and resuming edit the per-target elements and mark that list stale; update
 * walks it and lets finished actions go. Since an action may call back into the manager while it
 * is stepped, removals during a frame only empty entries or mark elements dead, and park actions
 * and records. Once the walk is over, compact drops the emptied entries and the parked items are
 * released.
 */
#include "platform/engine/ActionManager.h"

#include <algorithm>
#include <utility>

#include "platform/base/Guard.h"
#include "platform/engine/Node.h"

namespace engine {

ActionManager::ActionManager() = default;
ActionManager::~ActionManager() = default;

ActionManager::Element* ActionManager::find(const Node* target) const {
  auto it = byTarget_.find(target);
  return it == byTarget_.end() ? nullptr : it->second;
}

// The paused argument counts only when the target has no element yet; otherwise the new action
// follows the element's present state.
void ActionManager::addAction(Action* action, Node* target, bool paused) {
  if (!action || !target) return;
  Element* e = find(target);
  if (!e) {
    auto owned = std::make_unique<Element>();
    e = owned.get();
    e->target = target;
    e->paused = paused;
    elements_.push_back(std::move(owned));
    byTarget_[target] = e;
  }
  // Starting an action of a known kind only reads its target, so its record
  // may take its start values first.
  e->actions.push_back(Running{RefPtr<Action>(action), flat_.add(action, target)});
  changed();
  action->startWithTarget(target);
}

void ActionManager::releaseFlat(std::uint32_t flat) {
  if (flat == FlatActions::kNone) return;
  flat_.stop(flat);
  if (updating_)
    flatGraveyard_.push_back(flat);
  else
    flat_.release(flat);
}

void ActionManager::dropAt(Element& e, std::size_t index) {
  changed();
  // The local reference keeps the action alive through stop, after its entry has gone.
  RefPtr<Action> a = std::move(e.actions[index].action);
  releaseFlat(std::exchange(e.actions[index].flat, FlatActions::kNone));
  // Within a frame the entry stays behind with a null action, because the step list addresses
  // entries by index and erasing one would shift those after it.
  if (!updating_)
    e.actions.erase(e.actions.begin() + static_cast<std::ptrdiff_t>(index));
  else
    dirty_ = true;
  if (a && a->getTarget()) a->stop();
  if (updating_ && a) graveyard_.push_back(std::move(a));
}

// The targets are gathered first, since each removal may compact elements_ and so must not happen
// while it is being walked.
void ActionManager::removeAllActions() {
  std::vector<const Node*> targets;
  for (auto& e : elements_)
    if (!e->dead) targets.push_back(e->target);
  for (const Node* t : targets) removeAllActionsFromTarget(t);
}

void ActionManager::removeAllActionsFromTarget(const Node* target) {
  Element* e = find(target);
  if (!e) return;
  byTarget_.erase(target);
  e->dead = true;
  changed();
  std::vector<Running> actions;
  // The list is taken out of the element before any stop runs: a call back into the manager no
  // longer finds these actions, and compact may free the element.
  actions.swap(e->actions);
  for (auto& r : actions) releaseFlat(r.flat);
  ++deadElements_;
  if (updating_)
    dirty_ = true;
  else if (deadElements_ * 2 > elements_.size())
    compact();
  for (auto& r : actions)
    if (r.action && r.action->getTarget()) r.action->stop();
  if (updating_)
    for (auto& r : actions)
      if (r.action) graveyard_.push_back(std::move(r.action));
}

void ActionManager::removeAction(Action* action) {
  if (!action) return;
  // The original target is used because stop clears the current one.
  Element* e = find(action->getOriginalTarget());
  if (!e) return;
  for (std::size_t i = 0; i < e->actions.size(); ++i)
    if (e->actions[i].action == action) {
      dropAt(*e, i);
      return;
    }
}

void ActionManager::removeActionByTag(int tag, const Node* target) {
  Element* e = find(target);
  if (!e) return;
  for (std::size_t i = 0; i < e->actions.size(); ++i)
    if (e->actions[i].action && e->actions[i].action->getTag() == tag) {
      dropAt(*e, i);
      return;
    }
}

void ActionManager::removeAllActionsByTag(int tag, const Node* target) {
  Element* e = find(target);
  if (!e) return;
  // Walks backwards, because outside a frame dropAt erases the entry and moves the later ones
  // down.
  for (std::size_t i = e->actions.size(); i-- > 0;)
    if (e->actions[i].action && e->actions[i].action->getTag() == tag) dropAt(*e, i);
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
  Element* e = find(target);
  if (!e) return nullptr;
  for (auto& r : e->actions)
    if (r.action && r.action->getTag() == tag) return r.action.get();
  return nullptr;
}

std::size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
  Element* e = find(target);
  if (!e) return 0;
  // Entries emptied during the current frame are still in the list and must not be counted.
  return std::count_if(e->actions.begin(), e->actions.end(), [](auto& r) { return bool(r.action); });
}

std::size_t ActionManager::getNumberOfRunningActions() const {
  std::size_t n = 0;
  for (auto& [t, e] : byTarget_)
    n += std::count_if(e->actions.begin(), e->actions.end(), [](auto& r) { return bool(r.action); });
  return n;
}

void ActionManager::pauseTarget(const Node* target) {
  if (Element* e = find(target); e && !e->paused) {
    e->paused = true;
    changed();
  }
}

void ActionManager::resumeTarget(const Node* target) {
  if (Element* e = find(target); e && e->paused) {
    e->paused = false;
    changed();
  }
}

bool ActionManager::isTargetPaused(const Node* target) const {
  Element* e = find(target);
  return e && e->paused;
}

// Fills two lists in step with each other: index i in both stands for the same action, which
// update relies on when it goes from a run of records back to its steps.
void ActionManager::rebuildSteps() {
  steps_.clear();
  flatSteps_.clear();
  for (auto& owned : elements_) {
    Element* e = owned.get();
    if (e->dead) continue;
    for (std::size_t j = 0; j < e->actions.size(); ++j)
      if (Action* a = e->actions[j].action.get()) {
        std::uint32_t flat = e->actions[j].flat;
        steps_.push_back(Step{e, a, e->target, static_cast<std::uint32_t>(j), flat, e->paused});
        flatSteps_.push_back(e->paused || flat == FlatActions::kNone ? FlatActions::noRecord() : flat_.record(flat));
      }
  }
  flatSteps_.insert(flatSteps_.end(), 1 + FlatActions::kRunLookAhead, FlatActions::noRecord());
  stepsDirty_ = false;
}

// Reading the element is valid all through a frame, as elements are freed only afterwards. New
// actions go to the end of the list, so an index keeps its meaning, and an emptied entry fails the
// pointer comparison.
bool ActionManager::stillRuns(const Step& s) const {
  const Element* e = s.element;
  return !e->dead && !e->paused && s.index < e->actions.size() && e->actions[s.index].action.get() == s.action;
}

void ActionManager::afterStep(const Step& s, bool finished) {
  // The step may have removed its own action or paused its target; then the entry is no longer
  // this step's to finish.
  if (changedDuringUpdate_ && !stillRuns(s)) return;
  if (s.flat == FlatActions::kNone) finished = s.action->isDone();
  if (!finished) return;
  Element& e = *s.element;
  // Moved out of the entry before stop, so that code called by stop cannot find and remove the
  // action a second time.
  RefPtr<Action> done = std::move(e.actions[s.index].action);
  releaseFlat(std::exchange(e.actions[s.index].flat, FlatActions::kNone));
  dirty_ = true;
  stepsDirty_ = true;
  if (done->getTarget()) done->stop();
  graveyard_.push_back(std::move(done));
}

void ActionManager::update(float dt) {
  // A call from inside an action's step does nothing, which keeps the walk from nesting.
  if (updating_) return;
  if (stepsDirty_) rebuildSteps();
  updating_ = true;
  changedDuringUpdate_ = false;
  // The list is not touched while the frame runs (changes only mark it), and
  // the elements it points at are freed only by compact(), after the frame.
  // While nothing changes the running actions, a step needs neither its
  // element nor its target's action list, and records run in one call.
  RefPtr<Node> keep;
  const std::size_t count = steps_.size();
  for (std::size_t i = 0; i < count;) {
    if (!changedDuringUpdate_ && flatSteps_[i] != FlatActions::noRecord()) {
      FlatActions::Run run = flat_.stepRun(&flatSteps_[i], dt, changedDuringUpdate_, keep);
      i += run.stepped;
      // A run ends at the step that finished or changed something, so only the last one stepped,
      // at i - 1, needs a follow-up.
      if (run.stepped > 0 && (run.finished || changedDuringUpdate_)) afterStep(steps_[i - 1], run.finished);
      continue;
    }
    const Step& s = steps_[i++];
    // The paused flag in the step is a snapshot. After a change the element is asked instead, so a
    // target resumed earlier in this frame is stepped in it, and one paused is skipped.
    if (changedDuringUpdate_ ? !stillRuns(s) : s.paused) continue;
    // The target stays alive while its actions run, even if one of them
    // removes it from the scene.
    if (keep.get() != s.target) keep = s.target;
    // Removals during the update park the action in the graveyard, so the
    // plain pointer stays valid for this step.
    Action* a = s.action;
    bool finished = false;
    if (s.flat != FlatActions::kNone)
      platform::guarded([&] { finished = flat_.step(s.flat, dt); });
    else
      platform::guarded([&] { a->step(dt); });
    afterStep(s, finished);
  }
  // Must come before updating_ is cleared: removals caused by freeing the target are then deferred
  // like any other and picked up by compact below.
  keep.reset();  // may free the target, which drops its element
  updating_ = false;
  if (dirty_) compact();
  graveyard_.clear();
  for (std::uint32_t f : flatGraveyard_) flat_.release(f);
  flatGraveyard_.clear();
}

void ActionManager::compact() {
  dirty_ = false;
  stepsDirty_ = true;
  for (auto& e : elements_) {
    std::erase_if(e->actions, [](auto& r) { return !r.action; });
    // A dead element has already left the map, where its target may by now have a new element that
    // must not be erased.
    if (!e->dead && e->actions.empty()) {
      byTarget_.erase(e->target);
      e->dead = true;
    }
  }
  std::erase_if(elements_, [](auto& e) { return e->dead; });
  deadElements_ = 0;
}

}  // namespace engine
