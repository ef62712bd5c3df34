// Checks of the dungeon tables the instance windows and the game server read:
// every field they ask for is there and of its kind, so that a missing field
// is a check failure rather than a silent zero.
#pragma once

#include <functional>
#include <string>

#include "core/base/Value.h"

namespace tablecheck {

// `table(name)` gives a loaded table or nil; `problem(table, message)` reports.
void checkDungeonTables(const std::function<core::Value(const std::string&)>& table,
                        const std::function<void(const std::string&, const std::string&)>& problem);

}  // namespace tablecheck
