// IdRegistry: the scene's objects of one kind by id. The entries lie in one
// dense vector (walked in the order they were added; a removal moves the last
// entry into the freed place) and an open-addressing index holds their
// places, so adding to a registry that has grown to a map's crowd allocates
// nothing and a lookup touches one or two cache lines.
//
// It reads like the standard maps: find/count/at/operator[]/erase(key),
// put(key, object) to set an entry, begin/end over (id, object) pairs.
// Adding or removing invalidates iterators; a Walk goes on over the objects
// held when it began whatever happens to the registry meanwhile. An add that
// first checks the id is absent and makes its object meanwhile keeps the
// Vacancy the check found and puts the object there (putVacant), without a
// second walk along the probe chain while the registry stands unchanged.
//
// A registry holds its objects by shared_ptr, or by plain pointer when its
// second parameter is T*: an index of objects that another registry owns,
// which adds and removes them with no count of references to change. Such an
// index has no Walk (it could keep nothing alive); its owner takes an object
// out of it before letting the object go.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

template <class T, class Held = std::shared_ptr<T>>
class IdRegistry {
  static_assert(std::is_same_v<Held, std::shared_ptr<T>> || std::is_same_v<Held, T*>,
                "a registry holds its objects by shared_ptr or by plain pointer");

 public:
  using key_type = int64_t;
  using mapped_type = Held;
  using value_type = std::pair<int64_t, Held>;
  // Whether the registry keeps its objects alive.
  static constexpr bool kOwns = !std::is_pointer_v<Held>;
  using iterator = typename std::vector<value_type>::iterator;
  using const_iterator = typename std::vector<value_type>::const_iterator;

  IdRegistry() = default;
  // A copy holds the same objects; a walk of the original is not the copy's.
  IdRegistry(const IdRegistry& o)
      : entries_(o.entries_), slots_(o.slots_), mask_(o.mask_), count_(o.count_), limit_(o.limit_) {
    entries_.reserve(limit_);
  }
  IdRegistry(IdRegistry&& o) noexcept {
    o.beforeChange();
    entries_ = std::move(o.entries_);
    slots_ = std::move(o.slots_);
    mask_ = o.mask_;
    count_ = o.count_;
    limit_ = o.limit_;
    o.entries_.clear();
    o.slots_.clear();
    o.mask_ = o.count_ = o.limit_ = 0;
  }
  IdRegistry& operator=(const IdRegistry& o) {
    if (this != &o) {
      beforeChange();
      entries_ = o.entries_;
      slots_ = o.slots_;
      mask_ = o.mask_;
      count_ = o.count_;
      limit_ = o.limit_;
      entries_.reserve(limit_);
    }
    return *this;
  }
  IdRegistry& operator=(IdRegistry&& o) noexcept {
    if (this != &o) {
      beforeChange();
      o.beforeChange();
      entries_ = std::move(o.entries_);
      slots_ = std::move(o.slots_);
      mask_ = o.mask_;
      count_ = o.count_;
      limit_ = o.limit_;
      o.entries_.clear();
      o.slots_.clear();
      o.mask_ = o.count_ = o.limit_ = 0;
    }
    return *this;
  }
  ~IdRegistry() { beforeChange(); }

  // The objects held when the walk began, in the registry's order, each
  // handed out once as a plain pointer that stays good at least until the
  // next call. While nothing changes the registry, the walk reads the
  // registry's own entries and holds nothing itself; the first change
  // (before it is made) hands the walk its own references to the object it
  // gave last and to those it has not reached yet. One walk at a time is
  // read from the registry: a walk begun while another runs makes the other
  // take its references first.
  class Walk {
   public:
    explicit Walk(IdRegistry& r) : registry_(&r), end_(r.entries_.size()) {
      static_assert(kOwns, "a walk keeps objects alive: only a registry that owns them has one");
      r.beforeChange();
      r.walk_ = this;
    }
    ~Walk() {
      if (registry_) registry_->walk_ = nullptr;
    }
    Walk(const Walk&) = delete;
    Walk& operator=(const Walk&) = delete;

    // The next object (in `out`), or false past the last.
    bool next(T*& out) {
      if (registry_) {
        if (at_ == end_) return false;
        out = registry_->entries_[at_++].second.get();
        return true;
      }
      if (at_ == kept_.size()) return false;
      out = kept_[at_++].get();
      return true;
    }

   private:
    friend class IdRegistry;
    void detach() {
      // The one handed out last stays held, ahead of the rest.
      const size_t from = at_ > 0 ? at_ - 1 : 0;
      kept_.reserve(end_ - from);
      for (size_t i = from; i < end_; ++i) kept_.push_back(registry_->entries_[i].second);
      at_ -= from;
      registry_ = nullptr;
    }

    IdRegistry* registry_;
    size_t at_ = 0;
    size_t end_;
    std::vector<std::shared_ptr<T>> kept_;
  };

  iterator begin() { return entries_.begin(); }
  iterator end() { return entries_.end(); }
  const_iterator begin() const { return entries_.begin(); }
  const_iterator end() const { return entries_.end(); }
  size_t size() const { return count_; }
  bool empty() const { return count_ == 0; }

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

  // Moves on at every change (an entry set, added or removed, the index
  // rebuilt, a walk begun): while it stands still, the registry holds the
  // same entries at the same places, so references to them stay good.
  uint64_t stamp() const { return stamp_; }

  // Where an absent id's entry would be added, as found by vacant().
  struct Vacancy {
    size_t slot = kNone;
    uint64_t stamp = 0;
  };
  // False when `id` has an entry; else true, with `v` noting where an entry
  // of `id` would be added to this registry as it stands.
  bool vacant(int64_t id, Vacancy& v) const {
    v.stamp = stamp_;
    const size_t mask = mask_;
    if (mask == 0) {
      v.slot = kNone;
      return true;
    }
    for (size_t s = homeIn(id, mask);; s = (s + 1) & mask) {
      const int32_t p = slots_[s];
      if (p == kEmpty) {
        v.slot = s;
        return true;
      }
      if (entries_[size_t(p)].first == id) return false;
    }
  }
  // put(id, vo) for an id that vacant() found absent at `v` in this
  // registry: made at the noted slot when nothing has changed since and the
  // index has room, else by put's own walk (which sets the entry when one
  // was added meanwhile).
  template <class P>
  mapped_type& putVacant(const Vacancy& v, int64_t id, P&& vo) {
    if (v.stamp == stamp_ && v.slot != kNone && !walk_ && hasRoom()) [[likely]] {
      ++stamp_;
      return addAt(v.slot, id, std::forward<P>(vo));
    }
    return putSlow(id, std::forward<P>(vo), true);
  }

  // Sets the entry of `id` to `vo`, adding it when absent: one walk along
  // the id's probe chain, and a new entry made holding `vo` in place.
  template <class P>
  mapped_type& put(int64_t id, P&& vo) {
    return put(id, std::forward<P>(vo), true);
  }

  size_t erase(int64_t id) { return eraseIf(id, [](const Held&) { return true; }); }
  // erase(id) when the entry of `id` holds `only`; else nothing changes.
  size_t erase(int64_t id, const Held& only) {
    return eraseIf(id, [&](const Held& held) { return held == only; });
  }
  // erase(id) that hands the entry's reference to the caller in place of
  // letting it go (no count of references changes): empty when `id` has no
  // entry.
  Held take(int64_t id) {
    Held out{};
    eraseIf(id, [](const Held&) { return true; }, &out);
    return out;
  }

  void clear() {
    beforeChange();
    entries_.clear();
    count_ = 0;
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

  // Erases the entry of `id` when `wanted` accepts what it holds; its
  // reference moves to `out` when one is given.
  template <class Wanted>
  size_t eraseIf(int64_t id, Wanted&& wanted, Held* out = nullptr) {
    beforeChange();
    const size_t n = count_;
    if (n == 0) return 0;
    value_type* const entries = entries_.data();
    int32_t* const slots = slots_.data();
    const size_t mask = mask_;
    size_t s = homeIn(id, mask);
    int32_t place;
    for (;; s = (s + 1) & mask) {
      place = slots[s];
      if (place == kEmpty) return 0;
      if (entries[place].first == id) break;
    }
    if (!wanted(std::as_const(entries[place].second))) return 0;
    removeSlot(slots, mask, s);
    const int32_t last = int32_t(n - 1);
    if (place != last) {
      // The last entry moves into the freed place; its slot is the one on
      // its probe chain that names the last place.
      value_type& moved = entries[last];
      size_t t = homeIn(moved.first, mask);
      while (slots[t] != last) t = (t + 1) & mask;
      slots[t] = place;
      value_type& freed = entries[place];
      freed.first = moved.first;
      std::swap(freed.second, moved.second);
    }
    // The erased object is let go last, with the registry whole again.
    if (out) *out = std::move(entries_.back().second);
    entries_.pop_back();
    --count_;
    return 1;
  }

  // A running walk takes its own references before anything changes.
  void beforeChange() {
    ++stamp_;
    if (walk_) [[unlikely]]
      detachWalk();
  }
  // Out of line: the walk's copying stays out of every change's own code.
  [[gnu::noinline]] void detachWalk() {
    if constexpr (kOwns) walk_->detach();
    walk_ = nullptr;
  }

  // Whether one more entry fits the index and the entries as they are.
  bool hasRoom() const { return count_ < limit_; }

  // put's common case decided where it is called: no walk to detach, and an
  // entry to set or a new one that fits; else the whole work of putSlow.
  template <class P>
  mapped_type& put(int64_t id, P&& vo, bool replace) {
    const size_t mask = mask_;
    if (!walk_ && mask != 0) [[likely]] {
      const int32_t* const slots = slots_.data();
      for (size_t s = homeIn(id, mask);; s = (s + 1) & mask) {
        const int32_t p = slots[s];
        if (p == kEmpty) {
          if (!hasRoom()) [[unlikely]]
            break;
          ++stamp_;
          return addAt(s, id, std::forward<P>(vo));
        }
        value_type& e = entries_[size_t(p)];
        if (e.first == id) {
          ++stamp_;
          if (replace) e.second = std::forward<P>(vo);
          return e.second;
        }
      }
    }
    return putSlow(id, std::forward<P>(vo), replace);
  }

  template <class P>
  [[gnu::noinline]] mapped_type& putSlow(int64_t id, P&& vo, bool replace) {
    beforeChange();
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
    if (!hasRoom()) {
      rehash(slots_.empty() ? 16 : slots_.size() * 2);
      s = freeSlotFor(id);
    }
    return addAt(s, id, std::forward<P>(vo));
  }
  // A new entry at free slot `s` of an index with room for it.
  template <class P>
  mapped_type& addAt(size_t s, int64_t id, P&& vo) {
    const int32_t at = int32_t(count_);
    mapped_type& held = entries_.emplace_back(id, std::forward<P>(vo)).second;
    ++count_;
    slots_[s] = at;
    return held;
  }

  static size_t homeIn(int64_t id, size_t mask) { return size_t((uint64_t(id) * 0x9E3779B97F4A7C15ull) >> 32) & mask; }
  size_t home(int64_t id) const { return homeIn(id, mask_); }
  size_t slotOf(int64_t id) const {
    const size_t mask = mask_;
    if (mask == 0) return kNone;
    for (size_t s = homeIn(id, mask);; s = (s + 1) & mask) {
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
  void removeSlot(int32_t* slots, size_t mask, size_t s) {
    const value_type* const entries = entries_.data();
    size_t hole = s;
    for (size_t next = (s + 1) & mask; slots[next] != kEmpty; next = (next + 1) & mask) {
      const size_t h = homeIn(entries[slots[next]].first, mask);
      // Movable when its home does not lie cyclically in (hole, next].
      const bool between = hole <= next ? (h > hole && h <= next) : (h > hole || h <= next);
      if (!between) {
        slots[hole] = slots[next];
        hole = next;
      }
    }
    slots[hole] = kEmpty;
  }
  void rehash(size_t n) {
    ++stamp_;
    entries_.reserve(n / 2);
    slots_.assign(n, kEmpty);
    mask_ = n - 1;
    limit_ = n / 2;
    for (size_t i = 0; i < entries_.size(); ++i) slots_[freeSlotFor(entries_[i].first)] = int32_t(i);
  }

  std::vector<value_type> entries_;
  std::vector<int32_t> slots_;
  // slots_'s size less one, the mask of a slot's place; 0 while there is no
  // index (it has sixteen slots or more once made), so one read answers both.
  size_t mask_ = 0;
  // How many entries there are (entries_'s size, kept at hand for the adds),
  // and the most the index takes, half its slots; entries_ always has room
  // for as many.
  size_t count_ = 0;
  size_t limit_ = 0;
  Walk* walk_ = nullptr;  // the walk reading the entries, if any
  uint64_t stamp_ = 0;
};
