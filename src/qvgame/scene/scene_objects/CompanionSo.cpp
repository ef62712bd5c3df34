/*
 * Builds the drawing of a companion in separate queue steps and shows or removes its body by the
 * display switches. Each step first makes sure the shared render object exists, which
 * createRender_ allows once. The title carries both name and HP bar, so the HP step depends on the
 * name step. Later changes arrive through the HP event, the body's load callback and the show
 * switches.
 */
#include "qvgame/scene/scene_objects/CompanionSo.h"

#include "qvgame/scene/SceneController.h"
#include "qvgame/scene/components/RenderObjectsComponent.h"
#include "qvgame/scene/components/render_objects/base/SplitModelAnimationRo.h"
#include "qvgame/scene/model/consts/BattleConsts.h"
#include "qvgame/scene/model/consts/ObjectConsts.h"
#include "qvgame/scene/model/consts/RenderObjectConsts.h"
#include "qvgame/scene/model/consts/StateConsts.h"
#include "qvgame/scene/model/vo/ActorVo.h"
#include "qvgame/scene/subcontroller/CreateController.h"

namespace scene {

namespace Parts = RenderObjectConsts::Parts;
namespace E = ObjectConsts::Events;

CompanionSo::CompanionSo(std::shared_ptr<ObjectVo> vo) : ActorSo(std::move(vo)) {
  vo_->addEventListener(E::HpChange, core::HandlerKey::token(this), [this](const core::Value&) { onHpChange(); });
}

// The listener outlives destroy() and goes only here, which is why onHpChange asks drawn() first.
CompanionSo::~CompanionSo() { vo_->removeEventListener(E::HpChange, core::HandlerKey::token(this)); }

std::vector<int> CompanionSo::getCreateIndex() const {
  return {CreateIndex::PetName, CreateIndex::PetHP, CreateIndex::PetBody};
}

bool CompanionSo::runCreateStep(int index, const SceneLayers& layers) {
  switch (index) {
    case CreateIndex::PetName: return createName(layers);
    case CreateIndex::PetHP: return createHP(layers);
    case CreateIndex::PetBody: return createBody(layers);
    default: return false;
  }
}

void CompanionSo::createRenderObject(const SceneLayers& layers) {
  // The flag is set before the base call and not reset in this class, so a later step does not
  // build a second render object after the first was removed.
  if (createRender_) return;
  createRender_ = true;
  ActorSo::createRenderObject(layers);
}

TitleRo* CompanionSo::title() const { return roc_ ? roc_->getPartsAs<TitleRo>(Parts::Title) : nullptr; }

bool CompanionSo::createName(const SceneLayers& layers) {
  createRenderObject(layers);
  if (!roc_) return false;
  TitleRo* t = title();
  const bool made = t == nullptr;
  if (made) {
    t = static_cast<TitleRo*>(roc_->createParts(Parts::Title));
    if (!t) return false;
    const engine::Vec2 p = roc_->getPosition();
    t->setPosition(p.x, p.y);
  }
  t->updateName(titleName());
  // A height set before the title existed was kept in titleHight_ and is applied now.
  if (titleHight_) t->setOffset(0, *titleHight_);
  if (!roc_->getParts(Parts::Shadow)) roc_->createParts(Parts::Shadow);
  return made;
}

bool CompanionSo::createHP(const SceneLayers& layers) {
  // Read before createRenderObject sets the flag, so the step can report that it made the render
  // object even when it drew nothing else.
  const bool made = !createRender_;
  createRenderObject(layers);
  TitleRo* t = title();
  if (!t) return made && roc_;
  auto& a = static_cast<ActorVo&>(*vo_);
  return t->updateHpBar(static_cast<double>(a.getHp()), static_cast<double>(a.getMaxHp()), hpStyle());
}

bool CompanionSo::createBody(const SceneLayers& layers) {
  const bool made = !createRender_;
  createRenderObject(layers);
  return createBodyRenderObject() || (made && roc_);
}

void CompanionSo::onHpChange() {
  TitleRo* t = drawn() ? title() : nullptr;
  if (!t) return;
  auto& a = static_cast<ActorVo&>(*vo_);
  t->updateHpBar(static_cast<double>(a.getHp()), static_cast<double>(a.getMaxHp()), hpStyle());
}

void CompanionSo::setTitleHeight(double h) {
  titleHight_ = h;
  if (TitleRo* t = title()) t->setOffset(0, h);
}

void CompanionSo::watchBodyLoad() {
  auto* body = roc_ ? roc_->getPartsAs<SplitModelAnimationRo>(Parts::Body) : nullptr;
  if (!body) return;
  // The callback can fire after this object is gone. The weak pointer expires with it and is
  // tested first, because the other tests already read members through this; they then rule out a
  // destroyed object or a body removed meanwhile.
  std::weak_ptr<int> life = loadLife_;
  body->addLoadedCallback(
      [this, life] {
        if (life.expired() || !drawn() || !roc_->getParts(Parts::Body)) return;
        onBodyLoaded();
      },
      StateConsts::Actions::Stand);
}

bool CompanionSo::isShowBody() const { return roc_ && roc_->getParts(Parts::Body); }

bool CompanionSo::kindShown() const {
  // While a scene controller exists its switch decides; the class-wide flag counts only without
  // one.
  if (auto* c = game::SceneController::instance()) return c->display().kindShown(kind());
  return kindFlag();
}

bool CompanionSo::mayShowBody() const { return isOwn() || (kindShown() && !isHideAll()); }

// The main player's own companion is told to show whatever the switch says:
// it leaves the kind's flag alone.
void CompanionSo::setShowState(bool hide) {
  // The parameter means hide while the flag means shown, hence the inversion: hide true stores
  // false.
  if (!isOwn()) kindFlag() = !hide;
  applyShow();
}

// The value is ignored because applyShow works out the state afresh from mayShowBody.
void CompanionSo::setShowStateAll(bool) { applyShow(); }

void CompanionSo::applyShow() {
  if (!roc_) return;
  if (mayShowBody())
    queueCreatePart();
  else
    removeBody();
}

}  // namespace scene
