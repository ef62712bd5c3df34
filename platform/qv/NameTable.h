// A small table from names to values, kept flat: open addressing over a
// power-of-two number of slots, each slot holding the name's hash beside the
// name, so a lookup is one hash, one mask and, nearly always, one string
// compare. For caches that are looked up far more often than they change.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace qv {

template <class V>
class NameTable {
 public:
  // The value kept for `name`, or nullptr.
  V* find(std::string_view name) {
    if (count_ == 0) return nullptr;
    const size_t h = hashOf(name);
    for (size_t i = h & mask(); slots_[i].value; i = (i + 1) & mask())
      if (slots_[i].hash == h && slots_[i].name == name) return &*slots_[i].value;
    return nullptr;
  }

  // Keeps `value` for `name` (replacing what was kept).
  V& put(std::string_view name, V value) {
    if ((count_ + 1) * 2 > slots_.size()) grow();
    const size_t h = hashOf(name);
    size_t i = h & mask();
    for (; slots_[i].value; i = (i + 1) & mask())
      if (slots_[i].hash == h && slots_[i].name == name) return *(slots_[i].value = std::move(value));
    slots_[i].hash = h;
    slots_[i].name.assign(name);
    ++count_;
    return *(slots_[i].value = std::move(value));
  }

  // Forgets `name`; the names after it in its run move back, so no slot is
  // ever left marked as once used.
  void erase(std::string_view name) {
    if (count_ == 0) return;
    const size_t h = hashOf(name);
    size_t i = h & mask();
    for (; slots_[i].value; i = (i + 1) & mask())
      if (slots_[i].hash == h && slots_[i].name == name) break;
    if (!slots_[i].value) return;
    for (size_t j = (i + 1) & mask(); slots_[j].value; j = (j + 1) & mask()) {
      const size_t home = slots_[j].hash & mask();
      // The entry at j may fill the hole at i when its home is not between them.
      if (((j - home) & mask()) >= ((j - i) & mask())) {
        slots_[i] = std::move(slots_[j]);
        i = j;
      }
    }
    slots_[i].value.reset();
    slots_[i].name.clear();
    --count_;
  }

  void clear() {
    if (count_ == 0) return;
    for (Slot& s : slots_) {
      s.value.reset();
      s.name.clear();
    }
    count_ = 0;
  }

  size_t size() const { return count_; }

 private:
  struct Slot {
    size_t hash = 0;
    std::string name;
    std::optional<V> value;
  };
  static size_t hashOf(std::string_view name) { return std::hash<std::string_view>{}(name); }
  size_t mask() const { return slots_.size() - 1; }
  void grow() {
    std::vector<Slot> old = std::move(slots_);
    slots_.assign(old.empty() ? 16 : old.size() * 2, Slot{});
    count_ = 0;
    for (Slot& s : old)
      if (s.value) {
        size_t i = s.hash & mask();
        while (slots_[i].value) i = (i + 1) & mask();
        slots_[i] = std::move(s);
        ++count_;
      }
  }

  std::vector<Slot> slots_;
  size_t count_ = 0;
};

}  // namespace qv
