// Intrusive reference counting for everything the engine owns: nodes, actions,
// textures, sprite frames. An object made by T::create(...) starts at count 1
// and is autoreleased, so unless somebody retains it (addChild, a RefPtr) it is
// freed when the director drains the pool at the end of the frame.
// Main thread only.
#pragma once

#include <cassert>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {

class Ref {
 public:
  Ref();
  Ref(const Ref&) = delete;
  Ref& operator=(const Ref&) = delete;
  virtual ~Ref();

  // Inline: a frame takes and drops references on every stepped target.
  void retain() { ++referenceCount_; }
  // Drops one reference; the object is deleted when none is left.
  void release() {
    assert(referenceCount_ > 0);
    if (--referenceCount_ == 0) destroy();
  }
  // Hands one reference to the autorelease pool (released when it drains).
  Ref* autorelease();
  unsigned getReferenceCount() const { return referenceCount_; }

  // The liveness token shared with Weak handles; it expires when this object
  // is deleted.
  std::weak_ptr<void> livenessToken() const;

  // Number of Ref objects currently alive (leak checks in tests).
  static std::int64_t liveCount();

 private:
  // The last reference went: deletes the object (out of line, off the hot path).
  void destroy();
  unsigned referenceCount_ = 1;
  mutable std::shared_ptr<void> liveness_;
};

// Releases its objects when drained. The director drains it once per frame.
class AutoreleasePool {
 public:
  static AutoreleasePool& instance();
  void add(Ref* object) { objects_.push_back(object); }
  // Releases every pooled object (objects pooled while draining are released
  // in the same pass).
  void drain();
  bool contains(const Ref* object) const;
  std::size_t size() const { return objects_.size(); }

 private:
  std::vector<Ref*> objects_;
  bool draining_ = false;
};

// A retaining smart pointer.
template <class T>
class RefPtr {
 public:
  RefPtr() = default;
  RefPtr(std::nullptr_t) {}
  RefPtr(T* p) : p_(p) {  // NOLINT: implicit on purpose
    if (p_) p_->retain();
  }
  RefPtr(const RefPtr& o) : RefPtr(o.p_) {}
  RefPtr(RefPtr&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
  template <class U>
  RefPtr(const RefPtr<U>& o) : RefPtr(o.get()) {}
  ~RefPtr() { reset(); }

  RefPtr& operator=(const RefPtr& o) {
    RefPtr(o).swap(*this);
    return *this;
  }
  RefPtr& operator=(RefPtr&& o) noexcept {
    RefPtr(std::move(o)).swap(*this);
    return *this;
  }
  RefPtr& operator=(T* p) {
    RefPtr(p).swap(*this);
    return *this;
  }

  void reset() {
    if (T* p = std::exchange(p_, nullptr)) p->release();
  }
  void swap(RefPtr& o) noexcept { std::swap(p_, o.p_); }

  T* get() const { return p_; }
  T* operator->() const { return p_; }
  T& operator*() const { return *p_; }
  explicit operator bool() const { return p_ != nullptr; }
  bool operator==(const RefPtr& o) const { return p_ == o.p_; }
  bool operator==(const T* p) const { return p_ == p; }

 private:
  T* p_ = nullptr;
};

// Makes an object the engine way: constructed, initialised by its init(args...)
// when it has one, count 1, autoreleased. Returns nullptr when init fails.
template <class T, class... Args>
T* makeAutoreleased(Args&&... args) {
  T* object = new T();
  static_assert(sizeof...(Args) == 0 || requires { object->init(std::forward<Args>(args)...); },
                "arguments given but the class has no matching init");
  if constexpr (requires { object->init(std::forward<Args>(args)...); }) {
    if (!object->init(std::forward<Args>(args)...)) {
      delete object;
      return nullptr;
    }
  }
  object->autorelease();
  return object;
}

}  // namespace engine
