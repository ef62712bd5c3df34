/*
 * Drops a line whose level is below the logger's own, then translates the level to the native
 * log's and hands the text on.
 */
#include "platform/qv/Logger.h"

#include "platform/base/Log.h"

namespace qv {

Logger& Logger::getSingleton() {
  static auto* logger = new Logger();  // lives past static destructors
  return *logger;
}

void Logger::logEvent(std::string_view message, LoggingLevel level) {
  if (level < level_) return;
  // Stands for a level that matches no case below.
  platform::log::Level native = platform::log::Level::Info;
  switch (level) {
    case LL_DEBUG: native = platform::log::Level::Debug; break;
    case LL_INFO: native = platform::log::Level::Info; break;
    case LL_WARNING: native = platform::log::Level::Warn; break;
    case LL_ERROR: native = platform::log::Level::Error; break;
  }
  platform::log::write(native, message);
}

}  // namespace qv
