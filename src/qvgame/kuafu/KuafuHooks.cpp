// The cross-server feature's hooks into the shared floor and the hosting features.
#include "qvgame/global/GlobalHooks.h"
#include "qvgame/kuafu/kuafuController.h"
#include "qvgame/role/other/RoleOtherHooks.h"
#include "qvgame/shacheng/constData/shachengConst.h"
#include "qvgame/zhuangban/ZhuangbanHooks.h"

namespace game {

CLIENT_HOOKS(kuafu) {
  GlobalHooks::crossServerMergeDay().set([] { return kuafuController::getKFServerMergeDay(); });
  // The dragon city's members, from the inspections it asked.
  RoleOtherHooks::characterArrived().add(
      [](const InspectCharacter& c) {
        if (shachengConst::Mode_LC_Type().count(c.mode)) kuafuController::setLCMemberInfo(c.mode, c);
      },
      1);
  RoleOtherHooks::figureArrived().add(
      [](const InspectEquipment& figure, const InspectCharacter&) { kuafuController::setLCMemberEquipInfo(figure); }, 0);
  ZhuangbanHooks::otherLooksArrived().add(
      [](int64_t roleId, const SkinSlots& slots) { kuafuController::setLCMemberSkillInfo(roleId, slots); }, 1);
}

}  // namespace game
