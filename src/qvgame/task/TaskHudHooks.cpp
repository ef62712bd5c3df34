// The daily tasks' hooks into the HUD: a daily task the tracker sees reach its goal.
#include "qvgame/hud/HudHooks.h"
#include "qvgame/task/taskController.h"

namespace game {

CLIENT_HOOKS(taskHud) {
  HudHooks::dailyTaskReached().add([](int64_t kind, int64_t id) {
    if (taskController* daily = taskController::instance()) daily->finishTask(kind, id);
  });
}

}  // namespace game
