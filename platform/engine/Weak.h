// A non-owning handle that knows when its object is gone.
#pragma once

#include <memory>

#include "platform/engine/Ref.h"

namespace engine {

template <class T>
class Weak {
 public:
  Weak() = default;
  Weak(std::nullptr_t) {}
  Weak(T* object) : object_(object) {  // NOLINT: implicit on purpose
    if (object) token_ = object->livenessToken();
  }

  // True once the object has been freed (or for an empty handle).
  bool expired() const { return object_ == nullptr || token_.expired(); }
  // The object, or nullptr once it has been freed.
  T* get() const { return expired() ? nullptr : object_; }
  T* operator->() const { return get(); }
  explicit operator bool() const { return !expired(); }
  void reset() {
    object_ = nullptr;
    token_.reset();
  }
  // A retained pointer, empty once freed.
  RefPtr<T> lock() const { return RefPtr<T>(get()); }

 private:
  T* object_ = nullptr;
  std::weak_ptr<void> token_;
};

template <class T>
using WeakRef = Weak<T>;

}  // namespace engine
