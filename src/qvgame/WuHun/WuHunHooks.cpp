// The martial souls' hooks into the shared floor and the hosting features.
#include "qvgame/WuHun/WuHunController.h"
#include "qvgame/bag/BagController.h"
#include "qvgame/bag/BagHooks.h"
#include "qvgame/mvc/ViewHooks.h"

namespace game {

CLIENT_HOOKS(WuHun) {
  // A double tap on a martial soul's tile puts it on.
  ViewHooks::putOnWuhun().set([](const core::Value& record) { WuHunController::puOnWuhun(record); });
  // A martial soul in the bag: compared, worn and described by its own feature.
  BagHooks::gearFamilies().push_back({
      [](int64_t itemType) { return BagController::judge_is_wuhun_equip(itemType); },
      [](const core::Value& record) { return WuHunController::isBetterWuHun(record); },
      [](const core::Value& record) { WuHunController::puOnWuhun(record); },
      [](const core::Value& record) {
        if (WuHunController* souls = WuHunController::instance()) souls->showWuHunEquipTip(record);
      },
  });
}

}  // namespace game
