// The sand city's hooks into the shared floor and the hosting features.
#include "qvgame/fuben/FubenController.h"
#include "qvgame/role/other/RoleOtherHooks.h"
#include "qvgame/shacheng/constData/shachengConst.h"
#include "qvgame/shacheng/shachengController.h"
#include "qvgame/zhuangban/ZhuangbanHooks.h"

namespace game {

CLIENT_HOOKS(shacheng) {
  // The siege opens for entry from its next start on.
  fubenController::siegeStart().set([] { return shachengController::getSystemData(shachengConst::Modul_Key_NextStarTime).first; });
  // The sand city's members, from the inspections it asked.
  RoleOtherHooks::characterArrived().add(
      [](const InspectCharacter& c) {
        if (shachengConst::Mode_Type().count(c.mode)) shachengController::setHzMemberInfo(c.mode, c);
      },
      0);
  RoleOtherHooks::figureArrived().add(
      [](const InspectEquipment& figure, const InspectCharacter&) { shachengController::setHzMemberEquipInfo(figure); }, 1);
  ZhuangbanHooks::otherLooksArrived().add(
      [](int64_t roleId, const SkinSlots& slots) { shachengController::setHzMemberSkillInfo(roleId, slots); }, 0);
}

}  // namespace game
