#include "qvgame/scene/scene_objects/MonsterSo.h"

#include "core/base/Event.h"
#include "qvgame/scene/SceneController.h"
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
  if (isShow() && !isHideMonster()) createBody();
  setDefCheckBox();
  showName(monster().getName(), 58, 255, 220, 120);
  if (states) states->onCreateRo();
  if (const auto& drawn = drawnHook()) drawn(monster().getConfigID());
}

std::function<void(int64_t)>& MonsterSo::drawnHook() {
  static std::function<void(int64_t)> hook;
  return hook;
}

bool& MonsterSo::showFlag() {
  static bool shown = true;
  return shown;
}

bool MonsterSo::isShow() {
  // The scene controller keeps the setting (also for monsters that come into view later).
  if (auto* c = game::SceneController::instance()) return c->display().kindShown(SceneDisplay::Kind::Monster);
  return showFlag();
}

bool MonsterSo::isHideMonster() const { return !isBoss() && isHideAll(); }

bool MonsterSo::isShowBody() const { return roc_ && bodyShown_; }

void MonsterSo::createBody() {
  if (!roc_) return;
  bodyShown_ = true;
  if (!roc_->getParts(Parts::Shadow)) roc_->createParts(Parts::Shadow);
  if (!roc_->getParts(Parts::Body))
    if (auto id = drawableModel(monster().getModelId(), kStandInMonster)) roc_->createParts(Parts::Body, PartArgs{.modelId = *id});
}

void MonsterSo::removeBody() {
  bodyShown_ = false;
  if (!roc_) return;
  roc_->removeParts(Parts::Body);
  roc_->removeParts(Parts::Shadow);
}

void MonsterSo::setShowState(bool hide) {
  showFlag() = !hide;
  setShowStateAll(false);
}

void MonsterSo::setShowStateAll(bool) {
  if (isBoss() || !roc_) return;
  if (isShow() && !isHideMonster()) {
    const bool had = isShowBody();
    createBody();
    if (!had && isShowBody() && states) states->onCreateRo();
  } else {
    removeBody();
  }
}

bool MonsterSo::onTouch(const core::Value& event) {
  if (event.get("etype").asInt() != core::Event::Touch_began) return true;
  if (SceneView* view = SceneView::instance()) view->attackByTouch(getId());
  return true;
}

}  // namespace scene
