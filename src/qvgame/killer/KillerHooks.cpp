// The slaughter suit's hooks into the shared floor and the hosting features.
#include "qvgame/killer/constData/killerConst.h"
#include "qvgame/killer/killerController.h"
#include "qvgame/LegendEquip/LegendEquipController.h"
#include "qvgame/bag/BagHooks.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/tip/TipHooks.h"

namespace game {

CLIENT_HOOKS(killer) {
  // A rune that reaches the rune store.
  BagHooks::addPassEnd().add([](const core::Value& record) {
    if (record.get("package_type").asInt() == GameConsts::PACKAGE_TYPE::PACKEGE_TYPE_TEXTURE_STORAGE)
      killerController::updateShenWenItem(record);
  });
  // The bag's rune row lists the runes in the rune feature's order.
  BagHooks::runeOrder().set([](std::vector<core::Value>& runes) { killerController::sortBagDatas(runes); });
  // A slaughter piece names the pieces of its part suit and of the whole suit, the worn ones green.
  TipHooks::itemTipLines().add([](int64_t type, std::vector<std::string>& lines) {
    if (type / 100000 != killerConst::KILLER_SUIT_FAMILY) return;
    const KillerSuitText part = killerController::getTheKillerSuit3(type);
    if (!part.text.empty()) lines.push_back(part.text);
    lines.push_back(killerController::getTheKillerSuit2().text);
  });
  // The kill god's standing, which the slaughter pieces, the seals and the runes ask.
  BagHooks::GearStanding& standing = BagHooks::gearStanding();
  standing.killGodStage.set([] { return killerController::get_kill_god_jie(); });
  standing.slaughterSlot.set([](int64_t itemType) { return killerController::getKillerSuitCanWearPos(itemType); });
  standing.runeGate.set([](int64_t itemType) { return killerController::canWearShenWen(itemType); });
  standing.slaughterPiecesAt.set(
      [](int64_t level) { return static_cast<int64_t>(killerController::getKillerSuitByLevel(level).size()); });
  // The legend supreme page's fourth suit button.
  LegendEquipController::killGodSuit().set([] { killerController::showKillerEquipSuit(); });
}

}  // namespace game
