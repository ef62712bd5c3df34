// The class system. Every class with per-instance state derives, through one
// chain of single bases, from core::Object and names itself with
// CLIENT_CLASS(Self, Base, "dotted.module.Path").
//
// A class may declare its own construction hook `void ctor(...)` and its own
// destruction hook `void dtor()`, one of each (not overloaded: give optional
// parameters defaults instead). Objects are made with core::create<T>(args):
// the C++ object of the most-derived class is built first, then each class's
// own `ctor` runs root first with the same arguments (a hook that takes no
// parameters is called without them), so a virtual call made from a base hook
// already reaches the most-derived override. destroy() runs each class's own
// `dtor` most-derived first and marks the object destroyed; the memory goes
// when the owner drops its last reference. Hooks are never taken from a base:
// a class without its own hook is skipped.
//
// Class-level values (a view's UI_FILENAME, EVENT_BINDINGS, PAGECONFIG ...)
// are declared by a class itself with
//     static void declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "..."); }
// ownClassValue() reads only the class's own declaration (nothing for a class
// that declares none); classValue() walks to the bases, nearest first. Values
// that are not Values (a list of bindings to member functions) are declared
// with setTyped() and read with ownClassTyped<T>() / classTyped<T>().
#pragma once

#include <any>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>

#include "core/base/Value.h"

namespace core {

class Object;

// The values a class declares for itself.
class ClassValues {
 public:
  void set(std::string name, Value v) { values_[std::move(name)] = std::move(v); }
  // The value, or nil when not declared.
  Value get(std::string_view name) const {
    auto it = values_.find(std::string(name));
    return it == values_.end() ? Value() : it->second;
  }
  bool has(std::string_view name) const { return values_.count(std::string(name)) != 0; }
  bool empty() const { return values_.empty() && typed_.empty(); }

  template <class T>
  void setTyped(std::string name, T value) {
    typed_[std::move(name)] = std::make_any<T>(std::move(value));
  }
  // The typed value, or nullptr when not declared or of another type.
  template <class T>
  const T* getTyped(std::string_view name) const {
    auto it = typed_.find(std::string(name));
    return it == typed_.end() ? nullptr : std::any_cast<T>(&it->second);
  }
  bool hasTyped(std::string_view name) const { return typed_.count(std::string(name)) != 0; }

 private:
  std::unordered_map<std::string, Value> values_;
  std::unordered_map<std::string, std::any> typed_;
};

// The descriptor of one class: its name, its base and its own hooks.
struct ClassInfo {
  std::string name;                   // dotted module path
  const ClassInfo* super = nullptr;   // nullptr for a root class
  void (*dtor)(Object*) = nullptr;    // the class's own destruction hook, if any
  // Every destruction hook of the class and its bases in one call, most-derived
  // first; nullptr when no class of the chain has one.
  void (*dtorChain)(Object*) = nullptr;
  ClassValues values;                 // class-level values declared by this class itself
};

// Base of every class instance; a Value may refer to it.
class Object : public Referent {
 public:
  ~Object() override = default;
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  // The most-derived class of this instance.
  virtual const ClassInfo& classInfo() const = 0;

  // Runs the destruction hooks, most-derived class first, then marks the
  // instance destroyed. Calling it again runs every hook again.
  void destroy() {
    if (void (*const run)(Object*) = classInfo().dtorChain) run(this);
    deleted_ = true;
  }
  // True once destroy() has run (a mark for diagnostics).
  bool isDestroyed() const { return deleted_; }

  // The empty declaration every class inherits unless it declares its own.
  static void declareClassValues(ClassValues&) {}

 protected:
  Object() = default;

 private:
  bool deleted_ = false;
};

// True when the instance's class, or one of its bases, is named `name`.
bool iskindof(const Object* obj, std::string_view name);
inline bool iskindof(const std::shared_ptr<Object>& obj, std::string_view name) { return iskindof(obj.get(), name); }

// A class-level value declared by `cls` itself (nil when it declares none).
Value ownClassValue(const ClassInfo& cls, std::string_view name);
// A class-level value as read through an instance: the nearest class in the
// chain that declares it wins; nil when none does.
Value classValue(const ClassInfo& cls, std::string_view name);

// Typed class-level values, own only or nearest in the chain.
template <class T>
const T* ownClassTyped(const ClassInfo& cls, std::string_view name) {
  return cls.values.getTyped<T>(name);
}
template <class T>
const T* classTyped(const ClassInfo& cls, std::string_view name) {
  for (const ClassInfo* c = &cls; c; c = c->super)
    if (c->values.hasTyped(name)) return c->values.getTyped<T>(name);
  return nullptr;
}

namespace detail {

template <class M>
struct MemberOwner;
template <class R, class C, class... A>
struct MemberOwner<R (C::*)(A...)> {
  using type = C;
};
template <class R, class C, class... A>
struct MemberOwner<R (C::*)(A...) const> {
  using type = C;
};

// Whether class C declares its own `ctor` (not inherited from a base).
template <class C>
constexpr bool hasOwnCtor() {
  if constexpr (requires { &C::ctor; }) {
    return std::is_same_v<typename MemberOwner<decltype(&C::ctor)>::type, C>;
  } else {
    return false;
  }
}

template <class C>
constexpr bool hasOwnDtor() {
  if constexpr (requires { &C::dtor; }) {
    return std::is_same_v<typename MemberOwner<decltype(&C::dtor)>::type, C>;
  } else {
    return false;
  }
}

template <class C>
void runDtor(Object* o) {
  static_cast<C*>(o)->C::dtor();
}

// Whether C or one of its bases has its own `dtor`.
template <class C>
constexpr bool chainHasDtor() {
  if constexpr (hasOwnDtor<C>()) {
    return true;
  } else if constexpr (!std::is_same_v<typename C::ClassBase, Object>) {
    return chainHasDtor<typename C::ClassBase>();
  } else {
    return false;
  }
}

// Runs the own `dtor` of every class from C up to the root: the chain is
// known when the class is declared, so each hook is a direct call.
template <class C>
void runDtorChain(Object* o) {
  if constexpr (hasOwnDtor<C>()) static_cast<C*>(o)->C::dtor();
  if constexpr (!std::is_same_v<typename C::ClassBase, Object>)
    if constexpr (chainHasDtor<typename C::ClassBase>()) runDtorChain<typename C::ClassBase>(o);
}

template <class Self, class Base>
ClassInfo makeClassInfo(const char* name) {
  ClassInfo info;
  info.name = name;
  if constexpr (!std::is_same_v<Base, Object>) info.super = &Base::staticClass();
  if constexpr (hasOwnDtor<Self>()) info.dtor = &runDtor<Self>;
  if constexpr (chainHasDtor<Self>()) info.dtorChain = &runDtorChain<Self>;
  if (&Self::declareClassValues != &Base::declareClassValues) Self::declareClassValues(info.values);
  return info;
}

// Runs the own `ctor` of every class from the root down to C.
template <class C, class... A>
void runCtorChain(C* obj, A&&... args) {
  if constexpr (!std::is_same_v<typename C::ClassBase, Object>) {
    runCtorChain<typename C::ClassBase>(static_cast<typename C::ClassBase*>(obj), args...);
  }
  if constexpr (hasOwnCtor<C>()) {
    if constexpr (requires { obj->C::ctor(args...); }) {
      obj->C::ctor(args...);
    } else {
      static_assert(requires { obj->C::ctor(); }, "a ctor hook must take the creation arguments or none");
      obj->C::ctor();
    }
  }
}

// Blocks for instances and their reference counts. An instance and its counts
// share one block; freed blocks are kept by size on the freeing thread and
// handed out again to the next instance of that size, so a map that fills
// and empties its crowd every few frames does not go to the general heap for
// each of them. A block may be freed on any thread.
//
// Blocks are kept in classes of 16 bytes up to 2 KiB; larger instances go
// to the heap directly. A thread keeps at most 4 MiB of freed blocks, which
// holds a crowded map's actors twice over. Taking a kept block and keeping a
// freed one are decided inline (the size is known where an instance is made
// or freed); everything else is done by the functions of Class.cpp.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kKeepObjectBlocks = false;  // the sanitizer sees every block come and go
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool kKeepObjectBlocks = false;
#else
inline constexpr bool kKeepObjectBlocks = true;
#endif
#else
inline constexpr bool kKeepObjectBlocks = true;
#endif

struct KeptObjectBlocks {
  static constexpr size_t kGrain = 16;
  static constexpr size_t kLargestKept = 2048;
  static constexpr size_t kClasses = kLargestKept / kGrain;
  static constexpr size_t kMostKeptBytes = size_t(4) << 20;
  struct FreeBlock {
    FreeBlock* next;
  };
  // Plain data, so that it is ready before the first use on every thread and
  // outlives the thread's own destructors (blocks freed during them go back
  // to the heap).
  FreeBlock* heads[kClasses];
  size_t keptBytes;
  bool drainerArmed;  // the thread gives its kept blocks back when it ends
  bool closed;        // the thread is ending: nothing more is kept
};
extern constinit thread_local KeptObjectBlocks keptObjectBlocks;

// The whole work, for every case the inline functions below leave.
void* allocateObjectBlockSlow(size_t bytes);
void freeObjectBlockSlow(void* block, size_t bytes) noexcept;

inline void* allocateObjectBlock(size_t bytes) {
  using K = KeptObjectBlocks;
  if (kKeepObjectBlocks && bytes != 0 && bytes <= K::kLargestKept) {
    K& kept = keptObjectBlocks;
    const size_t c = (bytes - 1) / K::kGrain;
    if (K::FreeBlock* b = kept.heads[c]) {
      kept.heads[c] = b->next;
      kept.keptBytes -= (c + 1) * K::kGrain;
      return b;
    }
  }
  return allocateObjectBlockSlow(bytes);
}

inline void freeObjectBlock(void* block, size_t bytes) noexcept {
  using K = KeptObjectBlocks;
  if (kKeepObjectBlocks && block && bytes != 0 && bytes <= K::kLargestKept) {
    K& kept = keptObjectBlocks;
    const size_t size = ((bytes - 1) / K::kGrain + 1) * K::kGrain;
    if (kept.drainerArmed && !kept.closed && kept.keptBytes + size <= K::kMostKeptBytes) {
      K::FreeBlock* b = static_cast<K::FreeBlock*>(block);
      K::FreeBlock*& head = kept.heads[size / K::kGrain - 1];
      b->next = head;
      head = b;
      kept.keptBytes += size;
      return;
    }
  }
  freeObjectBlockSlow(block, bytes);
}

template <class U>
struct ObjectBlockAllocator {
  using value_type = U;
  ObjectBlockAllocator() noexcept = default;
  template <class V>
  ObjectBlockAllocator(const ObjectBlockAllocator<V>&) noexcept {}
  U* allocate(size_t n) {
    static_assert(alignof(U) <= alignof(std::max_align_t), "instances are at most max_align_t aligned");
    return static_cast<U*>(allocateObjectBlock(n * sizeof(U)));
  }
  void deallocate(U* p, size_t n) noexcept { freeObjectBlock(p, n * sizeof(U)); }
  template <class V>
  bool operator==(const ObjectBlockAllocator<V>&) const noexcept {
    return true;
  }
};

// The allocator of T's instances: the one T names as its `InstanceAllocator`,
// else the kept blocks above.
template <class T>
auto instanceAllocator() {
  if constexpr (requires { typename T::InstanceAllocator; })
    return typename T::InstanceAllocator();
  else
    return ObjectBlockAllocator<T>();
}

}  // namespace detail

// Makes an instance of T and runs the construction chain with `args` at every level.
template <class T, class... A>
std::shared_ptr<T> create(A&&... args) {
  static_assert(std::is_base_of_v<Object, T>, "create<T> makes class instances");
  std::shared_ptr<T> obj = std::allocate_shared<T>(detail::instanceAllocator<T>());
  detail::runCtorChain<T>(obj.get(), args...);
  return obj;
}

}  // namespace core

// Declares a class of the class system. Put it first in the class body.
#define CLIENT_CLASS(Self, Base, Name)                                                          \
 public:                                                                                        \
  using ClassBase = Base;                                                                       \
  static const ::core::ClassInfo& staticClass() {                                               \
    static const ::core::ClassInfo info = ::core::detail::makeClassInfo<Self, Base>(Name);      \
    return info;                                                                                \
  }                                                                                             \
  const ::core::ClassInfo& classInfo() const override { return staticClass(); }                 \
                                                                                                \
 private:
