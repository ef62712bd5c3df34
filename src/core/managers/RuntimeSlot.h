// Fast access to a piece of state that the runtime owns. The state object
// announces itself while it lives, so hot lookups skip the runtime's service
// map; once it is destroyed (a restart) the next access makes a new one in
// the running runtime.
#pragma once

#include "core/base/Runtime.h"

namespace core {

template <class T>
class RuntimeSlot {
 public:
  RuntimeSlot() { live() = static_cast<T*>(this); }
  ~RuntimeSlot() {
    if (live() == static_cast<T*>(this)) live() = nullptr;
  }
  RuntimeSlot(const RuntimeSlot&) = delete;
  RuntimeSlot& operator=(const RuntimeSlot&) = delete;

  static T& instance() {
    T* t = live();
    return t ? *t : Runtime::current().get<T>();
  }

 private:
  static T*& live() {
    static T* p = nullptr;
    return p;
  }
};

}  // namespace core
