/*
 * Turns raw touches, key presses and named events into callbacks on registered listeners. A raw
 * touch is matched to the Touch object kept for its finger id, wrapped in an event and passed to
 * dispatchEvent, which picks the route for the event's type. Each route walks a sorted snapshot
 * from ordered() and checks a listener's state again just before calling it, so callbacks may add
 * or remove listeners while an event is under way. Touches that a one-by-one listener accepts at
 * their start are recorded in that listener, and this record decides who hears the later phases.
 */
#include "platform/engine/EventDispatcher.h"

#include <algorithm>
#include <unordered_map>

#include "platform/base/Error.h"
#include "platform/base/Guard.h"
#include "platform/engine/Director.h"
#include "platform/engine/Node.h"
#include "platform/engine/Scene.h"

namespace engine {

// The first call sets the start, previous and current points to the same place, so the delta is
// zero. Later calls shift the current point into previous_ and leave start_ alone: after (10, 10),
// a call with (13, 14) gives a delta of (3, 4).
void Touch::setTouchInfo(int id, const Vec2& location) {
  id_ = id;
  previous_ = started_ ? point_ : location;
  point_ = location;
  if (!started_) {
    start_ = location;
    started_ = true;
  }
}

EventListenerTouchOneByOne* EventListenerTouchOneByOne::create() {
  return makeAutoreleased<EventListenerTouchOneByOne>();
}
EventListenerTouchAllAtOnce* EventListenerTouchAllAtOnce::create() {
  return makeAutoreleased<EventListenerTouchAllAtOnce>();
}
EventListenerKeyboard* EventListenerKeyboard::create() {
  return makeAutoreleased<EventListenerKeyboard>();
}
EventListenerCustom* EventListenerCustom::create(const std::string& name,
                                                 std::function<void(EventCustom*)> fn) {
  return makeAutoreleased<EventListenerCustom>(name, std::move(fn));
}

EventDispatcher::EventDispatcher() = default;

EventDispatcher::~EventDispatcher() {
  // Listeners may outlive the dispatcher through other references, and a flag left set would make
  // a later registration fail as a duplicate.
  for (auto& l : listeners_) l->registered_ = false;
}

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
  if (!listener || !node) platform::raise("addEventListenerWithSceneGraphPriority: nil listener or node");
  if (listener->registered_) platform::raise("event listener already registered");
  listener->node_ = node;
  listener->fixedPriority_ = 0;
  // A listener added to a node that is not running yet starts paused and stays silent until it is
  // resumed.
  listener->paused_ = !node->isRunning();
  listener->registered_ = true;
  // Sequence numbers only grow, so they record the order of registration and settle ties in
  // ordered().
  listener->seq_ = nextSeq_++;
  listeners_.emplace_back(listener);
}

void EventDispatcher::addEventListenerWithFixedPriority(EventListener* listener, int priority) {
  if (!listener) platform::raise("addEventListenerWithFixedPriority: nil listener");
  // A stored priority of 0 goes with a listener that has a node, and ordered() files a listener
  // without a node as either below 0 or above it.
  if (priority == 0) platform::raise("fixed priority 0 is reserved for scene-graph listeners");
  if (listener->registered_) platform::raise("event listener already registered");
  listener->node_ = nullptr;
  listener->fixedPriority_ = priority;
  listener->paused_ = false;
  listener->registered_ = true;
  listener->seq_ = nextSeq_++;
  listeners_.emplace_back(listener);
}

EventListenerCustom* EventDispatcher::addCustomEventListener(const std::string& name,
                                                             std::function<void(EventCustom*)> fn) {
  EventListenerCustom* l = EventListenerCustom::create(name, std::move(fn));
  // Priority 1 places these listeners after the scene-graph ones for the same event. The
  // dispatcher's list holds a reference, so the caller may ignore the returned pointer unless it
  // wants to remove the listener later.
  addEventListenerWithFixedPriority(l, 1);
  return l;
}

void EventDispatcher::removeEventListener(EventListener* listener) {
  if (!listener) return;
  for (auto it = listeners_.begin(); it != listeners_.end(); ++it)
    if (it->get() == listener) {
      // The fields are reset before the erase, because erasing may release the last reference to
      // the listener. With registered_ cleared, a dispatch that still holds the listener in its
      // snapshot skips it, and dropping the claims means a touch in progress is not picked up
      // again if the listener is added back.
      listener->registered_ = false;
      listener->node_ = nullptr;
      if (auto* t = dynamic_cast<EventListenerTouchOneByOne*>(listener)) t->claimed_.clear();
      listeners_.erase(it);
      return;
    }
}

namespace {
// Without recursive only the root itself matches. With it, the parent chain is climbed from n, so
// the cost depends on the depth of the node and not on the size of the subtree.
bool underNode(const Node* n, const Node* root, bool recursive) {
  if (n == root) return true;
  if (!recursive) return false;
  for (const Node* p = n ? n->getParent() : nullptr; p; p = p->getParent())
    if (p == root) return true;
  return false;
}
}  // namespace

void EventDispatcher::removeEventListenersForTarget(Node* node, bool recursive) {
  // Matches are collected first because removeEventListener erases from listeners_, which would
  // invalidate the iterator of this loop. The raw pointers stay valid, since the list holds each
  // listener until its own removal.
  std::vector<EventListener*> doomed;
  for (auto& l : listeners_)
    if (l->node_ && underNode(l->node_, node, recursive)) doomed.push_back(l.get());
  for (EventListener* l : doomed) removeEventListener(l);
}

void EventDispatcher::removeEventListenersForType(EventListener::Type type) {
  std::vector<EventListener*> doomed;
  for (auto& l : listeners_)
    if (l->type_ == type) doomed.push_back(l.get());
  for (EventListener* l : doomed) removeEventListener(l);
}

void EventDispatcher::removeCustomEventListeners(const std::string& name) {
  std::vector<EventListener*> doomed;
  for (auto& l : listeners_)
    if (auto* c = dynamic_cast<EventListenerCustom*>(l.get()); c && c->name_ == name)
      doomed.push_back(l.get());
  for (EventListener* l : doomed) removeEventListener(l);
}

void EventDispatcher::removeAllEventListeners() {
  // The list is moved into a local, so listeners_ is already empty when the references are
  // released at the end of the function.
  auto all = std::move(listeners_);
  listeners_.clear();
  for (auto& l : all) {
    l->registered_ = false;
    l->node_ = nullptr;
  }
}

void EventDispatcher::pauseEventListenersForTarget(Node* node, bool recursive) {
  // Listeners with a fixed priority have no node and are never affected by pausing or resuming.
  for (auto& l : listeners_)
    if (l->node_ && underNode(l->node_, node, recursive)) l->paused_ = true;
}

void EventDispatcher::resumeEventListenersForTarget(Node* node, bool recursive) {
  for (auto& l : listeners_)
    if (l->node_ && underNode(l->node_, node, recursive)) l->paused_ = false;
}

std::size_t EventDispatcher::listenerCount() const { return listeners_.size(); }

bool EventDispatcher::callable(EventListener* l) const {
  return l->registered_ && l->enabled_ && !l->paused_;
}

// Builds the delivery list for one listener type as strong references, so a listener removed by a
// callback stays alive until the walk over the list ends.
std::vector<RefPtr<EventListener>> EventDispatcher::ordered(EventListener::Type type) {
  std::vector<RefPtr<EventListener>> fixedLow, graph, fixedHigh;
  for (auto& l : listeners_) {
    if (l->type_ != type) continue;
    if (l->node_)
      graph.push_back(l);
    else if (l->fixedPriority_ < 0)
      fixedLow.push_back(l);
    else
      fixedHigh.push_back(l);
  }
  auto byPriority = [](const RefPtr<EventListener>& a, const RefPtr<EventListener>& b) {
    if (a->fixedPriority_ != b->fixedPriority_) return a->fixedPriority_ < b->fixedPriority_;
    return a->seq_ < b->seq_;
  };
  std::stable_sort(fixedLow.begin(), fixedLow.end(), byPriority);
  std::stable_sort(fixedHigh.begin(), fixedHigh.end(), byPriority);
  if (!graph.empty()) {
    // Draw order of every node of the running scene.
    std::unordered_map<const Node*, std::size_t> drawIndex;
    if (Scene* scene = Director::getInstance()->getRunningScene()) {
      std::size_t next = 0;
      // Numbers the nodes in drawing order: children with negative local z first, then the node,
      // then its other children. The split relies on the children being sorted by local z. A
      // parent P with children A (-1), B (0) and C (2) yields A 0, P 1, B 2, C 3, and with equal
      // global z the listeners hear in the order C, B, P, A.
      std::function<void(Node*)> walk = [&](Node* n) {
        const auto& kids = n->getChildren();
        std::size_t i = 0;
        for (; i < kids.size() && kids[i]->getLocalZOrder() < 0; ++i) walk(kids[i]);
        drawIndex[n] = next++;
        for (; i < kids.size(); ++i) walk(kids[i]);
      };
      walk(scene);
    }
    // Nodes off the running scene hear nothing.
    std::erase_if(graph, [&](auto& l) { return !drawIndex.count(l->node_); });
    std::stable_sort(graph.begin(), graph.end(), [&](auto& a, auto& b) {
      float za = a->node_->getGlobalZOrder(), zb = b->node_->getGlobalZOrder();
      if (za != zb) return za > zb;
      std::size_t ia = drawIndex[a->node_], ib = drawIndex[b->node_];
      if (ia != ib) return ia > ib;
      // On the same node the listener added last hears first, the opposite of the fixed
      // priorities, where the earlier registration wins a tie.
      return a->seq_ > b->seq_;
    });
  }
  std::vector<RefPtr<EventListener>> out;
  out.reserve(fixedLow.size() + graph.size() + fixedHigh.size());
  for (auto* part : {&fixedLow, &graph, &fixedHigh})
    for (auto& l : *part) out.push_back(l);
  return out;
}

void EventDispatcher::dispatchEvent(Event* event) {
  if (!enabled_ || !event) return;
  switch (event->getType()) {
    case Event::Type::Touch:
      dispatchTouchEvent(static_cast<EventTouch*>(event));
      return;
    case Event::Type::Keyboard: {
      auto* key = static_cast<EventKeyboard*>(event);
      for (auto& l : ordered(EventListener::Type::Keyboard)) {
        // Checked at the moment of the call, because an earlier callback in this walk may have
        // removed, disabled or paused the listener.
        if (!callable(l.get())) continue;
        auto* kl = static_cast<EventListenerKeyboard*>(l.get());
        event->setCurrentTarget(l->node_);
        auto& fn = key->isPressed() ? kl->onKeyPressed : kl->onKeyReleased;
        if (fn) platform::guarded([&] { fn(key->getKeyCode(), event); });
        if (event->isStopped()) break;
      }
      return;
    }
    case Event::Type::Custom: {
      auto* custom = static_cast<EventCustom*>(event);
      for (auto& l : ordered(EventListener::Type::Custom)) {
        auto* cl = static_cast<EventListenerCustom*>(l.get());
        if (!callable(l.get()) || cl->name_ != custom->getEventName()) continue;
        event->setCurrentTarget(l->node_);
        if (cl->callback_) platform::guarded([&] { cl->callback_(custom); });
        if (event->isStopped()) break;
      }
      return;
    }
  }
}

void EventDispatcher::dispatchCustomEvent(const std::string& name, void* userData) {
  // The event lives on the stack and delivery is synchronous, so a handler must not keep the
  // pointer after it returns. The user data is passed on as a bare pointer and stays the caller's.
  EventCustom e(name);
  e.setUserData(userData);
  dispatchEvent(&e);
}

// Runs in two passes. One-by-one listeners are offered each touch separately, and whatever they
// did not swallow then goes as one group to the all-at-once listeners. With touches A and B, where
// a swallowing listener claims A, the second pass delivers only B.
void EventDispatcher::dispatchTouchEvent(EventTouch* event) {
  using Code = EventTouch::EventCode;
  std::vector<Touch*> remaining = event->getTouches();
  // Keep the touches alive through the callbacks.
  std::vector<RefPtr<Touch>> keep(remaining.begin(), remaining.end());

  auto oneByOne = ordered(EventListener::Type::TouchOneByOne);
  if (!oneByOne.empty()) {
    for (auto it = remaining.begin(); it != remaining.end();) {
      Touch* touch = *it;
      bool swallowed = false;
      for (auto& l : oneByOne) {
        auto* tl = static_cast<EventListenerTouchOneByOne*>(l.get());
        // Only registration is tested here, not callable(), so a listener paused after claiming a
        // touch still receives its later phases, and a disabled one still has its claim settled
        // although its handler is not called.
        if (!tl->registered_) continue;
        auto claimedIt = std::find(tl->claimed_.begin(), tl->claimed_.end(), touch);
        bool claimed = false;
        event->setCurrentTarget(tl->node_);
        if (event->getEventCode() == Code::BEGAN) {
          if (!callable(tl) || !tl->onTouchBegan) continue;
          bool took = false;
          platform::guarded([&] { took = tl->onTouchBegan(touch, event); });
          // The callback may have removed its own listener, and a claim recorded then would
          // outlast the clearing done by the removal.
          if (took && tl->registered_) {
            tl->claimed_.push_back(touch);
            claimed = true;
          }
        } else if (claimedIt != tl->claimed_.end()) {
          claimed = true;
          std::function<void(Touch*, Event*)>* fn = nullptr;
          switch (event->getEventCode()) {
            case Code::MOVED: fn = &tl->onTouchMoved; break;
            case Code::ENDED: fn = &tl->onTouchEnded; break;
            case Code::CANCELLED: fn = &tl->onTouchCancelled; break;
            default: break;
          }
          // The claim is dropped before the handler runs, because the handler may change claimed_,
          // for instance by removing the listener, and leave claimedIt invalid.
          if (event->getEventCode() != Code::MOVED) tl->claimed_.erase(claimedIt);
          if (fn && *fn && tl->enabled_) {
            // Calling a copy lets the handler replace or clear its own std::function while it is
            // running.
            auto f = *fn;
            platform::guarded([&] { f(touch, event); });
          }
        }
        if (claimed && tl->swallow_) {
          swallowed = true;
          break;
        }
        if (event->isStopped()) break;
      }
      it = swallowed ? remaining.erase(it) : it + 1;
      // A stopped event ends the whole dispatch: the remaining touches and the all-at-once
      // listeners get nothing.
      if (event->isStopped()) return;
    }
  }

  if (remaining.empty()) return;
  for (auto& l : ordered(EventListener::Type::TouchAllAtOnce)) {
    if (!callable(l.get())) continue;
    auto* al = static_cast<EventListenerTouchAllAtOnce*>(l.get());
    event->setCurrentTarget(al->node_);
    std::function<void(const std::vector<Touch*>&, Event*)>* fn = nullptr;
    switch (event->getEventCode()) {
      case Code::BEGAN: fn = &al->onTouchesBegan; break;
      case Code::MOVED: fn = &al->onTouchesMoved; break;
      case Code::ENDED: fn = &al->onTouchesEnded; break;
      case Code::CANCELLED: fn = &al->onTouchesCancelled; break;
    }
    if (fn && *fn) {
      auto f = *fn;
      platform::guarded([&] { f(remaining, event); });
    }
    if (event->isStopped()) return;
  }
}

// Keeps one Touch per finger from BEGAN to ENDED or CANCELLED. A second BEGAN for a finger that is
// down, or a later phase for an unknown id, is ignored without an event.
void EventDispatcher::handleTouch(EventTouch::EventCode code, int id, const Vec2& point) {
  using Code = EventTouch::EventCode;
  RefPtr<Touch> touch;
  auto it = std::find_if(activeTouches_.begin(), activeTouches_.end(),
                         [&](auto& p) { return p.first == id; });
  if (code == Code::BEGAN) {
    if (it != activeTouches_.end()) return;  // that finger is already down
    touch = makeAutoreleased<Touch>();
    activeTouches_.emplace_back(id, touch);
  } else {
    if (it == activeTouches_.end()) return;  // never began
    touch = it->second;
    // The finger is forgotten before delivery, so callbacks already see the lower
    // activeTouchCount() and the id is free for a new touch. The local reference keeps the object
    // alive until the function returns.
    if (code != Code::MOVED) activeTouches_.erase(it);
  }
  touch->setTouchInfo(id, point);
  EventTouch e;
  e.setEventCode(code);
  e.setTouches({touch.get()});
  dispatchEvent(&e);
  if (code == Code::ENDED || code == Code::CANCELLED) {
    // A touch that ended is nobody's any more.
    for (auto& l : listeners_)
      if (auto* t = dynamic_cast<EventListenerTouchOneByOne*>(l.get()))
        std::erase(t->claimed_, touch.get());
  }
}

void EventDispatcher::handleTouchBegan(int id, const Vec2& p) { handleTouch(EventTouch::EventCode::BEGAN, id, p); }
void EventDispatcher::handleTouchMoved(int id, const Vec2& p) { handleTouch(EventTouch::EventCode::MOVED, id, p); }
void EventDispatcher::handleTouchEnded(int id, const Vec2& p) { handleTouch(EventTouch::EventCode::ENDED, id, p); }
void EventDispatcher::handleTouchCancelled(int id, const Vec2& p) {
  handleTouch(EventTouch::EventCode::CANCELLED, id, p);
}

void EventDispatcher::handleKey(KeyCode code, bool pressed) {
  EventKeyboard e(code, pressed);
  dispatchEvent(&e);
}

}  // namespace engine
