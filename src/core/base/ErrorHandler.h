// The global error handler and the protected calls.
//
// Every failure caught anywhere in the client reaches __G__TRACKBACK__: it
// logs the message with the backtrace of the place that raised it at error
// level (the first kLinesPerSecond of an error in each second; the rest of
// that second are counted and written as one summary line with their count
// and the last of them, since a handler a server's messages make fail can fail
// on every message), shows the debug overlay in debug builds, and uploads each distinct
// error once per run (two errors are the same when the first 100 bytes of
// their texts agree; at most kMaxReported of them). The overlay and the upload are hooks that the view layer
// and the web client install; without the upload hook an error is logged only
// and stays unreported, so it is reported when it happens again later.
//
// pcall(f) runs f and reports a failure to the handler; gpcall(f) runs f and
// hands back the status and the message without any handler.
#pragma once

#include <cstddef>
#include <exception>
#include <functional>
#include <string>
#include <unordered_set>
#include <utility>

#include "platform/base/Error.h"
#include "platform/base/RepeatLog.h"

namespace core {

// The handler's state for one run: the set of reported errors and the hooks.
// It lives in the runtime object, so a restart starts with an empty set.
class ErrorReporter {
 public:
  using TextHook = std::function<void(const std::string& errorText)>;

  static ErrorReporter& instance();

  // The web client's error upload (uploadError). Empty: not loaded.
  void setUploadHook(TextHook hook) { upload_ = std::move(hook); }
  // The debug overlay, called for every error while the build setting Debug
  // is on. The overlay itself keeps to one panel while one is shown.
  void setOverlayHook(TextHook hook) { overlay_ = std::move(hook); }
  bool hasUploadHook() const { return static_cast<bool>(upload_); }

  // Handles one failure (the body of __G__TRACKBACK__).
  void handle(const std::string& message, const std::string& traceback);

  // Writes the summaries of the errors whose second is over (once a frame).
  void flush() { lines_.flush(); }
  // Errors counted and not yet summarised.
  size_t pendingLines() const { return lines_.pending(); }

  // Whether an error text's key has been reported in this run.
  bool reported(const std::string& errorText) const;
  size_t reportedCount() const { return reported_.size(); }

  // Bytes of an error text that make its key.
  static constexpr size_t kKeyBytes = 100;
  // Lines of one error (by its key) written as they come in each second.
  static constexpr size_t kLinesPerSecond = 3;
  // Distinct errors uploaded in one run at most: errors a server's messages
  // cause can differ without end, and each key is kept for the run. Errors
  // past it are logged only.
  static constexpr size_t kMaxReported = 1024;
  static std::string keyOf(const std::string& errorText) { return errorText.substr(0, kKeyBytes); }

 private:
  std::unordered_set<std::string> reported_;
  platform::log::RepeatLog lines_{kLinesPerSecond};
  TextHook upload_;
  TextHook overlay_;
};

// The text the handler logs: a line break, a tab, the message, a line break
// and the traceback.
std::string errorText(const std::string& message, const std::string& traceback);

// The global error handler.
void __G__TRACKBACK__(const std::string& message, const std::string& traceback);
// The same for a caught exception: a platform::Error brings the backtrace
// captured where it was raised.
void __G__TRACKBACK__(std::exception_ptr error);
inline void reportError(std::exception_ptr error) { __G__TRACKBACK__(std::move(error)); }

// Makes the global handler the platform's failure handler, so every guarded
// call from the platform into game code reaches it. Done when the kernel
// loads; calling it again changes nothing.
void installGlobalErrorHandler();

// Writes the summaries of repeated errors whose second is over.
inline void flushErrors() { ErrorReporter::instance().flush(); }

// Runs f; a failure goes to the global handler. True when f returned.
template <class F>
bool pcall(F&& f) {
  try {
    std::forward<F>(f)();
    return true;
  } catch (...) {
    __G__TRACKBACK__(std::current_exception());
    return false;
  }
}

// The result of gpcall: the status and, on failure, the message and the
// backtrace of the place that raised it.
struct CallStatus {
  bool ok = true;
  std::string message;
  std::string traceback;
  explicit operator bool() const { return ok; }
};

// Runs f without any handler.
template <class F>
CallStatus gpcall(F&& f) {
  try {
    std::forward<F>(f)();
    return {};
  } catch (...) {
    platform::FailureInfo info = platform::describe(std::current_exception());
    return {false, std::move(info.message), std::move(info.backtrace)};
  }
}

}  // namespace core
