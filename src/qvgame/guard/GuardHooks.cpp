// The guard's hooks into the shared floor and the hosting features.
#include "qvgame/bag/BagHooks.h"
#include "qvgame/guard/GuardController.h"

namespace game {

CLIENT_HOOKS(guard) {
  // A guard's level, which its gear asks before a piece is marked better.
  BagHooks::gearStanding().guardLevel.set([](int64_t guard) { return GuardController::getGuardInfo(guard); });
}

}  // namespace game
