/*
 * Passes each failure, whether it arrives as text or as an exception, through one handler that
 * logs, then shows, then uploads it. Loading this code installs that handler with the platform.
 */
#include "core/base/ErrorHandler.h"

#include "core/settings/Config.h"
#include "core/base/Logging.h"
#include "core/base/Runtime.h"
#include "platform/base/Guard.h"

namespace core {

ErrorReporter& ErrorReporter::instance() { return Runtime::current().get<ErrorReporter>(); }

std::string errorText(const std::string& message, const std::string& traceback) {
  return "\n\t" + message + "\n" + traceback;
}

void ErrorReporter::handle(const std::string& message, const std::string& traceback) {
  std::string text = errorText(message, traceback);
  // The key covers the leading line break and tab as well, leaving 98 bytes for the message and
  // what follows.
  const std::string key = keyOf(text);
  lines_.write(platform::log::Level::Error, key, text);
  // Before the build settings are loaded a failure is logged only.
  if (overlay_ && Config::isLoaded() && Config::instance().flag("Debug")) {
    // Called through a copy, so a hook that replaces itself does not destroy the function being
    // run.
    TextHook overlay = overlay_;
    try {
      overlay(text);
    } catch (...) {
      // Only logged: passing it to handle() again could loop.
      log_error("error overlay failed");
    }
  }
  if (upload_ && reported_.size() < kMaxReported && !reported_.count(key)) {
    // Marked before the upload, so the same error raised during it is not sent again; a failed
    // upload is not retried either.
    reported_.insert(key);
    TextHook upload = upload_;
    try {
      upload(text);
    } catch (...) {
      log_error("error upload failed");
    }
  }
}

bool ErrorReporter::reported(const std::string& text) const { return reported_.count(keyOf(text)) != 0; }

void __G__TRACKBACK__(const std::string& message, const std::string& traceback) {
  ErrorReporter::instance().handle(message, traceback);
}

void __G__TRACKBACK__(std::exception_ptr error) {
  platform::FailureInfo info = platform::describe(error);
  __G__TRACKBACK__(info.message, info.backtrace);
}

void installGlobalErrorHandler() {
  platform::setFailureHandler([](std::exception_ptr e) { __G__TRACKBACK__(std::move(e)); });
}

namespace {
// The kernel installs its handler when it loads, before any game code runs.
const bool installedAtLoad = (installGlobalErrorHandler(), true);
}  // namespace

}  // namespace core
