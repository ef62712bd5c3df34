// RecentRows: the rows of one data table by integer id, found again where the
// table keeps them. The scene asks its monster table for the row of every
// monster that comes into view, and a handful of ids make up most of them:
// each id's place among the table's fields is kept, and a later lookup reads
// the field there once it has checked that the table is still the loaded one
// of that name and that the field there still bears the id. A row put in
// place of another, one removed, or a table loaded again is seen as the
// table's own lookup sees it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/base/Value.h"
#include "core/managers/ConfigManager.h"

class RecentRows {
 public:
  // `table` names the table; the text must outlive this.
  explicit RecentRows(std::string_view table) : table_(table) {}
  RecentRows(const RecentRows&) = delete;
  RecentRows& operator=(const RecentRows&) = delete;

  // The row that ConfigManager::getConfig(table, id) gives, in place, when
  // a kept place still holds it as a table; nullptr otherwise (ask the table,
  // then remember the id).
  const core::Value* find(int64_t id) const {
    if (!held_ || version_ != ConfigManager::loadedTablesVersion()) return nullptr;
    const Slot& s = slots_[slotOf(id)];
    if (s.at == kNone || s.id != id) return nullptr;
    // Keys 1..n of the array part are read there before the named fields.
    if (static_cast<uint64_t>(id) - 1 < held_->items().size()) return nullptr;
    const core::FieldMap& fields = held_->fields();
    if (s.at >= fields.size() || !(fields.keyAt(s.at) == s.key)) return nullptr;
    const core::Value& row = fields.valueAt(s.at);
    return row.isTable() ? &row : nullptr;
  }
  // The row of `id`: the kept one when find has it, else `lookUp()` (the
  // table's own lookup, which logs what it logs), whose place is then kept
  // when it gave a table.
  template <class LookUp>
  core::Value row(int64_t id, LookUp&& lookUp) {
    if (const core::Value* known = find(id)) return *known;
    core::Value found = lookUp();
    if (found.isTable()) remember(id);
    return found;
  }
  // Keeps the place of `id` in the loaded table, if it has one there.
  void remember(int64_t id) {
    if (!held_ || version_ != ConfigManager::loadedTablesVersion()) {
      held_ = nullptr;
      for (Slot& s : slots_) s.at = kNone;
      const core::Value table = ConfigManager::getConfig(table_);
      // Read after the lookup: a table loaded by it has moved the number.
      version_ = ConfigManager::loadedTablesVersion();
      // The store keeps the table while the number stands still.
      held_ = table.tablePtr();
      if (!held_) return;
    }
    Slot& s = slots_[slotOf(id)];
    const size_t at = held_->fields().locate(core::Key(id));
    s.id = id;
    s.key = core::Key(id);
    s.at = at == core::FieldMap::npos ? kNone : at;
  }

 private:
  static constexpr size_t kSlots = 64;
  static constexpr size_t kNone = static_cast<size_t>(-1);
  static size_t slotOf(int64_t id) { return size_t((static_cast<uint64_t>(id) * 0x9E3779B97F4A7C15ull) >> 58); }
  static_assert(kSlots == 64, "slotOf gives six bits");
  struct Slot {
    int64_t id = 0;
    size_t at = kNone;
    core::Key key = core::Key(0);  // the key of `id`, made once
  };
  std::string_view table_;
  const core::Table* held_ = nullptr;
  uint64_t version_ = 0;
  Slot slots_[kSlots];
};
