/*
 * Carries out the wrapper's operations on a weakly held engine node. Tree, z-order and
 * reference-count calls go through requireNode and raise when the node is gone, while the plain
 * forwards use node() directly and so need a live node set beforehand. The layout methods work out
 * positions from the content sizes of this object and its _parent, which addChild sets and
 * removeChild clears. The debug figures are draw nodes attached to the node itself and tracked by
 * weak handles.
 */
#include "core/base/DisplayObject.h"

#include <algorithm>

#include "core/base/Event.h"
#include "platform/base/Error.h"
#include "platform/engine/ActionManager.h"
#include "platform/engine/Director.h"
#include "platform/engine/Sprite.h"

namespace core {

// Relies on raise not returning, since the node is dereferenced right after it.
engine::Node& DisplayObject::requireNode(const char* message) const {
  engine::Node* n = _ccnode.get();
  if (!n) platform::raise(message);
  return *n;
}

// Both nodes are checked before anything changes, so a failed call leaves the tree and the parent
// link as they were.
void DisplayObject::addChild(DisplayObject& child, std::optional<int> zOrder) {
  engine::Node& own = requireNode("self._ccnode is nil");
  engine::Node* c = child.node();
  if (!c) platform::raise("child._ccnode is nil");
  if (zOrder)
    own.addChild(c, *zOrder);
  else
    own.addChild(c);
  // A plain pointer that keeps nothing alive: the parent wrapper must outlive this link or the
  // child must be removed first.
  child._parent = this;
}

void DisplayObject::removeChild(DisplayObject& child, bool clear) {
  engine::Node& own = requireNode("self._ccnode is nil");
  engine::Node* c = child.node();
  if (!c) platform::raise("child._ccnode is nil");
  own.removeChild(c, clear);
  child._parent = nullptr;
}

// Without a parent nothing happens, and the hook is not called either.
void DisplayObject::removeFromParent(bool clear) {
  if (!_parent) return;
  // Runs while the node is still attached and _parent still set, so a derived kind can use both in
  // its cleanup.
  clearDetachMode(clear);
  _parent->removeChild(*this, clear);
}

// The name is kept in the wrapper only; the engine node is not renamed.
void DisplayObject::setName(const std::string& name) {
  if (name == _name) return;
  _name = name;
}

engine::Vec2 DisplayObject::getPosition() const { return node()->getPosition(); }
double DisplayObject::getPositionX() const { return node()->getPositionX(); }
double DisplayObject::getPositionY() const { return node()->getPositionY(); }

// Missing values are refused before the node is touched; when both are missing, the error names x.
void DisplayObject::setPosition(std::optional<double> x, std::optional<double> y) {
  if (!x) platform::raise("x is nil");
  if (!y) platform::raise("y is nil");
  node()->setPosition(static_cast<float>(*x), static_cast<float>(*y));
}
void DisplayObject::setPositionX(std::optional<double> x) {
  if (!x) platform::raise("x is nil");
  node()->setPositionX(static_cast<float>(*x));
}
void DisplayObject::setPositionY(std::optional<double> y) {
  if (!y) platform::raise("y is nil");
  node()->setPositionY(static_cast<float>(*y));
}
void DisplayObject::setPositionDelta(double dx, double dy) {
  engine::Node* n = node();
  // Sets the node directly, so a derived kind's setPosition override does not run for a relative
  // move.
  n->setPosition(n->getPositionX() + static_cast<float>(dx), n->getPositionY() + static_cast<float>(dy));
}

engine::Vec2 DisplayObject::convertToNodeSpace(double x, double y) const {
  return node()->convertToNodeSpace(engine::Vec2(static_cast<float>(x), static_cast<float>(y)));
}
engine::Vec2 DisplayObject::convertToWorldSpace(double x, double y) const {
  return node()->convertToWorldSpace(engine::Vec2(static_cast<float>(x), static_cast<float>(y)));
}
engine::Vec2 DisplayObject::getAnchorPoint() const { return node()->getAnchorPoint(); }
void DisplayObject::setAnchorPoint(double x, double y) {
  node()->setAnchorPoint(engine::Vec2(static_cast<float>(x), static_cast<float>(y)));
}
engine::Size DisplayObject::getContentSize() const { return node()->getContentSize(); }
void DisplayObject::setContentSize(const engine::Size& size) { node()->setContentSize(size); }
double DisplayObject::getScale() const { return node()->getScale(); }
double DisplayObject::getScaleX() const { return node()->getScaleX(); }
double DisplayObject::getScaleY() const { return node()->getScaleY(); }
void DisplayObject::setScale(std::optional<double> value) {
  if (!value) platform::raise("scale is nil");
  node()->setScale(static_cast<float>(*value));
}
void DisplayObject::setScaleX(double value) { node()->setScaleX(static_cast<float>(value)); }
void DisplayObject::setScaleY(double value) { node()->setScaleY(static_cast<float>(value)); }
int DisplayObject::getOpacity() const { return node()->getOpacity(); }
void DisplayObject::setOpacity(int value) {
  // Clamped before narrowing, as the cast alone would turn 256 into 0 and -1 into 255.
  node()->setOpacity(static_cast<std::uint8_t>(std::clamp(value, 0, 255)));
}
void DisplayObject::setFlippedX(bool flag) {
  // A node that is no sprite, or no node at all, makes the cast null and the call does nothing.
  if (auto* s = dynamic_cast<engine::Sprite*>(node())) s->setFlippedX(flag);
}
void DisplayObject::setFlippedY(bool flag) {
  if (auto* s = dynamic_cast<engine::Sprite*>(node())) s->setFlippedY(flag);
}
double DisplayObject::getRotation() const { return node()->getRotation(); }
void DisplayObject::setRotation(double value) { node()->setRotation(static_cast<float>(value)); }
bool DisplayObject::isVisible() const { return node()->isVisible(); }
void DisplayObject::setVisible(bool value) { node()->setVisible(value); }
engine::Color3B DisplayObject::getColor() const { return node()->getColor(); }
void DisplayObject::setColor(const engine::Color3B& color) { node()->setColor(color); }

int DisplayObject::getZOrder() const {
  return requireNode("self._ccnode is nil, getZOrder fail").getLocalZOrder();
}
void DisplayObject::setZOrder(std::optional<int> zOrder) {
  if (!zOrder) platform::raise("zOrder is nil, setZOrder fail");
  requireNode("self._ccnode is nil, setZOrder fail").setLocalZOrder(*zOrder);
}
void DisplayObject::setGZorder(double zOrder) { node()->setGlobalZOrder(static_cast<float>(zOrder)); }

engine::Action* DisplayObject::runAction(engine::Action* action) { return node()->runAction(action); }
void DisplayObject::stopAction(engine::Action* action) { node()->stopAction(action); }
void DisplayObject::stopAllActions() { node()->stopAllActions(); }
void DisplayObject::pauseAction() { engine::Director::getInstance()->getActionManager()->pauseTarget(node()); }
void DisplayObject::resumeAction() { engine::Director::getInstance()->getActionManager()->resumeTarget(node()); }
size_t DisplayObject::numberOfRunningActions() const { return node()->getNumberOfRunningActions(); }

unsigned DisplayObject::getReferenceCount() const {
  return requireNode("self._ccnode is nil").getReferenceCount();
}
void DisplayObject::retain() { requireNode("self._ccnode is nil, retain error").retain(); }
// May drop the last reference; the node is then freed and the weak handle finds none.
void DisplayObject::release() {
  engine::Node& n = requireNode("self._ccnode is nil, release error");
  if (n.getReferenceCount() == 0) platform::raise("ref <= 0, release error");
  n.release();
}

Value DisplayObject::touch(const Value& event) {
  engine::Node* n = node();
  // A freed node counts as not visible: no event goes out, but the caller still gets touchParent.
  if (touchEnabled && n && n->isVisible()) dispatchEvent(Event::TouchEvent, event);
  return touchParent;
}

void DisplayObject::setEffect(std::optional<int> effectType) {
  // No effect type means effect 0; nodes other than sprites are left alone.
  if (auto* s = dynamic_cast<engine::Sprite*>(node())) s->setEffect(effectType.value_or(0));
}

void DisplayObject::marginLeft(double value) { node()->setPositionX(static_cast<float>(value)); }
void DisplayObject::marginBottom(double value) { node()->setPositionY(static_cast<float>(value)); }
// Takes the position as the left edge, so the margin is exact for an unscaled node anchored at 0.
// In a parent 800 wide, a node 100 wide with margin 10 goes to x = 690 and ends at 790. Without a
// parent node there is nothing to measure against and the position stays.
void DisplayObject::marginRight(double value) {
  if (!_parent || !_parent->node()) return;
  node()->setPositionX(static_cast<float>(_parent->getContentSize().width - getContentSize().width - value));
}
void DisplayObject::marginTop(double value) {
  if (!_parent || !_parent->node()) return;
  node()->setPositionY(static_cast<float>(_parent->getContentSize().height - getContentSize().height - value));
}
// Also counts from the left edge: 100 wide in 800 gives x = 350, which is centred for an anchor of
// 0.
void DisplayObject::marginCenter() {
  if (!_parent || !_parent->node()) return;
  node()->setPositionX((_parent->getContentSize().width - getContentSize().width) / 2);
}
void DisplayObject::marginMiddle() {
  if (!_parent || !_parent->node()) return;
  node()->setPositionY((_parent->getContentSize().height - getContentSize().height) / 2);
}
// Puts the anchor point, not the left edge, at the parent's centre; the own size plays no part, so
// the node looks centred only with a middle anchor. A parent of 800 by 600 with deltaX 10 gives
// (410, 300). Unlike the margin methods, it raises without a parent.
void DisplayObject::moveToCenter(double deltaX, double deltaY) {
  if (!_parent || !_parent->node()) platform::raise("Contrl must has parent in moveToCenter");
  engine::Size ps = _parent->getContentSize();
  node()->setPosition(static_cast<float>(ps.width / 2 + deltaX), static_cast<float>(ps.height / 2 + deltaY));
}

void DisplayObject::setWinCenter() {
  engine::Node* n = node();
  // The position must be zero before the conversion below, whose result is relative to where the
  // node stands; otherwise the old offset would be taken off the new position.
  n->setPosition(0, 0);
  engine::Size win = engine::Director::getInstance()->getWinSize();
  engine::Size own = n->getContentSize();
  float tx = (win.width - own.width) / 2;
  float ty = (win.height - own.height) / 2;
  // The target is where the lower left corner should be on screen: a 200 by 100 node in a 1000 by
  // 600 window gives (400, 250) before conversion.
  engine::Vec2 p = n->convertToNodeSpace(engine::Vec2(tx, ty));
  n->setPosition(p);
}

// Changes the anchor without moving the picture, by measuring the box before and after and adding
// the difference to the old position. A 50 wide node at x = 100 going from anchor 0 to 0.5 has its
// box slip from 100 to 75, so x becomes 100 + 100 - 75 = 125 and the box is back at 100.
void DisplayObject::setAnchorPointInplace(double x, double y) {
  engine::Vec2 p = getPosition();
  Box b = getBoundingBox();
  setAnchorPoint(x, y);
  Box b2 = getBoundingBox();
  node()->setPosition(static_cast<float>(p.x + b.x - b2.x), static_cast<float>(p.y + b.y - b2.y));
}

// The engine's box, with its origin shifted and its size enlarged by the getBB hooks. They return
// 0 here; a derived kind overrides them to adjust its bounds, and getTouchBox follows.
DisplayObject::Box DisplayObject::getBoundingBox() const {
  engine::Rect r = node()->getBoundingBox();
  Box b;
  b.x = getBBX() + r.origin.x;
  b.y = getBBY() + r.origin.y;
  b.width = r.size.width + getBBW();
  b.height = r.size.height + getBBH();
  return b;
}

void DisplayObject::setCascadeOpacityEnabled(bool coEnabled, std::optional<bool> deep) {
  // The old controls' label kind keeps its own opacity.
  if (_uiType != "Label" && node()) node()->setCascadeOpacityEnabled(coEnabled);
  // Leaving deep out means true. The children of a label are still visited although the label
  // itself is skipped.
  if (deep.value_or(true))
    for (DisplayObject* c : _children)
      if (c) c->setCascadeOpacityEnabled(coEnabled, deep);
}

namespace {
engine::Color4F toF(const engine::Color4B& c) { return engine::Color4F(c); }
void dropMark(engine::Weak<engine::DrawNode>& mark) {
  // The mark may already have been freed along with its node; then only the handle is reset.
  if (engine::DrawNode* d = mark.get()) d->removeFromParent();
  mark.reset();
}
}  // namespace

void DisplayObject::showBoundingBox(bool isChildNeedShow, double lineWidth, engine::Color4B c4b) {
  // Removes the earlier frame first, so repeated calls never stack frames.
  unShowBoundingBox();
  engine::Node* n = node();
  if (n) {
    engine::DrawNode* d = engine::DrawNode::create();
    engine::Size s = n->getContentSize();
    // Keeps the frame at least one line width in size, so a node of size 0 by 0 still shows a
    // mark.
    float w = std::max(s.width, static_cast<float>(lineWidth));
    float h = std::max(s.height, static_cast<float>(lineWidth));
    d->setLineWidth(static_cast<float>(lineWidth));
    d->drawRect(engine::Vec2(0, 0), engine::Vec2(w, h), toF(c4b));
    n->addChild(d);
    boxMark_ = d;
  }
  // Goes one level down only: the children are called with the defaults, so they do not pass it on
  // and do not take over this call's line width or colour.
  if (isChildNeedShow)
    for (DisplayObject* c : _children)
      if (c) c->showBoundingBox();
}

// Removes this object's own frame only; frames shown on children stay until each is called.
void DisplayObject::unShowBoundingBox() { dropMark(boxMark_); }

void DisplayObject::showPoint(double pointSize) {
  dropMark(pointMark_);
  engine::Node* n = node();
  if (!n) return;
  engine::DrawNode* d = engine::DrawNode::create();
  engine::Vec2 at = n->getAnchorPointInPoints();
  // The double-sized red point is drawn first and the blue one over it, leaving a red border. The
  // place is read once, so a later anchor change needs a new call.
  d->drawPoint(at, static_cast<float>(2 * pointSize), toF(engine::Color4B(255, 0, 0, 255)));
  d->drawPoint(at, static_cast<float>(pointSize), toF(engine::Color4B(0, 0, 255, 255)));
  n->addChild(d);
  pointMark_ = d;
}

void DisplayObject::showOrigin(double pointSize) {
  dropMark(originMark_);
  engine::Node* n = node();
  if (!n) return;
  engine::DrawNode* d = engine::DrawNode::create();
  d->drawPoint(engine::Vec2(0, 0), static_cast<float>(2 * pointSize), toF(engine::Color4B(227, 23, 13, 255)));
  d->drawPoint(engine::Vec2(0, 0), static_cast<float>(pointSize), toF(engine::Color4B(255, 128, 0, 255)));
  // The high order draws the mark above the node's other children of lower order.
  n->addChild(d, 99999);
  originMark_ = d;
}

// Does not detach the node from its engine parent, which may keep it alive. Afterwards requireNode
// raises until setNode gives a new node.
void DisplayObject::clear() {
  _parent = nullptr;
  _ccnode.reset();
}

}  // namespace core
