/*
 * Keeps a tree of reference-counted nodes and derives transforms, displayed opacity and colour,
 * and draw order from it. Children enter through insertChild() and leave through detachChild() or
 * the destructor, which keep the parent link, the retain count and treeEpochCounter in step.
 * Actions, schedules and listeners live in shared services that know a node by its address, so
 * onEnter() and onExit() resume and pause them there and the destructor removes them. Callbacks
 * may change the tree at any point, so the walks that run them go over retained snapshots of the
 * child list.
 */
#include "platform/engine/Node.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/base/Error.h"
#include "platform/engine/Action.h"
#include "platform/engine/ActionManager.h"
#include "platform/engine/Director.h"
#include "platform/engine/EventDispatcher.h"
#include "platform/engine/GLProgram.h"
#include "platform/engine/Scheduler.h"
#include "platform/engine/TreeEpoch.h"

namespace engine {

namespace {
// Shared by all nodes and raised on every insert and reorder, so no two siblings tie when sorted.
std::uint64_t nextArrival = 1;

// Keeps each node of a snapshot alive while a callback may change the tree.
std::vector<RefPtr<Node>> snapshot(const std::vector<Node*>& nodes) {
  return {nodes.begin(), nodes.end()};
}
}  // namespace

Node* Node::create() { return makeAutoreleased<Node>(); }

// Both services are fetched once and used until the destructor, so they must outlive the node.
Node::Node()
    : scheduler_(Director::getInstance()->getScheduler()),
      actionManager_(Director::getInstance()->getActionManager()) {}

Node::~Node() {
  // The services hold this node's address as a key; entries left behind would call into freed
  // memory.
  actionManager_->removeAllActionsFromTarget(this);
  scheduler_->unscheduleAllForTarget(this);
  Director::getInstance()->getEventDispatcher()->removeEventListenersForTarget(this);
  if (!children_.empty()) ++treeEpochCounter;
  for (Node* child : children_) {
    // A child that someone else still retains lives on, so its parent link must be cleared before
    // this node is gone. No onExit() runs on this path.
    child->linkParent(nullptr);
    child->release();
  }
  children_.clear();
}

// Optional parts are left out when unset, and floats print with six decimals: Node 'hero' tag=3
// pos=(10.000000,20.000000) size=(0.000000,0.000000) hidden.
std::string Node::describe() const {
  std::string s = kindName();
  if (!name_.empty()) s += " '" + name_ + "'";
  if (tag_ != INVALID_TAG) s += " tag=" + std::to_string(tag_);
  s += " pos=(" + std::to_string(position_.x) + "," + std::to_string(position_.y) + ")";
  s += " size=(" + std::to_string(contentSize_.width) + "," + std::to_string(contentSize_.height) + ")";
  if (!visible_) s += " hidden";
  return s;
}

// --- tree ---

void Node::addChild(Node* child) { addChild(child, child ? child->localZ_ : 0); }

void Node::addChild(Node* child, int z) {
  insertChild(child, z);
}

void Node::addChild(Node* child, int z, int tag) {
  insertChild(child, z);
  // Set after the insert, so on a running parent the child's onEnter() has already run with its
  // old tag.
  child->tag_ = tag;
}

void Node::addChild(Node* child, int z, const std::string& name) {
  insertChild(child, z);
  child->name_ = name;
  // The insert counted the child under its old name; the rename changes name searches again, as in
  // setName().
  ++treeEpochCounter;
}

void Node::insertChild(Node* child, int z) {
  if (!child) platform::raise("addChild: child is nil");
  if (child == this) platform::raise("addChild: a node cannot be its own child");
  if (child->parent_) platform::raise("addChild: child already added to a parent: " + child->describe());
  // A cycle would make every walk up the parent links endless, and the nodes would keep each other
  // alive.
  for (Node* p = parent_; p; p = p->parent_)
    if (p == child) platform::raise("addChild: child is an ancestor of the parent");
  // This reference belongs to the parent and is given back in detachChild() or in the destructor.
  child->retain();
  child->localZ_ = z;
  child->orderOfArrival_ = nextArrival++;
  child->linkParent(this);
  children_.push_back(child);
  ++treeEpochCounter;
  reorderDirty_ = true;
  // The child's displayed values depend on the parent, so they are worked out before onEnter() can
  // look at them.
  if (isCascadeOpacityEnabled()) child->updateDisplayedOpacity(displayedOpacity_);
  if (cascadeColor_) child->updateDisplayedColor(displayedColor_);
  if (running_) {
    // onEnter() may remove the child again or take this node off stage; the reference keeps the
    // child valid for the check that follows.
    RefPtr<Node> keep(child);
    child->onEnter();
    if (child->parent_ == this && running_) child->onEnterTransitionDidFinish();
  }
}

void Node::detachChild(Node* child, std::size_t index, bool cleanup) {
  // The callbacks below may drop other references to the child, and the release at the end may be
  // the parent's last one.
  RefPtr<Node> keep(child);
  if (running_ && child->running_) {
    child->onExitTransitionDidStart();
    child->onExit();
  }
  if (cleanup) child->cleanup();
  // onExit may have changed the list.
  auto it = std::find(children_.begin(), children_.end(), child);
  (void)index;
  // A callback has already removed the child and released the parent's reference; a second release
  // would take one that belongs to somebody else.
  if (it == children_.end()) return;
  children_.erase(it);
  child->linkParent(nullptr);
  ++treeEpochCounter;
  child->release();
}

void Node::removeChild(Node* child, bool cleanup) {
  if (!child) return;
  auto it = std::find(children_.begin(), children_.end(), child);
  if (it == children_.end()) return;
  detachChild(child, static_cast<std::size_t>(it - children_.begin()), cleanup);
}

void Node::removeChildByTag(int tag, bool cleanup) {
  if (Node* c = getChildByTag(tag)) removeChild(c, cleanup);
}

void Node::removeChildByName(const std::string& name, bool cleanup) {
  if (Node* c = getChildByName(name)) removeChild(c, cleanup);
}

void Node::removeFromParent() { removeFromParentAndCleanup(true); }

void Node::removeFromParentAndCleanup(bool cleanup) {
  if (parent_) parent_->removeChild(this, cleanup);
}

void Node::removeAllChildren() { removeAllChildrenWithCleanup(true); }

void Node::removeAllChildrenWithCleanup(bool cleanup) {
  RefPtr<Node> keepSelf(this);
  // Removal erases from children_, so the loop needs a copy. A child that a callback has already
  // taken out is skipped by removeChild().
  for (auto& child : snapshot(children_)) removeChild(child.get(), cleanup);
}

// Looks at direct children only. With duplicate names the first in the current list order wins,
// and that order may not be sorted yet.
Node* Node::getChildByName(const std::string& name) const {
  for (Node* c : children_)
    if (c->name_ == name) return c;
  return nullptr;
}

Node* Node::getChildByTag(int tag) const {
  for (Node* c : children_)
    if (c->tag_ == tag) return c;
  return nullptr;
}

// Returns the live list, not a copy: adding or removing children while looping over it invalidates
// the loop.
const std::vector<Node*>& Node::getChildren() const {
  sortAllChildren();
  return children_;
}

// Sorting waits until somebody needs the order, so a run of inserts costs one sort. That is why
// children_ and reorderDirty_ are mutable.
void Node::sortAllChildren() const {
  if (!reorderDirty_) return;
  std::stable_sort(children_.begin(), children_.end(), [](const Node* a, const Node* b) {
    if (a->localZ_ != b->localZ_) return a->localZ_ < b->localZ_;
    return a->orderOfArrival_ < b->orderOfArrival_;
  });
  reorderDirty_ = false;
}

void Node::reorderChild(Node* child, int z) {
  if (!child || child->parent_ != this) return;
  child->localZ_ = z;
  // A fresh arrival number puts the child behind siblings of equal z: A, B, C at z 0 become B, C,
  // A after reorderChild(A, 0).
  child->orderOfArrival_ = nextArrival++;
  reorderDirty_ = true;
}

void Node::setLocalZOrder(int z) {
  // An unchanged z keeps the node's place among its equals, unlike a direct reorderChild().
  if (localZ_ == z) return;
  if (parent_)
    parent_->reorderChild(this, z);
  else
    localZ_ = z;
}

// Gives the topmost ancestor; a node without a parent gets itself back.
Node* Node::getRootNode() {
  Node* n = this;
  while (n->parent_) n = n->parent_;
  return n;
}

// --- geometry ---

void Node::resetForReuse() {
  stopAllActions();
  unscheduleAllCallbacks();
  unscheduleUpdate();
  removeAllChildrenWithCleanup(true);
  name_.clear();
  tag_ = INVALID_TAG;
  position_ = Vec2();
  anchor_ = Vec2();
  contentSize_ = Size();
  scaleX_ = scaleY_ = 1;
  rotation_ = 0;
  ignoreAnchor_ = false;
  visible_ = true;
  realOpacity_ = displayedOpacity_ = 255;
  realColor_ = displayedColor_ = Color3B();
  // Goes through the helper because opacityLinks_ also holds the bit about the parent, which must
  // stay as it is.
  linkOpacityToChildren(false);
  cascadeColor_ = false;
  localZ_ = 0;
  globalZ_ = 0;
  userObject_ = nullptr;
  programState_ = nullptr;
  userValues_.clear();
  // Runs last, so that init() starts from the defaults and its own settings are not overwritten.
  init();
}

// The fraction is turned into points now and not remembered, so a later resize of the parent
// leaves the node where it is. Without a parent the result is (0,0).
void Node::setNormalizedPosition(const Vec2& p) {
  Size s = parent_ ? parent_->contentSize_ : Size{};
  setPosition(Vec2(p.x * s.width, p.y * s.height));
}

AffineTransform Node::getNodeToParentTransform() const {
  // Negated because rotation_ counts clockwise: at 90 degrees the node's x axis points to (0,-1),
  // which is down when y points up.
  float radians = -rotation_ * std::numbers::pi_v<float> / 180.0f;
  float c = std::cos(radians), s = std::sin(radians);
  if (rotation_ == 0) {
    c = 1;
    s = 0;
  }
  AffineTransform t = AffineTransform::make(c * scaleX_, s * scaleX_, -s * scaleY_, c * scaleY_,
                                            position_.x, position_.y);
  if (!ignoreAnchor_) {
    Vec2 ap = getAnchorPointInPoints();
    // Moves the origin so that the anchor lands on the position. Size 100x50, anchor (0.5,0.5) and
    // position (200,100) give a translation of (150,75); going through the matrix keeps this right
    // under scale and rotation.
    t.tx -= t.a * ap.x + t.c * ap.y;
    t.ty -= t.b * ap.x + t.d * ap.y;
  }
  return t;
}

AffineTransform Node::getParentToNodeTransform() const { return getNodeToParentTransform().inverted(); }

AffineTransform Node::getNodeToWorldTransform() const {
  AffineTransform t = getNodeToParentTransform();
  // Climbs to the root, putting each ancestor's transform after the result so far. Nothing is
  // cached, so the cost grows with depth.
  for (const Node* p = parent_; p; p = p->parent_) t = p->getNodeToParentTransform().after(t);
  return t;
}

AffineTransform Node::getWorldToNodeTransform() const { return getNodeToWorldTransform().inverted(); }

Vec2 Node::convertToWorldSpace(const Vec2& p) const { return getNodeToWorldTransform().apply(p); }

Vec2 Node::convertToNodeSpace(const Vec2& p) const { return getWorldToNodeTransform().apply(p); }

Vec2 Node::convertToWorldSpaceAR(const Vec2& p) const {
  return convertToWorldSpace(p + getAnchorPointInPoints());
}

Vec2 Node::convertToNodeSpaceAR(const Vec2& p) const {
  return convertToNodeSpace(p) - getAnchorPointInPoints();
}

Rect Node::getBoundingBox() const {
  // Covers the node's own content size; children reaching beyond it are not counted.
  return getNodeToParentTransform().applyRect(Rect(0, 0, contentSize_.width, contentSize_.height));
}

// --- appearance ---

bool Node::isVisibleInTree() const {
  for (const Node* n = this; n; n = n->parent_)
    if (!n->visible_) return false;
  return true;
}

void Node::setOpacity(std::uint8_t opacity) {
  displayedOpacity_ = realOpacity_ = opacity;
  updateCascadeOpacity();
}

void Node::updateCascadeOpacity() {
  std::uint8_t parentOpacity = 255;
  // linkParent() sets this bit only when there is a parent, so parent_ needs no null check.
  // Changing parent_ by any other way would break that.
  if (takesParentOpacity()) parentOpacity = parent_->displayedOpacity_;
  updateDisplayedOpacity(parentOpacity);
}

void Node::updateDisplayedOpacity(std::uint8_t parentOpacity) {
  // Scales by the parent and rounds down: 128 under a parent at 128 gives 128 * 128 / 255 = 64.
  // realOpacity_ stays untouched, so the value can be worked out again.
  displayedOpacity_ = static_cast<std::uint8_t>(realOpacity_ * parentOpacity / 255);
  if (isCascadeOpacityEnabled()) cascadeOpacityToChildren();
}

void Node::cascadeOpacityToChildren() {
  for (Node* c : children_) c->updateDisplayedOpacity(displayedOpacity_);
}

void Node::setCascadeOpacityEnabled(bool on) {
  if (isCascadeOpacityEnabled() == on) return;
  linkOpacityToChildren(on);
  // When switched off, children are given 255, which brings back their own opacity.
  for (Node* c : children_) c->updateDisplayedOpacity(on ? displayedOpacity_ : 255);
}

void Node::linkParent(Node* parent) {
  parent_ = parent;
  const bool takes = parent && parent->isCascadeOpacityEnabled();
  // Replaces the parent bit and leaves the other alone: a node that hands opacity on (1) becomes 3
  // under a parent that does too, and 1 again when unlinked.
  opacityLinks_ = static_cast<std::uint8_t>((opacityLinks_ & ~kTakesParentOpacity) | (takes ? kTakesParentOpacity : 0));
}

void Node::linkOpacityToChildren(bool on) {
  opacityLinks_ = static_cast<std::uint8_t>(on ? opacityLinks_ | kHandsOpacityOn : opacityLinks_ & ~kHandsOpacityOn);
  // Relinking refreshes each child's bit. This node's own bit must be set first, since
  // linkParent() reads it.
  for (Node* c : children_) c->linkParent(this);
}

void Node::setColor(const Color3B& color) {
  displayedColor_ = realColor_ = color;
  updateCascadeColor();
}

void Node::updateCascadeColor() {
  Color3B parentColor = Color3B::WHITE;
  if (parent_ && parent_->cascadeColor_) parentColor = parent_->displayedColor_;
  updateDisplayedColor(parentColor);
}

void Node::updateDisplayedColor(const Color3B& p) {
  // Each channel is scaled alone and rounded down: 200 under 100 gives 78. White leaves the colour
  // as it is.
  displayedColor_ = Color3B(static_cast<std::uint8_t>(realColor_.r * p.r / 255),
                            static_cast<std::uint8_t>(realColor_.g * p.g / 255),
                            static_cast<std::uint8_t>(realColor_.b * p.b / 255));
  if (cascadeColor_)
    for (Node* c : children_) c->updateDisplayedColor(displayedColor_);
}

void Node::setCascadeColorEnabled(bool on) {
  if (cascadeColor_ == on) return;
  cascadeColor_ = on;
  for (Node* c : children_) c->updateDisplayedColor(on ? displayedColor_ : Color3B::WHITE);
}

// --- life on stage ---

void Node::onEnter() {
  // Set before the children enter, so a child added from one of their callbacks is entered by
  // insertChild(); the snapshot does not hold it.
  running_ = true;
  for (auto& child : snapshot(children_))
    if (child->parent_ == this && !child->running_) child->onEnter();
  resume();
}

void Node::onExit() {
  pause();
  running_ = false;
  for (auto& child : snapshot(children_))
    if (child->parent_ == this && child->running_) child->onExit();
}

void Node::cleanup() {
  stopAllActions();
  unscheduleAllCallbacks();
  // Goes through the whole subtree whether it is running or not. Event listeners are not touched
  // here.
  for (auto& child : snapshot(children_)) child->cleanup();
}

// Acts on this node alone, its event listeners included; onEnter() and onExit() carry the change
// down the tree.
void Node::pause() {
  scheduler_->pauseTarget(this);
  actionManager_->pauseTarget(this);
  Director::getInstance()->getEventDispatcher()->pauseEventListenersForTarget(this);
}

void Node::resume() {
  scheduler_->resumeTarget(this);
  actionManager_->resumeTarget(this);
  Director::getInstance()->getEventDispatcher()->resumeEventListenersForTarget(this);
}

// --- actions ---

Action* Node::runAction(Action* action) {
  if (!action) return nullptr;
  // Added off stage, the action starts paused and waits for the resume() in onEnter().
  actionManager_->addAction(action, this, !running_);
  return action;
}

void Node::stopAllActions() { actionManager_->removeAllActionsFromTarget(this); }
void Node::stopAction(Action* action) { actionManager_->removeAction(action); }
void Node::stopActionByTag(int tag) { actionManager_->removeActionByTag(tag, this); }
void Node::stopAllActionsByTag(int tag) { actionManager_->removeAllActionsByTag(tag, this); }
Action* Node::getActionByTag(int tag) const { return actionManager_->getActionByTag(tag, this); }
std::size_t Node::getNumberOfRunningActions() const {
  return actionManager_->getNumberOfRunningActionsInTarget(this);
}

// --- schedules ---

void Node::scheduleUpdate() { scheduleUpdateWithPriority(0); }

void Node::scheduleUpdateWithPriority(int priority) {
  // The lambda holds a bare pointer to the node, which is why the destructor must unschedule it.
  scheduler_->scheduleUpdate([this](float dt) { update(dt); }, priority, this, !running_);
}

void Node::unscheduleUpdate() { scheduler_->unscheduleUpdate(this); }

void Node::schedule(const std::function<void(float)>& callback, float interval,
                    const std::string& key) {
  scheduler_->schedule(callback, this, interval, REPEAT_FOREVER, 0.0f, !running_, key);
}

void Node::schedule(const std::function<void(float)>& callback, float interval, unsigned repeat,
                    float delay, const std::string& key) {
  scheduler_->schedule(callback, this, interval, repeat, delay, !running_, key);
}

void Node::scheduleOnce(const std::function<void(float)>& callback, float delay,
                        const std::string& key) {
  // Interval 0 and repeat 0 leave a single call after the delay.
  scheduler_->schedule(callback, this, 0.0f, 0, delay, !running_, key);
}

void Node::unschedule(const std::string& key) { scheduler_->unschedule(key, this); }
bool Node::isScheduled(const std::string& key) const { return scheduler_->isScheduled(key, this); }
void Node::unscheduleAllCallbacks() {
  // The paused state is read before the schedules are dropped and put back after, so a paused node
  // stays paused.
  bool paused = scheduler_->isTargetPaused(this);
  scheduler_->unscheduleAllForTarget(this);
  if (paused) scheduler_->pauseTarget(this);
}

// --- user data ---

void Node::setUserValue(const std::string& key, std::any value) { userValues_[key] = std::move(value); }

// The pointer leads into the map: it stays valid while the key is kept, and a new value for that
// key shows through it.
const std::any* Node::getUserValue(const std::string& key) const {
  auto it = userValues_.find(key);
  return it == userValues_.end() ? nullptr : &it->second;
}

// --- drawing ---

GLProgramState* Node::getGLProgramState() const { return static_cast<GLProgramState*>(programState_.get()); }

// The member is a plain Ref pointer and getGLProgramState() casts it back unchecked, so nothing
// but a GLProgramState may be stored there.
void Node::setGLProgramState(GLProgramState* state) { programState_ = state; }

GLProgram* Node::getGLProgram() const {
  GLProgramState* s = getGLProgramState();
  return s ? s->getGLProgram() : nullptr;
}

void Node::setGLProgram(GLProgram* program) {
  setGLProgramState(GLProgramState::getOrCreateWithGLProgram(program));
}

void Node::visit(const VisitFn& draw, const AffineTransform& parentToWorld) {
  if (!visible_) return;
  AffineTransform world = parentToWorld.after(getNodeToParentTransform());
  sortAllChildren();
  // The draw callback may remove this node or its children; these references keep both valid to
  // the end of the walk. A child removed midway is still visited.
  RefPtr<Node> keep(this);
  auto kids = snapshot(children_);
  std::size_t i = 0;
  // The list is sorted, so the first child with z 0 or more ends the part behind the node: z -1,
  // 0, 2 draws -1, the node, 0, 2.
  for (; i < kids.size() && kids[i]->localZ_ < 0; ++i) kids[i]->visit(draw, world);
  if (draw) draw(*this, world);
  for (; i < kids.size(); ++i) kids[i]->visit(draw, world);
}

}  // namespace engine
