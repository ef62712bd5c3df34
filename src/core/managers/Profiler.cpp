/*
 * Takes the process clock before and after a piece of work and warns through the installed hook
 * and the log when the difference is too large.
 */
#include "core/managers/Profiler.h"

#include <cstdio>

#include "core/base/Logging.h"
#include "core/base/Runtime.h"
#include "core/settings/Config.h"
#include "platform/base/Clock.h"

namespace core {

Profiler& Profiler::instance() { return Runtime::current().get<Profiler>(); }

void Profiler::beginFrame(const std::string& name) {
  name_ = name;
  start_ = platform::clocks().processSeconds();
}

void Profiler::timed(const std::string& section, const std::function<void()>& work) {
  if (!Config::instance().profiling()) return work();
  Profiler& profiler = instance();
  profiler.beginFrame(section);
  struct Close {
    Profiler& p;
    ~Close() { p.endFrame(); }
  } close{profiler};
  work();
}

// Rounds to two decimals: 0.034 seconds, just over the limit, reads 0.03秒.
std::string Profiler::slowText(double seconds, const std::string& name) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.2f秒", seconds);
  return "发现卡顿 " + std::string(buf) + " : " + name;
}

void Profiler::endFrame() {
  if (!start_) return;
  double spent = platform::clocks().processSeconds() - *start_;
  if (spent > kSlowSeconds && message_) {
    std::string text = slowText(spent, name_);
    // Called through a copy, so a hook that installs another one does not destroy the function it
    // is running in.
    MessageHook hook = message_;
    hook("警告", text);
    log_info(text);
  }
}

}  // namespace core
