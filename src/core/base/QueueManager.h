// Persistent named queues over the local store: first in, first out, kept in
// the store's table "queue" across runs.
#pragma once

#include <string>
#include <string_view>

#include "core/base/Value.h"
#include "platform/engine/HttpClient.h"

namespace core {

class Queue {
 public:
  explicit Queue(std::string name) : name(std::move(name)) {}

  // Appends a value (number, text, boolean or a table of them).
  void push(const Value& value);
  // The oldest row of this queue as {id, value}, taken off the queue; false when empty.
  Value pop();
  // Queues an HTTP request for later: a record of its type and address, and
  // for a POST also `reqDataSize` and `reqData`, the bytes of its body.
  void pushRequest(const engine::network::HttpRequest& req);

  std::string name;
};

namespace QueueManager {
// Makes sure the store holds the queue table, then gives the queue of that name.
Queue getQueue(const std::string& name);
}  // namespace QueueManager

}  // namespace core
