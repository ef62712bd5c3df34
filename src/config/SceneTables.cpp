#include "config/SceneTables.h"

#include "core/base/Logging.h"
#include "core/managers/ConfigManager.h"

#include <filesystem>

namespace ConfigManager {

core::Value getShippedConfig(std::string_view name, const core::Value& key) {
  if (!isLoaded(name) && !std::filesystem::exists(tableFile(name))) return {};
  return getConfig(name, key);
}

core::Value getScene(const core::Value& sceneId) { return getShippedConfig("MapData", sceneId); }
core::Value getMapExit(const core::Value& sceneId) { return getShippedConfig("PortalData", sceneId); }
core::Value getRegionData(const core::Value& mapId) { return getShippedConfig("RegionData", mapId); }
core::Value getNpc(const core::Value& npcId) { return getShippedConfig("NpcData", npcId); }

core::Value getMonster(const core::Value& monsterId) {
  core::Value row = getShippedConfig("MonsterTypeData", monsterId);
  if (row.isNil()) core::log_error("Can not find monster . id : " + monsterId.toText());
  return row;
}

core::Value getSummonTypeData(const core::Value& summonType, const core::Value& level) {
  core::Value list = getShippedConfig("SummonTypeData", summonType);
  return list.get(level.isNil() ? core::Key(1) : core::Key(level.asInt(1)));
}

}  // namespace ConfigManager
