/*
 * Keeps a layer's engine node in step with its numbers and turns engine touches into events. In
 * Layer, each position or offset setter stores its value and then calls place(), which moves the
 * node. In MultipleTouchLayer, the callbacks set up by init() hand each batch to onBatch(), which
 * merges it into multiTouches by touch id and dispatches one MultiTouchEvent with the updated
 * records. init2() bypasses that state and passes each touch straight to touch().
 */
#include "core/base/Layer.h"

#include "core/base/Event.h"

namespace core {

void Layer::ctor(const std::string& name) {
  _name = name;
  _uiType = UI_LAYER_TYPE;
  engine::Layer* l = engine::Layer::create();
  // Touches are routed by the scene; the layer only must not swallow them.
  l->setSwallowsTouches(false);
  l->setTouchEnabled(true);
  setNode(l);
  // The node is set before place() runs, because place() does nothing while there is none.
  _posX = _posY = _offsetX = _offsetY = 0;
  place();
}

void Layer::place() {
  if (engine::Node* n = node())
    n->setPosition(static_cast<float>(_posX + _offsetX), static_cast<float>(_posY + _offsetY));
}

void Layer::setPosition(std::optional<double> x, std::optional<double> y) {
  _posX = x.value_or(0);
  _posY = y.value_or(0);
  place();
}
void Layer::setPositionX(std::optional<double> x) {
  _posX = x.value_or(0);
  place();
}
void Layer::setPositionY(std::optional<double> y) {
  _posY = y.value_or(0);
  place();
}
// Shifts the logical position only: from x 100 with offset 5, a delta of 10 gives x 110 and puts
// the node at 115.
void Layer::setPositionDelta(double dx, double dy) {
  _posX += dx;
  _posY += dy;
  place();
}
// Replaces the offset instead of adding to it, so setting 0, 0 puts the node back exactly at the
// logical position.
void Layer::setOffset(double x, double y) {
  _offsetX = x;
  _offsetY = y;
  place();
}
void Layer::setOffsetX(double x) {
  _offsetX = x;
  place();
}
void Layer::setOffsetY(double y) {
  _offsetY = y;
  place();
}

// --- MultipleTouchLayer ---

void MultipleTouchLayer::ctor(const std::string& name) {
  _name = name;
  _uiType = UI_LAYER_TYPE;
  multiTouches.clear();
  multiCount = 0;
  init();
}

namespace {
std::vector<MultipleTouchLayer::Triple> triples(const std::vector<engine::Touch*>& touches) {
  std::vector<MultipleTouchLayer::Triple> out;
  for (engine::Touch* t : touches) {
    engine::Vec2 p = t->getLocation();
    out.push_back({p.x, p.y, t->getId()});
  }
  return out;
}
}  // namespace

void MultipleTouchLayer::init() {
  engine::Layer* l = engine::Layer::create();
  l->setTouchMode(engine::Layer::TouchMode::ALL_AT_ONCE);
  // The callbacks capture a bare this, so they test this weak token first and drop the touch once
  // it has expired.
  std::weak_ptr<int> life = lifeToken();
  auto batch = [this, life](EventId phase, const std::vector<engine::Touch*>& t) {
    if (!life.expired()) onBatch(phase, triples(t));
  };
  l->onTouchesBegan = [batch](const std::vector<engine::Touch*>& t, engine::Event*) { batch(Event::Touch_began, t); };
  l->onTouchesMoved = [batch](const std::vector<engine::Touch*>& t, engine::Event*) { batch(Event::Touch_moved, t); };
  l->onTouchesEnded = [batch](const std::vector<engine::Touch*>& t, engine::Event*) { batch(Event::Touch_ended, t); };
  l->onTouchesCancelled = [batch](const std::vector<engine::Touch*>& t, engine::Event*) {
    batch(Event::Touch_cancelled, t);
  };
  l->setTouchEnabled(true);
  setNode(l);
}

void MultipleTouchLayer::init2() {
  engine::Layer* l = engine::Layer::create();
  l->setTouchMode(engine::Layer::TouchMode::ONE_BY_ONE);
  std::weak_ptr<int> life = lifeToken();
  auto pass = [this, life](EventId phase, engine::Touch* t) {
    if (life.expired()) return;
    engine::Vec2 p = t->getLocation();
    touch(Value::table({{"etype", phase},
                        {"p", Value::table({{"x", p.x}, {"y", p.y}})},
                        {"x", p.x},
                        {"y", p.y}}));
  };
  l->onTouchBegan = [pass](engine::Touch* t, engine::Event*) {
    pass(Event::Touch_began, t);
    return true;
  };
  l->onTouchMoved = [pass](engine::Touch* t, engine::Event*) { pass(Event::Touch_moved, t); };
  l->onTouchEnded = [pass](engine::Touch* t, engine::Event*) { pass(Event::Touch_ended, t); };
  l->onTouchCancelled = [pass](engine::Touch* t, engine::Event*) { pass(Event::Touch_cancelled, t); };
  l->setTouchEnabled(true);
  setNode(l);
}

Value MultipleTouchLayer::recordValue(const TouchRecord& r) {
  Value v = Value::table({{"id", r.id},
                          {"x", r.x},
                          {"y", r.y},
                          {"p", Value::table({{"x", r.x}, {"y", r.y}})},
                          {"etype", r.etype}});
  if (r.hasBegan) v.set("beganTouchPos", Value::table({{"x", r.beganX}, {"y", r.beganY}}));
  return v;
}

void MultipleTouchLayer::onBatch(EventId phase, const std::vector<Triple>& touches) {
  Value list = Value::array();
  for (const Triple& t : touches) {
    // Creates the record at the first sight of an id. A touch first seen moving has hasBegan
    // false, so its value carries no beganTouchPos.
    TouchRecord& r = multiTouches[t.id];
    r.id = t.id;
    r.x = t.x;
    r.y = t.y;
    r.etype = phase;
    if (phase == Event::Touch_began) {
      r.hasBegan = true;
      r.beganX = t.x;
      r.beganY = t.y;
    }
    list.push(recordValue(r));
  }
  // Records of ended touches stay in the map, so the count goes by phase and not by map size. With
  // three fingers down and one lifted, multiCount is 2, while the event's touchesCount is 1, the
  // size of this batch.
  multiCount = 0;
  for (const auto& [id, r] : multiTouches)
    if (r.etype != Event::Touch_ended && r.etype != Event::Touch_cancelled) ++multiCount;
  dispatchEvent(Event::MultiTouchEvent,
                Value::table({{"etype", phase}, {"touches", list}, {"touchesCount", static_cast<int>(touches.size())}}));
}

}  // namespace core
