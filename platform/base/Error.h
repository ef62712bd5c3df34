// The error type of the client: a message and the backtrace of the place that
// raised it, captured when the error is made (while the failing stack exists).
#pragma once

#include <exception>
#include <stdexcept>
#include <string>

namespace platform {

// The current call stack as text, one frame per line, innermost first;
// `skip` drops that many innermost frames.
std::string captureBacktrace(int skip = 0);

class Error : public std::runtime_error {
 public:
  explicit Error(const std::string& message);
  const std::string& backtrace() const { return backtrace_; }

 private:
  std::string backtrace_;
};

// Throws an Error with the message.
[[noreturn]] void raise(const std::string& message);

// Message and backtrace of a caught exception. For an exception that is not an
// Error the backtrace is the stack of the catching place.
struct FailureInfo {
  std::string message;
  std::string backtrace;
};
FailureInfo describe(std::exception_ptr e);

}  // namespace platform
