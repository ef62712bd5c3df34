/*
 * Places the effect at the target's position plus an offset, then lets the base delay and play it,
 * following the target once if there was a delay.
 */
#include "qvgame/scene/view/skill/types/HitEffect.h"

#include "qvgame/scene/subcontroller/CombatScene.h"

namespace scene {

void HitEffect::play(const SkillActor& targetSo, double offsetX, double offsetY) {
  const core::Point p = targetSo.getPosition();
  BaseRo::setPosition(p.x + offsetX, p.y + offsetY);
  addTo();
  // Without a delay targetId_ stays 0 and the callback skips the lookup. The id is kept, not the
  // reference, because the actor may be gone by then.
  if (data_.iDelay > 0) {
    targetId_ = targetSo.getId();
    offsetX_ = offsetX;
    offsetY_ = offsetY;
  }
  afterDelay([this] {
    if (targetId_ != 0)
      if (CombatView* view = combatWorld().view())
        if (const SkillActor* so = view->getActorSo(targetId_)) {
          const core::Point now = so->getPosition();
          BaseRo::setPosition(now.x + offsetX_, now.y + offsetY_);
        }
    startAnimation(false);
  });
}

}  // namespace scene
