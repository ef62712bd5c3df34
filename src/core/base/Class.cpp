#include "core/base/Class.h"

#include <new>

namespace core {

namespace detail {

constinit thread_local KeptObjectBlocks keptObjectBlocks{};

namespace {

using K = KeptObjectBlocks;
constexpr size_t kGrain = K::kGrain;
constexpr size_t kLargestKept = K::kLargestKept;
constexpr size_t kClasses = K::kClasses;
constexpr size_t kMostKeptBytes = K::kMostKeptBytes;
constexpr bool kKeepBlocks = kKeepObjectBlocks;
using FreeBlock = K::FreeBlock;
// This thread's blocks (a function: a reference made once would name the
// first thread's).
inline KeptObjectBlocks& kept() { return keptObjectBlocks; }

// Gives a block back to the heap, with its size where the compiler passes
// sizes to the heap (clang leaves sized deletion off unless asked).
inline void heapFree(void* block, size_t bytes) noexcept {
#if defined(__cpp_sized_deallocation)
  ::operator delete(block, bytes);
#else
  (void)bytes;
  ::operator delete(block);
#endif
}

void drainKept() noexcept {
  kept().closed = true;
  for (size_t c = 0; c < kClasses; ++c) {
    const size_t bytes = (c + 1) * kGrain;
    for (FreeBlock* b = kept().heads[c]; b;) {
      FreeBlock* next = b->next;
      heapFree(b, bytes);
      b = next;
    }
    kept().heads[c] = nullptr;
  }
  kept().keptBytes = 0;
}

// Gives the kept blocks back when the thread ends.
struct Drainer {
  ~Drainer() { drainKept(); }
};

void armDrainer() {
  thread_local Drainer drainer;
  (void)drainer;
  kept().drainerArmed = true;
}

}  // namespace

void* allocateObjectBlockSlow(size_t bytes) {
  if (!kKeepBlocks || bytes == 0 || bytes > kLargestKept) return ::operator new(bytes);
  const size_t c = (bytes - 1) / kGrain;
  if (FreeBlock* b = kept().heads[c]) {
    kept().heads[c] = b->next;
    kept().keptBytes -= (c + 1) * kGrain;
    return b;
  }
  return ::operator new((c + 1) * kGrain);
}

void freeObjectBlockSlow(void* block, size_t bytes) noexcept {
  if (!block) return;
  if (!kKeepBlocks || bytes == 0 || bytes > kLargestKept) {
    heapFree(block, bytes);
    return;
  }
  const size_t c = (bytes - 1) / kGrain;
  const size_t size = (c + 1) * kGrain;
  if (kept().closed || kept().keptBytes + size > kMostKeptBytes) {
    heapFree(block, size);
    return;
  }
  if (!kept().drainerArmed) {
    try {
      armDrainer();
    } catch (...) {
      heapFree(block, size);
      return;
    }
  }
  FreeBlock* b = static_cast<FreeBlock*>(block);
  b->next = kept().heads[c];
  kept().heads[c] = b;
  kept().keptBytes += size;
}

}  // namespace detail

bool iskindof(const Object* obj, std::string_view name) {
  if (!obj) return false;
  for (const ClassInfo* c = &obj->classInfo(); c; c = c->super) {
    if (c->name == name) return true;
  }
  return false;
}

Value ownClassValue(const ClassInfo& cls, std::string_view name) { return cls.values.get(name); }

Value classValue(const ClassInfo& cls, std::string_view name) {
  for (const ClassInfo* c = &cls; c; c = c->super) {
    if (c->values.has(name)) return c->values.get(name);
  }
  return Value();
}

}  // namespace core
