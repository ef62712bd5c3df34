// An effect that flies from an actor's chest to a point in a fixed time,
// turned along its line, stopping short by a given length but covering at
// least 20 pixels. An attacker gone (or not drawn) at the start time ends the
// effect at once without flying.
#pragma once

#include "qvgame/scene/view/skill/types/BaseEffect.h"

namespace scene {

class SkillActor;

class FlyEffect : public BaseEffect {
 public:
  static constexpr double kMinFlight = 20;

  using BaseEffect::BaseEffect;
  using BaseEffect::play;
  // `speed`: the flight time in seconds (none: BattleConsts::MAGIC_FLY_SPEED);
  // `len`: pixels by which the flight stops short of the point.
  void play(int64_t attackerId, double targetX, double targetY, std::optional<double> speed = std::nullopt,
            double len = 0);
  void update(double dt);

  core::Point current() const { return {cur_.x, cur_.y}; }
  double remaining() const { return remaining_; }
  double flightLength() const { return length_; }

 private:
  void start();
  void stopUpdate();

  int64_t attackerId_ = 0;
  core::Point target_;
  double seconds_ = 0, shortBy_ = 0;
  core::Point cur_, vector_;
  double remaining_ = 0, length_ = 0, pxPerSecond_ = 0;
  bool flying_ = false;
};

}  // namespace scene
