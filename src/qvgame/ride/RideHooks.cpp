// The mount's hooks into the shared floor and the hosting features.
#include "qvgame/ride/RideHooks.h"

#include "qvgame/bag/BagHooks.h"
#include "qvgame/ride/constData/rideConst.h"
#include "qvgame/ride/rideController.h"
#include "qvgame/tip/TipHooks.h"

namespace game {

HookList<void(int64_t)>& RideHooks::playerBooksChanged() {
  static HookList<void(int64_t)> list;
  return list;
}

RideHooks::WingStanding& RideHooks::wings() {
  static WingStanding slots;
  return slots;
}

// The wings count their tiers over their own table, so a wing table longer
// than the mount's still gives every wing tier.
std::tuple<int64_t, int64_t, int64_t> RideHooks::wingLevel() {
  const int64_t L = wings().level();
  if (L <= 0) return {0, 0, 0};  // no wings: no gear level passes the tier
  return {rideConst::tierOf(L, rideConst::tierCount(wings().maxLevel())), rideConst::starOf(L), L};
}

CLIENT_HOOKS(ride) {
  // The mount's tier and whether it is active, which the mount's deputy gear asks.
  BagHooks::gearStanding().mountTier.set([] { return std::get<0>(rideController::get_horse_level()); });
  BagHooks::gearStanding().mountActive.set([] { return rideController::hasHorseAct(); });
  // The skill-book tip asks at what level a player holds a book.
  TipHooks::heldBook().set([](int64_t itemType, int64_t roleId) {
    rideController* c = rideController::instance();
    const int64_t level = c ? c->heldBookLevel(itemType, roleId) : 0;
    return std::make_pair(level, rideController::getMagicTypeOfBook(itemType, std::max<int64_t>(1, level)));
  });
}

}  // namespace game
