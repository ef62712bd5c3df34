// The callable a scheduler timer keeps: a function of the tick's delta in
// seconds, in 24 bytes. A small callable that can be copied byte for byte
// (the usual lambda capturing `this` and an id or two) lives inside it; any
// other is moved to the heap. Unlike std::function it takes the delta by
// value, has no empty state to check once made from a callable, and is 8
// bytes smaller, which is what the scheduler's tick over thousands of
// timers pays for.
#pragma once

#include <cstddef>
#include <cstring>
#include <functional>
#include <new>
#include <type_traits>
#include <utility>

namespace core {

class TimerCall {
 public:
  TimerCall() = default;

  // Empty for a null pointer, an empty std::function or nullptr; otherwise
  // holds `f` (moved or copied in).
  template <class F>
  static TimerCall of(F&& f) {
    using D = std::decay_t<F>;
    TimerCall c;
    if constexpr (std::is_null_pointer_v<D>) {
      return c;
    } else {
      static_assert(std::is_invocable_v<D&, double>, "a timer callback takes the tick's delta (double)");
      if constexpr (kNullable<D>) {
        if (!f) return c;
      }
      if constexpr (kInline<D>) {
        ::new (static_cast<void*>(c.store_)) D(std::forward<F>(f));
        c.ops_ = &kInlineOps<D>;
      } else {
        ::new (static_cast<void*>(c.store_)) D*(new D(std::forward<F>(f)));
        c.ops_ = &kHeapOps<D>;
      }
      return c;
    }
  }

  TimerCall(TimerCall&& o) noexcept : ops_(o.ops_) {
    copyStore(o);
    o.ops_ = nullptr;
  }
  TimerCall& operator=(TimerCall&& o) noexcept {
    if (this != &o) {
      drop();
      ops_ = o.ops_;
      copyStore(o);
      o.ops_ = nullptr;
    }
    return *this;
  }
  TimerCall(const TimerCall&) = delete;
  TimerCall& operator=(const TimerCall&) = delete;
  ~TimerCall() { drop(); }

  explicit operator bool() const { return ops_ != nullptr; }
  // Calls the held callable; only on a non-empty TimerCall.
  void operator()(double deltaTime) { ops_->invoke(store_, deltaTime); }

 private:
  struct Ops {
    void (*invoke)(void* store, double deltaTime);
    void (*destroy)(void* store);  // null when there is nothing to free
  };

  template <class T>
  struct IsStdFunction : std::false_type {};
  template <class R, class... A>
  struct IsStdFunction<std::function<R(A...)>> : std::true_type {};

  template <class D>
  static constexpr bool kNullable = std::is_pointer_v<D> || IsStdFunction<D>::value;

  static constexpr std::size_t kStoreSize = 16;
  // Inline callables move by copying the store's bytes, so they must be
  // trivially copyable (and therefore need no destruction either).
  template <class D>
  static constexpr bool kInline =
      std::is_trivially_copyable_v<D> && sizeof(D) <= kStoreSize && alignof(D) <= alignof(void*);

  template <class D>
  static void invokeInline(void* store, double dt) {
    std::invoke(*std::launder(static_cast<D*>(store)), dt);
  }
  template <class D>
  static void invokeHeap(void* store, double dt) {
    std::invoke(**std::launder(static_cast<D**>(store)), dt);
  }
  template <class D>
  static void destroyHeap(void* store) {
    delete *std::launder(static_cast<D**>(store));
  }
  template <class D>
  static constexpr Ops kInlineOps{&invokeInline<D>, nullptr};
  template <class D>
  static constexpr Ops kHeapOps{&invokeHeap<D>, &destroyHeap<D>};

  void copyStore(const TimerCall& o) { std::memcpy(store_, o.store_, kStoreSize); }
  void drop() {
    if (ops_ && ops_->destroy) ops_->destroy(store_);
    ops_ = nullptr;
  }

  const Ops* ops_ = nullptr;
  alignas(void*) unsigned char store_[kStoreSize] = {};
};

}  // namespace core
