// Widget events: records, subscriptions, and the global event set that sees
// every widget event as "Widget/<name>".
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Geometry.h"
#include "platform/qv/RichMarkup.h"

namespace qv {

class Widget;

// What a handler receives. `sender` is the widget that raised the event; the
// other fields are filled by the events that have them.
struct EventArgs {
  std::string name;            // the event's name ("Clicked", "ItemAdd" ...)
  Widget* sender = nullptr;
  int index = -1;              // ItemAdd, ItemRemove, EndIndexChanged, PageIndexChanged
  Widget* item = nullptr;      // ItemAdd, ItemRemove: the row or page widget
  const RichElement* elem = nullptr;  // ElementClicked: the tapped element
  engine::Vec2 position;       // touches: the finger in world space; scrolling: the offset
  double value = 0;            // ValueChanged: the new value (slider percent, 1/0 for a check box)
  std::string text;            // TextChanged: the widget's new text
  int touchId = 0;
};

using EventHandler = std::function<void(const EventArgs&)>;

// A subscription. Disconnecting is idempotent; a connection outliving its
// widget is simply no longer connected.
class EventConnection {
 public:
  EventConnection() = default;
  explicit EventConnection(std::shared_ptr<bool> alive) : alive_(std::move(alive)) {}
  void disconnect() {
    if (alive_) *alive_ = false;
  }
  bool connected() const { return alive_ && *alive_; }

 private:
  std::shared_ptr<bool> alive_;
};

// Handlers by event name, each call through platform::guarded.
class EventSlots {
 public:
  EventConnection subscribe(const std::string& name, EventHandler handler);
  // Calls the live handlers of `name`, in subscription order; handlers added
  // during the call wait for the next one. Returns how many were called.
  int fire(const std::string& name, const EventArgs& args);
  bool has(const std::string& name) const;
  int count(const std::string& name) const;
  void disconnectAll();

 private:
  struct Slot {
    EventHandler handler;
    std::shared_ptr<bool> alive;
  };
  std::map<std::string, std::vector<Slot>> slots_;
};

// Every widget event is raised here as well, named "Widget/" + its name.
class GlobalEventSet {
 public:
  static GlobalEventSet& getSingleton();
  EventConnection subscribeEvent(const std::string& name, EventHandler handler) {
    return slots_.subscribe(name, std::move(handler));
  }
  void fireEvent(const std::string& name, const EventArgs& args) { slots_.fire(name, args); }
  void clear() { slots_.disconnectAll(); }

 private:
  EventSlots slots_;
};

}  // namespace qv
