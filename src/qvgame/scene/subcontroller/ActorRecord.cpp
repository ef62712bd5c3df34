#include "qvgame/scene/subcontroller/ActorRecord.h"

#include <algorithm>
#include <atomic>
#include <string>
#include <utility>
#include <vector>

namespace scene {

using core::Value;

core::Value actorRecord(const core::NetMessage& m) {
  if (!m.row) return m.record();
  struct RowKeys {
    const core::ProtoRow* row = nullptr;
    uint64_t serial = 0;  // the row's own number: a row rebuilt at the same address has another
    std::vector<core::Key> keys;
    bool distinct = true;  // no name twice: each field is appended, none looked up
    Value last;            // the record last made for this row
    bool matches(const core::ProtoRow* r) const { return r == row && r->serial.value() == serial; }
    // The kept record when this message can fill it: nothing else holds it,
    // it holds exactly the row's fields in order, and the message has them all.
    core::Table* reusable(const core::NetMessage& msg) const {
      core::Table* t = last.tablePtr();
      if (!t || !distinct || msg.values.size() != keys.size()) return nullptr;
      if (t->refs.load(std::memory_order_acquire) != 1) return nullptr;
      if (t->locked() || t->sealed() || t->fallback() || t->size() != 0) return nullptr;
      const core::FieldMap& f = t->fields();
      if (f.size() != keys.size()) return nullptr;
      for (size_t i = 0; i < keys.size(); ++i)
        if (msg.values[i].isNil() || !(f.keyAt(i) == keys[i])) return nullptr;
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
    const core::FieldMap& f = t->fields();
    for (size_t i = 0; i < found->keys.size(); ++i) const_cast<Value&>(f.valueAt(i)) = m.values[i];
    return found->last;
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
