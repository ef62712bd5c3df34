/*
 * Draws an escort cart and keeps the drawing in step with its value object through events. The
 * constructor subscribes to the value object and, when there is one, to the region state; until
 * createRenderObject has made the render object, the handlers that draw return early. Body, title
 * and buff state are then built in one pass. The handlers hold a plain this, so unsubscribe has to
 * run before the object goes.
 */
#include "qvgame/scene/scene_objects/CarSo.h"

#include "core/base/Event.h"
#include "core/base/EventBus.h"
#include "qvgame/scene/SceneController.h"
#include "qvgame/scene/components/MapRegionComponent.h"
#include "qvgame/scene/components/RenderObjectsComponent.h"
#include "qvgame/scene/components/render_objects/base/SplitModelAnimationRo.h"
#include "qvgame/scene/model/consts/BattleConsts.h"
#include "qvgame/scene/model/consts/ObjectConsts.h"
#include "qvgame/scene/model/consts/RenderObjectConsts.h"
#include "qvgame/scene/model/vo/CarVo.h"
#include "qvgame/scene/subcontroller/CreateController.h"

namespace scene {

namespace Parts = RenderObjectConsts::Parts;
namespace E = ObjectConsts::Events;
using ObjectConsts::STATUS_TYPE::STATUS_INVISIBLE;

CarSo::CarSo(std::shared_ptr<ObjectVo> vo) : ActorSo(std::move(vo)) {
  // One key made from this marks each handler below, so unsubscribe can remove them by event and
  // key without keeping the callbacks.
  const auto key = core::HandlerKey::token(this);
  vo_->addEventListener(E::HpChange, key, [this](const core::Value&) {
    updataHpBar();
    triggerStateCreateRo();
  });
  vo_->addEventListener(E::NameChange, key, [this](const core::Value&) { setCarName(); });
  vo_->addEventListener(E::AddBuff, key, [this](const core::Value&) { onAddBuff(); });
  vo_->addEventListener(E::LevelChange, key, [this](const core::Value&) { onLevelChange(); });
  vo_->addEventListener(E::DressIDChange, key, [this](const core::Value&) { onLevelChange(); });
  if (regionState) {
    regionState->addEventListener(MapRegionComponent::Events::EnterTransparent, key,
                                  [this](const core::Value&) { onEnterTransparent(); });
    regionState->addEventListener(MapRegionComponent::Events::LeaveTransparent, key,
                                  [this](const core::Value&) { onLeaveTransparent(); });
  }
  subscribed_ = true;
  updataHpBar();
}

CarSo::~CarSo() { unsubscribe(); }

void CarSo::onDestroy() {
  unsubscribe();
  ActorSo::onDestroy();
}

void CarSo::unsubscribe() {
  // Reached from onDestroy and again from the destructor; the flag turns the second call into a
  // no-op.
  if (!subscribed_) return;
  subscribed_ = false;
  const auto key = core::HandlerKey::token(this);
  for (core::EventId e : {E::HpChange, E::NameChange, E::AddBuff, E::LevelChange, E::DressIDChange})
    vo_->removeEventListener(e, key);
  if (regionState)
    for (core::EventId e : {MapRegionComponent::Events::EnterTransparent, MapRegionComponent::Events::LeaveTransparent})
      regionState->removeEventListener(e, key);
}

CarVo& CarSo::car() const { return static_cast<CarVo&>(*vo_); }

std::vector<int> CarSo::getCreateIndex() const { return {CreateIndex::CarAll}; }

void CarSo::createRenderObject(const SceneLayers& layers) {
  ActorSo::createRenderObject(layers);
  if (!roc_) return;
  createBodyRenderObject();
  createTitleRenderObject();
  // A buff that arrived before the render object existed changed nothing on screen, so the current
  // status is applied to the new drawing here.
  onAddBuff();
}

void CarSo::createBodyRenderObject() {
  if (!roc_) return;
  const long long model = car().getBodyModelId();
  const core::Value record = modelFrames().getResFrameConfig(model);
  const double ox = record.get("offsetX").asNumber(0), oy = record.get("offsetY").asNumber(0);
  if (auto id = drawableModel(model, kStandInMonster)) {
    BaseRo* body = roc_->createParts(Parts::Body, PartArgs{.modelId = *id});
    if (body) {
      body->setOffset(ox, oy);
      body->setReservedForRemove(true);
    }
  }
  triggerStateCreateRo();
  const double w = BattleConsts::DEFAULT_MODEL_BOUNDINGBOX_WIDTH, h = BattleConsts::DEFAULT_MODEL_BOUNDINGBOX_HEIGHT;
  // The rectangle is twice the default box in each direction, centred on the model's offset. With
  // w 50, h 100 and offset (10, -5) it starts at (-40, -105) and spans 100 by 200.
  roc_->setCheckRect(static_cast<float>(-w + ox), static_cast<float>(-h + oy), static_cast<float>(2 * w),
                     static_cast<float>(2 * h));
}

TitleRo* CarSo::title() const { return roc_ ? roc_->getPartsAs<TitleRo>(Parts::Title) : nullptr; }

void CarSo::createTitleRenderObject() {
  updataHpBar();
  setCarName();
}

std::string CarSo::carName() const { return car().getMasterName() + "的" + car().getName(); }

void CarSo::setCarName() {
  if (!roc_) return;
  TitleRo* t = title();
  // Either setCarName or updataHpBar may come first, so both make the title when it is missing.
  if (!t) t = static_cast<TitleRo*>(roc_->createParts(Parts::Title));
  if (!t) return;
  const engine::Vec2 p = roc_->getPosition();
  t->setPosition(p.x, p.y);
  t->updateName(carName());
}

void CarSo::updataHpBar() {
  if (!roc_) return;
  TitleRo* t = title();
  if (!t) {
    t = static_cast<TitleRo*>(roc_->createParts(Parts::Title));
    if (t) {
      const engine::Vec2 p = roc_->getPosition();
      t->setPosition(p.x, p.y);
    }
  }
  if (t) t->updateHpBar(static_cast<double>(car().getHp()), static_cast<double>(car().getMaxHp()));
  // Sent only once a render object exists; createTitleRenderObject comes through here too, so
  // listeners also hear of the cart when it is first drawn.
  core::EventBus::instance().dispatchEvent(core::Event::YaBiao_CarHp_Change, core::Value(std::shared_ptr<ObjectVo>(vo_)));
  // Runs last, after the bar and the listeners have seen the final HP. A cart first drawn with 0
  // HP dies here as well.
  if (car().getHp() <= 0) doDied();
}

void CarSo::onAddBuff() {
  const bool invisible = hasStatus(STATUS_INVISIBLE);
  // The main player's cart only turns translucent while invisible, so its owner still sees it; any
  // other cart is hidden whole.
  if (car().isMainCar()) {
    if (invisible)
      onEnterTransparent();
    else
      onLeaveTransparent();
    return;
  }
  if (roc_) roc_->setRootVisible(!invisible);
}

void CarSo::onEnterTransparent() {
  if (roc_ && roc_->getNode()) roc_->getNode()->setOpacity(BattleConsts::ROLE_TRANSLUCENCE_VALUE);
}

void CarSo::onLeaveTransparent() {
  // Leaving a transparent region must not make a cart opaque while its invisible status still
  // holds.
  if (hasStatus(STATUS_INVISIBLE)) return;
  if (roc_ && roc_->getNode()) roc_->getNode()->setOpacity(255);
}

void CarSo::onLevelChange() {
  if (!roc_) return;
  if (auto id = drawableModel(car().getBodyModelId(), kStandInMonster)) roc_->replaceParts(Parts::Body, PartArgs{.modelId = *id});
  triggerStateCreateRo();
}

bool CarSo::onTouch(const core::Value& event) {
  // A dead cart still takes the touch but is neither highlighted nor targeted.
  if (car().getHp() <= 0) return true;
  const int64_t phase = event.get("etype").asInt();
  if (phase == core::Event::Touch_began) {
    if (!car().isMainCar()) setBodyHighlight(true);
  } else {
    // A touch that ended elsewhere only puts the body back.
    setBodyHighlight(false);
    if (phase == core::Event::Touch_ended) selectAsTarget();
  }
  return true;
}

}  // namespace scene
