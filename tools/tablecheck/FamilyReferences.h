// Cross-table references of the activity, reward, task, dungeon, boss, guild
// and guide tables: prize lists name items, show entries name liveness rows
// and jump links, boss pages name boss maps, schedules name their groups. A
// reference into a table that does not ship (monsters, maps, NPCs, teleports)
// is checked once that table ships.
#pragma once

#include <functional>
#include <string>

#include "core/base/Value.h"

namespace tablecheck {

// The loaded table of that name, or nil when it does not ship.
using TableLookup = std::function<core::Value(const std::string& name)>;
using ProblemSink = std::function<void(const std::string& table, const std::string& message)>;

void checkFamilyReferences(const TableLookup& table, const ProblemSink& problem);

}  // namespace tablecheck
