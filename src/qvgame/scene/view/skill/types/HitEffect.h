// An effect on a target actor: placed at the actor's feet plus an offset;
// after a delay it moves to where the actor stands then (or stays where it
// was when the actor has gone). Played once.
#pragma once

#include "qvgame/scene/view/skill/types/BaseEffect.h"

namespace scene {

class SkillActor;

class HitEffect : public BaseEffect {
 public:
  using BaseEffect::BaseEffect;
  using BaseEffect::play;
  void play(const SkillActor& targetSo, double offsetX, double offsetY);

 private:
  int64_t targetId_ = 0;
  double offsetX_ = 0, offsetY_ = 0;
};

}  // namespace scene
