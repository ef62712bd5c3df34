// The play pages' hooks into the shared floor and the hosting features.
#include "qvgame/role/other/RoleOtherHooks.h"
#include "qvgame/scene/ActorAttributeHooks.h"
#include "qvgame/scene/SceneHooks.h"
#include "qvgame/scene/model/vo/InteractiveVo.h"
#include "qvgame/tip/TipController.h"
#include "qvgame/wanfa/wanfaController.h"

namespace game {

CLIENT_HOOKS(wanfa) {
  // The figure of an inspected player the play pages show.
  RoleOtherHooks::figureArrived().add(
      [](const InspectEquipment& figure, const InspectCharacter& character) { wanfaController::updateEquip(figure, character); },
      4);
  // The mine's miners ask the robberies and the spots' facings.
  // The arena's opponents follow their attribute messages.
  SceneHooks::actorAttributes().add([](const core::Value& record) { wanfaController::updateTargetPlayer(record); });
  SceneHooks::minerFacings().set([] { return wanfaController::getWkConfig(); });
  SceneHooks::minerRobbed().set([](int64_t owner) { return wanfaController::isLuoDuo(owner); });
  SceneHooks::robsLeft().set([] { return wanfaController::getHasWKCnt(); });
  SceneHooks::claimMineRewardFirst().set([] {
    if (!wanfaController::judgeCanGetWaKuang()) return false;
    TipController::instance().showTip("请先领取奖励");
    wanfaController::showWaKuangGet();
    return true;
  });
  SceneHooks::openRobbery().set([](const InteractiveVo& vo) {
    wanfaController::showWaKuangLD(core::Value::table({
        {"mapinteractive_id", core::Value(static_cast<long long>(vo.getInteractiveId()))},
        {"idOwner", core::Value(static_cast<long long>(vo.getIdOwner()))},
        {"nameOwner", core::Value(vo.getNameOwner())},
        {"type", core::Value(static_cast<long long>(vo.getConfigID()))},
        {"grid_key", core::Value(static_cast<long long>(vo.getGridKey()))},
        {"timeout", core::Value(static_cast<long long>(vo.getTimeout()))},
    }));
  });
}

}  // namespace game
