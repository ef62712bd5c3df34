// The legend totem's hooks into the shared floor and the hosting features.
#include "core/utils/Utility.h"
#include "qvgame/LegendTotem/LegendTotemController.h"
#include "qvgame/bag/BagController.h"
#include "qvgame/bag/BagHooks.h"
#include "qvgame/global/model/constData/BagConst.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/tip/TipController.h"

namespace game {

CLIENT_HOOKS(LegendTotem) {
  BagHooks::recordAdded().add([](const core::Value& record) {
    if (record.get("package_type").asInt() == GameConsts::PACKAGE_TYPE::PACKAGE_TYPE_XINGMING)
      LegendTotemController::updateXingMingItem(record);
  });
  // A fight soul goes to its slot once the tower has opened it.
  BagHooks::kindUses()[BagConst::ITEM_TYPE::ITEM_TYPE_XINGMING] = [](BagController& bag, int64_t itemId,
                                                                     const core::Value& record) {
    if (!record.isTable()) return;
    const int64_t t = record.get("item_type").asInt();
    const auto [open, floor] = LegendTotemController::getThePosIsLocked(t);
    if (!open)
      return TipController::instance().showTip(core::utility::fillPlaceholders("通天塔通关%s层可解锁槽位", {std::to_string(floor)}));
    bag.send("equip_fight_soul", {core::Value(itemId), core::Value(BagController::getXingMingPosByItemType(t))});
  };
}

}  // namespace game
