/*
 * Turns the last kill-god record into a level, stars and a stage, and works out two red-dot flags
 * from the bag and config rows. The flags and the exchange list change only when a check or reset
 * runs, so the flag getters give the last result, not a live answer. The level table is read on
 * first use and then kept.
 */
#include "qvgame/killer/model/killerModel.h"

#include "config/ItemData.h"
#include "config/SceneTables.h"
#include "core/managers/ConfigManager.h"
#include "qvgame/LegendEquip/LegendEquipController.h"
#include "qvgame/ModuleDefine.h"
#include "qvgame/bag/BagController.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/killer/constData/killerConst.h"
#include "qvgame/killer/killerController.h"
#include "qvgame/killer/killerRules.h"

namespace game {

CLIENT_REGISTER_MODEL("qvgame.killer.model.killerModel", killerModel);

bool killerModel::setKillerInfo(const core::Value& record) {
  // Compared before the record is replaced, because get_kill_god_Level reads killerInfo_ itself.
  const bool changed = record.get("level").asInt() != get_kill_god_Level();
  killerInfo_ = record;
  return changed;
}

std::vector<core::Value> killerModel::loadKillGodData() {
  std::vector<core::Value> rows;
  for (;;) {
    // Keys start at 1 and the first key without a table ends the list: with rows 1, 2 and 4
    // present, two rows come back.
    core::Value row = ConfigManager::getShippedConfig("KillGodData", core::Value(static_cast<long long>(rows.size() + 1)));
    if (!row.isTable()) return rows;
    rows.push_back(std::move(row));
  }
}

const std::vector<core::Value>& killerModel::killGodData() const {
  if (!killGodData_) killGodData_ = loadKillGodData();
  return *killGodData_;
}

int64_t killerModel::get_kill_god_Stars() const { return killerRules::stars(get_kill_god_Level()); }

int64_t killerModel::get_kill_god_jie() const { return killerRules::stage(get_kill_god_Level(), levelRows()); }

void killerModel::dtor() {
  equipRed_ = equipExchangeRed_ = false;
  dhConfig_.clear();
}

void killerModel::checkEquipRed() {
  namespace PT = GameConsts::PACKAGE_TYPE;
  // Lowered first, so leaving early without a bag gives no badge.
  equipRed_ = false;
  BagController* bag = BagController::instance();
  if (!bag) return;
  for (int64_t package : {PT::PACKEGE_TYPE_MASSACRE_EQUIP, PT::PACKAGE_TYPE_DRAGON_STAMP})
    for (const auto& [grid, record] : bag->model().grid(package))
      if (killerController::checkCanLvUp(record.get("item_type").asInt())) {
        equipRed_ = true;
        return;
      }
}

const std::vector<core::Value>& killerModel::getDHConfig() {
  // Refills the member whose reference is returned, so a later call, including the one in
  // check_red_dh, changes the list a caller still holds.
  dhConfig_.clear();
  for (int64_t slot = 3; slot <= 10; ++slot) {
    const int64_t type = LegendEquipController::getTheLegendEquipIdByRules(slot, 1, killerConst::KILLER_SUIT_FAMILY);
    const core::Value row = ConfigManager::getConfig("ItemFormulaData", core::Value(static_cast<long long>(type)));
    if (row.isTable() && LegendEquipController::checkCanShow(row)) dhConfig_.push_back(row);
  }
  return dhConfig_;
}

void killerModel::check_red_dh() {
  equipExchangeRed_ = false;
  for (const core::Value& row : getDHConfig())
    if (BagController::countInBag(row.get("req_id").get(1).asInt()) >= row.get("req_num").get(1).asInt()) {
      equipExchangeRed_ = true;
      return;
    }
}

}  // namespace game
