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
// The row (a table) under the largest whole-number key from 1 to `at`: the
// nearest row at or below a count the server sends (a merge count, a VIP
// level); nil when there is none. Its cost follows the table's size, never
// the count's.
Value rowAtOrBelow(const Value& table, int64_t at);
// The same for any value, not only rows.
Value entryAtOrBelow(const Value& table, int64_t at);

}  // namespace core::TableUtil
