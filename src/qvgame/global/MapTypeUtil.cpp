/*
 * Reads the type of the main player's map from the scene table, giving 0 when the map id isn't
 * positive or has no row.
 */
#include "qvgame/global/MapTypeUtil.h"

#include "config/WorldData.h"
#include "qvgame/global/model/MainPlayData.h"

namespace game::MapTypeUtil {

int64_t currentMapType() {
  const int64_t mapId = MainPlayData::instance().mapId;
  if (mapId <= 0) return 0;
  const core::Value all = ConfigManager::getScene();
  const core::Value row = all.isTable() ? all.get(mapId) : core::Value();
  return row.isTable() ? row.get("type").asInt() : 0;
}

}  // namespace game::MapTypeUtil
