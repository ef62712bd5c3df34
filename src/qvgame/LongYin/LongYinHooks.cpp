// What the dragon seals lend other features: the legend suits' text names the
// seals' pieces by the seals' own item-type rule.
#include "qvgame/LegendEquip/LegendEquipController.h"
#include "qvgame/LongYin/LongYinController.h"
#include "qvgame/mvc/Hooks.h"

namespace game {

CLIENT_HOOKS(LongYin) {
  LegendEquipController::dragonSealPiece().set(
      [](int64_t position, int64_t level) { return LongYinController::getLongYinEquipIdByRules(position, level); });
  LegendEquipController::dragonSealLevel().set([](int64_t itemType) { return LongYinController::getLongYinLevel(itemType); });
}

}  // namespace game
