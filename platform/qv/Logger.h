// The widget system's logger: a thin layer over the native log with its own
// level numbers.
#pragma once

#include <string>
#include <string_view>

namespace qv {

enum LoggingLevel { LL_DEBUG = 0, LL_INFO = 1, LL_WARNING = 2, LL_ERROR = 3 };

class Logger {
 public:
  static Logger& getSingleton();

  // Writes one line at the level (lines below the logger's level are dropped).
  void logEvent(std::string_view message, LoggingLevel level = LL_INFO);
  void setLoggingLevel(LoggingLevel level) { level_ = level; }
  LoggingLevel getLoggingLevel() const { return level_; }

 private:
  LoggingLevel level_ = LL_DEBUG;
};

}  // namespace qv
