/*
 * Replaces the global operator new and delete so that the bytes a thread requests can be measured.
 * The forms of new go through allocate or allocateAligned, which add the requested size to the
 * counter tCounter points at and then take memory from the C heap. An AllocationCount puts its own
 * bytes_ there while it lives and hands its total to the counter around it when it ends. Counters
 * on one thread must therefore end in the reverse order of their making.
 */
#include "support/AllocationCount.h"

#include <cstdlib>
#include <new>

namespace {

thread_local size_t* tCounter = nullptr;

void* allocate(size_t n) {
  if (tCounter) *tCounter += n;
  // malloc(0) may return null, which operator new would take for a failure, so an empty request
  // asks for one byte; the count still grows by 0.
  void* p = std::malloc(n ? n : 1);
  return p;
}

void* allocateAligned(size_t n, std::align_val_t a) {
  if (tCounter) *tCounter += n;
  void* p = nullptr;
  // posix_memalign refuses an alignment below the size of a pointer: on a 64-bit system 4 becomes
  // 8.
  size_t align = static_cast<size_t>(a) < sizeof(void*) ? sizeof(void*) : static_cast<size_t>(a);
  if (posix_memalign(&p, align, n ? n : 1) != 0) return nullptr;
  return p;
}

}  // namespace

namespace testsupport {

AllocationCount::AllocationCount() : outer_(tCounter) { tCounter = &bytes_; }
AllocationCount::~AllocationCount() {
  tCounter = outer_;
  // If the outer counter saw 100 bytes and this one 50, the outer reads 150, but only from here
  // on.
  if (outer_) *outer_ += bytes_;
}

}  // namespace testsupport

void* operator new(size_t n) {
  if (void* p = allocate(n)) return p;
  throw std::bad_alloc();
}
void* operator new[](size_t n) {
  if (void* p = allocate(n)) return p;
  throw std::bad_alloc();
}
void* operator new(size_t n, const std::nothrow_t&) noexcept { return allocate(n); }
void* operator new[](size_t n, const std::nothrow_t&) noexcept { return allocate(n); }
void* operator new(size_t n, std::align_val_t a) {
  if (void* p = allocateAligned(n, a)) return p;
  throw std::bad_alloc();
}
void* operator new[](size_t n, std::align_val_t a) {
  if (void* p = allocateAligned(n, a)) return p;
  throw std::bad_alloc();
}
void* operator new(size_t n, std::align_val_t a, const std::nothrow_t&) noexcept { return allocateAligned(n, a); }
void* operator new[](size_t n, std::align_val_t a, const std::nothrow_t&) noexcept { return allocateAligned(n, a); }

// free takes memory from malloc and posix_memalign alike, so the delete forms can ignore size and
// alignment.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, size_t) noexcept { std::free(p); }
void operator delete[](void* p, size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
