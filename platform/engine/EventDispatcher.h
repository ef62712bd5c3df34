// Input events: touches, keys and named custom events, delivered to listeners.
//
// Order of delivery: listeners of fixed priority below 0 (lowest first), then
// listeners tied to a node ("scene-graph priority": the node drawn on top
// first, global z-order before draw order), then fixed priorities above 0. A
// node's listeners are paused while it is off stage and removed when it is
// freed. Every listener callback runs through platform::guarded.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Geometry.h"
#include "platform/engine/Ref.h"

namespace engine {

class Node;

class Touch : public Ref {
 public:
  Touch() = default;
  void setTouchInfo(int id, const Vec2& location);
  int getId() const { return id_; }
  // In world (design) coordinates, y up.
  Vec2 getLocation() const { return point_; }
  Vec2 getPreviousLocation() const { return previous_; }
  Vec2 getStartLocation() const { return start_; }
  Vec2 getDelta() const { return point_ - previous_; }

 private:
  int id_ = 0;
  Vec2 point_, previous_, start_;
  bool started_ = false;
};

class Event {
 public:
  enum class Type { Touch, Keyboard, Custom };
  explicit Event(Type t) : type_(t) {}
  virtual ~Event() = default;
  Type getType() const { return type_; }
  void stopPropagation() { stopped_ = true; }
  bool isStopped() const { return stopped_; }
  Node* getCurrentTarget() const { return currentTarget_; }
  void setCurrentTarget(Node* n) { currentTarget_ = n; }

 private:
  Type type_;
  bool stopped_ = false;
  Node* currentTarget_ = nullptr;
};

class EventTouch : public Event {
 public:
  enum class EventCode { BEGAN, MOVED, ENDED, CANCELLED };
  EventTouch() : Event(Type::Touch) {}
  EventCode getEventCode() const { return code_; }
  void setEventCode(EventCode c) { code_ = c; }
  const std::vector<Touch*>& getTouches() const { return touches_; }
  void setTouches(std::vector<Touch*> t) { touches_ = std::move(t); }

 private:
  EventCode code_ = EventCode::BEGAN;
  std::vector<Touch*> touches_;
};

enum class KeyCode : int {
  KEY_NONE = 0,
  KEY_ESCAPE = 6,
  KEY_BACK = KEY_ESCAPE,  // the phone's back key arrives as escape
  KEY_BACKSPACE = 7,
  KEY_TAB = 8,
  KEY_ENTER = 35,
  KEY_SPACE = 59,
  KEY_SHIFT = 13,
  KEY_CTRL = 14,
  KEY_ALT = 15,
  KEY_LEFT_ARROW = 26,
  KEY_RIGHT_ARROW = 27,
  KEY_UP_ARROW = 28,
  KEY_DOWN_ARROW = 29,
  KEY_F1 = 47,
  KEY_F2, KEY_F3, KEY_F4, KEY_F5, KEY_F6, KEY_F7, KEY_F8, KEY_F9, KEY_F10, KEY_F11, KEY_F12,
  KEY_0 = 76,
  KEY_1, KEY_2, KEY_3, KEY_4, KEY_5, KEY_6, KEY_7, KEY_8, KEY_9,
  KEY_A = 124,
  KEY_B, KEY_C, KEY_D, KEY_E, KEY_F, KEY_G, KEY_H, KEY_I, KEY_J, KEY_K, KEY_L, KEY_M,
  KEY_N, KEY_O, KEY_P, KEY_Q, KEY_R, KEY_S, KEY_T, KEY_U, KEY_V, KEY_W, KEY_X, KEY_Y, KEY_Z,
};

class EventKeyboard : public Event {
 public:
  EventKeyboard(KeyCode code, bool pressed) : Event(Type::Keyboard), code_(code), pressed_(pressed) {}
  KeyCode getKeyCode() const { return code_; }
  bool isPressed() const { return pressed_; }

 private:
  KeyCode code_;
  bool pressed_;
};

class EventCustom : public Event {
 public:
  explicit EventCustom(std::string name) : Event(Type::Custom), name_(std::move(name)) {}
  const std::string& getEventName() const { return name_; }
  void* getUserData() const { return userData_; }
  void setUserData(void* d) { userData_ = d; }

 private:
  std::string name_;
  void* userData_ = nullptr;
};

// Names of the application events the platform sends as custom events.
inline constexpr const char* EVENT_COME_TO_BACKGROUND = "event_come_to_background";
inline constexpr const char* EVENT_COME_TO_FOREGROUND = "event_come_to_foreground";

class EventListener : public Ref {
 public:
  enum class Type { TouchOneByOne, TouchAllAtOnce, Keyboard, Custom };
  Type getType() const { return type_; }
  void setEnabled(bool on) { enabled_ = on; }
  bool isEnabled() const { return enabled_; }
  bool isPaused() const { return paused_; }
  bool isRegistered() const { return registered_; }
  int getFixedPriority() const { return fixedPriority_; }
  Node* getAssociatedNode() const { return node_; }

 protected:
  explicit EventListener(Type t) : type_(t) {}

 private:
  friend class EventDispatcher;
  Type type_;
  bool enabled_ = true;
  bool paused_ = false;
  bool registered_ = false;
  int fixedPriority_ = 0;
  Node* node_ = nullptr;
  std::uint64_t seq_ = 0;
};

class EventListenerTouchOneByOne : public EventListener {
 public:
  static EventListenerTouchOneByOne* create();
  EventListenerTouchOneByOne() : EventListener(Type::TouchOneByOne) {}
  // A swallowing listener that claims a touch keeps it from the listeners after it.
  void setSwallowTouches(bool on) { swallow_ = on; }
  bool isSwallowTouches() const { return swallow_; }
  // Returning true claims the touch: its later phases come to this listener.
  std::function<bool(Touch*, Event*)> onTouchBegan;
  std::function<void(Touch*, Event*)> onTouchMoved;
  std::function<void(Touch*, Event*)> onTouchEnded;
  std::function<void(Touch*, Event*)> onTouchCancelled;
  const std::vector<Touch*>& claimedTouches() const { return claimed_; }

 private:
  friend class EventDispatcher;
  bool swallow_ = false;
  std::vector<Touch*> claimed_;
};

class EventListenerTouchAllAtOnce : public EventListener {
 public:
  static EventListenerTouchAllAtOnce* create();
  EventListenerTouchAllAtOnce() : EventListener(Type::TouchAllAtOnce) {}
  std::function<void(const std::vector<Touch*>&, Event*)> onTouchesBegan;
  std::function<void(const std::vector<Touch*>&, Event*)> onTouchesMoved;
  std::function<void(const std::vector<Touch*>&, Event*)> onTouchesEnded;
  std::function<void(const std::vector<Touch*>&, Event*)> onTouchesCancelled;
};

class EventListenerKeyboard : public EventListener {
 public:
  static EventListenerKeyboard* create();
  EventListenerKeyboard() : EventListener(Type::Keyboard) {}
  std::function<void(KeyCode, Event*)> onKeyPressed;
  std::function<void(KeyCode, Event*)> onKeyReleased;
};

class EventListenerCustom : public EventListener {
 public:
  static EventListenerCustom* create(const std::string& name, std::function<void(EventCustom*)> fn);
  EventListenerCustom() : EventListener(Type::Custom) {}
  bool init(const std::string& name, std::function<void(EventCustom*)> fn) {
    name_ = name;
    callback_ = std::move(fn);
    return true;
  }
  const std::string& getEventName() const { return name_; }

 private:
  friend class EventDispatcher;
  std::string name_;
  std::function<void(EventCustom*)> callback_;
};

class EventDispatcher {
 public:
  EventDispatcher();
  ~EventDispatcher();

  // The listener follows the node: paused while it is off stage, removed when
  // it is freed; nodes drawn on top hear first.
  void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
  // priority must not be 0.
  void addEventListenerWithFixedPriority(EventListener* listener, int priority);
  EventListenerCustom* addCustomEventListener(const std::string& name,
                                              std::function<void(EventCustom*)> fn);
  void removeEventListener(EventListener* listener);
  void removeEventListenersForTarget(Node* node, bool recursive = false);
  void removeEventListenersForType(EventListener::Type type);
  void removeCustomEventListeners(const std::string& name);
  void removeAllEventListeners();
  void pauseEventListenersForTarget(Node* node, bool recursive = false);
  void resumeEventListenersForTarget(Node* node, bool recursive = false);
  void setEnabled(bool on) { enabled_ = on; }
  bool isEnabled() const { return enabled_; }
  std::size_t listenerCount() const;

  void dispatchEvent(Event* event);
  void dispatchCustomEvent(const std::string& name, void* userData = nullptr);

  // Raw touch input from the platform (or a test): finger id and world point.
  void handleTouchBegan(int id, const Vec2& point);
  void handleTouchMoved(int id, const Vec2& point);
  void handleTouchEnded(int id, const Vec2& point);
  void handleTouchCancelled(int id, const Vec2& point);
  void handleKey(KeyCode code, bool pressed);
  // Fingers currently down.
  std::size_t activeTouchCount() const { return activeTouches_.size(); }
  // Forgets the fingers down, telling nobody (a reset of the platform).
  void resetTouches() { activeTouches_.clear(); }

 private:
  std::vector<RefPtr<EventListener>> ordered(EventListener::Type type);
  void dispatchTouchEvent(EventTouch* event);
  void handleTouch(EventTouch::EventCode code, int id, const Vec2& point);
  bool callable(EventListener* l) const;

  std::vector<RefPtr<EventListener>> listeners_;
  std::vector<std::pair<int, RefPtr<Touch>>> activeTouches_;
  std::uint64_t nextSeq_ = 1;
  bool enabled_ = true;
};

}  // namespace engine
