// The callable a scheduler timer keeps: a function of the tick's delta in
// seconds, in 24 bytes. A small callable that can be copied byte for byte
// (the usual lambda capturing `this` and an id or two) lives inside it; any
// other is moved to the heap. Unlike std::function it takes the delta by
// value, has no empty state to check once made from a callable, and is 8
// bytes smaller, which is what the scheduler's tick over thousands of
// timers pays for.
//
// The tick itself is kept with each kind of callable (see TimerSlot): it
// walks the timers from one on while they hold callables of that same kind,
// calling each due one directly, so a run of timers made by the same code
// costs one call through a pointer, not one per timer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <exception>
#include <functional>
#include <new>
#include <type_traits>
#include <utility>

namespace core {

struct TimerSlot;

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

  // One tick of `deltaTime` over the timers from `at` (whose callable is not
  // empty) on, up to `end`, as long as they hold callables of the kind `at`
  // holds: each adds the delta to the time it has gathered and, when that is
  // strictly more than its interval, keeps the remainder and is called. The
  // timer it stopped before; when a call throws, that timer, with the
  // failure in `failure`. A callable may change the slots' times but must
  // leave every slot's callable in place.
  static TimerSlot* tick(TimerSlot* at, TimerSlot* end, double deltaTime, std::exception_ptr& failure);

 private:
  using Tick = TimerSlot* (*)(TimerSlot* at, TimerSlot* end, double deltaTime, std::exception_ptr& failure);
  struct Ops {
    void (*invoke)(void* store, double deltaTime);
    void (*destroy)(void* store);  // null when there is nothing to free
    Tick tick;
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
  template <class D, bool Heap>
  static TimerSlot* tickRun(TimerSlot* at, TimerSlot* end, double deltaTime, std::exception_ptr& failure);
  template <class D>
  static constexpr Ops kInlineOps{&invokeInline<D>, nullptr, &tickRun<D, false>};
  template <class D>
  static constexpr Ops kHeapOps{&invokeHeap<D>, &destroyHeap<D>, &tickRun<D, true>};

  void copyStore(const TimerCall& o) { std::memcpy(store_, o.store_, kStoreSize); }
  void drop() {
    if (ops_ && ops_->destroy) ops_->destroy(store_);
    ops_ = nullptr;
  }

  const Ops* ops_ = nullptr;
  alignas(void*) unsigned char store_[kStoreSize] = {};
};

// A scheduler timer as every tick reads it (40 bytes): the seconds it has
// gathered towards its next call, its interval, and its callable.
struct TimerSlot {
  double currentTime;
  double expireTime;
  TimerCall func;
};

inline TimerSlot* TimerCall::tick(TimerSlot* at, TimerSlot* end, double deltaTime, std::exception_ptr& failure) {
  return at->func.ops_->tick(at, end, deltaTime, failure);
}

template <class D, bool Heap>
TimerSlot* TimerCall::tickRun(TimerSlot* at, TimerSlot* end, double deltaTime, std::exception_ptr& failure) {
  const Ops* const kind = at->func.ops_;
  // The delta is kept in an integer register across the calls (no vector
  // register outlives a call), so each timer reads it without a load.
  uint64_t deltaBits;
  std::memcpy(&deltaBits, &deltaTime, sizeof deltaBits);
  do {
    asm("" : "+r"(deltaBits));
    double dt;
    std::memcpy(&dt, &deltaBits, sizeof dt);
    const double accumulated = at->currentTime + dt;
    if (!(accumulated > at->expireTime)) {
      at->currentTime = accumulated;
      continue;
    }
    at->currentTime = accumulated - at->expireTime;  // the remainder carries over
    try {
      if constexpr (Heap)
        invokeHeap<D>(at->func.store_, dt);
      else
        invokeInline<D>(at->func.store_, dt);
    } catch (...) {
      failure = std::current_exception();
      return at;
    }
  } while (++at != end && at->func.ops_ == kind);
  return at;
}

}  // namespace core
