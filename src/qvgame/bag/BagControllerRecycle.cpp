// The bag controller's share of the recycle windows: the recycle tab's job
// filter as the client flags keep it, the tab's rebuild after a settings
// change and the star-up cost the tab's reward preview adds.
#include <algorithm>

#include "core/managers/ConfigManager.h"
#include "core/utils/Arith.h"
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
  int64_t total = 0;
  if (starLevel < 1) return {0, 0};
  const core::Value rows = ConfigManager::getConfig("deputyUplevelData", core::Value(itemType));
  const auto table = rows.asTable();
  if (!table) return {0, 0};
  // The rows of stars 1 to starLevel, found by one walk over the piece's rows
  // rather than star by star: the server's star level may be any number.
  table->forEach([&](const core::Key& key, const core::Value& row) {
    if (!key.isInt() || key.asInt() < 1 || key.asInt() > starLevel || !row.isTable()) return;
    total = core::plusTimes(total, row.get("req_num").asInt(), 1);
  });
  // The material is the one of the last star's row (none when it has no row).
  const core::Value last = rows.get(starLevel);
  return {total, last.isTable() ? last.get("req_item").asInt() : 0};
}

}  // namespace game
