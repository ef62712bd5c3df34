// An effect fixed at a point of its container.
#pragma once

#include "qvgame/scene/view/skill/types/BaseEffect.h"

namespace scene {

class TerrainEffect : public BaseEffect {
 public:
  using BaseEffect::BaseEffect;
};

}  // namespace scene
