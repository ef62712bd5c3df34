// Checks of the feature gate's tables and the badge registry: every window a
// feature routes to is a registered view, rule levels and days are whole
// numbers, and every badge parent is a row of the registry.
#pragma once

#include <functional>
#include <string>

#include "core/base/Value.h"

namespace tablecheck {

// `table(name)` gives a loaded table or nil; `problem(table, message)` reports.
void checkGateTables(const std::function<core::Value(const std::string&)>& table,
                     const std::function<void(const std::string&, const std::string&)>& problem);

}  // namespace tablecheck
