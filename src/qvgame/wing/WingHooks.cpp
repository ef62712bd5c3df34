// The wing's hooks into the shared floor and the hosting features.
#include "core/utils/Utility.h"
#include "qvgame/bag/BagController.h"
#include "qvgame/bag/BagHooks.h"
#include "core/RedDot/RedDotConfig.h"
#include "qvgame/global/TransportUtil.h"
#include "qvgame/ride/RideHooks.h"
#include "qvgame/ride/rideController.h"
#include "qvgame/tip/TipController.h"
#include "qvgame/wing/WingController.h"

namespace game {

// The wing badge: the next level's cost is in the bag.
CLIENT_RED_DOT_CHECK("checkWing", []() -> std::optional<bool> {
  WingController* w = WingController::instance();
  if (!w) return std::nullopt;
  return w->checkRed();
});

CLIENT_HOOKS(wing) {
  // What the mount's windows read of the wings.
  RideHooks::wings().present.set([] { return WingController::instance() != nullptr; });
  RideHooks::wings().level.set([] { return WingController::getWingLevel(); });
  RideHooks::wings().maxLevel.set([] { return WingController::WING_MAX_LEVEL(); });
  RideHooks::wings().page.set([](std::optional<int64_t> stage) {
    WingController* w = WingController::instance();
    return w ? w->makeWingViewData(stage) : RideViewData{};
  });
  // The wing feather: straight to the wing window, or used at once.
  BagHooks::uses()[5022030] = BagHooks::gridUses()[5022030] = [](BagController& bag, int64_t itemId, const core::Value&) {
    const WingController::WingData wing = WingController::getWingData();
    const std::string text =
        "<font color='#00ff00'>三阶</font>以下翅膀使用直接升<font color='#00ff00'>1星</font><br/>其他等阶使用"
        "<font color='#00ff00'>增加1000点翅膀经验</font><br/>"
        "<font color='#ff00ff'><font color='#00ff00'>翅膀</font><font color='#00ff00'>2阶10星</font>时使用最划算<br/>" +
        core::utility::fillPlaceholders("当前翅膀等级:<font color='#00ff00'>%s阶%s星</font></font>",
                                        {std::to_string(wing.jieLevel), std::to_string(wing.curLevel)});
    BagController* b = &bag;
    TipController::instance().showConfirm(
        "", text, "升级翅膀", "直接使用", [] { TransportUtil::instance().split_event_by_str("@use,3,400,2"); },
        [b, itemId] { b->send("use_item", {core::Value(itemId), core::Value(0), core::Value(0)}); });
  };
  // The wing's tier and whether it is active, which the wing's deputy gear asks.
  BagHooks::gearStanding().wingTier.set([] { return std::get<0>(WingController::get_wing_level()); });
  BagHooks::gearStanding().wingActive.set([] { return WingController::hasWingAct(); });
}

}  // namespace game
