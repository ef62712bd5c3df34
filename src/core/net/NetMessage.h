// One decoded message: its id and its field values in descriptor order, read
// by position or by field name.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/base/Value.h"
#include "core/net/ProtoTable.h"

namespace core {

struct NetMessage {
  NetMessage() = default;
  NetMessage(const NetMessage&) = default;
  NetMessage(NetMessage&&) noexcept = default;
  NetMessage& operator=(const NetMessage&) = default;
  NetMessage& operator=(NetMessage&&) noexcept = default;
  // The values are released in order; the list's room is kept for the next
  // message read on this thread (see keepRoom).
  ~NetMessage() {
    if (values.capacity() != 0) keepRoom(values);
  }

  int64_t id = 0;
  // The row the fields were read by; null when only the id was read.
  const ProtoRow* row = nullptr;
  std::vector<Value> values;

  // The value of the named field; of two fields with one name the later one.
  // Nil when there is no such field.
  Value get(std::string_view name) const {
    if (!row) return {};
    for (size_t i = values.size(); i-- > 0;) {
      if (row->fields[i].name == name) return values[i];
    }
    return {};
  }
  Value operator[](std::string_view name) const { return get(name); }
  // An array field's entries as integers or texts (empty when absent).
  std::vector<int64_t> intList(std::string_view name) const {
    std::vector<int64_t> out;
    const Value list = get(name);
    for (size_t i = 1; i <= list.size(); ++i) out.push_back(list.get(int64_t(i)).asInt());
    return out;
  }
  std::vector<std::string> textList(std::string_view name) const {
    std::vector<std::string> out;
    const Value list = get(name);
    for (size_t i = 1; i <= list.size(); ++i) out.push_back(list.get(int64_t(i)).toText());
    return out;
  }
  // Field i counted from 0; nil past the end.
  const Value& at(size_t i) const {
    static const Value nil{};
    return i < values.size() ? values[i] : nil;
  }
  size_t size() const { return values.size(); }
  // The by-name record as a table (a later field of a repeated name wins).
  Value record() const {
    if (!row) return Value::table();
    // Made with room for its fields, which then lie in the table's own block.
    Value t(Table::makeWithFields(values.size()));
    for (size_t i = 0; i < values.size(); ++i) t.set(Key(row->fields[i].name), values[i]);
    return t;
  }
  const std::string& name() const {
    static const std::string none{};
    return row ? row->name : none;
  }

  // Releases the values of `list` and keeps its room for the next message
  // of as many fields the codec reads on this thread, when that room is small
  // (one list a thread at most); else frees it.
  static void keepRoom(std::vector<Value>& list) noexcept;
};

}  // namespace core
