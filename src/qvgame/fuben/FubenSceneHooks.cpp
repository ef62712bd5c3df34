// The instance feature's hooks into the scene: the maps' activities, the instance the
// main player is in, the kills an instance counts, and the skill chests'
// cap on gathering.
#include "qvgame/fuben/FubenController.h"
#include "qvgame/scene/SceneHooks.h"
#include "qvgame/tip/TipController.h"

namespace game {

CLIENT_HOOKS(fubenScene) {
  SceneHooks::activityData().set([](int64_t mapId) { return fubenController::getActivityData(mapId); });
  SceneHooks::inInstance().set([] { return fubenController::isInFuben(); });
  SceneHooks::actorKilled().add([](int64_t killed, int64_t killer) { fubenController::be_kill(killed, killer); });
  // The skill-chest activity's gathering stops at its cap of chests.
  SceneHooks::useRefused().add([](const InteractiveVo&, const MainPlayerVo*) {
    if (!fubenController::isFullBaoXiang()) return false;
    TipController::instance().showTip("可采集宝箱已达上限");
    return true;
  });
}

}  // namespace game
