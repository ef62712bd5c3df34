// ObjectStore: where the scene's value objects live. Every object (with its
// reference counts, one block) takes a slot of fixed size in a slab of its
// size's own store, and a new object always takes the lowest free slot. So
// the objects of a crowd sit packed in as few slabs as the crowd needs,
// whatever the order in which earlier crowds were freed and whatever the rest
// of the process did to the heap: a map that fills and empties its crowd
// every few frames touches the same few pages every time.
//
// A store lives as long as the process, so an object may outlive the scene
// model that made it. Slabs left empty are kept up to a bound and released
// past it. The thread that first makes an object of a size owns that size's
// slabs and takes and frees their slots without locking; an object freed on
// another thread is handed back to the owner through a lock-free list, and
// objects made on other threads come from a locked set of slabs of their own.
#pragma once

#include <algorithm>
#include <atomic>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <new>
#include <vector>

#include "core/base/Class.h"

namespace vostore {

// The slots of one size, taken lowest first. Not thread-safe: the store
// below decides which thread works on which set.
class SlabSet {
 public:
  static constexpr size_t kSlotsPerSlab = 64;
  // Empty slabs kept for the next crowd; one more empty slab is released.
  // Enough for a crowd of a few thousand of one size: a crowd that leaves
  // and comes back every frame keeps its slabs rather than handing them back
  // to the heap, whose aligned blocks land wherever it has room at the time
  // (and a frame's crowd in slabs strewn over the heap runs much slower).
  static constexpr size_t kKeptEmptySlabs = 64;

  static constexpr size_t kHeaderBytes = 64;  // a slab's own line; its slots follow
  struct Slab {
    uint64_t freeMask;  // one bit per free slot; all of its set's full mask when empty
    uint32_t index;     // in its set's slabs_
    bool locked;

    unsigned char* slots() { return reinterpret_cast<unsigned char*>(this) + kHeaderBytes; }
  };
  struct FreeSlot {
    FreeSlot* next;
  };

  // Constant: the process-wide stores are ready before any code runs.
  constexpr SlabSet(size_t slotBytes, bool locked)
      : slotBytes_(slotBytes),
        slabBytes_(slabBytesFor(slotBytes)),
        slotMagic_(magicFor(slotBytes)),
        fullMask_(fullMaskFor(std::min(kSlotsPerSlab, (slabBytes_ - kHeaderBytes) / slotBytes))),
        locked_(locked) {}
  SlabSet(const SlabSet&) = delete;
  SlabSet& operator=(const SlabSet&) = delete;
  ~SlabSet();

  // The lowest free slot. Inline while the lowest slab with room stays
  // neither full nor empty, the common case of a crowd that comes and goes.
  void* take() {
    if (Slab* s = lowest_) [[likely]] {
      const uint64_t mask = s->freeMask;
      const uint64_t rest = mask & (mask - 1);
      if (rest && mask != fullMask_) [[likely]] {
        s->freeMask = rest;
        return s->slots() + size_t(std::countr_zero(mask)) * slotBytes_;
      }
    }
    return takeSlow();
  }
  void give(void* slot) noexcept {
    Slab* s = slabOf(slot);
    const uint64_t offset = uint64_t(static_cast<unsigned char*>(slot) - s->slots());
    const unsigned bit = unsigned((offset * slotMagic_) >> 32);
    const uint64_t mask = s->freeMask;
    const uint64_t now = mask | (uint64_t(1) << bit);
    if (mask && now != fullMask_) [[likely]] {
      s->freeMask = now;
      return;
    }
    giveSlow(s, bit);
  }

  // The slab a slot of this size belongs to (slabs start at multiples of
  // their power-of-two length), and whether that slab is of a locked set.
  Slab* slabOf(void* slot) const noexcept {
    return reinterpret_cast<Slab*>(reinterpret_cast<uintptr_t>(slot) & ~uintptr_t(slabBytes_ - 1));
  }
  static bool lockedSlab(const Slab* s) noexcept { return s->locked; }

  size_t slabCount() const { return live_; }
  size_t emptySlabCount() const { return empty_; }
  size_t slotBytes() const { return slotBytes_; }
  size_t slotsPerSlab() const { return size_t(std::popcount(fullMask_)); }

 private:
  // The largest power of two that holds at most a mask's worth of slots,
  // and at least one slot.
  static constexpr size_t slabBytesFor(size_t slotBytes) {
    size_t bytes = 1024;
    while ((bytes - kHeaderBytes) / slotBytes < 1) bytes *= 2;
    while ((bytes * 2 - kHeaderBytes) / slotBytes <= kSlotsPerSlab) bytes *= 2;
    return bytes;
  }
  // Offsets are exact multiples of the slot, so the rounded-up reciprocal
  // gives their quotient exactly.
  static constexpr uint64_t magicFor(size_t slotBytes) { return ((uint64_t(1) << 32) + slotBytes - 1) / slotBytes; }
  static constexpr uint64_t fullMaskFor(size_t slots) { return slots == 64 ? ~uint64_t(0) : (uint64_t(1) << slots) - 1; }

  void* takeSlow();
  void giveSlow(Slab* s, unsigned bit) noexcept;
  void* takeFromNewSlab();
  void release(size_t index) noexcept;
  // The slab of the lowest index from `index` on with a free slot, if any.
  Slab* lowestFrom(size_t index) const noexcept;

  Slab* lowest_ = nullptr;  // the slab of the lowest index with a free slot
  size_t slotBytes_;
  size_t slabBytes_;  // a power of two: a slot's slab is found by masking its address
  uint64_t slotMagic_;  // 2^32 / slot bytes, rounded up: a slot's number by a multiply
  uint64_t fullMask_;   // the free mask of an empty slab
  bool locked_;
  std::vector<Slab*> slabs_;       // by index; released slabs leave a hole
  std::vector<uint64_t> nonFull_;  // one bit per slab index that has a free slot
  size_t live_ = 0, empty_ = 0;
};

// The store of one slot size.
class Store {
 public:
  explicit constexpr Store(size_t slotBytes) : owned_(slotBytes, false), shared_(slotBytes, true) {}

  void* take() {
    if (ownerTag() == owner_.load(std::memory_order_relaxed)) [[likely]] {
      if (remote_.load(std::memory_order_relaxed)) [[unlikely]]
        takeRemoteFrees();
      return owned_.take();
    }
    return takeSlow();
  }
  void give(void* slot) noexcept {
    SlabSet::Slab* s = owned_.slabOf(slot);  // both sets share the slab length
    if (!SlabSet::lockedSlab(s) && ownerTag() == owner_.load(std::memory_order_relaxed)) [[likely]] {
      owned_.give(slot);
      return;
    }
    giveSlow(slot, s);
  }

  // For tests: the slabs of the owner's set.
  const SlabSet& owned() const { return owned_; }
  size_t lockedSlabCount();
  // For tests: takes back what other threads freed (as the next take does).
  void takeRemoteFrees() noexcept;

 private:
  static const void* ownerTag() noexcept {
    static thread_local char tag;
    return &tag;
  }
  void* takeSlow();
  void giveSlow(void* slot, SlabSet::Slab* s) noexcept;

  // What the owner's take and give read, together.
  std::atomic<const void*> owner_{nullptr};
  std::atomic<SlabSet::FreeSlot*> remote_{nullptr};
  SlabSet owned_;
  std::mutex lock_;
  SlabSet shared_;
};

// The store of every block of `Bytes` (rounded to 16). Ready before any
// code runs (constant initialisation, so reaching it needs no check) and
// never destroyed, so blocks freed during the process's exit stay correct.
template <size_t Bytes>
union StoreOf {
  constexpr StoreOf() : store(Bytes) {}
  ~StoreOf() {}
  Store store;
};
template <size_t Bytes>
constinit inline StoreOf<Bytes> storeOfBytes;

template <size_t Bytes>
Store& storeOf() {
  return storeOfBytes<Bytes>.store;
}

inline constexpr size_t slotSize(size_t bytes) { return (bytes + 15) / 16 * 16; }

template <class U>
struct Allocator {
  using value_type = U;
  Allocator() noexcept = default;
  template <class V>
  Allocator(const Allocator<V>&) noexcept {}
  U* allocate(size_t n) {
    static_assert(alignof(U) <= 16, "slots are 16-byte aligned");
    if (!core::detail::kKeepObjectBlocks || n != 1) return static_cast<U*>(::operator new(n * sizeof(U)));
    return static_cast<U*>(storeOf<slotSize(sizeof(U))>().take());
  }
  void deallocate(U* p, size_t n) noexcept {
    if (!core::detail::kKeepObjectBlocks || n != 1) {
      ::operator delete(p);
      return;
    }
    storeOf<slotSize(sizeof(U))>().give(p);
  }
  template <class V>
  bool operator==(const Allocator<V>&) const noexcept {
    return true;
  }
};

}  // namespace vostore
