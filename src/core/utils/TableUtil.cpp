#include "core/utils/TableUtil.h"

#include "core/utils/Utility.h"

namespace core::TableUtil {

int64_t getLength(const Value& table) { return core::table::len(table); }

Value getItem(const Value& table, int64_t index) {
  if (index < 1) return Value();
  return core::table::get_val_by_n(table, index - 1);
}

bool contains(const Value& table, const Value& value) {
  return core::table::get_n_by_val(table, value).has_value();
}

}  // namespace core::TableUtil
