// The role feature's hooks into the shared floor and the hosting features.
#include "qvgame/role/other/RoleOtherController.h"
#include "qvgame/tip/PlayerMenu.h"
#include "qvgame/tip/TipHooks.h"

namespace game {

CLIENT_HOOKS(role) {
  TipHooks::playerMenuActions()[PlayerMenuUI::CheckInfo] = [](int64_t playerId, const std::string&) {
    RoleOtherController::query_player_info(playerId, RoleOtherConsts::CK_ROLE_INFO);
  };
}

}  // namespace game
