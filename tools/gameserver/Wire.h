// The values the stand-in's features put into the messages they send.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/base/Value.h"

namespace gameserver::wire {

inline core::Value L(int64_t v) { return core::Value(static_cast<long long>(v)); }
inline core::Value uints(const std::vector<int64_t>& v) {
  core::Value t = core::Value::array();
  for (int64_t x : v) t.push(L(x));
  return t;
}

inline core::Value texts(const std::vector<std::string>& v) {
  core::Value t = core::Value::array();
  for (const auto& x : v) t.push(core::Value(x));
  return t;
}

}  // namespace gameserver::wire
