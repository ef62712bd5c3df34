// The field names of the server's actor records that the scene reads on
// every add, interned once: a read by one of them hashes nothing.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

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

// The keys above by number: the places of a prepared record.
inline const core::Key* const kKnown[] = {&role_id,   &pos_x,      &pos_y,        &direction, &isUIModel, &guild_id,
                                          &guild_name, &name,      &server_id,    &look,      &monster_type,
                                          &aoiType,    &npc_type,  &radius,       &owner_id,  &level,
                                          &mapinteractive_id};
constexpr size_t kKnownCount = sizeof(kKnown) / sizeof(kKnown[0]);
enum Known : uint8_t {
  kRoleId,
  kPosX,
  kPosY,
  kDirection,
  kIsUIModel,
  kGuildId,
  kGuildName,
  kName,
  kServerId,
  kLook,
  kMonsterType,
  kAoiType,
  kNpcType,
  kRadius,
  kOwnerId,
  kLevel,
  kMapinteractiveId,
};
static_assert(kMapinteractiveId + 1 == kKnownCount);

// The number of key `k` among the known keys, or -1.
inline int knownNumber(const core::Key* k) {
  for (size_t i = 0; i < kKnownCount; ++i)
    if (kKnown[i] == k || *kKnown[i] == *k) return int(i);
  return -1;
}

namespace prepared {
// The most fields a kept layout has, and how many layouts are kept.
constexpr size_t kMaxLayoutFields = 32;
constexpr uint32_t kLayouts = 4;
// The places of the known keys in records of one layout.
struct Layout {
  uint32_t size = 0;  // 0: unused
  uint32_t serial = 0;  // moves when the entry is given to another layout
  int8_t at[kKnownCount] = {};
  uint64_t words[kMaxLayoutFields] = {};
};
struct Layouts {
  Layout entries[kLayouts] = {};
  uint32_t last = 0;  // the entry met last
  uint32_t next = 0;  // the entry the next new layout takes
};
// The known keys by their words: a small open-addressing table.
struct Index {
  static constexpr size_t kSlots = 64;
  static size_t home(uint64_t bits) { return size_t((bits * 0x9E3779B97F4A7C15ull) >> 58); }
  uint64_t bits[kSlots] = {};
  uint8_t number[kSlots] = {};
  bool usable = true;
};
}  // namespace prepared

// A record's known fields found once, by whoever is about to read the
// record many times (the scene's add of an actor reads it in its checks and
// at every level of the object it makes). While one lives, the readers
// below that are handed this same record read the known fields at the
// places found. Every read first checks that the record still has the very
// own fields it had, in the same order (a record changed since is read as
// any other record); a field it lacks is looked up in the defaults it had
// when it was prepared, if any (defaults are given to a record when it is
// made, never while it is read). A record with more fields than a layout
// keeps, or with a key whose word is not its identity, is not prepared.
//
// Records of one message kind share their layout: the places of the known
// keys are kept for the last few layouts met, so preparing a record of a
// known layout compares its key words and searches nothing.
class PreparedRecord {
 public:
  // Inlined where a record is prepared: an add's layout check is a few
  // loads and one comparison of the key words.
  [[gnu::always_inline]] explicit PreparedRecord(const core::Value& record) : outer_(current_) {
    current_ = this;
    const core::Table* t = record.tablePtr();
    if (!t) return;
    const core::FieldMap& fields = t->fields();
    const size_t n = fields.size();
    if (n == 0 || n > kMaxFields) return;
    defaults_ = t->sealed() || t->fallback();
    const uint64_t* words = wordsOf(fields);
    // A run of records of one kind meets the layout met last: checked first,
    // with the words compared in line.
    const Layout& last = layouts_.entries[layouts_.last];
    if (last.size == n && sameWords(last.words, words, n)) [[likely]] {
      take(t, last);
      return;
    }
    if (const Layout* l = findOther(fields)) take(t, *l);
  }
  ~PreparedRecord() { current_ = outer_; }
  PreparedRecord(const PreparedRecord&) = delete;
  PreparedRecord& operator=(const PreparedRecord&) = delete;

  // The innermost living preparation of this thread, if any.
  static const PreparedRecord* current() { return current_; }

  // Whether `record` is the prepared one with the same own fields as then
  // (defaults it may have been given since are read by at()).
  bool holds(const core::Value& record) const {
    const core::Table* t = record.tablePtr();
    if (!table_ || t != table_ || layout_->serial != serial_) return false;
    const core::FieldMap& fields = t->fields();
    return fields.size() == layout_->size && sameWords(wordsOf(fields), layout_->words, layout_->size);
  }
  // The known field `k` of the prepared record in place, or nullptr when it
  // has none. Only after holds() said yes.
  const core::Value* at(size_t k) const {
    const int8_t f = layout_->at[k];
    if (f >= 0) return &table_->fields().valueAt(size_t(f));
    return defaults_ ? table_->find(*kKnown[k]) : nullptr;
  }
  // Field `k` of `record`: read at its place while a preparation holds the
  // record, else looked up.
  static const core::Value* find(const core::Value& record, Known k) {
    if (const PreparedRecord* p = current_; p && p->holds(record)) return p->at(k);
    const core::Table* t = record.tablePtr();
    return t ? t->find(*kKnown[k]) : nullptr;
  }

 private:
  static_assert(sizeof(core::Key) == sizeof(uint64_t), "a key is its word");
  using Layout = prepared::Layout;
  using Layouts = prepared::Layouts;
  using Index = prepared::Index;
  static constexpr size_t kMaxFields = prepared::kMaxLayoutFields;
  static constexpr uint32_t kLayouts = prepared::kLayouts;
  // Two words a step: one branch for each pair.
  static bool sameWords(const uint64_t* a, const uint64_t* b, size_t n) {
    size_t i = 0;
    for (; i + 2 <= n; i += 2)
      if (((a[i] ^ b[i]) | (a[i + 1] ^ b[i + 1])) != 0) return false;
    return i == n || a[i] == b[i];
  }
  static const uint64_t* wordsOf(const core::FieldMap& fields) {
    return reinterpret_cast<const uint64_t*>(&fields.keyAt(0));
  }
  void take(const core::Table* t, const Layout& l) {
    table_ = t;
    layout_ = &l;
    serial_ = l.serial;
  }
  // The kept layout of `fields` other than the one met last, or a new one
  // learnt; nullptr when it cannot be kept.
  [[gnu::noinline]] static const Layout* findOther(const core::FieldMap& fields) {
    const size_t n = fields.size();
    const uint64_t* words = wordsOf(fields);
    Layouts& known = layouts_;
    for (uint32_t i = 1; i < kLayouts; ++i) {
      const uint32_t at = (known.last + i) % kLayouts;
      const Layout& l = known.entries[at];
      if (l.size == n && sameWords(l.words, words, n)) {
        known.last = at;
        return &l;
      }
    }
    return learn(fields);
  }
  // Searches a new layout once and keeps it in place of the oldest; nullptr
  // when it cannot be kept.
  [[gnu::noinline]] static const Layout* learn(const core::FieldMap& fields) {
    const Index& index = knownIndex();
    if (!index.usable) return nullptr;
    const size_t n = fields.size();
    for (size_t f = 0; f < n; ++f)
      if (!fields.keyAt(f).plain()) return nullptr;
    const uint64_t* words = wordsOf(fields);
    Layouts& known = layouts_;
    const uint32_t at = known.next;
    known.next = (at + 1) % kLayouts;
    known.last = at;
    Layout& l = known.entries[at];
    ++l.serial;
    l.size = uint32_t(n);
    std::memset(l.at, -1, sizeof(l.at));
    std::memcpy(l.words, words, n * sizeof(uint64_t));
    for (size_t f = 0; f < n; ++f)
      for (size_t s = Index::home(words[f]);; s = (s + 1) % Index::kSlots) {
        const uint64_t here = index.bits[s];
        if (here == 0) break;
        if (here == words[f]) {
          l.at[index.number[s]] = int8_t(f);
          break;
        }
      }
    return &l;
  }
  static const Index& knownIndex() {
    static const Index index = [] {
      Index ix;
      for (size_t i = 0; i < kKnownCount; ++i) {
        const core::Key& k = *kKnown[i];
        if (!k.plain() || k.bits() == 0) {
          ix.usable = false;
          break;
        }
        size_t s = Index::home(k.bits());
        while (ix.bits[s] != 0) s = (s + 1) % Index::kSlots;
        ix.bits[s] = k.bits();
        ix.number[s] = uint8_t(i);
      }
      return ix;
    }();
    return index;
  }

  friend class KnownFields;
  static inline constinit thread_local const PreparedRecord* current_ = nullptr;
  static inline constinit thread_local prepared::Layouts layouts_{};
  const PreparedRecord* outer_;
  const core::Table* table_ = nullptr;  // nullptr: nothing prepared
  const Layout* layout_ = nullptr;
  uint32_t serial_ = 0;
  bool defaults_ = false;  // the record reads missing fields from defaults
};

// The known fields of one record as one reader takes them, several in a
// row (a value object reads the fields of all its levels through one). The
// record is checked against the living preparation once, when this is made:
// while a preparation holds it, every field is read at its kept place;
// otherwise each is looked up. Read the record through it only while the
// record stands unchanged.
class KnownFields {
 public:
  explicit KnownFields(const core::Value& record) {
    if (const PreparedRecord* p = PreparedRecord::current(); p && p->holds(record))
      readAt(*p);
    else
      lookUpIn(record);
  }
  // The known fields of the record that `prepared` was made for, read while
  // the record stands as it was then: the preparation's places are taken
  // without checking the record against it again (a record it could not
  // prepare is looked up field by field).
  KnownFields(const PreparedRecord& prepared, const core::Value& record) {
    if (prepared.table_)
      readAt(prepared);
    else
      lookUpIn(record);
  }
  // The known fields of a decoded message read straight from its values,
  // without a record: `places[k]` is the value's number of known key k (-1:
  // the message has no such field), and a nil value is an absent field, as
  // the message's record leaves it out. `places` and `values` must outlive
  // this.
  KnownFields(const int8_t* places, const core::Value* values)
      : places_(places), values_(values), inMessage_(true) {}
  KnownFields(const KnownFields&) = delete;
  KnownFields& operator=(const KnownFields&) = delete;

  // Field `k` in place, or nullptr when the record has none.
  // Inlined at every reader: the read at a known place is a few loads, the
  // lookup by name stays out of line.
  [[gnu::always_inline]] const core::Value* operator[](Known k) const {
    const int8_t f = places_[k];
    if (f >= 0) [[likely]]
      return inMessage_ && values_[f].isNil() ? nullptr : values_ + f;
    return defaults_ ? lookUp(k) : nullptr;
  }
  // Field `k` as an integer, a text or a truth (0, empty or false when the
  // record has none). A nil value reads as an absent field does, so these
  // take a message's value at its place without asking whether it is nil.
  [[gnu::always_inline]] int64_t intAt(Known k) const {
    const int8_t f = places_[k];
    if (f >= 0) [[likely]]
      return values_[f].asInt();
    const core::Value* v = defaults_ ? lookUp(k) : nullptr;
    return v ? v->asInt() : 0;
  }
  [[gnu::always_inline]] std::string_view textAt(Known k) const {
    const int8_t f = places_[k];
    if (f >= 0) [[likely]]
      return values_[f].asView();
    const core::Value* v = defaults_ ? lookUp(k) : nullptr;
    return v ? v->asView() : std::string_view();
  }
  [[gnu::always_inline]] bool truthyAt(Known k) const {
    const int8_t f = places_[k];
    if (f >= 0) [[likely]]
      return values_[f].truthy();
    const core::Value* v = defaults_ ? lookUp(k) : nullptr;
    return v && v->truthy();
  }

 private:
  [[gnu::noinline]] const core::Value* lookUp(Known k) const { return table_ ? table_->find(*kKnown[k]) : nullptr; }
  // Every field at the place a preparation holding the record found.
  void readAt(const PreparedRecord& p) {
    const core::FieldMap& fields = p.table_->fields();
    places_ = p.layout_->at;
    values_ = fields.size() ? &fields.valueAt(0) : nullptr;
    defaults_ = p.defaults_;
    table_ = p.table_;
  }
  // Every field looked up by name.
  void lookUpIn(const core::Value& record) {
    table_ = record.tablePtr();
    defaults_ = true;
  }

  // No known key at a place: a record not prepared, whose every field is
  // looked up (defaults_ is set for it).
  static constexpr std::array<int8_t, kKnownCount> kNoPlaces = [] {
    std::array<int8_t, kKnownCount> none{};
    none.fill(-1);
    return none;
  }();

  const int8_t* places_ = kNoPlaces.data();
  const core::Value* values_ = nullptr;
  const core::Table* table_ = nullptr;
  bool defaults_ = false;
  bool inMessage_ = false;  // read from a message's values: nil is absent
};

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
    for (size_t i = 0; i < N; ++i) {
      keys_[i] = keys[i];
      const int k = knownNumber(keys[i]);
      known_[i] = uint8_t(k < 0 ? 0 : k);
      allKnown_ = allKnown_ && k >= 0;
    }
  }

  // `out[i]` is the field named by the i-th key in place, or nullptr when
  // the record has none; the pointers live as long as the record is left
  // unchanged. A record that reads missing fields from defaults (or is no
  // table) is read field by field. A prepared record is read at the places
  // its preparation found.
  void read(const core::Value& record, const core::Value* (&out)[N]) {
    if (allKnown_)
      if (const PreparedRecord* p = PreparedRecord::current(); p && p->holds(record)) {
        for (size_t i = 0; i < N; ++i) out[i] = p->at(known_[i]);
        return;
      }
    search(record, out);
  }

 private:
  [[gnu::noinline]] void search(const core::Value& record, const core::Value* (&out)[N]) {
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

  static constexpr size_t kMaxLayout = 32;
  const core::Key* keys_[N];
  uint8_t known_[N];
  bool allKnown_ = true;
  uint64_t layout_[kMaxLayout] = {};
  size_t layoutSize_ = 0;
  int8_t at_[N] = {};
};

// The field's value, nil for an absent one.
inline core::Value valueOr(const core::Value* v) { return v ? *v : core::Value(); }
inline int64_t intOf(const core::Value* v) { return v ? v->asInt() : 0; }
}  // namespace RecordKeys
