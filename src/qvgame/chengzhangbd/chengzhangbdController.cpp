/*
 * Reads the growth guide's pages straight from the BaoDianData table at each call and keeps no
 * copy.
 */
#include "qvgame/chengzhangbd/chengzhangbdController.h"

#include "core/managers/ConfigManager.h"
#include "qvgame/ModuleDefine.h"
#include "qvgame/mvc/Globals.h"

namespace game {

CLIENT_REGISTER_MODULE(ModuleId::chengzhangbd, {.dic = "chengzhangbd", .ctrl = "chengzhangbdController", .model = "chengzhangbdModel"});
CLIENT_REGISTER_CONTROLLER("qvgame.chengzhangbd.chengzhangbdController", chengzhangbdController);
CLIENT_REGISTER_MODEL("qvgame.chengzhangbd.model.chengzhangbdModel", chengzhangbdModel);

chengzhangbdController* chengzhangbdController::instance() {
  return Globals::instance().as<chengzhangbdController>("chengzhangbdController");
}

core::Value chengzhangbdController::getCurPageConf(int64_t page) {
  const core::Value pages = ConfigManager::getConfig("BaoDianData");
  return pages.isTable() ? pages.get(page) : core::Value();
}

// Counts pages from 1 up to the first number without a table, so a gap ends the count: pages 1, 2
// and 4 give 2. A missing table gives 0.
int64_t chengzhangbdController::pageCount() {
  const core::Value pages = ConfigManager::getConfig("BaoDianData");
  int64_t n = 0;
  while (pages.isTable() && pages.get(n + 1).isTable()) ++n;
  return n;
}

}  // namespace game
