#include "qvgame/scene/scene_objects/NpcSo.h"

#include "core/base/Event.h"
#include "core/base/Logging.h"
#include "qvgame/scene/components/ActorStatesComponent.h"
#include "qvgame/scene/components/RenderObjectsComponent.h"
#include "qvgame/scene/model/consts/RenderObjectConsts.h"
#include "qvgame/scene/model/vo/NPCVo.h"
#include "qvgame/scene/subcontroller/CreateController.h"
#include "qvgame/scene/view/SceneView.h"

namespace scene {

namespace Parts = RenderObjectConsts::Parts;

NpcSo::NpcSo(std::shared_ptr<ObjectVo> vo) : BaseSo(std::move(vo)) {
  initActorComponents();
}

NPCVo& NpcSo::npc() const { return static_cast<NPCVo&>(*vo_); }

std::vector<int> NpcSo::getCreateIndex() const { return {CreateIndex::NpcAll}; }

void NpcSo::createRenderObject(const SceneLayers& layers) {
  BaseSo::createRenderObject(layers);
  if (!roc_) return;
  roc_->createParts(Parts::Shadow);
  const std::optional<long long> body = drawableModel(npc().getModelId(), kStandInNpc);
  if (body) roc_->createParts(Parts::Body, PartArgs{.modelId = *body});
  if (npc().getWeaponModelId() > 0)
    if (auto id = drawableModel(npc().getWeaponModelId(), kStandInWeapon)) roc_->createParts(Parts::Weapon, PartArgs{.modelId = *id});
  setDefCheckBox();
  const std::optional<double> head = body ? headHeight(*body) : std::nullopt;
  shownName_ = npc().getName();
  showName(shownName_, head ? *head + kOverHead : kNameY, 120, 230, 255);
  core::log_info("scene view: drew NPC", npc().getName());
  if (states) states->onCreateRo();
}

void NpcSo::upateNpcName(const std::string& text) {
  if (text == shownName_ || !nameLabel_) return;
  shownName_ = text;
  showName(text, nameHeight_, 120, 230, 255);
}

bool NpcSo::onTouch(const core::Value& event) {
  if (event.get("etype").asInt() != core::Event::Touch_began) return true;
  if (SceneView* view = SceneView::instance()) view->visitNpc(npc().getConfigId());
  return true;
}

}  // namespace scene
