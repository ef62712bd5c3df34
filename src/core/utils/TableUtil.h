// Map utilities: entry counts and positional reads of keyed tables.
#pragma once

#include <cstdint>

#include "core/base/Value.h"

namespace core::TableUtil {

// The number of entries, whatever their keys (not the length of the array part).
int64_t getLength(const Value& table);
// The value of the index-th entry (from 1) in the table's traversal order; nil
// for a position outside 1..entries or when there is no table.
Value getItem(const Value& table, int64_t index);
// Whether some entry's value equals the value.
bool contains(const Value& table, const Value& value);

}  // namespace core::TableUtil
