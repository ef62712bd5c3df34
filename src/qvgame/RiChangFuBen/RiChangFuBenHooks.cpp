// The daily instances' hooks into the dungeon panels, which open and leave them.
#include "qvgame/RiChangFuBen/RiChangFuBenController.h"
#include "qvgame/fuben/FubenController.h"

namespace game {

// The callbacks that need the controller look it up when called instead of keeping a pointer, so
// the hooks can be set before it exists. Until then they do nothing, or give 0 or an empty list.
CLIENT_HOOKS(RiChangFuBen) {
  fubenController::DailyDungeons& d = fubenController::daily();
  d.levelChanged.set([] {
    if (RiChangFuBenController* rc = RiChangFuBenController::instance()) rc->checkIsShowTask(1);
  });
  d.entriesToday.set([](int kind) -> int64_t {
    const RiChangFuBenController* rc = RiChangFuBenController::instance();
    // A type without a total becomes 0 here, the same as a type whose total is 0.
    return rc ? static_cast<int64_t>(rc->getTheAllTimeByType(kind).value_or(0)) : 0;
  });
  d.maps.set([](int kind) {
    const RiChangFuBenController* rc = RiChangFuBenController::instance();
    return rc ? rc->getTheFBMapTabByType(kind) : std::vector<int64_t>{};
  });
  // The method is static, so this one needs no controller.
  d.vipExtra.set([](const std::string& key) { return RiChangFuBenController::getTheVipAddTimes(key); });
  d.leave.set([](int64_t mapId) {
    if (RiChangFuBenController* rc = RiChangFuBenController::instance()) rc->exitFuben(mapId);
  });
  d.enterCurtain.set([](const core::Value& record) {
    if (RiChangFuBenController* rc = RiChangFuBenController::instance()) rc->showEnterCurtain(record);
  });
}

}  // namespace game
