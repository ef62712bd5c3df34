// The error type of the client: a message and the backtrace of the place that
// raised it. The raw return addresses are captured when the error is made
// (while the failing stack exists); turning them into names happens only when
// the backtrace is read, which is when a failure is reported. Refusing bad
// input by raising an error therefore stays cheap.
#pragma once

#include <exception>
#include <memory>
#include <stdexcept>
#include <string>

namespace platform {

// The current call stack as text, one frame per line, innermost first;
// `skip` drops that many innermost frames.
std::string captureBacktrace(int skip = 0);

// Return addresses of a call stack, named on first request.
class RawBacktrace {
 public:
  // Captures the current stack; `skip` drops that many innermost frames.
  static RawBacktrace capture(int skip = 0);
  // The frames as text (as captureBacktrace gives it); named once, then kept.
  const std::string& text() const;
  int depth() const;

 private:
  struct Frames;
  std::shared_ptr<Frames> frames_;
};

class Error : public std::runtime_error {
 public:
  explicit Error(const std::string& message);
  const std::string& backtrace() const { return trace_.text(); }

 private:
  RawBacktrace trace_;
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
