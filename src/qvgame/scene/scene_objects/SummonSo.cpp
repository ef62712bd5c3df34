/*
 * Draws a summon's body, sizes its touch box and answers taps, while the companion base supplies
 * the shared title and display handling through the small overrides here. createBodyRenderObject()
 * sets a default box first; onBodyLoaded() later replaces it with one measured from the model and
 * sets the title height from it. The isFenSheng flag of the record selects the job and whether a
 * ready pose is played.
 */
#include "qvgame/scene/scene_objects/SummonSo.h"

#include "core/base/Event.h"
#include "qvgame/scene/SceneController.h"
#include "qvgame/scene/components/ActorStatesComponent.h"
#include "qvgame/scene/components/RenderObjectsComponent.h"
#include "qvgame/scene/components/render_objects/base/SplitModelAnimationRo.h"
#include "qvgame/scene/model/consts/BattleConsts.h"
#include "qvgame/scene/model/consts/RenderObjectConsts.h"
#include "qvgame/scene/model/consts/StateConsts.h"
#include "qvgame/scene/model/vo/SummonVo.h"

namespace scene {

namespace Parts = RenderObjectConsts::Parts;
using namespace StateConsts;

SummonSo::SummonSo(std::shared_ptr<ObjectVo> vo) : CompanionSo(std::move(vo)) {}

// Unchecked cast: the object must have been made with a SummonVo.
SummonVo& SummonSo::summon() const { return static_cast<SummonVo&>(*vo_); }

std::string SummonSo::titleName() const { return summon().getName(); }

std::optional<std::string> SummonSo::hpStyle() const { return std::string(BattleConsts::HP_BAR_IMG_RED); }

// A summon that cannot be attacked is never reported as hidden here, whatever the base says.
bool SummonSo::isHideAll() const { return BaseSo::isHideAll() && summon().canAttackSummon(); }

bool SummonSo::isOwn() const { return summon().isMainSummon(); }

// One flag shared by all summon objects, starting as shown; the returned reference lets the base
// change it for all of them at once.
bool& SummonSo::kindFlag() const {
  static bool shown = true;
  return shown;
}

// A body that already stands is kept. True means that showing was allowed, not that a part exists:
// without a drawable model it is still returned.
bool SummonSo::createBodyRenderObject() {
  if (!roc_ || !mayShowBody()) return false;
  if (!roc_->getParts(Parts::Body)) {
    const auto id = drawableModel(summon().getModelId(), kStandInMonster);
    BaseRo* body = id ? roc_->createParts(Parts::Body, PartArgs{.modelId = *id}) : nullptr;
    if (body) {
      const core::Value record = modelFrames().getResFrameConfig(*id);
      body->setOffset(record.get("offsetX").asNumber(0), record.get("offsetY").asNumber(0));
    }
    watchBodyLoad();
  }
  setDefCheckBox();
  return true;
}

void SummonSo::onBodyLoaded() {
  auto* body = roc_->getPartsAs<SplitModelAnimationRo>(Parts::Body);
  if (!body) return;
  const core::Value record = modelFrames().getResFrameConfig(body->getRealConfigId());
  const core::Value box = record.get("boundingbox");
  double x = 0, y = 0, w = 0, h = 0;
  // The configured box is centred on x, so a width of 80 at x 0 starts at -40. Without one, the
  // left-facing stand animation gives the size plus 6: a width of 100 becomes 106, and with an x
  // offset of 10 the box starts at -43.
  if (box.isTable() && box.get("width").isNumber()) {
    w = box.get("width").asNumber();
    h = box.get("height").asNumber();
    x = box.get("x").asNumber() - w / 2;
    y = box.get("y").asNumber();
  } else {
    w = 2 * BattleConsts::DEFAULT_MODEL_BOUNDINGBOX_WIDTH;
    h = 2 * BattleConsts::DEFAULT_MODEL_BOUNDINGBOX_HEIGHT;
    if (AnimationData* stand = body->getAnimationByActionAndDir(Actions::Stand, Directions::Left)) {
      w = stand->boundingBox.size.width + 6;
      h = stand->boundingBox.size.height + 6;
    }
    const auto [ox, oy] = body->getOffset();
    x = ox - w / 2;
    y = oy;
  }
  roc_->setCheckRect(static_cast<float>(x), static_cast<float>(y), static_cast<float>(w), static_cast<float>(h));
  setTitleHeight(h);
}

void SummonSo::removeBody() {
  if (!roc_) return;
  roc_->removeParts(Parts::Body);
  roc_->removeParts(Parts::Shadow);
}

// The actor's removal tells the current state first.
void SummonSo::destroyRenderObject() { ActorSo::destroyRenderObject(); }

bool SummonSo::onTouch(const core::Value& event) {
  if (!drawn() || summon().isDie() || summon().isMainSummon()) return true;
  const int64_t phase = event.get("etype").asInt();
  if (phase == core::Event::Touch_began) {
    setBodyHighlight(true);
  } else {
    // A touch that ended elsewhere only puts the body back.
    setBodyHighlight(false);
    if (phase == core::Event::Touch_ended) selectAsTarget();
  }
  return true;
}

std::optional<int> SummonSo::getJob() const { return summon().isFenSheng ? 2 : 0; }

void SummonSo::doReady(Callback cb) {
  if (!summon().isFenSheng) {
    doIdle();
    return;
  }
  if (!states) return;
  // The state may end after this object is gone, so the default callback checks life_ before
  // touching it. A callback passed in gets no such check.
  std::weak_ptr<int> life = life_;
  Callback done = cb ? cb : Callback([this, life] {
    if (!life.expired()) doIdle();
  });
  states->changeState(States::Ready, {callbackValue(std::move(done))});
}

void SummonSo::doDied(Callback cb) {
  ActorSo::doDied(std::move(cb));
  vo_->dieRemoveFromAoi();
}

void SummonSo::createByUI(engine::Node* parent) {
  // A window has no scene layers, so its one node serves as all four.
  const SceneLayers l{parent, parent, parent, parent};
  createBody(l);
}

}  // namespace scene
