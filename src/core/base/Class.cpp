#include "core/base/Class.h"

#include <new>

namespace core {

namespace detail {

namespace {

// Blocks are kept in classes of 16 bytes up to 2 KiB; larger instances go
// to the heap directly. A thread keeps at most 4 MiB of freed blocks, which
// holds a crowded map's actors twice over.
constexpr size_t kGrain = 16;
constexpr size_t kLargestKept = 2048;
constexpr size_t kClasses = kLargestKept / kGrain;
constexpr size_t kMostKeptBytes = size_t(4) << 20;

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kKeepBlocks = false;  // the sanitizer sees every block come and go
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kKeepBlocks = false;
#else
constexpr bool kKeepBlocks = true;
#endif
#else
constexpr bool kKeepBlocks = true;
#endif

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

struct FreeBlock {
  FreeBlock* next;
};

// Plain data, so that it is ready before the first use on every thread and
// outlives the thread's own destructors (blocks freed during them go back
// to the heap).
struct KeptBlocks {
  FreeBlock* heads[kClasses];
  size_t keptBytes;
  bool drainerArmed;
  bool closed;
};
thread_local KeptBlocks kept{};

void drainKept() noexcept {
  kept.closed = true;
  for (size_t c = 0; c < kClasses; ++c) {
    const size_t bytes = (c + 1) * kGrain;
    for (FreeBlock* b = kept.heads[c]; b;) {
      FreeBlock* next = b->next;
      heapFree(b, bytes);
      b = next;
    }
    kept.heads[c] = nullptr;
  }
  kept.keptBytes = 0;
}

// Gives the kept blocks back when the thread ends.
struct Drainer {
  ~Drainer() { drainKept(); }
};

void armDrainer() {
  thread_local Drainer drainer;
  (void)drainer;
  kept.drainerArmed = true;
}

}  // namespace

void* allocateObjectBlock(size_t bytes) {
  if (!kKeepBlocks || bytes == 0 || bytes > kLargestKept) return ::operator new(bytes);
  const size_t c = (bytes - 1) / kGrain;
  if (FreeBlock* b = kept.heads[c]) {
    kept.heads[c] = b->next;
    kept.keptBytes -= (c + 1) * kGrain;
    return b;
  }
  return ::operator new((c + 1) * kGrain);
}

void freeObjectBlock(void* block, size_t bytes) noexcept {
  if (!block) return;
  if (!kKeepBlocks || bytes == 0 || bytes > kLargestKept) {
    heapFree(block, bytes);
    return;
  }
  const size_t c = (bytes - 1) / kGrain;
  const size_t size = (c + 1) * kGrain;
  if (kept.closed || kept.keptBytes + size > kMostKeptBytes) {
    heapFree(block, size);
    return;
  }
  if (!kept.drainerArmed) {
    try {
      armDrainer();
    } catch (...) {
      heapFree(block, size);
      return;
    }
  }
  FreeBlock* b = static_cast<FreeBlock*>(block);
  b->next = kept.heads[c];
  kept.heads[c] = b;
  kept.keptBytes += size;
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
