// Checks of the legend equipment's tables the legend pages and the game
// server read: the spirit-link levels, the premium attributes and their
// stages, and the refining record, each field there and of its kind.
#pragma once

#include <functional>
#include <string>

#include "core/base/Value.h"

namespace tablecheck {

// `table(name)` gives a loaded table or nil; `problem(table, message)` reports.
void checkLegendTables(const std::function<core::Value(const std::string&)>& table,
                       const std::function<void(const std::string&, const std::string&)>& problem);

}  // namespace tablecheck
