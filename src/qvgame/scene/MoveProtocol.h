// The main player's side of the move protocol: step spacing, the step key
// and counter, the stored step points, the checks of the server's echoes and
// the short block after a disagreement. One per scene controller.
//
// Steps closer than 269 ms (walk clock) are held back until 275 ms after the
// previous step by a one-shot timer that reads the walk clock again when it
// fires; the caller is told the delay in seconds so the walk slows to match.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>

#include "core/managers/TimerManager.h"
#include "qvgame/global/model/constData/GameConsts.h"

class SceneModel;

namespace scene {

class SceneViewPort;

// A step's target point (pixels) and direction; the move component walks to
// the very same object, so a correction reaches it.
struct StepPoint {
  double x = 0, y = 0;
  int dir = 0;
};
using StepPointPtr = std::shared_ptr<StepPoint>;

class MoveProtocol {
 public:
  // The move mode of a stop and of a teleport in move messages.
  static constexpr int MOVEMODE_STOP = GameConsts::MOVE_MODE::MOVEMODE_STOP;
  static constexpr int MOVEMODE_TELEPORT = GameConsts::MOVE_MODE::MOVEMODE_TELEPORTATION;

  struct Env {
    std::function<int64_t()> walkClock;                                            // server ms
    std::function<void(int dir, int moveType, uint32_t key, int64_t counter)> sendMove;
    std::function<SceneViewPort*()> view;
    std::function<SceneModel*()> model;
    std::function<int64_t()> mainPlayerId;
    std::function<void()> footstep;  // the alternating footstep sound
  };

  explicit MoveProtocol(Env env);
  ~MoveProtocol();

  // Per-login mask from the role id and the login's move value.
  void setMask(int64_t roleId, int64_t moveValue);
  uint32_t mask() const { return mask_; }
  // A new map: the counter and the stored steps restart.
  void onEnterMap();
  // The controller's reset: block lifted, counter, mask and steps cleared;
  // the last move time survives.
  void reset();

  // A step at the start of a one-cell walk: while blocked the walk stops and
  // nothing is sent; otherwise the spacing rule. The delay in seconds when held.
  std::optional<double> trySendMapPlayermove(int dir, int moveType, const StepPointPtr& target);
  std::optional<double> sendMapPlayermove(int dir, int moveType, const StepPointPtr& target);
  void sendStopMove(int dir);
  bool canNotMove() const { return moveError_; }
  void clearLastTime() { lastMoveTime_ = 0; }
  // Starts the block; `time` seconds (1 when absent, 0 = the next tick).
  void onMoveError(bool trymove, std::optional<double> time = std::nullopt);

  // The server's echo of a main-player run step (cell and echoed counter),
  // after the view has been told.
  void checkEcho(int64_t index, int gx, int gy, int dir);
  // The server's push-back of the main player (after the view and model placed it).
  void onMainPlayerKickBack();

  int64_t counter() const { return counter_; }
  int64_t lastMoveTime() const { return lastMoveTime_; }
  StepPointPtr step(int64_t index) const;
  size_t pendingSends() const { return pending_.size(); }

 private:
  void sendNow(int64_t reading, int dir, int moveType, const StepPointPtr& target);
  // Holds a step back until kHeldSpacingMs of walk clock after `since`.
  void hold(int64_t since, int64_t passed, int dir, int moveType, const StepPointPtr& target);
  void pushBack(int gx, int gy, int dir);

  Env env_;
  bool moveError_ = false;
  core::TimerId errorTimer_ = core::kNoTimer;
  int64_t counter_ = 0;
  uint32_t mask_ = 0;
  std::map<int64_t, StepPointPtr> steps_;
  int64_t lastMoveTime_ = 0;
  std::map<core::TimerId, bool> pending_;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace scene
