/*
 * Turns event ids into readable names through a map expanded from the event list.
 */
#include "core/base/Event.h"

namespace core {

const std::unordered_map<EventId, std::string>& EventNames() {
  // Built once, on the first call; each entry pairs an id with its own spelling, as Event::Click
  // with "Click".
  static const std::unordered_map<EventId, std::string> names = [] {
    std::unordered_map<EventId, std::string> m;
#define CLIENT_EVENT_NAME(name) m.emplace(Event::name, #name);
    CLIENT_EVENT_LIST(CLIENT_EVENT_NAME)
#undef CLIENT_EVENT_NAME
    return m;
  }();
  return names;
}

std::string eventName(EventId id) {
  if (id == kNoEvent) return "nil";
  const auto& names = EventNames();
  auto it = names.find(id);
  return it == names.end() ? std::to_string(id) : it->second;
}

}  // namespace core
