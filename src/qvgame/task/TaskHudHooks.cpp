// The daily tasks' hooks into the HUD and the official rank: a daily task the
// tracker sees reach its goal; a growth the office counts toward a job change.
#include "qvgame/GuanZhi/GuanZhiHooks.h"
#include "qvgame/GuanZhi/constData/GuanZhiConst.h"
#include "qvgame/hud/HudHooks.h"
#include "qvgame/task/constData/taskConst.h"
#include "qvgame/task/taskController.h"

namespace game {

CLIENT_HOOKS(taskHud) {
  HudHooks::dailyTaskReached().add([](int64_t kind, int64_t id) {
    if (taskController* daily = taskController::instance()) daily->finishTask(kind, id);
  });
  // The tasks whose tracker entries wait for a level of the player.
  HudHooks::trackerHoldLevel().set([](int64_t taskId) -> int64_t {
    const auto& levels = taskConst::DEF_TASK_ID_LEVEL();
    auto it = levels.find(taskId);
    return it == levels.end() ? 0 : it->second;
  });
  // The job change's conditions are growths the office also counts: its
  // report of one re-reads the job-change row's progress.
  GuanZhiHooks::growthReported().add([](int kind) {
    if (!GuanZhiConst::TURN_POS_DATA_TAB().count(kind)) return;
    if (taskController* daily = taskController::instance()) daily->checkZZTaskShow();
  }, 1);
}

}  // namespace game
