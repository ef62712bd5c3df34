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

}  // namespace tablecheck
