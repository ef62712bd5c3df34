// The runtime object: owner of every game-side singleton (the event bus, the
// frame scheduler, registries, controller globals, the game object). A restart
// destroys it, newest service first, and builds a fresh one while the platform
// layer stays.
#pragma once

#include <atomic>
#include <memory>
#include <cstddef>
#include <vector>

namespace core {

class Runtime {
 public:
  Runtime() = default;
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  // The running runtime; made on first use.
  static Runtime& current();
  // Destroys the running runtime (services newest first) and makes a new one.
  static void rebuild();
  // How many runtimes this process has made (1 before any rebuild). Read in
  // line: the lookups that keep a service across a frame check it each time.
  static int generation() { return generations_.load(std::memory_order_relaxed); }

  // The runtime's single instance of T, made on first use with T(). A
  // service is found by its type's slot number, given once per process, so
  // the frequent lookups of a frame hash nothing.
  template <class T>
  T& get() {
    const size_t slot = slotOf<T>();
    if (slot < slots_.size() && slots_[slot]) return *static_cast<T*>(slots_[slot]);
    auto holder = std::make_unique<Holder<T>>();
    T* raw = &holder->value;
    holder->slot = slot;
    order_.push_back(std::move(holder));
    if (slot >= slots_.size()) slots_.resize(slot + 1, nullptr);
    slots_[slot] = raw;
    return *raw;
  }

  template <class T>
  bool has() const {
    const size_t slot = slotOf<T>();
    return slot < slots_.size() && slots_[slot] != nullptr;
  }

 private:
  static size_t nextSlot();
  static inline std::atomic<int> generations_{0};  // moved by current() only
  template <class T>
  static size_t slotOf() {
    static const size_t slot = nextSlot();
    return slot;
  }
  struct HolderBase {
    virtual ~HolderBase() = default;
    size_t slot = 0;
  };
  template <class T>
  struct Holder : HolderBase {
    T value;
  };
  std::vector<void*> slots_;  // by slot number; null for a service not made (or being destroyed)
  std::vector<std::unique_ptr<HolderBase>> order_;
};

}  // namespace core
