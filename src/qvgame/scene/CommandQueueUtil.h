// CommandQueueUtil: the main player's queue of deferred commands, taken one
// at a time when the player is free again (the end of a stun). A command has
// an id (`Atk`, `Move`) and its stored arguments; commands handed back with
// returnToPool are reused.
#pragma once

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "core/base/Value.h"

namespace scene {

class CommandQueueUtil {
 public:
  // An attack: skill id, target actor id, target point {x, y}.
  static constexpr const char* Atk = "Atk";
  // A walk: map id, x, y (pixels), reach radius.
  static constexpr const char* Move = "Move";

  class Command {
   public:
    const std::string& getId() const { return id_; }
    const std::vector<core::Value>& getData() const { return data_; }

   private:
    friend class CommandQueueUtil;
    std::string id_;
    std::vector<core::Value> data_;
  };

  static CommandQueueUtil& instance();

  void addCommand(const std::string& id, std::vector<core::Value> data);
  // The oldest command, still owned by the queue until returnToPool; none
  // when the queue is empty.
  Command* getCommand();
  void returnToPool(Command* command);
  size_t size() const { return queued_.size(); }
  // Drops every queued command (a map left, a return to login).
  void clear();

 private:
  std::deque<std::unique_ptr<Command>> queued_;
  std::vector<std::unique_ptr<Command>> taken_;
  std::vector<std::unique_ptr<Command>> pool_;
};

}  // namespace scene
