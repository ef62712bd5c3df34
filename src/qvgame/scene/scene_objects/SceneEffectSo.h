// SceneEffectSo and SceneTrapSo: a fixed effect of the map (the safe zone's
// marks, the map's decorations) and a trap the server laid on a cell (a
// skill's lasting ground area). Each is one looping effect on the back effect
// layer, under the actors, with no parts, no touch area and no frame work.
// A map effect is static: its effect goes when it leaves the screen and is
// made again when it comes back; a trap keeps its effect once drawn.
#pragma once

#include <memory>

#include "qvgame/scene/scene_objects/BaseSo.h"

namespace scene {

class EffectAnimationRo;

class SceneEffectSo : public BaseSo {
 public:
  explicit SceneEffectSo(std::shared_ptr<ObjectVo> vo) : BaseSo(std::move(vo)) {}
  ~SceneEffectSo() override;

  std::vector<int> getCreateIndex() const override;
  void createRenderObject(const SceneLayers& layers) override;
  void destroyRenderObject() override;
  void update(double dt) override { (void)dt; }
  void updatePos() override;
  // The effect is the whole drawing.
  void setRootVisible(bool visible) override;
  EffectAnimationRo* effect() const { return effect_.get(); }

 protected:
  virtual int64_t effectId() const;

 private:
  std::shared_ptr<EffectAnimationRo> effect_;
};

class SceneTrapSo : public SceneEffectSo {
 public:
  using SceneEffectSo::SceneEffectSo;
  std::vector<int> getCreateIndex() const override;

 protected:
  int64_t effectId() const override;
};

}  // namespace scene
