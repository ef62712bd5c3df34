#include "core/base/EventBus.h"

#include "core/settings/Config.h"
#include "core/base/Runtime.h"
#include "core/managers/Profiler.h"

namespace core {

EventBus& EventBus::instance() { return Runtime::current().get<EventBus>(); }

void EventBus::dispatchEvent(EventId etype, const Value& event, bool disabledProfiler) {
  if (disabledProfiler || !Config::instance().profiling()) {
    EventDispatcher::dispatchEvent(etype, event);
    return;
  }
  Profiler& profiler = Profiler::instance();
  profiler.beginFrame("GlobalEvent : " + eventName(etype));
  EventDispatcher::dispatchEvent(etype, event);
  profiler.endFrame();
}

}  // namespace core
