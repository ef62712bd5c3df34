// The game-wide event bus: the one dispatcher on which features announce and
// hear game-wide events (ids of core::Event). It is used as its own single
// object, EventBus::instance(), which lives in the runtime object. With the
// build settings Debug and ProfilerEnabled on, each dispatch is a profiler
// section named "GlobalEvent : " and the event's name.
#pragma once

#include "core/base/EventDispatcher.h"
#include "core/settings/Config.h"

namespace core {

class EventBus : public EventDispatcher {
  CLIENT_CLASS(EventBus, EventDispatcher, "core.base.EventBus")

 public:
  static EventBus& instance();

  void dispatchEvent(EventId etype, const Value& event = Value(), bool disabledProfiler = false) {
    // Not profiling, as last read and with the settings unchanged since: the
    // plain dispatch, straight from here (an id nobody hears is done at
    // once); else the dispatch that reads the setting again.
    if (disabledProfiler || (settingsSeen_ == Config::version() && !profiling_)) {
      EventDispatcher::dispatchEvent(etype, event);
      return;
    }
    dispatchChecked(etype, event, disabledProfiler);
  }

 private:
  void dispatchChecked(EventId etype, const Value& event, bool disabledProfiler);
  // The profiling setting as last read, and the settings version it was read at.
  bool profiling();
  uint64_t settingsSeen_ = 0;
  bool profiling_ = false;
};

}  // namespace core
