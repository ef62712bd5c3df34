// Persistent named queues over the local store: first in, first out, kept in
// the store's table "queue" across runs.
#pragma once

#include <string>
#include <string_view>

#include "core/base/Value.h"

namespace core {

class Queue {
 public:
  explicit Queue(std::string name) : name(std::move(name)) {}

  // Appends a value (number, text, boolean or a table of them).
  void push(const Value& value);
  // The oldest row of this queue as {id, value}, taken off the queue; false when empty.
  Value pop();

  std::string name;
};

namespace QueueManager {
// Makes sure the store holds the queue table, then gives the queue of that name.
Queue getQueue(const std::string& name);
}  // namespace QueueManager

}  // namespace core
