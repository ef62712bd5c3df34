#include "qvgame/scene/subcontroller/ActorRecord.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace scene {

using core::Value;

static_assert(sizeof(core::Key) == sizeof(uint64_t), "a key is its word");

namespace {

struct RowKeys : detail::RowPlaces {
  std::vector<core::Key> keys;
  bool distinct = true;  // no name twice: each field is appended, none looked up
  bool lent = false;     // `last` is lent to a reader for the span of its call
  Value last;            // the record last made for this row

  // The kept record when this message can fill it: nobody else holds it or
  // reads it, and it holds exactly the row's fields in order (the message
  // must have them all too: its filler checks that on the way).
  core::Table* reusable(const core::NetMessage& msg) const {
    core::Table* t = last.tablePtr();
    const size_t n = keys.size();
    if (!t || lent || !distinct || n == 0 || msg.values.size() != n) return nullptr;
    if (t->refs.load(std::memory_order_acquire) != 1) return nullptr;
    if (t->locked() || t->sealed() || t->size() != 0 || t->fallback()) return nullptr;
    const core::FieldMap& f = t->fields();
    // A key is one word and equal words are equal keys: the whole key list
    // in one comparison (a key someone replaced by an equal one of another
    // word only costs the reuse).
    if (f.size() != n || std::memcmp(&f.keyAt(0), keys.data(), n * sizeof(core::Key)) != 0) return nullptr;
    return t;
  }
  // A new record of the message.
  Value fresh(const core::NetMessage& m) const {
    Value t = Value::table();
    const size_t n = std::min(m.values.size(), keys.size());
    core::Table* table = t.tablePtr();
    table->reserveFields(n);
    if (distinct) {
      // Field names are texts, never the array's integer keys, and none is
      // repeated: straight into the keyed part. An absent field stays absent.
      for (size_t i = 0; i < n; ++i)
        if (!m.values[i].isNil()) table->appendField(core::Key(keys[i]), core::Value(m.values[i]));
    } else {
      for (size_t i = 0; i < n; ++i) table->set(keys[i], m.values[i]);
    }
    return t;
  }
  // The kept record filled with the message, or a new one kept in its place.
  const Value& fill(const core::NetMessage& m) {
    if (core::Table* t = reusable(m)) {
      // Only this entry holds the table, and its keys stay as they are: the
      // values are overwritten where they stand. A message without a field
      // leaves the record half filled: nobody else holds it, so it is given
      // up for a fresh one.
      Value* values = const_cast<Value*>(&t->fields().valueAt(0));
      const Value* from = m.values.data();
      const size_t n = keys.size();
      size_t i = 0;
      while (i < n && !from[i].isNil()) {
        values[i] = from[i];
        ++i;
      }
      if (i == n) return last;
    }
    last = fresh(m);
    return last;
  }
};

// The rows met on this thread. Entries stay where they are (a record lent
// out lives in its entry), and a lent one is never dropped.
thread_local std::vector<std::unique_ptr<RowKeys>> known;

RowKeys& keysOfOther(const core::ProtoRow& row);

// The entry of the row: one found lately, inline, else searched. Every
// entry in `recent` is a RowKeys.
inline RowKeys& keysOf(const core::ProtoRow& row) {
  if (detail::RowPlaces* k = detail::recentEntry(row)) [[likely]]
    return *static_cast<RowKeys*>(k);
  return keysOfOther(row);
}

[[gnu::noinline]] RowKeys& keysOfOther(const core::ProtoRow& row) {
  using detail::recent;
  detail::RowPlaces*& slot = recent[detail::recentSlot(row)];
  for (const auto& k : known)
    if (k->matches(&row)) {
      slot = k.get();
      return *k;
    }
  auto k = std::make_unique<RowKeys>();
  k->row = &row;
  k->serial = row.serial.value();
  for (const core::FieldDesc& f : row.fields) {
    core::Key key(f.name);
    for (const core::Key& earlier : k->keys) k->distinct = k->distinct && earlier != key;
    k->keys.push_back(std::move(key));
  }
  k->fieldCount = k->keys.size();
  k->placed = k->distinct && k->keys.size() <= 127;
  for (size_t n = 0; n < RecordKeys::kKnownCount; ++n) {
    k->places[n] = -1;
    for (size_t f = 0; f < k->keys.size() && k->placed; ++f)
      if (k->keys[f] == *RecordKeys::kKnown[n]) k->places[n] = int8_t(f);
  }
  // A handful of actor messages: a short list, renewed when it grows.
  std::erase_if(known, [&](const auto& o) { return !o->lent && (known.size() >= 16 || o->row == &row); });
  std::fill(std::begin(recent), std::end(recent), nullptr);
  known.push_back(std::move(k));
  slot = known.back().get();
  return *known.back();
}

}  // namespace

core::Value actorRecord(const core::NetMessage& m) {
  if (!m.row) return m.record();
  RowKeys& k = keysOf(*m.row);
  // While the kept record is lent out, its reader sees it unchanged.
  if (k.lent) return k.fresh(m);
  return k.fill(m);
}

namespace detail {

constinit thread_local RowPlaces* recent[kRecentSlots] = {};

bool actorFieldPlacesOther(const core::NetMessage& m, int8_t (&places)[RecordKeys::kKnownCount]) {
  return m.row && keysOfOther(*m.row).copyPlaces(m, places);
}

}  // namespace detail

void withActorRecord(const core::NetMessage& m, void (*use)(void*, const core::Value&), void* context) {
  if (!m.row) {
    use(context, m.record());
    return;
  }
  RowKeys& k = keysOf(*m.row);
  if (k.lent) {
    // A message of the same row handled while the first is still read.
    use(context, k.fresh(m));
    return;
  }
  const Value& record = k.fill(m);
  struct Lend {
    RowKeys& k;
    explicit Lend(RowKeys& keys) : k(keys) { k.lent = true; }
    ~Lend() { k.lent = false; }
  } lend(k);
  use(context, record);
}

}  // namespace scene
