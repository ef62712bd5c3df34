/*
 * Keeps handlers in lists by event name, each handler paired with a shared flag that its
 * EventConnection also holds. Disconnecting just lowers the flag; the slot itself stays until the
 * next subscribe to the same name sweeps it out, so firing and counting both test the flag.
 */
#include "platform/qv/WidgetEvents.h"

#include <algorithm>

#include "platform/base/Guard.h"

namespace qv {

EventConnection EventSlots::subscribe(const std::string& name, EventHandler handler) {
  auto alive = std::make_shared<bool>(true);
  auto& list = slots_[name];
  // Drop dead slots now and then so long-lived widgets do not collect them.
  list.erase(std::remove_if(list.begin(), list.end(), [](const Slot& s) { return !*s.alive; }), list.end());
  list.push_back(Slot{std::move(handler), alive});
  return EventConnection(alive);
}

int EventSlots::fire(const std::string& name, const EventArgs& args) {
  auto it = slots_.find(name);
  if (it == slots_.end()) return 0;
  // The flags are shared by the copy, so a handler disconnected by an earlier one in this round is
  // still skipped.
  std::vector<Slot> current = it->second;  // the list may change under the handlers
  int called = 0;
  for (auto& slot : current) {
    if (!*slot.alive) continue;
    ++called;
    platform::guarded([&] { slot.handler(args); });
  }
  return called;
}

bool EventSlots::has(const std::string& name) const { return count(name) > 0; }

int EventSlots::count(const std::string& name) const {
  auto it = slots_.find(name);
  if (it == slots_.end()) return 0;
  return static_cast<int>(std::count_if(it->second.begin(), it->second.end(), [](const Slot& s) { return *s.alive; }));
}

void EventSlots::disconnectAll() {
  // Flags go down before the lists are dropped, so outstanding connections read as disconnected
  // and a fire in progress skips its copied slots.
  for (auto& [name, list] : slots_)
    for (auto& s : list) *s.alive = false;
  slots_.clear();
}

GlobalEventSet& GlobalEventSet::getSingleton() {
  static auto* set = new GlobalEventSet();  // lives past static destructors
  return *set;
}

}  // namespace qv
