#include "qvgame/fuben/FubenSpecialScripts.h"

#include <optional>

#include "core/base/Value.h"
#include "qvgame/AI/AIController.h"
#include "qvgame/AI/constData/AIConst.h"
#include "qvgame/fuben/FubenController.h"
#include "qvgame/scene/MapUtil.h"
#include "qvgame/scene/SceneController.h"

namespace game {

int64_t FubenSpecialScripts::specialIdOf(int64_t mapId) { return mapId == 423 ? SPECIAL_XIN_SCZB : 0; }

void FubenSpecialScripts::onMapChange(int64_t mapId) {
  if (special_ == SPECIAL_XIN_SCZB) exitNoviceSiege();
  special_ = specialIdOf(mapId);
  if (special_ == SPECIAL_XIN_SCZB) enterNoviceSiege();
}

void FubenSpecialScripts::createTime(std::function<void(double)> func) {
  removeTime();
  auto& timers = core::TimerManager::instance();
  life_ = timers.lifeToken();
  frame_ = timers.addEachFrame([f = std::move(func)](double dt) {
    f(dt);
    return core::FrameResult::Keep;
  });
}

void FubenSpecialScripts::removeTime() {
  if (frame_ == core::kNoTimer) return;
  if (!life_.expired()) core::TimerManager::instance().removeEachFrame(frame_);
  frame_ = core::kNoTimer;
}

bool FubenSpecialScripts::running() const {
  return frame_ != core::kNoTimer && !life_.expired() && core::TimerManager::instance().hasEachFrame(frame_);
}

void FubenSpecialScripts::enterNoviceSiege() {
  removeTime();
  SceneController* scene = SceneController::instance();
  const int map = scene ? scene->getCurSceneId() : 0;
  const std::optional<core::Point> goal = MapUtil::getPixelByGrid(map, kSiegeGoalX, kSiegeGoalY);
  // Whether the player is on the way to the goal (a walk a fight may break off).
  auto walking = std::make_shared<bool>(false);
  createTime([map, goal, walking](double dt) {
    AIController::setAIState(AI_STATA_NONE);
    AIWorld& w = AIController::world();
    if (!w.hasMainPlayer()) return;
    if (w.mainPlayerIdle()) {
      const std::optional<bool> nothing = AIController::_killMonster(dt);
      if (!nothing) return;
      *walking = *nothing;
      SceneController* s = SceneController::instance();
      if (!*nothing || !s || !goal) return;
      // Standing on the goal already: no walk is ordered again each frame.
      const core::Point me = w.mainPlayerPosition();
      const double dx = me.x - goal->x, dy = me.y - goal->y;
      if (dx * dx + dy * dy > kAtGoalPixels * kAtGoalPixels) s->mainPlayerMoveTo(map, goal->x, goal->y, nullptr, 0);
      return;
    }
    if (*walking && (w.nearestDrop() || w.nearestMonster())) {
      if (auto& idle = AIController::idleMainPlayer()) idle();
      *walking = false;
    }
  });
}

void FubenSpecialScripts::exitNoviceSiege() {
  removeTime();
  fubenController::followMainQuest();
}

}  // namespace game
