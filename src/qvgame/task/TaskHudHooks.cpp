// The daily tasks' hooks into the HUD and the official rank: a daily task the
// tracker sees reach its goal; a growth the office counts toward a job change.
#include "qvgame/GuanZhi/GuanZhiHooks.h"
#include "qvgame/GuanZhi/constData/GuanZhiConst.h"
#include "qvgame/hud/HudHooks.h"
#include "qvgame/task/taskController.h"

namespace game {

CLIENT_HOOKS(taskHud) {
  HudHooks::dailyTaskReached().add([](int64_t kind, int64_t id) {
    if (taskController* daily = taskController::instance()) daily->finishTask(kind, id);
  });
  // The job change's conditions are growths the office also counts: its
  // report of one re-reads the job-change row's progress.
  GuanZhiHooks::growthReported().add([](int kind) {
    if (!GuanZhiConst::TURN_POS_DATA_TAB().count(kind)) return;
    if (taskController* daily = taskController::instance()) daily->checkZZTaskShow();
  }, 1);
}

}  // namespace game
