#include "qvgame/killer/model/killerModel.h"

#include "config/SceneTables.h"
#include "qvgame/ModuleDefine.h"
#include "qvgame/killer/killerRules.h"

namespace game {

CLIENT_REGISTER_MODEL("qvgame.killer.model.killerModel", killerModel);

bool killerModel::setKillerInfo(const core::Value& record) {
  const bool changed = record.get("level").asInt() != get_kill_god_Level();
  killerInfo_ = record;
  return changed;
}

int64_t killerModel::levelRows() {
  int64_t n = 0;
  while (ConfigManager::getShippedConfig("KillGodData", core::Value(static_cast<long long>(n + 1))).isTable()) ++n;
  return n;
}

int64_t killerModel::get_kill_god_Stars() const { return killerRules::stars(get_kill_god_Level()); }

int64_t killerModel::get_kill_god_jie() const { return killerRules::stage(get_kill_god_Level(), levelRows()); }

}  // namespace game
