/*
 * Draws pets that accompany players, and gives the main player's own pet some extra looks. PetSo
 * listens to its value object: a change of level or skin queues a new build, which swaps the body,
 * and the title's height is set once the pictures have loaded. MainPetSo adds translucency while
 * the pet is invisible and fading copies of its parts. Listeners hold a bare pointer to the
 * object, so each destructor removes those its class added.
 */
#include "qvgame/scene/scene_objects/PetSo.h"

#include "config/SceneTables.h"
#include "platform/engine/Actions.h"
#include "platform/native/AnimationNode.h"
#include "platform/native/FrameAnimationCache.h"
#include "qvgame/scene/components/ActorStatesComponent.h"
#include "qvgame/scene/model/consts/BattleConsts.h"
#include "core/utils/Color.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/scene/SceneHooks.h"
#include "qvgame/scene/SceneController.h"
#include "qvgame/scene/components/RenderObjectsComponent.h"
#include "qvgame/scene/components/render_objects/base/SplitModelAnimationRo.h"
#include "qvgame/scene/model/consts/ObjectConsts.h"
#include "qvgame/scene/model/consts/RenderObjectConsts.h"
#include "qvgame/scene/model/consts/StateConsts.h"
#include "qvgame/scene/model/vo/PetVo.h"
#include "qvgame/scene/scene_objects/MainPlayerSo.h"
#include "qvgame/scene/view/SceneView.h"

namespace scene {

namespace Parts = RenderObjectConsts::Parts;
namespace E = ObjectConsts::Events;

PetSo::PetSo(std::shared_ptr<ObjectVo> vo) : CompanionSo(std::move(vo)) {
  const auto key = core::HandlerKey::token(this);
  vo_->addEventListener(E::LevelChange, key, [this](const core::Value&) { onLevelChange(); });
  vo_->addEventListener(E::PetSkinChange, key, [this](const core::Value&) { onLevelChange(); });
  // Decided once, at construction: the call effect is only for a pet of the main player made while
  // the calling hook answers true.
  isShowCall_ = pet().getMasterId() == game::MainPlayData::instance().playerId && game::SceneHooks::callingHero()();
}

PetSo::~PetSo() {
  // The value object is shared and may outlive this object, so the same token that registered the
  // listeners must take them off here.
  const auto key = core::HandlerKey::token(this);
  vo_->removeEventListener(E::LevelChange, key);
  vo_->removeEventListener(E::PetSkinChange, key);
}

PetVo& PetSo::pet() const { return static_cast<PetVo&>(*vo_); }

std::string PetSo::titleName() const { return pet().getMasterName(); }

// The main player's pet is exempt from the setting that hides everything.
bool PetSo::isHideAll() const { return BaseSo::isHideAll() && !pet().isMainPet(); }

bool PetSo::isOwn() const { return pet().isMainPet(); }

// The pet has no rush target of its own: it takes the main player's, or 0 when there is no view or
// main player.
int64_t PetSo::getRushTargetId() const {
  const SceneView* view = SceneView::instance();
  const MainPlayerSo* main = view ? view->getMainPlayer() : nullptr;
  return main ? main->getRushTargetId() : 0;
}

// One flag for all objects that use this method, returned by reference so that setting it through
// one pet changes it for the others.
bool& PetSo::kindFlag() const {
  static bool shown = true;
  return shown;
}

// Also serves rebuilds, which is why it replaces the body part instead of adding one. Answers
// false when the body may not be shown or no model can be drawn; in both cases the old body is
// left alone.
bool PetSo::createBodyRenderObject() {
  if (!roc_ || !mayShowBody()) return false;
  if (isShowCall_) roc_->playTempEffect(kCallEffect);
  const long long model = pet().getBodyModelId();
  const auto id = drawableModel(model, kStandInMonster);
  if (!id) return false;
  BaseRo* body = roc_->replaceParts(Parts::Body, PartArgs{.modelId = *id});
  if (body) {
    // Shifts the body by the offsets in its frame record; a missing offset counts as 0.
    const core::Value record = modelFrames().getResFrameConfig(*id);
    body->setOffset(record.get("offsetX").asNumber(0), record.get("offsetY").asNumber(0));
    body->setReservedForRemove(true);
  }
  watchBodyLoad();
  triggerStateCreateRo();
  return true;
}

// Needs roc_, so it may run only while the pet is drawn. The title height is that of the
// left-facing standing picture unless the model's row holds a number: a picture 120 high with a
// row of 90 gives 90.
void PetSo::onBodyLoaded() {
  auto* body = roc_->getPartsAs<SplitModelAnimationRo>(Parts::Body);
  AnimationData* stand = body ? body->getAnimationByActionAndDir(StateConsts::Actions::Stand, StateConsts::Directions::Left) : nullptr;
  if (!stand) return;
  double h = stand->boundingBox.size.height;
  const core::Value row = ConfigManager::getShippedConfig("modelHeightDate", body->getRealConfigId());
  if (row.isTable() && row.get("height").isNumber()) h = row.get("height").asNumber();
  setTitleHeight(h);
}

// The title goes with the body, so no name is left floating over an empty spot.
void PetSo::removeBody() {
  if (!roc_) return;
  roc_->removeParts(Parts::Body);
  roc_->removeParts(Parts::Title);
}

void PetSo::updateYinhui() {
  // While the body may not be shown the title is left alone.
  if (!drawn() || !mayShowBody()) return;
  if (TitleRo* t = title()) t->updateName(titleName());
}

void PetSo::onHpChange() {
  CompanionSo::onHpChange();
  // Zero already counts as dead. The base handles the change first, then the death starts.
  if (pet().getHp() <= 0) doDied();
}

void PetSo::onLevelChange() {
  // Before the first drawing nothing needs redoing, since that build reads the current model
  // itself.
  if (drawn()) queueCreatePart();
}

std::optional<qv::ColourValue> PetSo::getNameColor() const {
  // Parsed on the first call and reused after that.
  if (!nameColor_) nameColor_ = core::Color::parseStr(pet().getNameColor());
  return nameColor_;
}

// ------------------------------------------------------------- own pet

MainPetSo::~MainPetSo() {
  if (followsBuffs_) vo_->removeEventListener(E::AddBuff, core::HandlerKey::token(this));
}

bool MainPetSo::createBodyRenderObject() {
  const bool drew = PetSo::createBodyRenderObject();
  // The body can be built many times, but the listener must be added once; the flag also tells the
  // destructor whether there is one to remove.
  if (!followsBuffs_) {
    followsBuffs_ = true;
    vo_->addEventListener(E::AddBuff, core::HandlerKey::token(this), [this](const core::Value&) { onAddBuff(); });
  }
  return drew;
}

// Looks at the pet's present status, not at the event, so any added buff brings the opacity back
// in line with it.
void MainPetSo::onAddBuff() {
  if (hasStatus(ObjectConsts::STATUS_TYPE::STATUS_INVISIBLE))
    onEnterTransparent();
  else
    onLeaveTransparent();
}

void MainPetSo::onEnterTransparent() {
  if (roc_ && roc_->getNode()) roc_->getNode()->setOpacity(BattleConsts::ROLE_TRANSLUCENCE_VALUE);
}

void MainPetSo::onLeaveTransparent() {
  // A call that comes while the pet is still invisible must not make it opaque.
  if (hasStatus(ObjectConsts::STATUS_TYPE::STATUS_INVISIBLE)) return;
  if (roc_ && roc_->getNode()) roc_->getNode()->setOpacity(255);
}

bool MainPetSo::getCanChangeToMove() const {
  // Without a state component the answer is no; a check that yields no value counts as yes.
  return states && states->canChangeTo(StateConsts::States::Move).asBool(true);
}

// Leaves a still copy of a part's current animation, at its first frame, which fades out where the
// part stood. Answers null when the pet is not drawn or the pictures are not loaded. The copy
// removes itself after kGhostFade seconds, so callers must not keep the pointer.
engine::Node* MainPetSo::createPartShadow(int part) {
  if (!drawn() || !roc_->getNode() || !roc_->getNode()->getParent()) return nullptr;
  auto* ro = roc_->getPartsAs<SplitModelAnimationRo>(part);
  AnimationNode* shown = ro ? ro->getAnimationNode() : nullptr;
  AnimationSet* set = shown ? shown->getAnimationSet() : nullptr;
  AnimationData* anim = ro ? ro->getCurrentAnimationData() : nullptr;
  if (!set || !anim || set->getLoader()->getLoadState() != FrameAnimationLoader::LOADED) return nullptr;
  CSprite* sheet = nullptr;
  int index = 0;
  // Only tests that the first frame exists; the sheet and index are not used further.
  if (!set->frameAt(anim->firstFrame, &sheet, &index)) return nullptr;
  engine::Node* parent = roc_->getNode()->getParent();
  AnimationNode* ghost = AnimationNode::create();
  ghost->switchTo(set, anim->firstFrame);
  if (ro->isMirroredFacing()) ghost->setScaleX(-1);
  ghost->setOpacity(kGhostOpacity);
  ghost->setCascadeOpacityEnabled(true);
  // The part's position is relative to its own parent, so it goes through world space into the
  // layer that holds the pet. As a child of that layer the copy stays behind when the pet moves
  // on.
  const engine::Vec2 at = parent->convertToNodeSpace(shown->getParent()->convertToWorldSpace(shown->getPosition()));
  ghost->setPosition(at);
  parent->addChild(ghost);
  ghost->runAction(engine::Sequence::create({engine::FadeOut::create(kGhostFade), engine::RemoveSelf::create()}));
  return ghost;
}

}  // namespace scene
