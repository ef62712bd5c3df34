/*
 * Derives the experience award base from the level table.
 */
#include "qvgame/global/model/constData/GameConsts.h"

#include <algorithm>
#include <cmath>

#include "core/managers/ConfigManager.h"

namespace GameConsts {

double AWARD_COUNT_EXP(int64_t level) {
  // Levels below 1 look up level 1.
  const core::Value row = ConfigManager::getConfig("LevelExpData", core::Value(std::max<int64_t>(1, level)));
  // Exp 250 gives 2; 99 floors to 0, so gives 1.
  return std::max(1.0, std::floor(row.get("exp").asNumber(0) / 100));
}

}  // namespace GameConsts
