// The world getters the scene reads (maps, exits, regions, NPCs, monsters,
// summoned creatures), and a reader for tables a build may not ship yet.
#pragma once

#include <string_view>

#include "config/MagicData.h"
#include "config/WorldData.h"
#include "core/base/Value.h"

namespace ConfigManager {

// getConfig for a table that a build may not ship yet: nothing when the table
// has no file (a malformed file still raises).
core::Value getShippedConfig(std::string_view name, const core::Value& key);

}  // namespace ConfigManager
