/*
 * Captures call stacks as raw return addresses and turns them into text on the first read. An
 * Error takes its capture while being constructed, and describe() later reads it along with the
 * message. Each function that captures on behalf of a caller adds its own frame to the skip count,
 * so the counts and the call depth must change together.
 */
#include "platform/base/Error.h"

#include <cxxabi.h>
#include <execinfo.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <mutex>

namespace platform {

namespace {

// "binary(mangled+0x12) [0x...]" -> "binary: demangled+0x12"
std::string prettyFrame(const char* raw) {
  std::string s(raw);
  auto open = s.find('(');
  auto plus = s.find('+', open == std::string::npos ? 0 : open);
  // With no name between the bracket and the plus, as in "app(+0x1f)", there is nothing to
  // demangle and the raw line is kept.
  if (open == std::string::npos || plus == std::string::npos || plus == open + 1) return s;
  std::string mangled = s.substr(open + 1, plus - open - 1);
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> demangled(
      abi::__cxa_demangle(mangled.c_str(), nullptr, nullptr, &status), std::free);
  // Names that are not mangled C++ names, such as main, fail here and also keep the raw line.
  if (status != 0 || !demangled) return s;
  auto close = s.find(')', plus);
  return s.substr(0, open) + ": " + demangled.get() +
         (close == std::string::npos ? "" : s.substr(plus, close - plus));
}

constexpr int kMaxFrames = 64;

std::string nameFrames(void* const* frames, int n) {
  std::unique_ptr<char*, void (*)(void*)> symbols(backtrace_symbols(frames, n), std::free);
  std::string out = "stack traceback:";
  for (int i = 0; i < n; ++i) {
    out += "\n\t";
    out += symbols ? prettyFrame(symbols.get()[i]) : std::string("?");
  }
  return out;
}

}  // namespace

struct RawBacktrace::Frames {
  void* pc[kMaxFrames];
  int first = 0;
  int count = 0;
  mutable std::once_flag named;
  mutable std::string text;
};

// The frames skipped are counted from here, so neither this nor the callers
// that pass their own frame as skipped may be folded into their callers by an
// optimising build.
[[gnu::noinline]] RawBacktrace RawBacktrace::capture(int skip) {
  RawBacktrace b;
  b.frames_ = std::make_shared<Frames>();
  int n = ::backtrace(b.frames_->pc, kMaxFrames);
  // The 1 drops this function's own frame. The cap keeps depth() from going negative: 3 frames
  // with skip 5 give first = 3 and depth 0.
  b.frames_->first = std::min(n, 1 + skip);
  b.frames_->count = n;
  return b;
}

int RawBacktrace::depth() const { return frames_ ? frames_->count - frames_->first : 0; }

const std::string& RawBacktrace::text() const {
  static const std::string none = "stack traceback:";
  if (!frames_) return none;
  const Frames& f = *frames_;
  // Copies of a backtrace share one Frames, so the naming runs once for all of them, even when
  // several threads ask together.
  std::call_once(f.named, [&f] { f.text = nameFrames(f.pc + f.first, f.count - f.first); });
  return f.text;
}

[[gnu::noinline]] std::string captureBacktrace(int skip) { return RawBacktrace::capture(skip + 1).text(); }

[[gnu::noinline]] Error::Error(const std::string& message) : std::runtime_error(message), trace_(RawBacktrace::capture(1)) {}

// Only the constructor's frame is skipped, so the trace of an Error thrown here starts at raise
// itself.
[[gnu::noinline]] void raise(const std::string& message) { throw Error(message); }

FailureInfo describe(std::exception_ptr e) {
  try {
    if (e) std::rethrow_exception(e);
  } catch (const Error& err) {
    return {err.what(), err.backtrace()};
  } catch (const std::exception& err) {
    // The throwing stack is already unwound here, so the trace shows who called describe; the 1
    // drops describe's own frame.
    return {err.what(), captureBacktrace(1)};
  } catch (...) {
    return {"unknown error", captureBacktrace(1)};
  }
  return {"no error", ""};
}

}  // namespace platform
