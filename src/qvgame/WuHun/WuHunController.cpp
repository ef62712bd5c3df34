#include "qvgame/WuHun/WuHunController.h"

#include "qvgame/tip/TipController.h"

namespace game {

void WuHunController::puOnWuhun(const core::Value& record) {
  if (!record.isTable()) return;
  TipController::instance().showTip("武魂已满");
}

}  // namespace game
