// ExitsSo: a portal. Static: its drawing goes when it leaves the screen and
// is built again when it comes back.
#pragma once

#include "qvgame/scene/scene_objects/BaseSo.h"

namespace scene {

class ExitsSo : public BaseSo {
 public:
  using BaseSo::BaseSo;
  std::vector<int> getCreateIndex() const override;
  void createRenderObject(const SceneLayers& layers) override;
  void destroyRenderObject() override;
};

}  // namespace scene
