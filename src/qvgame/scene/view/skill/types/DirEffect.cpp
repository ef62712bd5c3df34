/*
 * Adds to the base effect a horizontal mirror, set once at construction, and a z-order, set each
 * time the holder is attached.
 */
#include "qvgame/scene/view/skill/types/DirEffect.h"

#include "qvgame/scene/components/render_objects/base/EffectAnimationRo.h"

namespace scene {

EffectData DirEffect::dataFactor(engine::Node* addToSo, int dir, bool flipX, std::optional<int> zOrders, int effectId,
                                 bool bLoop, double iDelay, bool bBack, std::function<void(BaseEffect&)> completeFunc) {
  EffectData d = BaseEffect::dataFactor(effectId, bLoop, iDelay, bBack, std::move(completeFunc), addToSo);
  // Only stored here; the mirroring depends on flipX alone.
  d.dir = dir;
  d.flipX = flipX;
  d.zOrders = zOrders;
  return d;
}

DirEffect::DirEffect(SkillView& view, EffectData data) : BaseEffect(view, std::move(data)) {
  if (data_.flipX && effect_) effect_->setAnimationFlip(true);
}

void DirEffect::addTo() {
  BaseEffect::addTo();
  // Needs the parent that the base call sets, so it must follow it.
  if (data_.zOrders && node_ && node_->getParent()) node_->setLocalZOrder(*data_.zOrders);
}

}  // namespace scene
