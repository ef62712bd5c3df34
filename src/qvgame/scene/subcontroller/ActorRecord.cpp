#include "qvgame/scene/subcontroller/ActorRecord.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace scene {

using core::Value;

static_assert(sizeof(core::Key) == sizeof(uint64_t), "a key is its word");

core::Value actorRecord(const core::NetMessage& m) {
  if (!m.row) return m.record();
  struct RowKeys {
    const core::ProtoRow* row = nullptr;
    uint64_t serial = 0;  // the row's own number: a row rebuilt at the same address has another
    std::vector<core::Key> keys;
    bool distinct = true;  // no name twice: each field is appended, none looked up
    Value last;            // the record last made for this row
    bool matches(const core::ProtoRow* r) const { return r == row && r->serial.value() == serial; }
    // The kept record when this message can fill it: nothing else holds it
    // and it holds exactly the row's fields in order (the message must have
    // them all too: its filler checks that on the way).
    core::Table* reusable(const core::NetMessage& msg) const {
      core::Table* t = last.tablePtr();
      const size_t n = keys.size();
      if (!t || !distinct || n == 0 || msg.values.size() != n) return nullptr;
      if (t->refs.load(std::memory_order_acquire) != 1) return nullptr;
      if (t->locked() || t->sealed() || t->size() != 0 || t->fallback()) return nullptr;
      const core::FieldMap& f = t->fields();
      // A key is one word and equal words are equal keys: the whole key list
      // in one comparison (a key someone replaced by an equal one of another
      // word only costs the reuse).
      if (f.size() != n || std::memcmp(&f.keyAt(0), keys.data(), n * sizeof(core::Key)) != 0) return nullptr;
      return t;
    }
  };
  thread_local std::vector<RowKeys> known;
  RowKeys* found = nullptr;
  for (RowKeys& k : known)
    if (k.matches(m.row)) {
      found = &k;
      break;
    }
  if (!found) {
    RowKeys k{m.row, m.row->serial.value(), {}, true, {}};
    for (const core::FieldDesc& f : m.row->fields) {
      core::Key key(f.name);
      for (const core::Key& earlier : k.keys) k.distinct = k.distinct && earlier != key;
      k.keys.push_back(std::move(key));
    }
    // A handful of actor messages: a short list, renewed when it grows.
    if (known.size() >= 16) known.clear();
    std::erase_if(known, [&](const RowKeys& o) { return o.row == m.row; });
    known.push_back(std::move(k));
    found = &known.back();
  }
  if (core::Table* t = found->reusable(m)) {
    // Only this list holds the table, and its keys stay as they are: the
    // values are overwritten where they stand.
    // A message without a field leaves the record half filled: nobody
    // else holds it, so it is given up for a fresh one.
    Value* values = const_cast<Value*>(&t->fields().valueAt(0));
    const Value* from = m.values.data();
    const size_t n = found->keys.size();
    size_t i = 0;
    while (i < n && !from[i].isNil()) {
      values[i] = from[i];
      ++i;
    }
    if (i == n) return found->last;
    found->last = Value();
  }
  Value t = Value::table();
  const size_t n = std::min(m.values.size(), found->keys.size());
  if (auto table = t.asTable()) {
    table->reserveFields(n);
    if (found->distinct) {
      // Field names are texts, never the array's integer keys, and none is
      // repeated: straight into the keyed part. An absent field stays absent.
      for (size_t i = 0; i < n; ++i)
        if (!m.values[i].isNil()) table->appendField(core::Key(found->keys[i]), core::Value(m.values[i]));
    } else {
      for (size_t i = 0; i < n; ++i) table->set(found->keys[i], m.values[i]);
    }
  }
  found->last = t;
  return t;
}

}  // namespace scene
