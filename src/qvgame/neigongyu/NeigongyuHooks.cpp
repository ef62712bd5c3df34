// The inner-power jade's hooks into the shared floor and the hosting features.
#include "config/ItemData.h"
#include "qvgame/bag/BagController.h"
#include "qvgame/bag/BagHooks.h"
#include "qvgame/global/model/constData/BagConst.h"
#include "qvgame/neigongyu/constData/neigongyuConst.h"
#include "qvgame/neigongyu/neigongyuController.h"
#include "qvgame/tip/TipController.h"

namespace game {

CLIENT_HOOKS(neigongyu) {
  for (int64_t x : neigongyuConst::NGY_Items)
    BagHooks::uses()[x] = [](BagController&, int64_t, const core::Value& record) {
      const int64_t stored =
          record.get("exdata").get(BagConst::ITEM_FIELD_DATA_TYPE::ITEM_FIELD_DATA_STORE_SPIRIT_EXP).asInt();
      if (stored < ConfigManager::getItemData(record.get("item_type")).get("value").asInt())
        return TipController::instance().showTip("内功经验尚未存满");
      neigongyuController::openNeiGongYuView(record);
    };
  // A jade whose inner power is full is marked in the bag.
  BagHooks::itemBadge().add([](const core::Value& record) {
    if (!record.isTable()) return false;
    const int64_t type = record.get("item_type").asInt();
    return neigongyuConst::NGY_Items.count(type) &&
           record.get("exdata").get(BagConst::ITEM_FIELD_DATA_TYPE::ITEM_FIELD_DATA_STORE_SPIRIT_EXP).asInt() >=
               ConfigManager::getItemData(core::Value(type)).get("value").asInt();
  });
}

}  // namespace game
