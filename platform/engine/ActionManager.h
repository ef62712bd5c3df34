// Steps every running action once per frame, target by target in the order
// the targets got their first action. Actions added during the pass start in
// the next frame. Paused targets (nodes not on stage) keep their actions
// without stepping them. A target's actions are dropped when it is freed.
#pragma once

#include <cstddef>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/engine/Action.h"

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

  void pauseTarget(const Node* target);
  void resumeTarget(const Node* target);
  bool isTargetPaused(const Node* target) const;

  void update(float dt);

 private:
  struct Element {
    Node* target = nullptr;
    std::vector<RefPtr<Action>> actions;
    bool paused = false;
    bool dead = false;
  };
  Element* find(const Node* target) const;
  void dropAt(Element& e, std::size_t index);
  void compact();

  std::vector<std::unique_ptr<Element>> elements_;
  std::unordered_map<const Node*, Element*> byTarget_;
  bool updating_ = false;
  // Entries or elements to drop once no update runs.
  bool dirty_ = false;
  // Actions taken out while an update runs; they live until it ends, so an
  // action that stops itself (or its node) finishes its step on live memory.
  std::vector<RefPtr<Action>> graveyard_;
};

}  // namespace engine
