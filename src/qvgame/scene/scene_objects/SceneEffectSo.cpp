/*
 * Builds, places and drops one effect animation, whose id comes from the object's record through
 * the virtual effectId(), so the trap class replaces just that lookup and its creation index.
 * Hiding and moving do nothing until createRenderObject() has filled effect_.
 */
#include "qvgame/scene/scene_objects/SceneEffectSo.h"

#include "qvgame/scene/components/render_objects/base/EffectAnimationRo.h"
#include "qvgame/scene/model/vo/SceneEffectVo.h"
#include "qvgame/scene/model/vo/SceneTrapVo.h"
#include "qvgame/scene/subcontroller/CreateController.h"

namespace scene {

SceneEffectSo::~SceneEffectSo() { SceneEffectSo::destroyRenderObject(); }

std::vector<int> SceneEffectSo::getCreateIndex() const { return {CreateIndex::SceneEffectAll}; }
std::vector<int> SceneTrapSo::getCreateIndex() const { return {CreateIndex::TrapAll}; }

// The cast is unchecked, so each class must be built with its own kind of record.
int64_t SceneEffectSo::effectId() const { return static_cast<const SceneEffectVo&>(*vo_).getEffectID(); }
int64_t SceneTrapSo::effectId() const { return static_cast<const SceneTrapVo&>(*vo_).getEffectID(); }

void SceneEffectSo::createRenderObject(const SceneLayers& layers) {
  if (effect_) return;
  effect_ = std::make_shared<EffectAnimationRo>(static_cast<int>(effectId()));
  effect_->playAnimation(std::optional<int>(1), true);
  // updatePos() returns early without effect_, so it must follow the creation.
  effect_->setParent(layers.back);
  updatePos();
}

void SceneEffectSo::destroyRenderObject() {
  if (effect_) effect_->destroy();
  effect_.reset();
  created_ = false;
}

void SceneEffectSo::setRootVisible(bool visible) {
  if (effect_) effect_->setVisible(visible);
}

void SceneEffectSo::updatePos() {
  if (!effect_) return;
  const core::Point p = vo_->getPosition();
  effect_->setPosition(p.x, p.y);
}

}  // namespace scene
