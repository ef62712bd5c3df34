/*
 * Answers size, position and nearest-key questions about tables, the first two through the
 * core::table helpers and the last through one shared scan.
 */
#include "core/utils/TableUtil.h"

#include "core/utils/Utility.h"

namespace core::TableUtil {

int64_t getLength(const Value& table) { return core::table::len(table); }

Value getItem(const Value& table, int64_t index) {
  if (index < 1) return Value();
  // Positions count from 1 here and from 0 in the helper.
  return core::table::get_val_by_n(table, index - 1);
}

bool contains(const Value& table, const Value& value) {
  return core::table::get_n_by_val(table, value).has_value();
}

namespace {
Value nearestAtOrBelow(const Value& table, int64_t at, bool rowsOnly) {
  const Table* t = table.tablePtr();
  if (!t || at < 1) return Value();
  // Starting at 0 leaves the row nil without a match. Keys 1, 3 and 7 with at = 5 pick 3.
  int64_t best = 0;
  Value row;
  t->forEach([&](const Key& k, const Value& v) {
    if (!k.isInt() || v.isNil() || (rowsOnly && !v.isTable())) return;
    const int64_t n = k.asInt();
    if (n >= 1 && n <= at && n > best) {
      best = n;
      row = v;
    }
  });
  return row;
}
}  // namespace

Value rowAtOrBelow(const Value& table, int64_t at) { return nearestAtOrBelow(table, at, true); }
Value entryAtOrBelow(const Value& table, int64_t at) { return nearestAtOrBelow(table, at, false); }

}  // namespace core::TableUtil
