// An effect drawn for a facing, mirrored horizontally for the left-facing
// ones, in a container of its own with a z-order.
#pragma once

#include "qvgame/scene/view/skill/types/BaseEffect.h"

namespace scene {

class DirEffect : public BaseEffect {
 public:
  static EffectData dataFactor(engine::Node* addToSo, int dir, bool flipX, std::optional<int> zOrders, int effectId,
                               bool bLoop = false, double iDelay = 0, bool bBack = false,
                               std::function<void(BaseEffect&)> completeFunc = {});
  DirEffect(SkillView& view, EffectData data);

 protected:
  void addTo() override;
};

}  // namespace scene
