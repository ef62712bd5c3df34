#include "qvgame/rank/RankController.h"

#include "config/PetMountData.h"
#include "qvgame/tip/TipController.h"

namespace game {

void RankController::showGetAndLostTips(const std::vector<TitleChange>& changes) {
  for (const TitleChange& c : changes) {
    const std::string name = ConfigManager::getTitleData(core::Value(c.id)).get("name").toText();
    TipController::instance().showTip((c.get_type == 1 ? "获得称号：" : "失去称号：") + name);
  }
}

void RankController::showMoreGetAndLost(const TitleChangeTable&) {}

}  // namespace game
