// The guide's hooks into the HUD: the entries it still holds, its fast jumps, and
// the guide tasks it follows.
#include "qvgame/NoviceGuide/NoviceController.h"
#include "qvgame/hud/HudHooks.h"
#include "qvgame/hud/model/HudModel.h"

namespace game {

CLIENT_HOOKS(NoviceGuideHud) {
  HudHooks::guideHolds().set([](int64_t guideId) { return NoviceController::hasGuide(guideId); });
  HudHooks::fastJumpsOffered().set([] { return !NoviceController::getFastJumpCfg().empty(); });
  // A finished guide task may offer its teleport (before the instance panel hears of it).
  HudHooks::taskUpdated().add([](const TaskEntry& e) { NoviceController::updataRenWu(e.taskid, e.state); }, -1);
}

}  // namespace game
