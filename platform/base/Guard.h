// Every call from the platform into game code (timers, touches, widget events,
// network, pool completions) goes through guarded(), so a failing callback is
// reported and never stops the frame loop. The game installs its global error
// handler as the failure handler; until then failures are logged.
#pragma once

#include <exception>
#include <functional>

namespace platform {

using FailureHandler = std::function<void(std::exception_ptr)>;

// Installs the handler that receives every failure caught by guarded()
// (nullptr restores the default, which logs at error level).
void setFailureHandler(FailureHandler handler);

// Reports a caught failure to the installed handler.
void reportFailure(std::exception_ptr e);

// Runs f; a thrown exception goes to the failure handler. True when f returned.
template <class F>
bool guarded(F&& f) {
  try {
    std::forward<F>(f)();
    return true;
  } catch (...) {
    reportFailure(std::current_exception());
    return false;
  }
}

}  // namespace platform
