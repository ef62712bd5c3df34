/*
 * Builds panels from skin records, adds ticks, frame events and layout to them, and holds the
 * colour layer, the clipping control and the named component cache. Both ways of building end in
 * readyIfBoth(), which is reached from the texture side through textureArrived() and from the
 * stepwise side through completion(), in whichever order they finish. Deferred work goes through
 * delayCall() or a Frame listener, and callbacks that may outlive the panel test a weak life token
 * before they touch it. Step building, frame events and timers share one control timer, so each
 * closes it only when the others are idle.
 */
#include "core/oldui/Panel.h"

#include <algorithm>

#include "core/base/Event.h"
#include "core/base/Runtime.h"
#include "core/managers/ResourceLoader.h"
#include "core/oldui/UIManager.h"
#include "platform/base/Error.h"
#include "platform/base/Guard.h"
#include "platform/engine/Actions.h"
#include "platform/engine/Director.h"
#include "platform/engine/Layer.h"
#include "platform/engine/SpriteFrameCache.h"

namespace oldui {

namespace {

// The constructor of the static registerKinds object below adds both factories during static
// initialization, before any code in main() asks for a control by these names.
struct KindsOfPanelLayer {
  KindsOfPanelLayer() {
    Control::registerKind("ScissorNode", [] { return core::create<ScissorNode>(); });
    Control::registerKind("Panel", [] { return core::create<Panel>(); });
  }
};
const KindsOfPanelLayer registerKinds;

// The sheet's picture: "x.plist" gives "x.png".
std::string texturePath(const std::string& sheet) {
  // Cuts the last five characters and keeps the dot: "ui/My.plist" becomes "ui/My." and then
  // "ui/My.png". The ending itself is not checked, and a name shorter than five characters comes
  // back unchanged.
  return sheet.size() >= 5 ? sheet.substr(0, sheet.size() - 5) + "png" : sheet;
}

}  // namespace

Panel::Panel() {
  _uiType = UI_PANEL_TYPE;
  isClickThrough = true;
}

Panel::~Panel() = default;

// Both Frame listeners were registered with this object as their target, so they have to go before
// it does. _nodeList holds plain pointers and owns nothing.
void Panel::dtor() {
  stopStepListening();
  if (frameListening_) removeEventListener(core::Event::Frame, core::HandlerKey::of(&Panel::onPanelFrame, this));
  frameListening_ = false;
  _nodeList.clear();
}

// The skin gives a corner and a size, but the anchor is the centre, so half the size is added: x
// 100 with width 200 puts the node at 200.
void Panel::placeBySkin(const SkinNode& skin) {
  engine::Node* n = node();
  n->setContentSize(engine::Size(static_cast<float>(skin.width), static_cast<float>(skin.height)));
  n->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
  n->setPosition(static_cast<float>(skin.x + skin.width / 2), static_cast<float>(skin.y + skin.height / 2));
}

// The order matters: prepare sees the panel's own node and effect name but no children yet, and
// the created flag is set before loadTextures(), since readyIfBoth() refuses to run without it.
void Panel::build(const SkinNode& skin, std::vector<std::string> res, Prepare prepare) {
  initSelf(skin);
  if (skin.uiEffect) uiEffectName = *skin.uiEffect;
  if (prepare) prepare(*this);
  createChildren(skin);
  _isAllNodeCreated = true;
  loadTextures(res, false);
}

// The list is moved into the panel because later frames still read it. Entry 0 describes the panel
// itself, hence the refusal of an empty list. Only the first layer of children exists when this
// returns; the rest follow from Frame events.
void Panel::buildStep(SkinList list, std::vector<std::string> res, Prepare prepare) {
  if (list.empty()) platform::raise("a panel's skin list must hold the panel itself");
  _skinList = std::move(list);
  initSelf(_skinList.front());
  if (_skinList.front().uiEffect) uiEffectName = *_skinList.front().uiEffect;
  if (prepare) prepare(*this);
  loadTextures(res, true);
  std::weak_ptr<int> life = lifeToken();
  createChildInStep([this, life] {
    // The token is tested first: once it has expired, even isDestroyed() would be a call on a dead
    // object.
    if (!life.expired() && !isDestroyed()) completion();
  });
}

void Panel::loadTextures(const std::vector<std::string>& res, bool framed) {
  // The counters are set before the first request, because a loaded texture may call back inside
  // the loop. With the total still 0, the first arrival would look like the last.
  _resIndex = 0;
  _resMaxNum = static_cast<int>(res.size());
  if (res.empty()) {
    // A framed build needs nothing here: 0 of 0 textures counts as ready, and completion() makes
    // the final check. A one-frame build has no such later step, so it schedules one itself.
    if (!framed) {
      // The completion step never runs inside the creating call.
      delayCall([this] { textureArrived(); }, 0.01);
    }
    return;
  }
  std::weak_ptr<int> life = lifeToken();
  for (const std::string& sheet : res) {
    ResourceLoader::loadImageAsync(texturePath(sheet), ResourceLoader::PRIORITY_UI_FRONT, [this, life, sheet] {
      if (life.expired() || isDestroyed() || !node()) return;
      engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet);
      // An already-loaded texture calls back at once, before the creating
      // code has finished: the completion step waits a moment.
      delayCall([this] { textureArrived(); }, 0.01);
    });
  }
}

// Runs once per loaded sheet: with two sheets the first call only counts and the second goes on to
// readyIfBoth(). For an empty list the single scheduled call gives 1 of 0, which passes too.
void Panel::textureArrived() {
  _resIndex += 1;
  if (_resIndex >= _resMaxNum) readyIfBoth();
}

// The gate for the ready callbacks: it does nothing until textures and controls are both there,
// and lets them through once. The flag is set before the callbacks, so one that leads back here
// cannot start them again.
void Panel::readyIfBoth() {
  if (readyDone_ || !texturesReady() || !_isAllNodeCreated) return;
  readyDone_ = true;
  std::weak_ptr<int> life = lifeToken();
  childrenLoadCallback();
  // childrenLoadCallback() may destroy the panel, so its life is checked again before the second
  // hook.
  if (!life.expired() && !isDestroyed()) resReadyCallback();
}

// Ends a build over frames. If the textures came first, the call to readyIfBoth() fires the ready
// callbacks; otherwise it returns and the last textureArrived() does it. The hook in between may
// destroy the panel, hence the check.
void Panel::completion() {
  _isAllNodeCreated = true;
  std::weak_ptr<int> life = lifeToken();
  allNodeCreatedCallback();
  if (!life.expired() && !isDestroyed()) readyIfBoth();
}

// The wait is an action on the panel's node, so without a node the request is dropped and the
// callback does not run.
void Panel::delayCall(std::function<void()> callback, double delay) {
  engine::Node* n = node();
  if (!n) return;
  std::weak_ptr<int> life = lifeToken();
  // Actions started during a frame are stepped in that same frame; a delayed
  // call never runs in the frame that asked for it.
  const std::uint64_t askedIn = engine::Director::getInstance()->getTotalFrames();
  n->runAction(engine::Sequence::create(
      {engine::DelayTime::create(static_cast<float>(delay)), engine::CallFunc::create([this, life, callback, askedIn] {
         if (life.expired() || isDestroyed()) return;
         // Still in the asking frame: ask again with no delay. The new request records the current
         // frame number and goes through the same test, until a later frame is reached.
         if (engine::Director::getInstance()->getTotalFrames() == askedIn) {
           delayCall(callback, 0);
           return;
         }
         platform::guarded(callback);
       })}));
}

// --- creation over frames ---

int Panel::getMaxWeightByDelay(double delay) {
  // Shorter frames earn a larger budget: 0.016 s gives 80, 0.025 s gives 60, 0.035 s gives 30, and
  // 0.04 s or more gives 20. The bounds are exclusive, so exactly 0.02 falls into the 60 step.
  if (delay < 0.02) return 80;
  if (delay < 0.03) return 60;
  if (delay < 0.04) return 30;
  return 20;
}

int Panel::weightOf(const std::string& type) {
  const auto& table = UIDefine::UI_SKIN_WEIGHT();
  auto it = table.find(type);
  return it == table.end() ? 1 : it->second;
}

// Indexes are 1-based, as in the parent fields, so each vector access subtracts one. A parent must
// come earlier in the list, which guarantees that its slot was visited before this entry; a slot
// that is still null raises. The new control is recorded so that later entries can hang under it.
Control* Panel::makeEntry(size_t index) {
  const SkinNode& entry = _skinList[index - 1];
  if (entry.parent < 1 || static_cast<size_t>(entry.parent) >= index)
    platform::raise("skin list of " + _name + ": entry " + std::to_string(index) + " names no earlier parent");
  Control* parent = _nodeList[static_cast<size_t>(entry.parent - 1)];
  if (!parent) platform::raise("skin list of " + _name + ": the parent of entry " + std::to_string(index) + " is missing");
  Control& made = parent->adoptChild(Control::make(entry));
  _nodeList[index - 1] = &made;
  _maxZOrder = static_cast<int>(parent->getChildrenCount());
  return &made;
}

// Starts at 2 because entry 1 is the panel. Deeper entries are left to
// createChildNodeStepCallback(), which in turn skips those made here.
void Panel::createFirstLayerChildren() {
  for (size_t i = 2; i <= _skinList.size(); ++i)
    if (_skinList[i - 1].parent == 1) makeEntry(i);
}

void Panel::createChildInStep(std::function<void()> compCallback) {
  _allNodeCreateCallback = std::move(compCallback);
  // One slot per list entry, all null until made. Slot 0 must hold the panel before any entry with
  // parent 1 is created.
  _nodeList.assign(_skinList.size(), nullptr);
  _nodeList[0] = this;
  // The first layer exists at once, so that the layout adapts correctly.
  createFirstLayerChildren();
  _stepIndex = 2;
  addEventListener(core::Event::Frame, core::HandlerKey::of(&Panel::createChildNodeStepCallback, this),
                   [](void* self, const core::Value& e, core::EventDispatcher&) {
                     static_cast<Panel*>(self)->createChildNodeStepCallback(e);
                   },
                   this);
  stepListening_ = true;
  if (!timerOpened) openTimer();
}

// Creates entries until their summed weight reaches the frame's budget. The test follows the
// creation, so a frame can overshoot but makes at least one entry if any is left: with budget 60
// and controls of weight 25, it stops after the third, at 75. _stepIndex keeps the place for the
// next frame.
void Panel::createChildNodeStepCallback(const core::Value& event) {
  if (!stepListening_ || isDestroyed()) return;
  const int budget = getMaxWeightByDelay(event.get("delay").asNumber());
  int total = 0;
  const size_t count = _skinList.size();
  while (static_cast<size_t>(_stepIndex) <= count) {
    const size_t i = static_cast<size_t>(_stepIndex);
    ++_stepIndex;
    if (_skinList[i - 1].parent != 1) {
      makeEntry(i);
      total += weightOf(_skinList[i - 1].type);
      if (total >= budget) break;
    }
  }
  if (static_cast<size_t>(_stepIndex) <= count) return;
  // All entries exist now, so the plain pointers are dropped before later code can remove controls
  // and leave them dangling.
  _nodeList.clear();
  stopStepListening();
  // One frame later, so that the window's own operations are in place.
  auto done = std::move(_allNodeCreateCallback);
  _allNodeCreateCallback = nullptr;
  delayCall(done, 0.01);
}

// Safe to call repeatedly, as dtor() does after a finished build. The timer stays open while time
// events or frame events still need it.
void Panel::stopStepListening() {
  if (!stepListening_) return;
  stepListening_ = false;
  removeEventListener(core::Event::Frame, core::HandlerKey::of(&Panel::createChildNodeStepCallback, this));
  if (_timeEvents.empty() && !FrameEventOpened) closeTimer();
}

// --- ticks and frame events ---

void Panel::openTimeTick() {
  // The handle doubles as the "open" mark, so a second call adds no second timer; closeTimeTick()
  // nulls it to allow reopening.
  if (_updatePanelTimer) return;
  openTimer();
  _updatePanelTimer = addTimer([this](ControlTimer&) { onTick(); }, PANEL_UPDATE_TICK, -1);
}

void Panel::closeTimeTick() {
  if (!_updatePanelTimer) return;
  delTimer(_updatePanelTimer);
  _updatePanelTimer = nullptr;
}

void Panel::openFrameEvent(int maxCount) {
  // Counting starts at 1, so openFrameEvent(3) runs onFrame() for counts 1, 2 and 3, and the next
  // frame finds 4 and closes. Calling this while already open restarts the count and keeps the one
  // listener.
  frameCount = 1;
  frameMaxCount = maxCount;
  FrameEventOpened = true;
  if (!frameListening_) {
    addEventListener(core::Event::Frame, core::HandlerKey::of(&Panel::onPanelFrame, this),
                     [](void* self, const core::Value& e, core::EventDispatcher&) {
                       static_cast<Panel*>(self)->onPanelFrame(e);
                     },
                     this);
    frameListening_ = true;
  }
  if (!timerOpened) openTimer();
}

void Panel::closeFrameEvent() {
  FrameEventOpened = false;
  if (frameListening_) removeEventListener(core::Event::Frame, core::HandlerKey::of(&Panel::onPanelFrame, this));
  frameListening_ = false;
  if (_timeEvents.empty() && !stepListening_) closeTimer();
}

void Panel::onPanelFrame(const core::Value& event) {
  if (!FrameEventOpened) return;
  if (hasOnFrame() && (frameMaxCount == 0 || frameCount <= frameMaxCount)) {
    std::weak_ptr<int> life = lifeToken();
    onFrame(event);
    // onFrame() may have destroyed the panel, and the counter is a member.
    if (life.expired()) return;
    ++frameCount;
  } else {
    closeFrameEvent();
  }
}

// --- layout ---

void Panel::initLayout() {
  // Without a parent node the geometry is left alone, but onPanelOpen() still runs.
  core::DisplayObject* parent = getParent();
  if (parent && parent->node()) {
    engine::Size ps = parent->getContentSize();
    setPosition(ps.width / 2, ps.height / 2);
    adjustContent(ps.width, ps.height);
  }
  onPanelOpen();
}

// The old size is read before it is overwritten, since the shift is half the growth: from 400 to
// 600 wide moves each child 100 to the right, which keeps the content centred. An axis that
// shrinks or stays equal moves no child.
void Panel::adjustContent(double width, double height) {
  engine::Size own = getContentSize();
  setContentSize(engine::Size(static_cast<float>(width), static_cast<float>(height)));
  const double dx = (width - own.width) / 2, dy = (height - own.height) / 2;
  for (core::DisplayObject* c : _children) {
    if (dx > 0) c->setPositionX(c->getPositionX() + dx);
    if (dy > 0) c->setPositionY(c->getPositionY() + dy);
  }
}

// --- colour layer ---

std::shared_ptr<LayerColor> LayerColor::make(const std::string& name, engine::Color4B c4b, double width,
                                             double height) {
  auto l = core::create<LayerColor>();
  engine::LayerColor* n = engine::LayerColor::create(c4b, static_cast<float>(width), static_cast<float>(height));
  // The layer keeps its own reference, so the node survives while it has no parent; clear()
  // detaches the node before giving that reference up.
  l->hold_ = engine::RefPtr<engine::Node>(n);
  l->setNode(n);
  l->_name = name;
  l->_uiType = "LayerColor";
  n->setName(name);
  return l;
}

LayerColor::~LayerColor() = default;

void LayerColor::clear() {
  if (engine::Node* n = node()) n->removeFromParentAndCleanup(true);
  hold_ = nullptr;
  core::DisplayObject::clear();
}

// --- clipping node ---

ScissorNode::ScissorNode() { _uiType = "ScissorNode"; }

// placeBySkin() relies on this node type: its cast finds a clipping node and sets the region to
// the skin's size.
engine::Node* ScissorNode::makeNode() { return engine::ClippingRectangleNode::create(); }

void ScissorNode::placeBySkin(const SkinNode& skin) {
  Control::placeBySkin(skin);
  if (skin.anchorTo) anchorTo = *skin.anchorTo;
  if (auto* clip = dynamic_cast<engine::ClippingRectangleNode*>(node()))
    clip->setClippingRegion(engine::Rect(0, 0, static_cast<float>(skin.width), static_cast<float>(skin.height)));
}

std::shared_ptr<ScissorNode> ScissorNode::make(const std::string& name) {
  auto s = core::create<ScissorNode>();
  SkinNode skin;
  skin.name = name;
  skin.type = "ScissorNode";
  s->initFromSkin(skin);
  return s;
}

std::shared_ptr<ScissorNode> ScissorNode::newInSkin(const SkinNode& skin) {
  auto s = core::create<ScissorNode>();
  s->initFromSkin(skin);
  return s;
}

// Copies name, placement and size to the new node, moves the children across, then takes the old
// node's place under its parent. Only after that is the control switched over. Anything but a
// plain control with a node raises before a change is made.
Control& ScissorNode::createWithControl(Control& control) {
  if (control.getUIType() != Control::UI_CONTROL_TYPE)
    platform::raise("createWithControl needs a plain control, not " + control.getUIType());
  engine::Node* old = control.node();
  if (!old) platform::raise("self._ccnode is nil");
  engine::ClippingRectangleNode* clip = engine::ClippingRectangleNode::create();
  clip->setName(old->getName());
  clip->setPosition(old->getPosition());
  clip->setAnchorPoint(old->getAnchorPoint());
  clip->setContentSize(old->getContentSize());
  clip->setClippingRegion(engine::Rect(0, 0, old->getContentSize().width, old->getContentSize().height));
  // Keeps the old node alive after its parent lets go of it, until the control has been switched
  // to the new one.
  engine::RefPtr<engine::Node> keepOld(old);
  // A copy of the list, because removeChild() changes the original during the loop.
  std::vector<engine::Node*> kids = old->getChildren();
  for (engine::Node* k : kids) {
    engine::RefPtr<engine::Node> hold(k);  // held while it moves
    old->removeChild(k, false);
    clip->addChild(k, k->getLocalZOrder());
  }
  if (engine::Node* parent = old->getParent()) {
    parent->addChild(clip, old->getLocalZOrder());
    parent->removeChild(old, true);
  }
  control.replaceNode(clip, "ScissorNode");
  return control;
}

// --- component cache ---

namespace {

// One store per runtime, shared by all ComponentCache handles. On destruction the cached
// components are released before the holder they may hang under is cleared.
struct CacheStore {
  std::map<std::string, ComponentCache::Component> panels, spines;
  ControlPtr holder;
  ~CacheStore() {
    for (auto* m : {&panels, &spines}) m->clear();
    if (holder) holder->clear();
  }
};
CacheStore& store() { return core::Runtime::current().get<CacheStore>(); }

}  // namespace

// The handle holds only a pointer into the runtime's store, so two handles of the same type see
// the same entries, and a handle must not outlive that store.
ComponentCache::ComponentCache(const std::string& type) {
  if (type == TYPE_PANEL_CACHE)
    entries_ = &store().panels;
  else if (type == TYPE_SPINE_CACHE)
    entries_ = &store().spines;
  else
    platform::raise("unknown component cache type " + type);
}

void ComponentCache::initGNode() {
  core::DisplayObject* scene = UIManager::currentScene();
  if (!scene) platform::raise("currentScene is nil");
  // The scene is checked first, so a missing scene raises even when the holder already exists.
  // Repeated calls otherwise keep the first holder.
  if (store().holder) return;
  ControlPtr holder = Control::create(Control::UI_CONTROL_DEFAULT_SKIN());
  holder->setVisible(false);
  scene->addChild(*holder);
  store().holder = holder;
}

Control* ComponentCache::gNode() { return store().holder.get(); }

ComponentCache::Component ComponentCache::getComponentByName(const std::string& name) const {
  auto it = entries_->find(name);
  return it == entries_->end() ? nullptr : it->second;
}

bool ComponentCache::checkComponentByName(const std::string& name) const { return entries_->count(name) != 0; }

void ComponentCache::addComponent(const Component& component) {
  if (!component) platform::raise("component is nil");
  const std::string& name = component->getName();
  // The first component under a name wins; a later one is ignored, not swapped in. A component
  // that already has a parent stays there, and only a parentless one goes under the hidden holder.
  if (entries_->count(name)) return;
  if (!component->getParent()) {
    if (!gNode()) initGNode();
    gNode()->addChild(*component);
  }
  entries_->emplace(name, component);
}

void ComponentCache::removeComponentByName(const std::string& name) {
  auto it = entries_->find(name);
  if (it == entries_->end()) return;
  // This copy keeps the component alive after its entry is erased, for the parent test below. One
  // that has since moved to another parent is left in place there.
  Component c = it->second;
  entries_->erase(it);
  if (gNode() && c->getParent() == gNode() && c->node()) gNode()->removeChild(*c);
}

void ComponentCache::removeAllComponents() {
  // Names are collected first, because each removal erases from the map and would invalidate the
  // iterator of a direct loop.
  std::vector<std::string> names;
  for (const auto& [n, c] : *entries_) names.push_back(n);
  for (const std::string& n : names) removeComponentByName(n);
}

}  // namespace oldui
