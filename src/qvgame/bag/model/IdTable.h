// A table from 64-bit integer keys (item ids, item types) to values, kept
// flat: open addressing over a power-of-two number of slots with a
// multiplicative hash, so a lookup is one multiply, one shift and mostly one
// slot read (no division, no node to follow). Erasing moves the later
// entries of its run back, so no slot is ever left marked as once used.
// Which slots are used is kept apart from the slots, one byte each, so an
// entry of a line's size takes exactly one cache line.
//
// Unlike a node map, adding a key may move every value: pointers to values
// are valid only until the next addition.
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace game {

template <class V>
class IdTable {
 public:
  // The value kept for `key`, or nullptr.
  V* find(int64_t key) {
    if (count_ == 0) return nullptr;
    for (size_t i = home(key);; i = (i + 1) & mask_) {
      if (!used_[i]) return nullptr;
      if (slots_[i].key == key) return &slots_[i].value;
    }
  }
  const V* find(int64_t key) const { return const_cast<IdTable*>(this)->find(key); }
  // Asks for the key's home slot ahead of a lookup, so its read overlaps
  // other work (no effect on the table).
  void prefetch(int64_t key) const {
    if (count_ != 0) {
      const size_t i = home(key);
      __builtin_prefetch(&used_[i]);
      __builtin_prefetch(&slots_[i]);
    }
  }
  bool contains(int64_t key) const { return find(key) != nullptr; }

  // The value kept for `key`, made from `args` when absent; whether it was added.
  template <class... A>
  std::pair<V*, bool> try_emplace(int64_t key, A&&... args) {
    if ((count_ + 1) * 4 > slots_.size() * 3) grow();
    size_t i = home(key);
    for (; used_[i]; i = (i + 1) & mask_)
      if (slots_[i].key == key) return {&slots_[i].value, false};
    Slot& s = slots_[i];
    used_[i] = true;
    s.key = key;
    s.value = V(std::forward<A>(args)...);
    ++count_;
    return {&s.value, true};
  }
  V& operator[](int64_t key) { return *try_emplace(key).first; }

  // Forgets `key`; answers whether it was kept.
  bool erase(int64_t key) {
    if (count_ == 0) return false;
    size_t i = home(key);
    for (; used_[i]; i = (i + 1) & mask_)
      if (slots_[i].key == key) break;
    if (!used_[i]) return false;
    for (size_t j = (i + 1) & mask_; used_[j]; j = (j + 1) & mask_) {
      // The entry at j may fill the hole at i when its home is not between them.
      if (((j - home(slots_[j].key)) & mask_) >= ((j - i) & mask_)) {
        slots_[i].key = slots_[j].key;
        slots_[i].value = std::move(slots_[j].value);
        i = j;
      }
    }
    used_[i] = false;
    slots_[i].value = V();
    --count_;
    return true;
  }

  void clear() {
    slots_.clear();
    used_.clear();
    mask_ = 0;
    shift_ = 64;
    count_ = 0;
  }
  size_t size() const { return count_; }
  bool empty() const { return count_ == 0; }

  // Every kept entry, in no particular order.
  template <class F>
  void forEach(F&& f) const {
    for (size_t i = 0; i < slots_.size(); ++i)
      if (used_[i]) f(slots_[i].key, slots_[i].value);
  }

 private:
  struct Body {
    int64_t key;
    V value;
  };
  // An entry as large as a cache line starts on one.
  static constexpr size_t kSlotAlign = sizeof(Body) == 64 ? 64 : alignof(Body);
  struct alignas(kSlotAlign) Slot {
    int64_t key = 0;
    V value{};
  };
  size_t home(int64_t key) const {
    return static_cast<size_t>((static_cast<uint64_t>(key) * 0x9E3779B97F4A7C15ULL) >> shift_);
  }
  void grow() {
    std::vector<Slot> old = std::move(slots_);
    std::vector<unsigned char> oldUsed = std::move(used_);
    const size_t room = old.empty() ? 16 : old.size() * 2;
    slots_.assign(room, Slot{});
    used_.assign(room, false);
    mask_ = room - 1;
    shift_ = 64;
    for (size_t n = room; n > 1; n >>= 1) --shift_;
    for (size_t o = 0; o < old.size(); ++o)
      if (oldUsed[o]) {
        size_t i = home(old[o].key);
        while (used_[i]) i = (i + 1) & mask_;
        slots_[i] = std::move(old[o]);
        used_[i] = true;
      }
  }

  std::vector<Slot> slots_;
  std::vector<unsigned char> used_;  // by slot: whether it holds an entry
  size_t mask_ = 0;
  int shift_ = 64;
  size_t count_ = 0;
};

}  // namespace game
