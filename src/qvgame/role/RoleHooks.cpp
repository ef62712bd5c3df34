// The role feature's hooks into the shared floor and the hosting features.
#include "qvgame/ride/RideHooks.h"
#include "qvgame/role/RoleController.h"
#include "qvgame/role/other/RoleOtherController.h"
#include "qvgame/skill/SkillHooks.h"
#include "qvgame/zhuangban/ZhuangbanHooks.h"
#include "qvgame/tip/PlayerMenu.h"
#include "qvgame/tip/TipHooks.h"

namespace game {

CLIENT_HOOKS(role) {
  TipHooks::playerMenuActions()[PlayerMenuUI::CheckInfo] = [](int64_t playerId, const std::string&) {
    RoleOtherController::query_player_info(playerId, RoleOtherConsts::CK_ROLE_INFO);
  };
  // The character screens show the breakthroughs and the awakenings they open.
  SkillHooks::breaksChanged().add([] {
    if (RoleController* role = RoleController::instance()) {
      role->updateSkillBreak();
      role->updateSkillAwakenData();
    }
  });
  // An open sheet of that player redraws its mount's books and its looks.
  RideHooks::playerBooksChanged().add([](int64_t roleId) {
    if (RoleOtherController* other = RoleOtherController::instance()) other->role_xf_info(roleId);
  });
  ZhuangbanHooks::otherLooksArrived().add(
      [](int64_t roleId, const SkinSlots&) {
        if (RoleOtherController* other = RoleOtherController::instance()) other->role_skin_info(roleId);
      },
      2);
}

}  // namespace game
