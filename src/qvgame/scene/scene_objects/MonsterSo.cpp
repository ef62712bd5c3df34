#include "qvgame/scene/scene_objects/MonsterSo.h"

#include "core/base/Event.h"
#include "qvgame/scene/components/ActorStatesComponent.h"
#include "qvgame/scene/components/RenderObjectsComponent.h"
#include "qvgame/scene/model/consts/RenderObjectConsts.h"
#include "qvgame/scene/model/vo/MonsterVo.h"
#include "qvgame/scene/subcontroller/CreateController.h"
#include "qvgame/scene/view/SceneView.h"

namespace scene {

namespace Parts = RenderObjectConsts::Parts;

MonsterVo& MonsterSo::monster() const { return static_cast<MonsterVo&>(*vo_); }

std::vector<int> MonsterSo::getCreateIndex() const { return {CreateIndex::MonsterAll}; }

bool MonsterSo::isBoss() const { return monster().isBoss(); }

void MonsterSo::createRenderObject(const SceneLayers& layers) {
  ActorSo::createRenderObject(layers);
  if (!roc_) return;
  roc_->createParts(Parts::Shadow);
  if (auto id = drawableModel(monster().getModelId(), kStandInMonster)) roc_->createParts(Parts::Body, PartArgs{.modelId = *id});
  setDefCheckBox();
  showName(monster().getName(), 58, 255, 220, 120);
  if (states) states->onCreateRo();
}

bool MonsterSo::onTouch(const core::Value& event) {
  if (event.get("etype").asInt() != core::Event::Touch_began) return true;
  if (SceneView* view = SceneView::instance()) view->attackByTouch(getId());
  return true;
}

}  // namespace scene
