// IdRegistry: the scene's objects of one kind by id. The entries lie in one
// dense vector (walked in the order they were added; a removal moves the last
// entry into the freed place) and an open-addressing index holds their
// places, so adding to a registry that has grown to a map's crowd allocates
// nothing and a lookup touches one or two cache lines.
//
// It reads like the standard maps: find/count/at/operator[]/erase(key),
// put(key, object) to set an entry, begin/end over (id, object) pairs.
// Adding or removing invalidates iterators.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

template <class T>
class IdRegistry {
 public:
  using key_type = int64_t;
  using mapped_type = std::shared_ptr<T>;
  using value_type = std::pair<int64_t, std::shared_ptr<T>>;
  using iterator = typename std::vector<value_type>::iterator;
  using const_iterator = typename std::vector<value_type>::const_iterator;

  iterator begin() { return entries_.begin(); }
  iterator end() { return entries_.end(); }
  const_iterator begin() const { return entries_.begin(); }
  const_iterator end() const { return entries_.end(); }
  size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }

  iterator find(int64_t id) {
    const int32_t at = placeOf(id);
    return at < 0 ? entries_.end() : entries_.begin() + at;
  }
  const_iterator find(int64_t id) const {
    const int32_t at = placeOf(id);
    return at < 0 ? entries_.end() : entries_.begin() + at;
  }
  size_t count(int64_t id) const { return placeOf(id) < 0 ? 0 : 1; }
  const mapped_type& at(int64_t id) const {
    const int32_t p = placeOf(id);
    if (p < 0) throw std::out_of_range("IdRegistry::at: no entry " + std::to_string(id));
    return entries_[size_t(p)].second;
  }

  mapped_type& operator[](int64_t id) { return put(id, nullptr, false); }

  // Sets the entry of `id` to `vo`, adding it when absent: one walk along
  // the id's probe chain, and a new entry made holding `vo` in place.
  template <class P>
  mapped_type& put(int64_t id, P&& vo) {
    return put(id, std::forward<P>(vo), true);
  }

  size_t erase(int64_t id) {
    if (slots_.empty()) return 0;
    const size_t mask = slots_.size() - 1;
    size_t s = home(id);
    int32_t place;
    for (;; s = (s + 1) & mask) {
      place = slots_[s];
      if (place == kEmpty) return 0;
      if (entries_[size_t(place)].first == id) break;
    }
    removeSlot(s);
    const size_t last = entries_.size() - 1;
    if (size_t(place) != last) {
      // The last entry moves into the freed place; its slot is the one on
      // its probe chain that names the last place.
      value_type& moved = entries_[last];
      for (size_t t = home(moved.first);; t = (t + 1) & mask)
        if (slots_[t] == int32_t(last)) {
          slots_[t] = place;
          break;
        }
      value_type& freed = entries_[size_t(place)];
      freed.first = moved.first;
      freed.second.swap(moved.second);
    }
    // The erased object is let go last, with the registry whole again.
    entries_.pop_back();
    return 1;
  }

  void clear() {
    entries_.clear();
    std::fill(slots_.begin(), slots_.end(), kEmpty);
  }

  void reserve(size_t n) {
    entries_.reserve(n);
    size_t want = 16;
    while (want < n * 2) want *= 2;
    if (want > slots_.size()) rehash(want);
  }

 private:
  static constexpr int32_t kEmpty = -1;
  static constexpr size_t kNone = ~size_t(0);

  template <class P>
  mapped_type& put(int64_t id, P&& vo, bool replace) {
    // The walk ends at the entry, or at the empty slot a new entry takes
    // while the index has room.
    size_t s = kNone;
    if (!slots_.empty()) {
      const size_t mask = slots_.size() - 1;
      for (s = home(id);; s = (s + 1) & mask) {
        const int32_t p = slots_[s];
        if (p == kEmpty) break;
        if (entries_[size_t(p)].first == id) {
          mapped_type& held = entries_[size_t(p)].second;
          if (replace) held = std::forward<P>(vo);
          return held;
        }
      }
    }
    if ((entries_.size() + 1) * 2 > slots_.size()) {
      rehash(slots_.empty() ? 16 : slots_.size() * 2);
      s = freeSlotFor(id);
    }
    entries_.emplace_back(id, std::forward<P>(vo));
    slots_[s] = int32_t(entries_.size() - 1);
    return entries_.back().second;
  }

  size_t home(int64_t id) const {
    return size_t((uint64_t(id) * 0x9E3779B97F4A7C15ull) >> 32) & (slots_.size() - 1);
  }
  size_t slotOf(int64_t id) const {
    if (slots_.empty()) return kNone;
    const size_t mask = slots_.size() - 1;
    for (size_t s = home(id);; s = (s + 1) & mask) {
      const int32_t p = slots_[s];
      if (p == kEmpty) return kNone;
      if (entries_[size_t(p)].first == id) return s;
    }
  }
  int32_t placeOf(int64_t id) const {
    const size_t s = slotOf(id);
    return s == kNone ? -1 : slots_[s];
  }
  size_t freeSlotFor(int64_t id) const {
    const size_t mask = slots_.size() - 1;
    size_t s = home(id);
    while (slots_[s] != kEmpty) s = (s + 1) & mask;
    return s;
  }
  // Linear probing without tombstones: the entries after a freed slot shift
  // back into it while that brings them nearer their home slot.
  void removeSlot(size_t s) {
    const size_t mask = slots_.size() - 1;
    size_t hole = s;
    for (size_t next = (s + 1) & mask; slots_[next] != kEmpty; next = (next + 1) & mask) {
      const size_t h = home(entries_[size_t(slots_[next])].first);
      // Movable when its home does not lie cyclically in (hole, next].
      const bool between = hole <= next ? (h > hole && h <= next) : (h > hole || h <= next);
      if (!between) {
        slots_[hole] = slots_[next];
        hole = next;
      }
    }
    slots_[hole] = kEmpty;
  }
  void rehash(size_t n) {
    slots_.assign(n, kEmpty);
    for (size_t i = 0; i < entries_.size(); ++i) slots_[freeSlotFor(entries_[i].first)] = int32_t(i);
  }

  std::vector<value_type> entries_;
  std::vector<int32_t> slots_;
};
