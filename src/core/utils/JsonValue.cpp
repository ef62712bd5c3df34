/*
 * Converts a parsed JSON tree into Values by recursion, handing the key mode down unchanged so
 * that nested objects treat their keys like the outermost one.
 */
#include "core/utils/JsonValue.h"

#include <string>

namespace core {

namespace {

bool wholeNumberKey(const std::string& s, int64_t& out) {
  // At most 18 characters, sign included, always fit in 64 bits, so stoll below cannot overflow.
  if (s.empty() || s.size() > 18) return false;
  size_t i = s[0] == '-' ? 1 : 0;
  if (i == s.size()) return false;
  if (s[i] == '0' && s.size() > i + 1) return false;
  for (size_t j = i; j < s.size(); ++j)
    if (s[j] < '0' || s[j] > '9') return false;
  out = std::stoll(s);
  return true;
}

}  // namespace

Value valueFromJson(const nlohmann::json& j, JsonKeys keys) {
  using json = nlohmann::json;
  switch (j.type()) {
    case json::value_t::null: return Value();
    case json::value_t::boolean: return Value(j.get<bool>());
    case json::value_t::number_integer: return Value(j.get<int64_t>());
    // The parser stores non-negative integers as unsigned: 12 arrives here, -3 in the case above.
    case json::value_t::number_unsigned: return Value(static_cast<int64_t>(j.get<uint64_t>()));
    case json::value_t::number_float: return Value(j.get<double>());
    case json::value_t::string: return Value(j.get<std::string>());
    case json::value_t::array: {
      Value t = Value::array();
      for (const auto& item : j) t.push(valueFromJson(item, keys));
      return t;
    }
    case json::value_t::object: {
      Value t = Value::table();
      for (auto it = j.begin(); it != j.end(); ++it) {
        int64_t n = 0;
        if (keys == JsonKeys::WholeNumbers && wholeNumberKey(it.key(), n))
          t.set(n, valueFromJson(it.value(), keys));
        else
          t.set(Key(it.key()), valueFromJson(it.value(), keys));
      }
      return t;
    }
    // The remaining kinds, binary and discarded, become the same empty value as null.
    default: return Value();
  }
}

}  // namespace core
