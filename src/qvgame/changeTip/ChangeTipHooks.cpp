// The better-gear popup's hooks into the shared floor and the hosting features.
#include "qvgame/bag/BagHooks.h"
#include "qvgame/changeTip/changeTipController.h"

namespace game {

CLIENT_HOOKS(changeTip) {
  // The bag's offers: an item gained, and the best piece per slot offered again.
  BagHooks::offerItem().add([](int64_t itemType, const core::Value& record, int64_t count) {
    if (changeTipController* offers = changeTipController::instance())
      offers->saveShowTipData({.showType = 1, .item_type = itemType, .itemData = record, .num = count});
  });
  BagHooks::reofferPieces().add([](const std::vector<core::Value>& best) {
    changeTipController* offers = changeTipController::instance();
    if (!offers) return;
    offers->clearTypeData(1);
    for (const core::Value& r : best)
      offers->saveShowTipData({.showType = 1, .item_type = r.get("item_type").asInt(), .itemData = r});
  });
}

}  // namespace game
