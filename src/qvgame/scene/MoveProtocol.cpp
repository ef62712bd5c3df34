/*
 * Numbers, spaces and keys the main player's steps, then reconciles them with the server's echoes.
 * A step is sent at once or parked on a timer; sending stores its target under the new counter
 * value. An echo looks up that value, and a mismatch corrects the stored points and pushes the
 * player back. Disagreements also raise a timed block, during which trySendMapPlayermove stops the
 * walk instead of sending.
 */
#include "qvgame/scene/MoveProtocol.h"

#include <algorithm>

#include "core/base/Logging.h"
#include "qvgame/scene/MoveKey.h"
#include "qvgame/scene/SceneViewPort.h"
#include "qvgame/scene/model/SceneModel.h"
#include "qvgame/scene/model/consts/BattleConsts.h"
#include "qvgame/scene/model/vo/SceneInfoVo.h"

namespace scene {

MoveProtocol::MoveProtocol(Env env) : env_(std::move(env)) {}

MoveProtocol::~MoveProtocol() {
  auto& timers = core::TimerManager::instance();
  // Both kinds of timer call back into this object, so they are removed with it.
  if (errorTimer_ != core::kNoTimer) timers.removeTimer(errorTimer_, true);
  for (const auto& [id, _] : pending_) timers.removeTimer(id, true);
}

void MoveProtocol::setMask(int64_t roleId, int64_t moveValue) { mask_ = movekey::mask(roleId, moveValue); }

void MoveProtocol::onEnterMap() {
  counter_ = 0;
  steps_.clear();
  // A step held back on the old map must not leave with the new map's counter.
  for (const auto& [id, _] : pending_) core::TimerManager::instance().removeTimer(id, true);
  pending_.clear();
}

void MoveProtocol::reset() {
  moveError_ = false;
  if (errorTimer_ != core::kNoTimer) core::TimerManager::instance().removeTimer(errorTimer_, true);
  errorTimer_ = core::kNoTimer;
  mask_ = 0;
  onEnterMap();
}

StepPointPtr MoveProtocol::step(int64_t index) const {
  auto it = steps_.find(index);
  return it == steps_.end() ? nullptr : it->second;
}

std::optional<double> MoveProtocol::trySendMapPlayermove(int dir, int moveType, const StepPointPtr& target) {
  // Only this entry point honours the block; sendMapPlayermove sends regardless.
  if (moveError_) {
    if (SceneViewPort* v = env_.view()) v->stopMainPlayerMove();
    return std::nullopt;
  }
  return sendMapPlayermove(dir, moveType, target);
}

std::optional<double> MoveProtocol::sendMapPlayermove(int dir, int moveType, const StepPointPtr& target) {
  const int64_t reading = env_.walkClock();
  // A clock reading behind the last step counts as 0 passed, so the wait is at most 275 ms.
  const int64_t passed = std::max<int64_t>(0, reading - lastMoveTime_);
  if (passed >= movekey::kMinSpacingMs) {
    sendNow(reading, dir, moveType, target);
    return std::nullopt;
  }
  hold(lastMoveTime_, passed, dir, moveType, target);
  // With the last step at 10000 and a reading of 10100, 100 ms have passed: the step is held and
  // 0.175 is returned.
  return static_cast<double>(movekey::kHeldSpacingMs - passed) / 1000.0;
}

void MoveProtocol::hold(int64_t since, int64_t passed, int dir, int moveType, const StepPointPtr& target) {
  const double delay = static_cast<double>(movekey::kHeldSpacingMs - passed) / 1000.0;
  // Expires together with this object, so a late callback returns before touching any member.
  std::weak_ptr<int> alive = alive_;
  // The timer id is known only once delayToTime returns, yet the callback needs it to erase its
  // own entry; the shared cell carries it across.
  auto id = std::make_shared<core::TimerId>(core::kNoTimer);
  *id = core::TimerManager::instance().delayToTime(
      [this, alive, id, since, dir, moveType, target](double) {
        if (alive.expired()) return;
        pending_.erase(*id);
        // Judged again against the step it was held behind: a timer asked for
        // within a frame may run up to that frame early, and a push-back sets
        // the walk clock again, so the reading may still be too close to it
        // for the server. Two steps held behind the same one still leave together.
        const int64_t reading = env_.walkClock();
        const int64_t now = std::max<int64_t>(0, reading - since);
        if (now < movekey::kMinSpacingMs) {
          hold(since, now, dir, moveType, target);
          return;
        }
        sendNow(reading, dir, moveType, target);
      },
      delay);
  pending_[*id] = true;
}

void MoveProtocol::sendNow(int64_t reading, int dir, int moveType, const StepPointPtr& target) {
  const uint32_t key = movekey::key(reading, mask_);
  // Raised before storing, so the first step of a map is number 1 and steps_ uses the same number
  // the server is sent.
  ++counter_;
  if (target) {
    target->dir = dir;
    steps_[counter_] = target;
  }
  lastMoveTime_ = reading;
  if (env_.footstep) env_.footstep();
  env_.sendMove(dir, moveType, key, counter_);
}

void MoveProtocol::sendStopMove(int dir) {
  // A stop carries counter 0 and leaves counter_ and lastMoveTime_ alone, so it neither shifts the
  // numbering nor delays the next step.
  env_.sendMove(dir, MOVEMODE_STOP, movekey::key(env_.walkClock(), mask_), 0);
}

void MoveProtocol::onMoveError(bool trymove, std::optional<double> time) {
  moveError_ = true;
  auto& timers = core::TimerManager::instance();
  // A newer error replaces the running timer, so the block lasts for the latest time given.
  if (errorTimer_ != core::kNoTimer) timers.removeTimer(errorTimer_, true);
  std::weak_ptr<int> alive = alive_;
  // An explicit 0 fires on the next tick (any positive accumulated time).
  errorTimer_ = timers.delayToTime(
      [this, alive, trymove](double) {
        if (alive.expired()) return;
        errorTimer_ = core::kNoTimer;
        if (!moveError_) return;
        moveError_ = false;
        if (trymove) {
          if (SceneViewPort* v = env_.view()) v->mainPlayerTryMovePath();
        }
      },
      time.value_or(1.0));
}

void MoveProtocol::pushBack(int gx, int gy, int dir) {
  const int64_t me = env_.mainPlayerId();
  if (SceneViewPort* v = env_.view()) v->stopActor(me, dir);
  if (SceneModel* m = env_.model()) m->kick_back(me, dir, gx, gy);
}

void MoveProtocol::checkEcho(int64_t index, int gx, int gy, int dir) {
  SceneModel* model = env_.model();
  const auto& info = model ? model->getSceneInfo() : nullptr;
  // Restarting the counter below leaves old entries in steps_, so an index above counter_ is not
  // looked up.
  StepPointPtr stored = index > counter_ ? nullptr : step(index);
  if (!stored || !info) {
    // An echo of a step this map never sent, or of one not stored.
    if (index > counter_ || !stored) {
      core::log_info("move echo", index, "does not match the", counter_, "steps sent; pushed back");
      counter_ = 0;
      onMoveError(true, 1.0);
      pushBack(gx, gy, dir);
    }
    return;
  }
  const core::Point p = info->getPixelByGrid(gx, gy);
  if (stored->x == p.x && stored->y == p.y) return;
  // Written into the shared object, so the walk heading for this point sees the correction.
  stored->x = p.x;
  stored->y = p.y;
  int useDir = 1;
  // Replays the later steps from the corrected point. With an echo for step 5 and counter_ at 7,
  // step 6 is rebuilt from 5 and step 7 from the new 6.
  for (int64_t i = index + 1; i <= counter_; ++i) {
    StepPointPtr prev = step(i - 1);
    StepPointPtr cur = step(i);
    if (!prev || !cur) continue;
    // The mask keeps the table index within 0 to 7.
    const auto [dx, dy] = BattleConsts::DIR_DELTA[static_cast<size_t>(cur->dir) & 7u];
    const double nx = prev->x + dx * BattleConsts::GRID_LENGTH_W;
    const double ny = prev->y + dy * BattleConsts::GRID_LENGTH_H;
    if (info->isPixelAttainable(nx, ny)) {
      cur->x = nx;
      cur->y = ny;
    } else {
      // A step that would land on blocked ground collapses onto the one before it, and the
      // following steps continue from there.
      cur->x = prev->x;
      cur->y = prev->y;
    }
    useDir = cur->dir;
  }
  StepPointPtr last = step(counter_);
  // The newest step may have been sent without a target and so not stored; the echoed step then
  // serves as the end point.
  if (!last) last = stored;
  const core::GridPos cell = info->getGridByPixel(last->x, last->y);
  pushBack(cell.x, cell.y, useDir);
  // The push-back stopped the walk, so the path is tried again from the corrected cell.
  if (SceneViewPort* v = env_.view()) v->mainPlayerTryMovePath();
}

// The explicit 0 matters: without it the block would last the default second. Here it lifts on the
// next tick and the path is tried again.
void MoveProtocol::onMainPlayerKickBack() { onMoveError(true, 0.0); }

}  // namespace scene
