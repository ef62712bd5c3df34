/*
 * Tells whether a feature is open: its config row must exist, and both the player's level and the
 * server's day must have reached the row's values.
 */
#include "qvgame/hud/TransportUtil.h"

#include "config/MessageGrowthData.h"
#include "qvgame/global/model/GameData.h"
#include "qvgame/global/model/MainPlayData.h"

namespace game {

bool TransportUtil::is_open_sys(int64_t sysId) {
  core::Value row = ConfigManager::getFunctionOpenCfg(core::Value(static_cast<long long>(sysId)));
  if (!row.isTable()) return false;
  return MainPlayData::instance().getAllLevel() >= row.get("open_level").asInt() &&
         GameData::instance().getServerStartDay() >= row.get("open_day").asInt();
}

}  // namespace game
