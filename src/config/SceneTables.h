// The world getters the scene reads: maps, exits, regions, NPCs, monsters and
// summoned creatures. Each takes its table through the configuration access
// and gives nothing for a key the table lacks.
#pragma once

#include <string_view>

#include "core/base/Value.h"

namespace ConfigManager {

// getConfig for a table that a build may not ship yet: nothing when the table
// has no file (a malformed file still raises).
core::Value getShippedConfig(std::string_view name, const core::Value& key);

// The map row (MapConfigRecord) of a scene id; no key: the whole table.
core::Value getScene(const core::Value& sceneId);
// The map's exits: a list of exit records, one bare record, or nothing.
core::Value getMapExit(const core::Value& sceneId);
// The map's region row (safe-zone effect points).
core::Value getRegionData(const core::Value& mapId);
core::Value getNpc(const core::Value& npcId);
// The monster row; a missing id is written to the error log.
core::Value getMonster(const core::Value& monsterId);
// The level entry (1 when none is given) of a summoned creature's list.
core::Value getSummonTypeData(const core::Value& summonType, const core::Value& level = core::Value());

}  // namespace ConfigManager
