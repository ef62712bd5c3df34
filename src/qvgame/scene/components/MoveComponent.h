// Moves an actor in timed straight steps: the value object's drawn position
// slides from its place to a target in a given number of seconds of the
// game-wide scheduler's time, the actor turns along the step, and the main
// player's walking steps are reported. After a step a short grace lets the
// owner chain the next one before the actor is set idle.
#pragma once

#include <optional>

#include "core/utils/Math.h"
#include "qvgame/scene/components/base/Callback.h"
#include "qvgame/scene/components/base/StatesComponent.h"

namespace scene {

class ActorHost;

class MoveComponent : public StatesComponent {
  CLIENT_CLASS(MoveComponent, StatesComponent, "qvgame.scene.components.MoveComponent")

 public:
  struct Events {
    static constexpr core::EventId OnMoveChanged = 1;
  };
  // The arena map, where walking steps are not reported.
  static constexpr int kArenaMapId = 505;
  // Seconds after a step before the owner is told to go idle.
  static constexpr double kIdleGrace = 0.1;

  void ctor(ComponentsContainer* owner, const ComponentArgs& args = {});

  // `speed`: the step's duration in seconds (none: the value object's step
  // time). `reservedDirection`: face from the target back to the start.
  // `report`: report the main player's step to the server.
  void moveTo(int moveType, core::Point target, std::optional<double> speed, Callback onComplete,
              bool syn = false, bool reservedDirection = false, bool report = false);
  void update(double dt);
  void stop();
  void onComplete();
  bool isMoving() const { return !isComplete_; }
  bool isWalking() const { return moveing_; }
  void setCompleteCallback(Callback cb) { complete_ = std::move(cb); }
  void stopMove() {
    moveing_ = false;
    endtime_ = 0;
  }
  core::Point getTargetPoint() const { return target_; }
  double getMoveTime() const;
  core::Point getCurrentPoint() const { return current_; }
  int getDirection() const { return direction_; }
  double getSpeed() const { return speed_; }
  int getMoveType() const { return moveType_; }

 private:
  ActorHost* host() const;
  bool mainPlayerMode_ = false;
  core::Point target_, current_, diff_;
  int direction_ = -1;
  double speed_ = 0;
  int moveType_ = 0;
  Callback complete_;
  bool isComplete_ = true;
  double moveTime_ = 0;
  bool moveing_ = false;
  double endtime_ = 0;
  bool report_ = false;
  bool syn_ = false;
};

}  // namespace scene
