// A table from 64-bit integer keys (item ids, item types) to values, kept
// flat: open addressing over a power-of-two number of slots with a
// multiplicative hash, so a lookup is one multiply, one shift and mostly one
// slot read (no division, no node to follow). Erasing moves the later
// entries of its run back, so no slot is ever left marked as once used.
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
      Slot& s = slots_[i];
      if (!s.used) return nullptr;
      if (s.key == key) return &s.value;
    }
  }
  const V* find(int64_t key) const { return const_cast<IdTable*>(this)->find(key); }
  // Asks for the key's home slot ahead of a lookup, so its read overlaps
  // other work (no effect on the table).
  void prefetch(int64_t key) const {
    if (count_ != 0) __builtin_prefetch(&slots_[home(key)]);
  }
  bool contains(int64_t key) const { return find(key) != nullptr; }

  // The value kept for `key`, made from `args` when absent; whether it was added.
  template <class... A>
  std::pair<V*, bool> try_emplace(int64_t key, A&&... args) {
    if ((count_ + 1) * 4 > slots_.size() * 3) grow();
    size_t i = home(key);
    for (; slots_[i].used; i = (i + 1) & mask_)
      if (slots_[i].key == key) return {&slots_[i].value, false};
    Slot& s = slots_[i];
    s.used = true;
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
    for (; slots_[i].used; i = (i + 1) & mask_)
      if (slots_[i].key == key) break;
    if (!slots_[i].used) return false;
    for (size_t j = (i + 1) & mask_; slots_[j].used; j = (j + 1) & mask_) {
      // The entry at j may fill the hole at i when its home is not between them.
      if (((j - home(slots_[j].key)) & mask_) >= ((j - i) & mask_)) {
        slots_[i].key = slots_[j].key;
        slots_[i].value = std::move(slots_[j].value);
        i = j;
      }
    }
    slots_[i].used = false;
    slots_[i].value = V();
    --count_;
    return true;
  }

  void clear() {
    slots_.clear();
    mask_ = 0;
    shift_ = 64;
    count_ = 0;
  }
  size_t size() const { return count_; }
  bool empty() const { return count_ == 0; }

  // Every kept entry, in no particular order.
  template <class F>
  void forEach(F&& f) const {
    for (const Slot& s : slots_)
      if (s.used) f(s.key, s.value);
  }

 private:
  struct Slot {
    int64_t key = 0;
    bool used = false;
    V value{};
  };
  size_t home(int64_t key) const {
    return static_cast<size_t>((static_cast<uint64_t>(key) * 0x9E3779B97F4A7C15ULL) >> shift_);
  }
  void grow() {
    std::vector<Slot> old = std::move(slots_);
    const size_t room = old.empty() ? 16 : old.size() * 2;
    slots_.assign(room, Slot{});
    mask_ = room - 1;
    shift_ = 64;
    for (size_t n = room; n > 1; n >>= 1) --shift_;
    for (Slot& s : old)
      if (s.used) {
        size_t i = home(s.key);
        while (slots_[i].used) i = (i + 1) & mask_;
        slots_[i] = std::move(s);
      }
  }

  std::vector<Slot> slots_;
  size_t mask_ = 0;
  int shift_ = 64;
  size_t count_ = 0;
};

}  // namespace game
