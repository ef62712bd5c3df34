/*
 * Gives a scene object its drawn side: it builds the render component from the value object's
 * data, keeps the drawn position and drawing order up to date each frame, and takes everything
 * down again. The value object holds the position, and update copies it to the render component
 * and the name label. VoModel reads the same value object, with fallback values for kinds that
 * lack a property. Most drawing methods do nothing while roc_ is null, so they may be called
 * before creation or after removal. The name label hangs in the title layer, outside the object's
 * own node, and therefore has to be moved, hidden and freed separately.
 */
#include "qvgame/scene/scene_objects/BaseSo.h"

#include "core/settings/Config.h"
#include "platform/engine/Label.h"
#include "platform/engine/Layer.h"
#include "qvgame/scene/SceneController.h"
#include "qvgame/scene/components/ComponentsID.h"
#include "qvgame/scene/components/RenderObjectsComponent.h"
#include "qvgame/scene/components/render_objects/base/SplitModelAnimationRo.h"
#include "qvgame/scene/model/consts/BattleConsts.h"
#include "qvgame/scene/model/consts/ObjectConsts.h"
#include "qvgame/scene/model/vo/ActorVo.h"
#include "qvgame/scene/model/vo/CarVo.h"
#include "qvgame/scene/model/vo/InteractiveVo.h"
#include "qvgame/scene/model/vo/MonsterVo.h"
#include "qvgame/scene/model/vo/NPCVo.h"
#include "qvgame/scene/model/vo/PlayerVo.h"
#include "qvgame/scene/view/NodePool.h"

namespace scene {

using ObjectConsts::ObjectType::All;
namespace OT = ObjectConsts::ObjectType;

namespace {
constexpr int kCentrePointZ = 9999;
}  // namespace

int64_t VoModel::getId() const { return vo_->getId(); }
core::Point VoModel::getPosition() const { return vo_->getPosition(); }
void VoModel::setPosition(double x, double y) { vo_->setPosition(x, y); }
// Value objects that are not a MoveableVo get the fixed speed 0.3, so callers need no type check.
double VoModel::getSpeed() const {
  auto* m = dynamic_cast<MoveableVo*>(vo_);
  return m ? m->getSpeed() : 0.3;
}
bool VoModel::isMainPlayer() const { return vo_->getAoiType() == OT::MainPlayer; }
int VoModel::getProfession() const {
  auto* p = dynamic_cast<PlayerVo*>(vo_);
  return p ? static_cast<int>(p->getJob()) : 0;
}
// Objects without hit points report 1, so a test for more than zero hit points passes for them.
double VoModel::getHp() const {
  auto* a = dynamic_cast<ActorVo*>(vo_);
  return a ? static_cast<double>(a->getHp()) : 1;
}
int VoModel::getInitDir() const { return vo_->getInitDir(); }
int VoModel::getWeapon() const {
  auto* p = dynamic_cast<PlayerVo*>(vo_);
  return p ? static_cast<int>(p->getWeapon()) : 0;
}
// Takes the id from the config of whichever of the three kinds the object is. Any other kind, a
// config that is no table, or an entry that is no number gives 0.
int VoModel::getCollectId() const {
  const core::Value* config = nullptr;
  if (auto* m = dynamic_cast<MonsterVo*>(vo_)) config = &m->getConfig();
  else if (auto* n = dynamic_cast<NPCVo*>(vo_)) config = &n->getConfig();
  else if (auto* i = dynamic_cast<InteractiveVo*>(vo_)) config = &i->getConfig();
  if (!config || !config->isTable()) return 0;
  const core::Value id = config->get("collect_id");
  return id.isNumber() ? static_cast<int>(id.asInt()) : 0;
}
void VoModel::setWeapon(int weapon) {
  if (auto* p = dynamic_cast<PlayerVo*>(vo_)) p->setWeapon(weapon);
}

// model_ keeps only a raw pointer, which stays valid because vo_ shares ownership of the value
// object. It is taken from vo_, as the parameter is empty after the move.
BaseSo::BaseSo(std::shared_ptr<ObjectVo> vo) : vo_(std::move(vo)), model_(vo_.get()) {}

// Does not run onDestroy: by now the derived part is gone and its override could no longer be
// reached. An object that needs that hook must get destroy() first.
BaseSo::~BaseSo() {
  removeName();
  destroyComponents();
}

void BaseSo::destroy() {
  if (destroyed_) return;
  // Set before the hooks run, so a destroy() called from within them returns at once.
  destroyed_ = true;
  // Runs first, while the render object and the components still exist for the subclass to use.
  onDestroy();
  destroyRenderObject();
  destroyActorComponents();
}

void BaseSo::createRenderObject(const SceneLayers& layers) {
  // A second call rebuilds: the old parts go through the virtual destroyRenderObject, so a
  // subclass's override takes part too.
  if (roc_) destroyRenderObject();
  initComponents();
  roc_ = addComponentAs<RenderObjectsComponent>(ComponentsID::RenderObjects);
  if (!roc_) return;
  ro = roc_;
  roc_->setParent(layers.object);
  roc_->setCheckIDAndMask(getAoiID(), getObjType());
  const core::Point p = vo_->getPosition();
  roc_->setPosition(p.x, p.y);
  roc_->updateZOrder();
  updateZOrderTime_ = 0;
  // Debug builds may mark each object's centre above all its parts.
  if (Config::isLoaded() && Config::instance().flag("Debug") && Config::instance().flag("showSoCenterPoint"))
    if (engine::Node* root = roc_->getNode()) {
      engine::DrawNode* dot = engine::DrawNode::create();
      dot->drawDot(engine::Vec2(0, 0), 10, engine::Color4F(1, 0, 0, 125.f / 255.f));
      root->addChild(dot, kCentrePointZ);
    }
}

void BaseSo::destroyRenderObject() {
  // Stands before the roc_ check so that the label is freed even when there is no render object.
  removeName();
  if (!roc_) return;
  // Cleared before the component is removed, so methods called during the removal already see no
  // render object.
  roc_ = nullptr;
  removeComponent(ComponentsID::RenderObjects);
  ro = nullptr;
}

void BaseSo::update(double dt) {
  if (!roc_) return;
  updatePos();
  updateZOrderTime_ += dt;
  if (updateZOrderTime_ > UpdateZOrderTime) {
    // Subtracting the interval instead of setting zero carries the remainder over. With an
    // interval of 1 and a sum of 1.2, the next count starts at 0.2.
    updateZOrderTime_ -= UpdateZOrderTime;
    roc_->updateZOrder();
  }
}

void BaseSo::updatePos() {
  if (!roc_) return;
  const core::Point p = vo_->getPosition();
  const engine::Vec2 at = roc_->getPosition();
  // The node stores floats, so the doubles are narrowed before comparing. Otherwise a value such
  // as 0.1 would differ in every frame and the position would be set again each time.
  if (at.x != static_cast<float>(p.x) || at.y != static_cast<float>(p.y)) roc_->setPosition(p.x, p.y);
  if (nameLabel_) nameLabel_->setPosition(static_cast<float>(p.x), static_cast<float>(p.y + nameHeight_));
}

// The whole object is built in a single step here, whatever the index. The result is true only for
// the call that did the building.
bool BaseSo::runCreateStep(int index, const SceneLayers& layers) {
  (void)index;
  return createAll(layers);
}

bool BaseSo::createAll(const SceneLayers& layers) {
  if (created_) return false;
  createRenderObject(layers);
  created_ = true;
  return true;
}

// Returns modelId if it is positive and has a frame record, else standIn if that has one. Without
// either the result is empty and the caller has nothing to draw.
std::optional<long long> BaseSo::drawableModel(long long modelId, long long standIn) {
  const ModelFrames& frames = modelFrames();
  if (modelId > 0 && frames.getResFrameConfig(modelId).isTable()) return modelId;
  if (frames.getResFrameConfig(standIn).isTable()) return standIn;
  return std::nullopt;
}

// The record's head value times the scale: 120 at scale 1.5 gives 180. A missing, zero or negative
// value gives no height, so the caller must choose its own.
std::optional<double> BaseSo::headHeight(long long modelId, double scale) {
  const core::Value head = modelFrames().getResFrameConfig(modelId).get("head");
  if (!head.isNumber() || head.asNumber() <= 0) return std::nullopt;
  return head.asNumber() * scale;
}

bool BaseSo::isHideAll() const {
  auto* c = game::SceneController::instance();
  return c && c->mapAllowsHideAll() && c->isHideAll();
}

void BaseSo::setRootVisibleOnRemove() {
  setRootVisible(false);
  // The label is not a child of the root node, so hiding the root leaves it showing.
  if (nameLabel_) nameLabel_->setVisible(false);
}

void BaseSo::setRootVisible(bool visible) {
  if (roc_) roc_->setRootVisible(visible);
}

void BaseSo::setChoosed(bool flag, std::optional<int> effect) {
  if (roc_) roc_->setChoosed(flag, effect);
}

void BaseSo::setDefCheckBox() {
  if (!roc_) return;
  const double w = BattleConsts::DEFAULT_MODEL_BOUNDINGBOX_WIDTH, h = BattleConsts::DEFAULT_MODEL_BOUNDINGBOX_HEIGHT;
  // The box is centred sideways on the object's origin and starts 20 below it; a width of 80 would
  // run from -40 to 40.
  roc_->setCheckRect(static_cast<float>(-w / 2), -20.f, static_cast<float>(w), static_cast<float>(h));
}

int64_t BaseSo::getAoiID() const { return vo_->getAoiObjID(); }
uint32_t BaseSo::getObjType() const { return vo_->getAoiType(); }
core::Point BaseSo::getServerPosition() const { return vo_->getServerPosition(); }
bool BaseSo::isStatic() const { return vo_->isStatic(); }

bool BaseSo::isMonsterType() const { return getObjType() == OT::Monster; }
// The main player has a type of its own and counts as a player here too.
bool BaseSo::isPlayerType() const { return getObjType() == OT::Player || getObjType() == OT::MainPlayer; }
bool BaseSo::isMainPlayerType() const { return getObjType() == OT::MainPlayer; }
bool BaseSo::isThingType() const { return getObjType() == OT::Trap; }
bool BaseSo::isPetType() const { return getObjType() == OT::Pet; }
bool BaseSo::isNpcType() const { return getObjType() == OT::Npc; }
bool BaseSo::isCollectType() const { return getObjType() == OT::Collect; }
bool BaseSo::isOtherType() const { return getObjType() == OT::Others; }
bool BaseSo::isMainPetType() const { return vo_->isMainPet(); }
bool BaseSo::isMainCarType() const {
  const auto* car = getObjType() == OT::Car ? dynamic_cast<const CarVo*>(vo_.get()) : nullptr;
  return car && car->isMainCar();
}
bool BaseSo::isExitType() const { return getObjType() == OT::Exit; }
bool BaseSo::isJumpPointType() const { return getObjType() == OT::JumpPoint; }
bool BaseSo::isSceneEffectType() const { return getObjType() == OT::SceneEffect; }

// One parent stands in for all the scene layers, so the object can be built under an interface
// node.
void BaseSo::createByUI(engine::Node* parent) { createRenderObject(SceneLayers{parent, parent, parent, parent}); }

// Creates the label on the first call and reuses it afterwards, changing text, colour and height.
// An empty text returns early and leaves an existing label as it was.
void BaseSo::showName(const std::string& text, double height, uint8_t r, uint8_t g, uint8_t b) {
  engine::Node* layer = renderScene().getTitleLayer();
  if (!layer || text.empty()) return;
  if (!nameLabel_) {
    engine::Label* label = NodePool::allocLabel();
    label->setAnchorPoint(engine::Vec2(0.5f, 0.f));
    layer->addChild(label);
    nameLabel_ = label;
  }
  auto* label = static_cast<engine::Label*>(nameLabel_);
  label->setString(text);
  label->setTextColor(engine::Color4B(r, g, b, 255));
  // Kept because updatePos adds it to the y position whenever the label follows the object.
  nameHeight_ = height;
  const core::Point p = vo_->getPosition();
  label->setPosition(static_cast<float>(p.x), static_cast<float>(p.y + height));
  // A name given while the object is hidden must not appear alone, as the label does not inherit
  // the root's visibility.
  if (roc_ && !roc_->getNode()->isVisible()) label->setVisible(false);
}

// Clearing the pointer keeps a label from being handed to the pool twice, since both
// destroyRenderObject and the destructor call this.
void BaseSo::removeName() {
  if (!nameLabel_) return;
  NodePool::free(nameLabel_);
  nameLabel_ = nullptr;
}

}  // namespace scene
