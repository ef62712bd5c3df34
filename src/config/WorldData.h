// The static data of the world: maps, NPCs, regions, minimap boss marks,
// activity teleports, map exits, task teleports, monsters, interactive-object
// generators and the offline hang-up spots.
//
// The scene model, the minimap, the teleporters and the stand-in game server
// read the world through these getters. Coordinates in the rows are grid
// cells as the server speaks them (rows counted from the top).
//
// The world tables that have no getter of their own are read with getConfig:
//   MonsterGeneratorData  spawns by map id * 1000 + serial: map_id, monster_id,
//                         bound_x, bound_y, range (cells), count
//   MonsterDropData       drop tables (MonsterTypeData.drop_id): drops of
//                         {itemtype, num, rate per 10000}
//   TrapTypeData, TrapGeneratorData   traps and where they stand
//   InteractiveTypeData   interactive object kinds, names and ranges
//   PortalData rows also name their arrival: to_map, to_x, to_y.
// A map row's `mapdoc` names its layout record "config/map/<mapdoc>" and its
// path grid "map/<mapdoc>.m"; both are compiled from res/mapsrc/<mapdoc>.txt
// by `mapconv --ascii`, and tools/tablecheck proves that every cell a table
// names is walkable there.
//
// Rows handed out are the tables' own shared rows; callers must not change
// them. Getters with a key give nil for a key the table lacks and, called
// with a nil key, the whole table (the getConfig rule), unless noted.
#pragma once

#include <cstdint>

#include "core/base/Value.h"
#include "core/managers/ConfigManager.h"

namespace ConfigManager {

// The map row of a scene id (MapData: id, mapdoc, name, type, is_safe, flag,
// client_flag, reborn_flag, ext, quick_pingbi, relivepoint {posx, posy},
// npc_list). Read as the module "config.MapData"; the scene adds the map's
// `exits` to the row when it builds the map, so later readers see them.
core::Value getScene(const core::Value& mapId = core::Value());
// The NPC's entry in the `npc_list` of a map's `scene` row. A map without a
// row fails with "Can not find scene . scene : <map>", an NPC the list lacks
// with "Can not find npc . scene : <map> npc : <npc>".
core::Value getSceneNpc(const core::Value& mapId, const core::Value& npcId);
// The NPCs of one map: NPC id -> NpcData row (map_id, posx, posy, name,
// radius, type); nil for a map without NPCs. The whole table is grouped by
// map_id once, on the first call.
core::Value getMapNpc(const core::Value& mapId);
// The NpcData row of an NPC.
core::Value getNpc(const core::Value& npcId);
// The RegionData row of a map: `effect` (safe-zone mark) and `effect_point`
// (flat list of cells x1, y1, x2, y2 ...).
core::Value getRegionData(const core::Value& mapId);
// The minimap's boss marks of a map: list of {mapid, x, y, name, monsterId, color}.
core::Value getMiniMapBoss(const core::Value& mapId);
// An activity teleport (id, sort, mapid, posx, posy, level_req, des, linktext).
core::Value getActivityTeleport(const core::Value& teleportId);
// The exits of a map (PortalData): a list of portal rows, or one portal row
// for a map with a single exit. Use forEachExit to read both shapes.
core::Value getMapExit(const core::Value& mapId);
// The task teleport of a task; the second argument is not read.
core::Value getTaskTelesport(const core::Value& taskId, const core::Value& ignored = core::Value());
// The MonsterTypeData row of a monster type id (name, level, look, head,
// type, radius ...); a missing id is logged at error level as
// "Can not find monster . id : <id>" and gives nil.
core::Value getMonster(const core::Value& monsterId);
// How a monster drawn as a player looks (HumanoidMonsterData).
core::Value getHumanoidMonsterData(const core::Value& monsterId = core::Value());
// The first InteractiveGeneratorData row found whose interactive_type is the
// given type, or nil.
core::Value getInteractiveGeneratorData(const core::Value& interactiveType);
// The OfflineOnhook spots of profession 1, 2 or 4, ascending by id; nil for
// any other profession. Grouped once, on the first call.
core::Value getHookData(int profession);
// One OfflineOnhook spot; nil without an id (not the whole table).
core::Value getHookDataById(const core::Value& spotId);

}  // namespace ConfigManager

namespace config {

// Calls f(exit row) for every exit of a PortalData entry, whichever of its
// two shapes the entry has.
template <class F>
void forEachExit(const core::Value& exits, F&& f) {
  auto t = exits.asTable();
  if (!t) return;
  if (t->size() == 0) {
    if (!t->fields().empty()) f(exits);
    return;
  }
  for (const core::Value& row : t->items())
    if (row.isTable()) f(row);
}

}  // namespace config
