// The instance feature's hooks into the HUD: its tracking panel beside the task
// tracker follows the tracker and the dungeon tasks; its map icon and challenge
// window follow the map menu and the safe zone.
#include "qvgame/fuben/FubenController.h"
#include "qvgame/hud/HudController.h"
#include "qvgame/hud/HudHooks.h"
#include "qvgame/hud/model/HudModel.h"
#include "qvgame/hud/model/constData/HudDefine.h"

namespace game {

CLIENT_HOOKS(fubenHud) {
  HudHooks::taskUpdated().add([](const TaskEntry& e) {
    if (fubenController* fb = fubenController::instance()) {
      fb->updateRenWu(e.taskid);
      if (e.state == HudDefine::TASKSTATE_WANCHENG && e.ttype != HudController::kNoFinishRelayKind) fb->updateTaskState(e.taskid);
    }
  });
  HudHooks::taskHandedIn().add([](int64_t id) {
    if (fubenController* fb = fubenController::instance()) fb->finishTask(id);
  });
  HudHooks::trackerSlid().add([](bool open) {
    if (fubenController* fb = fubenController::instance()) fb->moveActivityView(open);
  });
  HudHooks::trackerTab().add([](int tab) {
    if (fubenController* fb = fubenController::instance()) fb->setSelect(tab);
  });
  HudHooks::leftSafeZone().add([] { fubenController::closeTTCJView(); });
  HudHooks::mapMenuOpened().add([](bool open) { fubenController::setTttIconShow(!open); });
}

}  // namespace game
