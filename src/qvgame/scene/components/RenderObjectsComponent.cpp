/*
 * Every part enters through createPartsWithParent, which builds it with makePart, picks its parent
 * node and stores it in parts_; the create and replace calls are thin routes into it. Setters then
 * loop over that map or look up one id, and an id without a part is passed over. Root, front and
 * back nodes come from NodePool, the last two on first demand. A move marks the depth dirty in
 * setPosition, and updateZOrder applies it later. Teardown destroys parts and effects before the
 * nodes they may hang under go back to the pool.
 */
#include "qvgame/scene/components/RenderObjectsComponent.h"

#include <cmath>

#include "core/utils/Math.h"
#include "qvgame/scene/components/render_objects/BubbleRo.h"
#include "qvgame/scene/components/render_objects/ModelPartRos.h"
#include "qvgame/scene/components/render_objects/TitleRo.h"
#include "qvgame/scene/components/render_objects/base/EffectAnimationRo.h"
#include "qvgame/scene/model/consts/RenderObjectConsts.h"
#include "qvgame/scene/view/NodePool.h"

namespace scene {

using namespace RenderObjectConsts;

namespace {
// The slot is a function-local static, so it is constructed on first use, whatever the order in
// which other globals are initialised.
std::shared_ptr<RenderScene>& sceneSlot() {
  static std::shared_ptr<RenderScene> s;
  return s;
}
bool isMountPart(int id) {
  return id == Parts::BodyHorse || id == Parts::HorseBack || id == Parts::HorseFront || id == Parts::HorseStand;
}
}  // namespace

// Without a scene this hands out an empty RenderScene whose layers are null and whose hideAll is
// false, so callers test the layer and not the scene. Fetch it anew for each use: setRenderScene
// can release the object behind an earlier reference.
RenderScene& renderScene() {
  static RenderScene none;
  return sceneSlot() ? *sceneSlot() : none;
}
void setRenderScene(std::shared_ptr<RenderScene> scene) { sceneSlot() = std::move(scene); }

void RenderObjectsComponent::ctor(ComponentsContainer* owner, const ComponentArgs& args) {
  (void)owner, (void)args;
  root_ = NodePool::allocNode();
  // Opacity and colour set on the root reach the parts beneath it through these two switches.
  root_->setCascadeOpacityEnabled(true);
  root_->setCascadeColorEnabled(true);
  if (renderScene().hideAll()) setRootVisible(false);
  // The first drawing claims the host's slot and a later one leaves it alone. The destructor
  // mirrors this by clearing the slot when it still points here.
  if (auto* h = host(); h && !h->ro) h->ro = this;
}

void RenderObjectsComponent::dtor() {
  if (auto* h = host(); h && h->ro == this) h->ro = nullptr;
  // Parts go first, while the nodes they may be attached to still exist.
  for (auto& [id, part] : parts_) part->destroy();
  parts_.clear();
  for (auto& t : temps_) t->destroy();
  temps_.clear();
  // The ring is the scene object's and outlives this drawing: it must not
  // stay under a root that the pool hands to another object.
  if (_owner && _owner->PlayerChoosedImg && root_ && _owner->PlayerChoosedImg->getParent() == root_.get())
    _owner->PlayerChoosedImg->setParent(nullptr);
  // Each node is given back while the RefPtr still holds it; clearing the pointer comes after. The
  // root goes last, and the null test covers front and back nodes that nobody asked for.
  for (auto* n : {&back_, &front_, &root_}) {
    if (*n) NodePool::free(n->get());
    *n = nullptr;
  }
}

std::unique_ptr<BaseRo> RenderObjectsComponent::makePart(int id, const PartArgs& a) {
  // A missing model id becomes 0 for the kinds that take a plain number. BodyRo receives the
  // optional itself and can tell missing from 0.
  const long long model = a.modelId.value_or(0);
  const auto& dl = a.onDownload;
  switch (id) {
    case Parts::Shadow: return std::make_unique<ShadowRo>(a.path.empty() ? ShadowRo::kDefaultImage : a.path);
    case Parts::HorseStand:
    case Parts::HorseFront: return std::make_unique<DefRo>(model, dl);
    case Parts::Body:
    case Parts::BodyHorse:
    case Parts::SwimBody:
    case Parts::DoubleHit:
    case Parts::WaJue: return std::make_unique<BodyRo>(a.modelId, dl);
    case Parts::Weapon: return std::make_unique<WeaponRo>(model, dl);
    case Parts::WingLeft:
    case Parts::WingRight: return std::make_unique<WingRo>(model, dl);
    case Parts::ShadowBody: return std::make_unique<ShadowBodyRo>(model, host(), dl);
    case Parts::Title: return std::make_unique<TitleRo>();
    case Parts::Bubble: return std::make_unique<BubbleRo>();
    case Parts::EffectBody: return std::make_unique<EffectBodyRo>(a.effectId);
    case Parts::Unatkable: return std::make_unique<UnatkableRo>(a.effectId);
    case Parts::HuanLing: return std::make_unique<FigureRo>(model, ZOrders::HuanLing, dl);
    case Parts::Killler: return std::make_unique<FigureRo>(model, ZOrders::Killler, dl);
    case Parts::ShenQi: return std::make_unique<FigureRo>(model, ZOrders::ShenQi, dl);
    // An id without a case, HorseBack among them, gives null. The caller then returns null and
    // leaves the map as it was.
    default: return nullptr;
  }
}

BaseRo* RenderObjectsComponent::createPartsWithParent(int id, engine::Node* parent, const PartArgs& args) {
  std::unique_ptr<BaseRo> part = makePart(id, args);
  if (!part) return nullptr;
  // The two shadow kinds ignore the requested parent when the scene has a layer for them; without
  // one they stay under the parent given.
  if (id == Parts::ShadowBody && renderScene().getShadowLayer2()) parent = renderScene().getShadowLayer2();
  if (id == Parts::Shadow && renderScene().getShadowLayer()) parent = renderScene().getShadowLayer();
  if (parent) {
    // A part id listed in ZOrders2 gets that fixed order. For the others an empty value is passed
    // on, so that setParent can tell no order from order 0.
    auto z = ZOrders2().find(id);
    part->setParent(parent, z == ZOrders2().end() ? std::nullopt : std::optional<int>(z->second));
  }
  part->setOwner(_owner);
  // The raw pointer is taken before the move, because the map owns the part from then on. It stays
  // valid until the part is replaced, removed or the component is torn down.
  BaseRo* raw = part.get();
  // The old part of this id is destroyed before the assignment below frees it, which keeps one
  // part per id.
  if (auto old = parts_.find(id); old != parts_.end()) old->second->destroy();
  parts_[id] = std::move(part);
  return raw;
}

BaseRo* RenderObjectsComponent::createParts(int id, const PartArgs& args) {
  return createPartsWithParent(id, root_.get(), args);
}
BaseRo* RenderObjectsComponent::createFrontParts(int id, const PartArgs& args) {
  return createPartsWithParent(id, getFrontNode(true), args);
}
BaseRo* RenderObjectsComponent::createBackParts(int id, const PartArgs& args) {
  return createPartsWithParent(id, getBackNode(true), args);
}

// The old part's parent, position, offset and visibility are read before it is destroyed, then
// given to its successor. With no old part this acts like createParts and sets none of them.
BaseRo* RenderObjectsComponent::replaceParts(int id, const PartArgs& args) {
  engine::Node* parent = nullptr;
  std::pair<double, double> pos, offset;
  bool visible = true, had = false;
  if (auto it = parts_.find(id); it != parts_.end()) {
    had = true;
    parent = it->second->getParent();
    pos = it->second->getPosition();
    offset = it->second->getOffset();
    visible = it->second->isVisible();
    it->second->setReservedForRemove(false);
    it->second->destroy();
    parts_.erase(it);
  }
  // The old parent is reused, so a part made under the front or back node stays there. The shadow
  // kinds still go to their scene layers.
  BaseRo* part = createPartsWithParent(id, parent ? parent : root_.get(), args);
  if (!part || !had) return part;
  part->setPosition(pos.first, pos.second);
  part->setOffset(offset.first, offset.second);
  part->setVisible(visible);
  // The new object knows nothing of the component's reserve flag, so a flag that is on has to be
  // handed over.
  if (reserved_) part->setReservedForRemove(true);
  return part;
}

void RenderObjectsComponent::removeParts(int id) {
  auto it = parts_.find(id);
  if (it == parts_.end()) return;
  // The part leaves the map before it is destroyed, so a lookup made during destroy no longer
  // finds it.
  auto part = std::move(it->second);
  parts_.erase(it);
  part->destroy();
}

BaseRo* RenderObjectsComponent::getParts(int id) const {
  auto it = parts_.find(id);
  return it == parts_.end() ? nullptr : it->second.get();
}

void RenderObjectsComponent::setPartPosition(int id, double x, double y) {
  if (BaseRo* p = getParts(id)) p->setPosition(x, y);
}

void RenderObjectsComponent::preLoadParts(const std::vector<int>& parts, const std::vector<int>& actions) {
  for (int id : parts)
    if (BaseRo* p = getParts(id))
      for (int a : actions) p->initAnimationByAction(a);
}

// With create false the result may be null. Once allocated, the node is kept until teardown, so
// later calls return the same one.
SceneNode* RenderObjectsComponent::getBackNode(bool create) {
  if (!back_ && create) back_ = NodePool::allocNode();
  return back_.get();
}

SceneNode* RenderObjectsComponent::getFrontNode(bool create) {
  if (!front_ && create) front_ = NodePool::allocNode();
  return front_.get();
}

void RenderObjectsComponent::setParent(engine::Node* parent) {
  if (!root_) return;
  // A node can have one parent at a time, so it is detached before it is added. A null parent just
  // detaches it.
  if (root_->getParent()) root_->removeFromParent();
  if (parent) parent->addChild(root_.get());
}

void RenderObjectsComponent::setFrontParent(engine::Node* parent) {
  SceneNode* n = getFrontNode(true);
  if (n->getParent()) n->removeFromParent();
  if (parent) parent->addChild(n);
}

void RenderObjectsComponent::setBackParent(engine::Node* parent) {
  SceneNode* n = getBackNode(true);
  if (n->getParent()) n->removeFromParent();
  if (parent) parent->addChild(n);
}

void RenderObjectsComponent::setPosition(double x, double y) {
  if (!root_) return;
  const double oldY = y_;
  y_ = y;
  root_->setPosition(static_cast<float>(x), static_cast<float>(y));
  // These four kinds may hang outside the root, so the object's position is passed to them
  // directly; parts under the root move with it.
  for (int id : {Parts::Shadow, Parts::ShadowBody, Parts::Title, Parts::Bubble})
    if (BaseRo* p = getParts(id)) p->setPosition(x, y);
  if (front_) front_->setPosition(static_cast<float>(x), static_cast<float>(y));
  if (back_) back_->setPosition(static_cast<float>(x), static_cast<float>(y));
  // Depth has steps of a tenth of a unit. Going from y 12.31 to 12.38 stays in step 123 and costs
  // nothing; going to 12.42 reaches step 124 and marks the order dirty.
  if (std::floor(10 * oldY) != std::floor(10 * y)) zorderDirty_ = true;
}

void RenderObjectsComponent::updateZOrder() {
  if (!zorderDirty_ || !root_) return;
  // A smaller y gives a greater order and is drawn in front. For y 250.37 the step is 2503 and the
  // order 97497. The stored double is used, since the node's float could round into another step.
  root_->setLocalZOrder(Math::clampToInt(100000 - std::floor(10 * y_)));
  zorderDirty_ = false;
}

void RenderObjectsComponent::setHeight(double height, bool needHorse) {
  if (height == height_) return;
  height_ = height;
  for (auto& [id, p] : parts_) {
    // The horse's front and back keep their height unless the caller asks for them too.
    if ((id == Parts::HorseFront || id == Parts::HorseBack) && !needHorse) continue;
    p->setHeight(height);
  }
}

void RenderObjectsComponent::setPartVisible(int part, bool visible) {
  if (BaseRo* p = getParts(part)) p->setVisible(visible);
}

void RenderObjectsComponent::setAllPartVisible(bool visible) {
  // When the actor is not riding, mount parts are skipped for hiding as well as showing, so a
  // blanket show cannot bring up a mount that is not in use.
  const bool riding = host() && host()->getRideState();
  for (auto& [id, p] : parts_) {
    if (isMountPart(id) && !riding) continue;
    p->setVisible(visible);
  }
}

void RenderObjectsComponent::setRootVisible(bool visible) {
  if (root_) root_->setVisible(visible);
  // The title is switched by itself, because hiding the root does not reach a title that hangs
  // elsewhere.
  if (BaseRo* t = getParts(Parts::Title)) t->setVisible(visible);
}

void RenderObjectsComponent::setOffsetScale(std::optional<double> sx, std::optional<double> sy) {
  // An empty axis keeps its last value: passing -1 and nothing after (1, 1) gives (-1, 1). Parts
  // that refuse flipping keep their scale.
  if (sx) offsetScaleX_ = *sx;
  if (sy) offsetScaleY_ = *sy;
  for (auto& [id, p] : parts_)
    if (!p->notFlip()) p->setScale(offsetScaleX_, offsetScaleY_);
}

void RenderObjectsComponent::setReservedForRemove(bool enable) {
  reserved_ = enable;
  for (auto& [id, p] : parts_) p->setReservedForRemove(enable);
}

void RenderObjectsComponent::setCheckIDAndMask(int64_t id, uint32_t mask) {
  if (root_) root_->setCheckIDAndMask(id, mask);
}

void RenderObjectsComponent::setCheckRect(float x, float y, float w, float h) {
  if (root_) root_->setCheckRect(x, y, w, h);
}

engine::Rect RenderObjectsComponent::getCheckRect() const { return root_ ? root_->getCheckRect() : engine::Rect(); }

void RenderObjectsComponent::sweepTemps() {
  // Finished effects are dropped here when the next one is played, so the last ones stay in the
  // list until then or until teardown.
  std::erase_if(temps_, [](const std::shared_ptr<EffectAnimationRo>& e) { return e->isDestroyed(); });
}

std::shared_ptr<EffectAnimationRo> RenderObjectsComponent::playTempEffect(int effectId, std::optional<int> part,
                                                                          std::optional<double> x,
                                                                          std::optional<double> y, bool reserved) {
  sweepTemps();
  engine::Node* target = root_.get();
  // The effect falls back to the root when the part is absent or has no node yet.
  if (part)
    if (BaseRo* p = getParts(*part); p && p->getNode()) target = p->getNode();
  auto e = std::make_shared<EffectAnimationRo>(effectId);
  e->setParent(target, ZOrders::Effect);
  // A position needs both coordinates; one alone is ignored.
  if (x && y) e->setPosition(*x, *y);
  if (reserved) e->setReservedForRemove(true);
  e->playAnimation(std::optional<int>(1), false, {}, true);
  temps_.push_back(e);
  return e;
}

void RenderObjectsComponent::playPartsAnimation(const std::vector<int>& parts, int action, int dir, bool loop,
                                                bool flip, Callback onEnd, bool delay, bool force) {
  for (int id : parts) {
    BaseRo* p = getParts(id);
    if (!p) continue;
    // The flip is set before the animation test, so parts without state animations still turn with
    // the actor. Each part that plays gets its own copy of onEnd, so a callback may run once per
    // part.
    if (!p->notFlip()) p->setAnimationFlip(flip);
    if (!p->hasStateAnimation()) continue;
    if (BodyShow().count(id))
      p->playAnimation(action, dir, loop, onEnd, delay, force);
    else
      p->playAnimation(action, dir, loop, onEnd, delay, force, flip);
  }
}

void RenderObjectsComponent::setChoosed(bool flag, std::optional<int> effectId) {
  // The ring is stored on the owner, which must exist. A kept ring is shown again as it is; the
  // effect id matters when a new one is made.
  auto& ring = _owner->PlayerChoosedImg;
  if (!flag) {
    if (ring) ring->setVisible(false);
    return;
  }
  if (ring) {
    // A ring kept from an earlier drawing comes under this one's root.
    if (ring->getParent() != root_.get()) ring->setParent(root_.get());
    ring->setVisible(true);
    return;
  }
  // The player ring is the default, a monster's kind replaces it, and an id passed by the caller
  // wins over both.
  int id = kPlayerRing;
  if (ActorHost* h = host(); h && h->isMonsterType()) id = h->isBoss() ? kBossRing : kMonsterRing;
  if (effectId) id = *effectId;
  auto e = std::make_shared<EffectAnimationRo>(id);
  e->playAnimation(std::optional<int>(0), true);
  if (e->getNode()) e->getNode()->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
  e->setParent(root_.get());
  ring = e;
}

}  // namespace scene
