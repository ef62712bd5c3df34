// The star mansions' hooks into the shared floor and the hosting features.
#include "qvgame/XingXiu/XingXiuController.h"
#include "qvgame/bag/BagHooks.h"
#include "qvgame/role/other/RoleOtherHooks.h"

namespace game {

CLIENT_HOOKS(XingXiu) {
  // A star slot's lock, asked before a star piece is worn or marked.
  BagHooks::gearStanding().starGate.set([](int64_t slot, int64_t kind) { return XingXiuController::checkLockState(slot, kind); });
  // The star page of an inspected player.
  RoleOtherHooks::playerStarLevel().set(
      [](int64_t roleId, int64_t page) { return XingXiuController::getXingXiuPlayerData(roleId, page); });
}

}  // namespace game
