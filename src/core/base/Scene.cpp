/*
 * Builds the root scene's node and feeds its touches to the EventBus. ctor() makes and sizes the
 * node before init() hangs the listener on it; the listener packs a phase into a table and passes
 * it to touch(), which filters by finger id and start time. The clean-up hook is shared by all
 * scenes and runs from clear() if one is set.
 */
#include "core/base/Scene.h"

#include "core/base/Event.h"
#include "core/base/EventBus.h"
#include "core/base/Stage.h"
#include "platform/engine/Director.h"
#include "platform/native/LuaUtil.h"
#include "platform/qv/Scene.h"

namespace core {

namespace {
std::function<void()>& clearHook() {
  static std::function<void()> h;
  return h;
}
}  // namespace

void Scene::setClearHook(std::function<void()> hook) { clearHook() = std::move(hook); }

int64_t Scene::nowMillis() { return LuaUtil::getInstance()->currentTime(); }

void Scene::ctor() {
  _uiType = UI_SCENE_TYPE;
  qv::Scene* s = qv::Scene::create();
  setNode(s);
  touchId.reset();
  engine::Size win = Stage::instance().winSize;
  // The stage may not have a size yet; a zero or negative side falls back to the engine's window
  // size.
  if (win.width <= 0 || win.height <= 0) win = engine::Director::getInstance()->getWinSize();
  s->setContentSize(win);
  init();
}

void Scene::init() {
  auto* l = engine::EventListenerTouchOneByOne::create();
  l->setSwallowTouches(false);
  auto payload = [](EventId phase, engine::Touch* t, bool withDelta) {
    engine::Vec2 p = t->getLocation();
    Value v = Value::table({{"etype", phase},
                            {"p", Value::table({{"x", p.x}, {"y", p.y}})},
                            {"x", p.x},
                            {"y", p.y},
                            {"id", t->getId()}});
    if (withDelta) {
      engine::Vec2 d = t->getDelta();
      v.set("delta", Value::table({{"x", d.x}, {"y", d.y}}));
    }
    return v;
  };
  // The lambdas hold a raw this, so the weak token stops them from calling touch() once the scene
  // is gone.
  std::weak_ptr<int> life = lifeToken();
  auto route = [this, life, payload](EventId phase, engine::Touch* t, bool withDelta) {
    if (!life.expired()) touch(payload(phase, t, withDelta));
  };
  l->onTouchBegan = [route](engine::Touch* t, engine::Event*) {
    route(Event::Touch_began, t, false);
    // Returning true keeps the later phases of this finger coming, even when touch() drops its
    // start; touch() then drops them by id.
    return true;
  };
  l->onTouchMoved = [route](engine::Touch* t, engine::Event*) { route(Event::Touch_moved, t, true); };
  l->onTouchEnded = [route](engine::Touch* t, engine::Event*) { route(Event::Touch_ended, t, false); };
  l->onTouchCancelled = [route](engine::Touch* t, engine::Event*) { route(Event::Touch_over, t, false); };
  engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(l, node());
}

Value Scene::touch(const Value& event) {
  const EventId phase = static_cast<EventId>(event.get("etype").asInt());
  const int id = static_cast<int>(event.get("id").asInt());
  if (phase == Event::Touch_began) {
    if (touchId) return Value();
    const int64_t now = nowMillis();
    // With an accepted start at 1000, one at 1187 is dropped (1000 > 999) and one at 1188 passes.
    if (beginTick && *beginTick > now - TOUCH_CD) return Value();
    beginTick = now;
    touchId = id;
    EventBus::instance().dispatchEvent(Event::TouchEvent, event);
    return Value();
  }
  if (!touchId || *touchId != id) return Value();
  // Freed before the dispatch, so listeners of the last phase already find no finger held.
  if (phase == Event::Touch_ended || phase == Event::Touch_over) touchId.reset();
  EventBus::instance().dispatchEvent(Event::TouchEvent, event);
  return Value();
}

void Scene::clear() {
  if (clearHook()) clearHook()();
}

}  // namespace core
