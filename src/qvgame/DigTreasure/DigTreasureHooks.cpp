// The treasure dig's hooks into the shared floor and the hosting features.
#include "core/UI.h"
#include "core/utils/Utility.h"
#include "qvgame/DigTreasure/DigTreasureController.h"
#include "qvgame/DigTreasure/constData/DigTreasureConst.h"
#include "qvgame/bag/BagController.h"
#include "qvgame/bag/BagHooks.h"
#include "qvgame/global/model/GameData.h"
#include "qvgame/tip/TipController.h"

namespace game {

namespace {
// Server days before treasure maps may be used.
constexpr int64_t kTreasureDay = 5;
constexpr int64_t kSuperTreasureMap = 5025104;
}  // namespace

CLIENT_HOOKS(DigTreasure) {
  // A treasure being dug may not be stored, discarded or deleted.
  BagHooks::itemRefusal().add([](int64_t itemType) -> std::optional<std::string> {
    auto [ok, why] = DigTreasureController::canHandleItem(itemType);
    if (ok) return std::nullopt;
    return why;
  });
  for (int64_t x = 5025101; x <= 5025105; ++x)
    BagHooks::uses()[x] = [](BagController& bag, int64_t itemId, const core::Value& record) {
      const int64_t t = record.get("item_type").asInt();
      const int64_t day = GameData::instance().getServerStartDay();
      if (day < kTreasureDay)
        return TipController::instance().showTip(
            core::utility::fillPlaceholders("%d天后可使用", {std::to_string(kTreasureDay - day)}));
      if (t != kSuperTreasureMap && t != DigTreasureConst::Legent_Treasure_id &&
          DigTreasureController::getDigTimeToday() >= DigTreasureConst::useMaxCnt)
        return TipController::instance().showTip("藏宝图剩余次数不足");
      DigTreasureController::setDigTag(true);
      bag.send("use_item", {core::Value(itemId), core::Value(0), core::Value(0)});
      core::UI::instance().close("bagBaseView");
    };
}

}  // namespace game
