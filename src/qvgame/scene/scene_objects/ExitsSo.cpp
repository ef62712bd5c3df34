#include "qvgame/scene/scene_objects/ExitsSo.h"

#include "qvgame/scene/components/RenderObjectsComponent.h"
#include "qvgame/scene/model/consts/RenderObjectConsts.h"
#include "qvgame/scene/model/vo/ExitVo.h"
#include "qvgame/scene/subcontroller/CreateController.h"

namespace scene {

std::vector<int> ExitsSo::getCreateIndex() const { return {CreateIndex::ExitsAll}; }

void ExitsSo::createRenderObject(const SceneLayers& layers) {
  BaseSo::createRenderObject(layers);
  if (!roc_) return;
  roc_->createParts(RenderObjectConsts::Parts::Shadow);
  roc_->setOffsetScale(2.0, 2.0);
  showName(static_cast<ExitVo&>(*vo_).getName(), 40, 120, 255, 160);
}

void ExitsSo::destroyRenderObject() {
  BaseSo::destroyRenderObject();
  created_ = false;
}

}  // namespace scene
