// The piggy bank and dice feature's hooks into the shared floor and the hosting features.
#include "core/utils/Utility.h"
#include "qvgame/YuanBaoHuanLing/YuanBaoHuanLingConst.h"
#include "qvgame/YuanBaoHuanLing/YuanBaoHuanLingController.h"
#include "qvgame/bag/BagController.h"
#include "qvgame/bag/BagHooks.h"
#include "qvgame/global/model/constData/BagConst.h"
#include "qvgame/tip/TipController.h"

namespace game {

CLIENT_HOOKS(YuanBaoHuanLing) {
  // The hook runs for whatever record the bag adds, so the item type is tested before an offer is
  // made.
  BagHooks::recordAdded().add([](const core::Value& record) {
    if (BagConst::PIGGY_BANK_TAB.count(record.get("item_type").asInt())) YuanBaoHuanLingController::getNewPiggyBank(record);
  });
  for (int64_t x : BagConst::PIGGY_BANK_TAB)
    BagHooks::uses()[x] = [](BagController& bag, int64_t, const core::Value& record) {
      // The slot test comes before gridRoad, so with all three slots taken the player gets the
      // message and the item is not passed on.
      if (!YuanBaoHuanLingController::haveThePiggyPos()) return TipController::instance().showTip("存钱罐位置已满");
      bag.gridRoad(record);
    };
  for (int64_t x : {5026001, 5026002, 5026003})
    BagHooks::uses()[x] = [](BagController& bag, int64_t, const core::Value& record) {
      bag.gridRoad(record);
      TipController& tips = TipController::instance();
      tips.showFlyImgTip();
      // The rate is filled in as 1, so item 5026001 gives the line "高级幸运爆率+1"; a type without an
      // entry in the table prints no line.
      if (const std::string* line = BagConst::find(YuanBaoHuanLingConst::ITEMTYPE_TO_STR, record.get("item_type").asInt()))
        tips.showChatTips(core::utility::fillPlaceholders(*line, {"1"}), 2);
    };
}

}  // namespace game
