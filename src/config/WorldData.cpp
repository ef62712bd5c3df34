/*
 * Answers lookups of maps, NPCs, monsters and hang-up spots, mostly straight from the
 * configuration tables. NPCs by map and spots by profession would need a scan of the whole table,
 * so getMapNpc and getHookData group the rows on first use and keep the result in the current
 * Runtime. Those groups are not rebuilt afterwards, so they hold the rows found at that time.
 */
#include "config/WorldData.h"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "core/base/Logging.h"
#include "core/base/Runtime.h"
#include "platform/base/Error.h"

namespace ConfigManager {

namespace {

// NpcData grouped by map_id, built once.
struct MapNpcIndex {
  // Kept apart from byMap so that a table with no usable rows still counts as grouped.
  bool built = false;
  core::Value byMap;
};

// OfflineOnhook rows of professions 1, 2 and 4, each ascending by id.
struct HookLists {
  bool built = false;
  std::map<int, core::Value> byProfession;
};

}  // namespace

core::Value getScene(const core::Value& mapId) {
  core::Value maps = loadModule("config.MapData");
  if (mapId.isNil()) return maps;
  core::Key k(int64_t(0));
  if (!core::keyOf(mapId, k)) return core::Value();
  return maps.asTable()->rawget(k);
}

core::Value getSceneNpc(const core::Value& mapId, const core::Value& npcId) {
  core::Value scene = getConfig("scene", mapId);
  if (!scene.isTable()) platform::raise("Can not find scene . scene : " + mapId.toText());
  core::Value npc = scene.get("npc_list").get(core::Key(npcId.asInt()));
  if (npc.isNil()) platform::raise("Can not find npc . scene : " + mapId.toText() + " npc : " + npcId.toText());
  return npc;
}

core::Value getMapNpc(const core::Value& mapId) {
  auto& index = core::Runtime::current().get<MapNpcIndex>();
  if (!index.built) {
    index.byMap = core::Value::table();
    auto byMap = index.byMap.asTable();
    getConfig("NpcData").asTable()->forEach([&](const core::Key& npcId, const core::Value& row) {
      core::Key map(int64_t(0));
      // Rows that are no table or have no usable map_id belong to no map and are skipped.
      if (!row.isTable() || !core::keyOf(row.get("map_id"), map)) return;
      core::Value group = byMap->rawget(map);
      if (group.isNil()) {
        group = core::Value::table();
        byMap->rawset(map, group);
      }
      group.asTable()->rawset(npcId, row);
    });
    // Set only after the loop: if that throws, the next call starts again from a fresh table.
    index.built = true;
  }
  // An id that cannot be a key gives nil, not the whole index.
  core::Key k(int64_t(0));
  if (!core::keyOf(mapId, k)) return core::Value();
  return index.byMap.asTable()->rawget(k);
}

core::Value getNpc(const core::Value& npcId) { return getConfig("NpcData", npcId); }
core::Value getRegionData(const core::Value& mapId) { return getConfig("RegionData", mapId); }
core::Value getMiniMapBoss(const core::Value& mapId) { return getConfig("BossPosition", mapId); }
core::Value getActivityTeleport(const core::Value& teleportId) { return getConfig("ActiveTeleport", teleportId); }
core::Value getMapExit(const core::Value& mapId) { return getConfig("PortalData", mapId); }
core::Value getTaskTelesport(const core::Value& taskId, const core::Value&) { return getConfig("TaskTeleport", taskId); }

core::Value getMonster(const core::Value& monsterId) {
  core::Value row = getConfig("MonsterTypeData", monsterId);
  if (row.isNil()) core::log_error("Can not find monster . id : " + monsterId.toText());
  return row;
}

core::Value getHumanoidMonsterData(const core::Value& monsterId) { return getConfig("HumanoidMonsterData", monsterId); }

core::Value getInteractiveGeneratorData(const core::Value& interactiveType) {
  core::Value found;
  auto table = getConfig("InteractiveGeneratorData").asTable();
  // Positional rows are searched before keyed ones, so on a duplicate type the positional row
  // wins. The scan runs anew on each call.
  for (const core::Value& row : table->items())
    if (row.get("interactive_type") == interactiveType) return row;
  for (const auto& [k, row] : table->fields())
    if (row.get("interactive_type") == interactiveType) return row;
  return found;
}

core::Value getHookData(int profession) {
  auto& lists = core::Runtime::current().get<HookLists>();
  if (!lists.built) {
    std::map<int, std::vector<core::Value>> rows;
    // Creating the three lists first makes a profession without spots give an empty list, and
    // limits the grouping to these professions.
    for (int p : {1, 2, 4}) rows[p];
    getConfig("OfflineOnhook").asTable()->forEach([&](const core::Key&, const core::Value& row) {
      // A missing prof reads as -1, which matches no list.
      auto it = rows.find(static_cast<int>(row.get("prof").asInt(-1)));
      if (row.isTable() && it != rows.end()) it->second.push_back(row);
    });
    for (auto& [p, list] : rows) {
      // Table order need not follow the ids, hence the sort; equal ids keep the order of the
      // visit.
      std::stable_sort(list.begin(), list.end(), [](const core::Value& a, const core::Value& b) {
        return a.get("id").asNumber() < b.get("id").asNumber();
      });
      lists.byProfession[p] = core::Value(core::Table::make(std::move(list)));
    }
    lists.built = true;
  }
  // Using find leaves the map unchanged for an unknown profession.
  auto it = lists.byProfession.find(profession);
  return it == lists.byProfession.end() ? core::Value() : it->second;
}

core::Value getHookDataById(const core::Value& spotId) {
  if (spotId.isNil()) return core::Value();
  return getConfig("OfflineOnhook", spotId);
}

}  // namespace ConfigManager
