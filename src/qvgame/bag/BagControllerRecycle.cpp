// The bag controller's share of the recycle windows: the recycle tab's job
// filter as the client flags keep it, the tab's rebuild after a settings
// change and the star-up cost the tab's reward preview adds.
#include <algorithm>

#include "core/managers/ConfigManager.h"
#include "qvgame/bag/BagController.h"
#include "qvgame/bag/view/newRecycleBag.h"
#include "qvgame/global/model/MainPlayData.h"

namespace game {

BagController::RecycleCondition BagController::getRecycleCondition() {
  const MainPlayData& me = MainPlayData::instance();
  RecycleCondition out;
  for (int j = 1; j <= 3; ++j) {
    const int64_t tick = me.getClienModuleTag(4 + j);
    out.ticked[j] = tick == 0 || tick == 1;
    out.level[j] = std::max<int64_t>(me.getClienModuleTag(7 + j), 150);
  }
  return out;
}

bool BagController::hasSelectCheck() {
  const MainPlayData& me = MainPlayData::instance();
  for (int j = 1; j <= 3; ++j)
    if (me.getClienModuleTag(4 + j) > 0) return true;
  return false;
}

void BagController::updateTheRecycleShow() {
  if (auto* tab = dynamic_cast<newRecycleBag*>(getView("newRecycleBag"))) tab->updateTheRecycleShow();
}

std::pair<int64_t, int64_t> BagController::getUpStarCostMetarilNum(int64_t itemType, int64_t starLevel) {
  int64_t total = 0, material = 0;
  const core::Value rows = ConfigManager::getConfig("deputyUplevelData", core::Value(itemType));
  for (int64_t s = 1; s <= starLevel; ++s) {
    const core::Value row = rows.isTable() ? rows.get(s) : core::Value();
    total += row.isTable() ? row.get("req_num").asInt() : 0;
    material = row.isTable() ? row.get("req_item").asInt() : 0;
  }
  return {total, material};
}

}  // namespace game
