// The legend equipment's hooks into the shared floor and the hosting features.
#include "qvgame/LegendEquip/LegendEquipController.h"
#include "qvgame/bag/BagHooks.h"

namespace game {

CLIENT_HOOKS(LegendEquip) {
  // A piece's premium power, and the supreme suit's pieces at a level.
  BagHooks::gearStanding().premiumPower.set([](const core::Value& record, std::optional<int> job) {
    return LegendEquipController::getTLJPFight(record, core::Value(), job);
  });
  BagHooks::gearStanding().supremePiecesAt.set([](int64_t level) { return LegendEquipController::getZhiZunSuitByLevel(level); });
}

}  // namespace game
