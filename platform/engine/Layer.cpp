/*
 * Builds window-sized nodes that turn touches into calls of optional handlers, plus small nodes
 * that carry a clipping rectangle or a list of figures. Touch state hangs on one pointer:
 * touchListener_ is set while touch is enabled, and registerListener() picks the kind of listener
 * from touchMode_ at that moment. The draw calls render nothing themselves; they append to
 * figures_, which getFigures() hands out.
 */
#include "platform/engine/Layer.h"

#include "platform/engine/Director.h"

namespace engine {

Layer* Layer::create() { return makeAutoreleased<Layer>(); }

bool Layer::init() {
  setIgnoreAnchorPointForPosition(true);
  // With the anchor ignored for placement, it still shifts the AR conversions: in an 800x600
  // window their zero point is (400,300).
  setAnchorPoint(Vec2::ANCHOR_MIDDLE);
  // The window size is read once here; the layer does not follow a later change by itself.
  setContentSize(Director::getInstance()->getWinSize());
  return true;
}

void Layer::setTouchEnabled(bool on) {
  // Without this return, enabling twice would overwrite touchListener_ and lose the first listener
  // while it is still registered.
  if (on == isTouchEnabled()) return;
  auto* events = Director::getInstance()->getEventDispatcher();
  if (!on) {
    events->removeEventListener(touchListener_);
    touchListener_ = nullptr;
    return;
  }
  registerListener();
}

void Layer::registerListener() {
  auto* events = Director::getInstance()->getEventDispatcher();
  // Handlers reach the layer through a weak-free path: the listener goes with
  // the node (removed when the layer is freed).
  if (touchMode_ == TouchMode::ONE_BY_ONE) {
    auto* l = EventListenerTouchOneByOne::create();
    l->setSwallowTouches(swallow_);
    // The handler is looked up at each touch, so it may be set or replaced after touch was
    // enabled.
    l->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan ? onTouchBegan(t, e) : false; };
    l->onTouchMoved = [this](Touch* t, Event* e) { if (onTouchMoved) onTouchMoved(t, e); };
    l->onTouchEnded = [this](Touch* t, Event* e) { if (onTouchEnded) onTouchEnded(t, e); };
    l->onTouchCancelled = [this](Touch* t, Event* e) { if (onTouchCancelled) onTouchCancelled(t, e); };
    touchListener_ = l;
  } else {
    auto* l = EventListenerTouchAllAtOnce::create();
    l->onTouchesBegan = [this](const std::vector<Touch*>& t, Event* e) { if (onTouchesBegan) onTouchesBegan(t, e); };
    l->onTouchesMoved = [this](const std::vector<Touch*>& t, Event* e) { if (onTouchesMoved) onTouchesMoved(t, e); };
    l->onTouchesEnded = [this](const std::vector<Touch*>& t, Event* e) { if (onTouchesEnded) onTouchesEnded(t, e); };
    l->onTouchesCancelled = [this](const std::vector<Touch*>& t, Event* e) {
      if (onTouchesCancelled) onTouchesCancelled(t, e);
    };
    touchListener_ = l;
  }
  events->addEventListenerWithSceneGraphPriority(touchListener_, this);
}

void Layer::setTouchMode(TouchMode m) {
  if (m == touchMode_) return;
  // Stored before the restart below, because registerListener() reads it. A live listener cannot
  // change its kind, so it is dropped and a new one made.
  touchMode_ = m;
  if (isTouchEnabled()) {
    setTouchEnabled(false);
    setTouchEnabled(true);
  }
}

void Layer::setSwallowsTouches(bool swallow) {
  swallow_ = swallow;
  // The cast gives null when touch is off or the mode is all-at-once; swallow_ then waits for the
  // next one-by-one listener.
  if (auto* l = dynamic_cast<EventListenerTouchOneByOne*>(touchListener_)) l->setSwallowTouches(swallow);
}

LayerColor* LayerColor::create() { return makeAutoreleased<LayerColor>(); }

LayerColor* LayerColor::create(const Color4B& color) {
  LayerColor* l = create();
  // Alpha travels separately as the node's opacity: (255,0,0,128) becomes pure red at opacity 128.
  l->setColor(Color3B(color.r, color.g, color.b));
  l->setOpacity(color.a);
  return l;
}

LayerColor* LayerColor::create(const Color4B& color, float width, float height) {
  LayerColor* l = create(color);
  l->setContentSize(Size(width, height));
  return l;
}

bool LayerColor::init() { return Layer::init(); }

ClippingRectangleNode* ClippingRectangleNode::create() { return makeAutoreleased<ClippingRectangleNode>(); }

ClippingRectangleNode* ClippingRectangleNode::create(const Rect& region) {
  auto* n = create();
  n->setClippingRegion(region);
  return n;
}

DrawNode* DrawNode::create() { return makeAutoreleased<DrawNode>(); }

void DrawNode::drawDot(const Vec2& pos, float radius, const Color4F& color) {
  figures_.push_back({Figure::Kind::Dot, {pos}, radius, color});
}

void DrawNode::drawPoint(const Vec2& pos, float pointSize, const Color4F& color) {
  figures_.push_back({Figure::Kind::Point, {pos}, pointSize, color});
}

void DrawNode::drawRect(const Vec2& o, const Vec2& d, const Color4F& color) {
  // Corners in order round the rectangle: (0,0) and (10,5) give (0,0), (10,0), (10,5), (0,5). The
  // line width is copied, so setLineWidth() affects later figures only.
  figures_.push_back({Figure::Kind::Rect, {o, Vec2(d.x, o.y), d, Vec2(o.x, d.y)}, lineWidth_, color});
}

void DrawNode::drawLine(const Vec2& from, const Vec2& to, const Color4F& color) {
  figures_.push_back({Figure::Kind::Line, {from, to}, lineWidth_, color});
}

void DrawNode::drawSegment(const Vec2& from, const Vec2& to, float radius, const Color4F& color) {
  // The radius is half the thickness: radius 3 is stored as a line of width 6, whatever lineWidth_
  // says.
  figures_.push_back({Figure::Kind::Line, {from, to}, radius * 2, color});
}

void DrawNode::drawPolygon(const std::vector<Vec2>& points, const Color4F& fill, float borderWidth) {
  // For a polygon, size holds the border width and color the fill.
  figures_.push_back({Figure::Kind::Polygon, points, borderWidth, fill});
}

}  // namespace engine
