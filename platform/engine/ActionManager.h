// Steps every running action once per frame, target by target in the order
// the targets got their first action. Actions added during the pass start in
// the next frame. Paused targets (nodes not on stage) keep their actions
// without stepping them. A target's actions are dropped when it is freed.
// Actions of known kinds run from plain records (see FlatActions); the rest
// are stepped through their objects.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/engine/Action.h"
#include "platform/engine/FlatActions.h"

namespace engine {

class Node;

class ActionManager {
 public:
  ActionManager();
  ~ActionManager();

  void addAction(Action* action, Node* target, bool paused);
  void removeAllActions();
  void removeAllActionsFromTarget(const Node* target);
  void removeAction(Action* action);
  void removeActionByTag(int tag, const Node* target);
  void removeAllActionsByTag(int tag, const Node* target);
  Action* getActionByTag(int tag, const Node* target) const;
  std::size_t getNumberOfRunningActionsInTarget(const Node* target) const;
  std::size_t getNumberOfRunningActions() const;
  // How many of them run from plain records.
  std::size_t getNumberOfFlatActions() const { return flat_.size(); }

  void pauseTarget(const Node* target);
  void resumeTarget(const Node* target);
  bool isTargetPaused(const Node* target) const;

  void update(float dt);

 private:
  // A running action and its record, when it runs from one.
  struct Running {
    RefPtr<Action> action;
    std::uint32_t flat = FlatActions::kNone;
  };
  struct Element {
    Node* target = nullptr;
    std::vector<Running> actions;
    bool paused = false;
    bool dead = false;
  };
  // One action as a frame steps it, in stepping order: the frame walks this
  // flat list instead of chasing each target's element and action list.
  struct Step {
    Element* element;
    Action* action;
    Node* target;
    std::uint32_t index;
    std::uint32_t flat;
    bool paused;  // the target was paused when the list was made
  };
  Element* find(const Node* target) const;
  void dropAt(Element& e, std::size_t index);
  void compact();
  // Something changed the running actions: the step list is made again
  // before the next frame, and a frame under way checks every later step.
  void changed() {
    stepsDirty_ = true;
    if (updating_) changedDuringUpdate_ = true;
  }
  void rebuildSteps();
  bool stillRuns(const Step& s) const;
  // What follows a step: a finished action is let go.
  void afterStep(const Step& s, bool finished);
  // Lets go of an entry's record; records freed during a frame are reused
  // only after it.
  void releaseFlat(std::uint32_t flat);

  std::vector<std::unique_ptr<Element>> elements_;
  std::unordered_map<const Node*, Element*> byTarget_;
  bool updating_ = false;
  // Entries or elements to drop once no update runs.
  bool dirty_ = false;
  // Elements of freed targets not yet dropped: they are dropped together
  // once they are half of the list, so freeing many targets costs each one
  // a constant share, not a walk over every element.
  std::size_t deadElements_ = 0;
  // Actions taken out while an update runs; they live until it ends, so an
  // action that stops itself (or its node) finishes its step on live memory.
  std::vector<RefPtr<Action>> graveyard_;
  std::vector<Step> steps_;
  // Beside each step, its record when it runs from one on a target not
  // paused (else FlatActions::noRecord()), and after the last one more of
  // those plus the FlatActions::kRunLookAhead a run reads past its end:
  // runs of these are stepped in one call.
  std::vector<FlatActions::Track*> flatSteps_;
  FlatActions flat_;
  std::vector<std::uint32_t> flatGraveyard_;
  bool stepsDirty_ = true;
  bool changedDuringUpdate_ = false;
};

}  // namespace engine
