/*
 * Routes a game-wide event to the plain dispatcher, wrapping it in a profiler frame when the
 * profiling setting is on.
 */
#include "core/base/EventBus.h"

#include "core/settings/Config.h"
#include "core/base/Runtime.h"
#include "core/managers/Profiler.h"

namespace core {

EventBus& EventBus::instance() { return Runtime::current().get<EventBus>(); }

bool EventBus::profiling() {
  if (settingsSeen_ != Config::version()) {
    profiling_ = Config::instance().profiling();  // may load the settings, which moves the version
    // Read after the setting, so a version moved by that load counts as seen instead of forcing
    // another read.
    settingsSeen_ = Config::version();
  }
  return profiling_;
}

void EventBus::dispatchChecked(EventId etype, const Value& event, bool disabledProfiler) {
  if (disabledProfiler || !profiling()) {
    EventDispatcher::dispatchEvent(etype, event);
    return;
  }
  Profiler& profiler = Profiler::instance();
  profiler.beginFrame("GlobalEvent : " + eventName(etype));
  EventDispatcher::dispatchEvent(etype, event);
  profiler.endFrame();
}

}  // namespace core
