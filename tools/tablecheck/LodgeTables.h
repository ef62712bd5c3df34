// The divine-power and star-lodge tables: the fields their readers ask of each row.
#pragma once

#include <functional>
#include <string>

#include "core/base/Value.h"

namespace tablecheck {

// `table(name)` gives a loaded table or nil; `problem(table, message)` reports.
void checkLodgeTables(const std::function<core::Value(const std::string&)>& table,
                      const std::function<void(const std::string&, const std::string&)>& problem);

}  // namespace tablecheck
