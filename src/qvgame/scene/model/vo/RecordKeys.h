// The field names of the server's actor records that the scene reads on
// every add, interned once: a read by one of them hashes nothing.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/base/Value.h"

namespace RecordKeys {
inline const core::Key role_id{"role_id"};
inline const core::Key pos_x{"pos_x"};
inline const core::Key pos_y{"pos_y"};
inline const core::Key direction{"direction"};
inline const core::Key isUIModel{"isUIModel"};
inline const core::Key guild_id{"guild_id"};
inline const core::Key guild_name{"guild_name"};
inline const core::Key name{"name"};
inline const core::Key server_id{"server_id"};
inline const core::Key look{"look"};
inline const core::Key monster_type{"monster_type"};
inline const core::Key aoiType{"aoiType"};
inline const core::Key npc_type{"npc_type"};
inline const core::Key radius{"radius"};
inline const core::Key owner_id{"owner_id"};
inline const core::Key level{"level"};
inline const core::Key mapinteractive_id{"mapinteractive_id"};

// Reads several fields of actor records by name. Records of one message
// kind list their fields in the same order, so the reader remembers the
// layout it met last (the key words of every field, and where each wanted
// field stood): a record of that layout is checked field by field against it
// and read at the remembered places; another layout is searched and becomes
// the remembered one. Keep one reader per call site (a thread_local).
template <size_t N>
class FieldReader {
 public:
  explicit FieldReader(const core::Key* const (&keys)[N]) {
    for (size_t i = 0; i < N; ++i) keys_[i] = keys[i];
  }

  // `out[i]` is the field named by the i-th key in place, or nullptr when
  // the record has none; the pointers live as long as the record is left
  // unchanged. A record that reads missing fields from defaults (or is no
  // table) is read field by field.
  void read(const core::Value& record, const core::Value* (&out)[N]) {
    for (size_t i = 0; i < N; ++i) out[i] = nullptr;
    const core::Table* t = record.tablePtr();
    if (!t) return;
    if (t->sealed() || t->fallback()) {
      for (size_t i = 0; i < N; ++i) out[i] = t->find(*keys_[i]);
      return;
    }
    // Names are texts: they never lie in the array part.
    const core::FieldMap& fields = t->fields();
    const size_t n = fields.size();
    if (n == layoutSize_ && n > 0) {
      bool same = true;
      for (size_t f = 0; f < n && same; ++f) same = fields.keyAt(f).bits() == layout_[f];
      if (same) {
        for (size_t i = 0; i < N; ++i)
          if (at_[i] >= 0) out[i] = &fields.valueAt(size_t(at_[i]));
        return;
      }
    }
    bool plain = n <= kMaxLayout;
    for (size_t i = 0; i < N; ++i) at_[i] = -1;
    for (size_t f = 0; f < n; ++f) {
      const core::Key& k = fields.keyAt(f);
      plain = plain && k.plain();
      if (f < kMaxLayout) layout_[f] = k.bits();
      for (size_t i = 0; i < N; ++i)
        if (!out[i] && k == *keys_[i]) {
          out[i] = &fields.valueAt(f);
          at_[i] = int8_t(f);
          break;
        }
    }
    // Keys whose words are not their identity cannot be checked by word.
    layoutSize_ = plain ? n : 0;
    for (size_t i = 0; i < N && plain; ++i) plain = keys_[i]->plain();
    if (!plain) layoutSize_ = 0;
  }

 private:
  static constexpr size_t kMaxLayout = 32;
  const core::Key* keys_[N];
  uint64_t layout_[kMaxLayout] = {};
  size_t layoutSize_ = 0;
  int8_t at_[N] = {};
};

// The field's value, nil for an absent one.
inline core::Value valueOr(const core::Value* v) { return v ? *v : core::Value(); }
inline int64_t intOf(const core::Value* v) { return v ? v->asInt() : 0; }
}  // namespace RecordKeys
