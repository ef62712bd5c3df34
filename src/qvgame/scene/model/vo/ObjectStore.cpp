/*
 * Handles the less common turns of taking and freeing slots: a slab that fills, empties, has to be
 * made or is let go, and a thread that does not own the store. Each set keeps lowest_, the
 * nonFull_ bits and the empty_ count in step with its slabs' free masks, because take() goes
 * straight to lowest_. In Store, the first thread to take claims owned_; others take from shared_
 * under the lock and push the owner's slots they free onto remote_.
 */
#include "qvgame/scene/model/vo/ObjectStore.h"

#include <bit>
#include <cstdlib>

namespace vostore {

SlabSet::~SlabSet() {
  for (Slab* s : slabs_)
    if (s) std::free(s);
}

SlabSet::Slab* SlabSet::lowestFrom(size_t index) const noexcept {
  for (size_t w = index / 64; w < nonFull_.size(); ++w) {
    // Only the first word is masked, to drop the indices below the start: from index 70, word 1
    // loses its bits 0 to 5.
    const uint64_t word = w == index / 64 ? nonFull_[w] & (~uint64_t(0) << (index % 64)) : nonFull_[w];
    if (word) return slabs_[w * 64 + size_t(std::countr_zero(word))];
  }
  return nullptr;
}

void* SlabSet::takeSlow() {
  Slab* s = lowest_;
  if (!s) return takeFromNewSlab();
  const unsigned bit = unsigned(std::countr_zero(s->freeMask));
  if (s->freeMask == fullMask_) --empty_;
  s->freeMask &= s->freeMask - 1;
  if (!s->freeMask) {
    nonFull_[s->index / 64] &= ~(uint64_t(1) << (s->index % 64));
    // Slabs below s are already full, so the search starts just past it.
    lowest_ = lowestFrom(s->index + 1);
  }
  return s->slots() + size_t(bit) * slotBytes_;
}

void SlabSet::giveSlow(Slab* s, unsigned bit) noexcept {
  // A slab of one slot passes both tests here: it goes from full straight to empty.
  if (!s->freeMask) {
    nonFull_[s->index / 64] |= uint64_t(1) << (s->index % 64);
    if (!lowest_ || s->index < lowest_->index) lowest_ = s;
  }
  s->freeMask |= uint64_t(1) << bit;
  if (s->freeMask == fullMask_ && ++empty_ > kKeptEmptySlabs) release(s->index);
}

void* SlabSet::takeFromNewSlab() {
  size_t index = 0;
  while (index < slabs_.size() && slabs_[index]) ++index;
  if (index == slabs_.size()) {
    slabs_.push_back(nullptr);
    if (nonFull_.size() * 64 < slabs_.size()) nonFull_.push_back(0);
  }
  Slab* s = static_cast<Slab*>(std::aligned_alloc(slabBytes_, slabBytes_));
  if (!s) throw std::bad_alloc();
  s->freeMask = fullMask_;
  s->index = uint32_t(index);
  s->locked = locked_;
  slabs_[index] = s;
  nonFull_[index / 64] |= uint64_t(1) << (index % 64);
  lowest_ = s;  // only called when no slab has room
  ++live_;
  // Counted as empty for now; takeSlow() takes it off again with the first slot.
  ++empty_;
  return takeSlow();
}

void SlabSet::release(size_t index) noexcept {
  Slab* s = slabs_[index];
  nonFull_[index / 64] &= ~(uint64_t(1) << (index % 64));
  slabs_[index] = nullptr;
  if (lowest_ == s) lowest_ = lowestFrom(index + 1);
  std::free(s);
  --live_;
  --empty_;
}

void* Store::takeSlow() {
  const void* none = nullptr;
  if (owner_.compare_exchange_strong(none, ownerTag(), std::memory_order_relaxed)) return owned_.take();
  std::lock_guard<std::mutex> hold(lock_);
  return shared_.take();
}

void Store::giveSlow(void* slot, SlabSet::Slab* s) noexcept {
  if (SlabSet::lockedSlab(s)) {
    std::lock_guard<std::mutex> hold(lock_);
    shared_.give(slot);
    return;
  }
  // An owner's slot freed on another thread: the owner takes it back.
  auto* f = static_cast<SlabSet::FreeSlot*>(slot);
  f->next = remote_.load(std::memory_order_relaxed);
  // A failed exchange puts the current head into f->next, so the loop needs no body.
  while (!remote_.compare_exchange_weak(f->next, f, std::memory_order_release, std::memory_order_relaxed)) {
  }
}

void Store::takeRemoteFrees() noexcept {
  SlabSet::FreeSlot* f = remote_.exchange(nullptr, std::memory_order_acquire);
  while (f) {
    // Read before give(), which may release the slab that holds f.
    SlabSet::FreeSlot* next = f->next;
    owned_.give(f);
    f = next;
  }
}

size_t Store::lockedSlabCount() {
  std::lock_guard<std::mutex> hold(lock_);
  return shared_.slabCount();
}

}  // namespace vostore
