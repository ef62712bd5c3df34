// Reading the shipped tables for the stand-in game server.
#pragma once

#include <string>

#include "core/base/Value.h"

namespace gameserver::tables {

// The table in the file at `path` (nil when it is missing or does not parse).
core::Value read(const std::string& path, const std::string& name);

// Calls f(key, row) for each row in key order.
template <class F>
void eachRow(const core::Value& table, F f) {
  if (auto t = table.asTable())
    for (const core::Key& k : t->sortedKeys()) f(k, t->get(k));
}

}  // namespace gameserver::tables
