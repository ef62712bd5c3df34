// Checks of the kill-god and divine-rune tables the pages and the game
// server read: each field there and of its kind.
#pragma once

#include <functional>
#include <string>

#include "core/base/Value.h"

namespace tablecheck {

// `table(name)` gives a loaded table or nil; `problem(table, message)` reports.
void checkKillerTables(const std::function<core::Value(const std::string&)>& table,
                       const std::function<void(const std::string&, const std::string&)>& problem);

}  // namespace tablecheck
