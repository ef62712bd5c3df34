/*
 * Turns a task run's data into one request to the scene or the hud, and does nothing when either
 * controller or the task's entry is missing.
 */
#include "qvgame/AI/AITaskRun.h"

#include "config/TaskDungeonBossData.h"
#include "qvgame/AI/AIController.h"
#include "qvgame/hud/HudController.h"
#include "qvgame/scene/SceneController.h"

namespace game::AITaskRun {

void runOnce(const core::Value& data) {
  auto* hud = HudController::instance();
  auto* scene = SceneController::instance();
  if (!hud || !scene) return;
  const int64_t id = data.get("task_id").asInt();
  const auto entry = hud->getTaskById(id);
  if (!entry) return;
  const core::Value cfg = ConfigManager::getTask(core::Value(id));
  const core::Value step = data.get("step");
  // TASK_STATA_KEJIE is 0, so an absent step must be told apart from an explicit 0 before the
  // numbers are compared. This test also comes before the finished check and overrides it.
  if (!step.isNil() && step.asInt() == TASK_STATA_KEJIE) {
    scene->teleport().GotoNpcById(cfg.get("pubNpc").asInt());
    return;
  }
  if (hud->getTaskIsFinish(id)) {
    if (entry->ttype == HudDefine::TASK_TYPE_RC || entry->ttype == HudDefine::TASK_TYPE_GX)
      scene->onTaskTeleport(id);
    else
      scene->teleport().GotoNpcById(cfg.get("subNpc").asInt(), true);
    return;
  }
  hud->OnClickTask(id, nullptr);
}

}  // namespace game::AITaskRun
