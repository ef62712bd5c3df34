// The mount's hooks into the shared floor and the hosting features.
#include "qvgame/ride/RideHooks.h"

#include "qvgame/bag/BagHooks.h"
#include "qvgame/ride/rideController.h"

namespace game {

HookList<void(int64_t)>& RideHooks::playerBooksChanged() {
  static HookList<void(int64_t)> list;
  return list;
}

CLIENT_HOOKS(ride) {
  // The mount's tier and whether it is active, which the mount's deputy gear asks.
  BagHooks::gearStanding().mountTier.set([] { return std::get<0>(rideController::get_horse_level()); });
  BagHooks::gearStanding().mountActive.set([] { return rideController::hasHorseAct(); });
}

}  // namespace game
