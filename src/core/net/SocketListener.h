// What the network layer routes server messages to: an object with handlers
// by message name. Controllers register theirs (named exactly like the
// messages) and the network layer binds a message id to the handler of the
// row's name on the controller that lists the id.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "core/net/NetMessage.h"

namespace core {

class SocketListener {
 public:
  // Called with the decoded message: fields by name (get) and in order (at).
  using Handler = std::function<void(const NetMessage&)>;

  virtual ~SocketListener() = default;

  // The handler named `name`, or null when this listener has none.
  virtual const Handler* socketHandler(std::string_view name) const {
    auto it = handlers_.find(std::string(name));
    return it == handlers_.end() ? nullptr : &it->second;
  }
  virtual std::string listenerName() const { return "SocketListener"; }

 protected:
  void bindSocketHandler(std::string name, Handler h) { handlers_[std::move(name)] = std::move(h); }
  template <class T>
  void bindSocketHandler(std::string name, void (T::*method)(const NetMessage&)) {
    T* self = static_cast<T*>(this);
    handlers_[std::move(name)] = [self, method](const NetMessage& m) { (self->*method)(m); };
  }

 private:
  std::unordered_map<std::string, Handler> handlers_;
};

}  // namespace core
