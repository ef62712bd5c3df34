// The play pages' hooks into the shared floor and the hosting features.
#include "qvgame/role/other/RoleOtherHooks.h"
#include "qvgame/wanfa/wanfaController.h"

namespace game {

CLIENT_HOOKS(wanfa) {
  // The figure of an inspected player the play pages show.
  RoleOtherHooks::figureArrived().add(
      [](const InspectEquipment& figure, const InspectCharacter& character) { wanfaController::updateEquip(figure, character); },
      4);
}

}  // namespace game
