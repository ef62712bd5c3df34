// The fields a reader asks of a table's rows, by name and kind, and the
// check that each row has them.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/base/Value.h"

namespace tablecheck {

enum class Kind { Number, Text, List };
struct Field {
  const char* name;
  Kind kind;
};

// Reports every field of `fields` the row lacks or holds in another kind.
inline void checkRow(const std::string& table, const std::string& where, const core::Value& row,
                     const std::vector<Field>& fields,
                     const std::function<void(const std::string&, const std::string&)>& problem) {
  auto is = [](const core::Value& v, Kind k) {
    switch (k) {
      case Kind::Number: return v.isNumber();
      case Kind::Text: return v.isString();
      case Kind::List: return v.isTable();
    }
    return false;
  };
  for (const Field& f : fields) {
    const core::Value v = row.get(f.name);
    if (v.isNil())
      problem(table, where + ": no field " + f.name);
    else if (!is(v, f.kind))
      problem(table, where + "." + f.name + ": not " +
                         (f.kind == Kind::Number ? "a number" : f.kind == Kind::Text ? "a text" : "a list"));
  }
}

// Each row of a table by id, with where it stands ("key 12").
template <class F>
void eachRow(const core::Value& table, F f) {
  if (auto rows = table.asTable()) rows->forEach([&](const core::Key& k, const core::Value& row) { f("key " + k.toString(), row); });
}
// Each row of a table of groups, with where it stands ("key 12.3").
template <class F>
void eachGroupRow(const core::Value& table, F f) {
  if (auto groups = table.asTable())
    groups->forEach([&](const core::Key& k, const core::Value& list) {
      if (auto rows = list.asTable())
        rows->forEach([&](const core::Key& i, const core::Value& row) { f("key " + k.toString() + "." + i.toString(), row); });
    });
}

}  // namespace tablecheck
