#include "platform/base/Error.h"

#include <cxxabi.h>
#include <execinfo.h>

#include <cstdlib>
#include <memory>

namespace platform {

namespace {

// "binary(mangled+0x12) [0x...]" -> "binary: demangled+0x12"
std::string prettyFrame(const char* raw) {
  std::string s(raw);
  auto open = s.find('(');
  auto plus = s.find('+', open == std::string::npos ? 0 : open);
  if (open == std::string::npos || plus == std::string::npos || plus == open + 1) return s;
  std::string mangled = s.substr(open + 1, plus - open - 1);
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> demangled(
      abi::__cxa_demangle(mangled.c_str(), nullptr, nullptr, &status), std::free);
  if (status != 0 || !demangled) return s;
  auto close = s.find(')', plus);
  return s.substr(0, open) + ": " + demangled.get() +
         (close == std::string::npos ? "" : s.substr(plus, close - plus));
}

}  // namespace

std::string captureBacktrace(int skip) {
  void* frames[64];
  int n = ::backtrace(frames, 64);
  std::unique_ptr<char*, void (*)(void*)> symbols(backtrace_symbols(frames, n), std::free);
  std::string out = "stack traceback:";
  for (int i = 1 + skip; i < n; ++i) {
    out += "\n\t";
    out += symbols ? prettyFrame(symbols.get()[i]) : std::string("?");
  }
  return out;
}

Error::Error(const std::string& message) : std::runtime_error(message), backtrace_(captureBacktrace(1)) {}

void raise(const std::string& message) { throw Error(message); }

FailureInfo describe(std::exception_ptr e) {
  try {
    if (e) std::rethrow_exception(e);
  } catch (const Error& err) {
    return {err.what(), err.backtrace()};
  } catch (const std::exception& err) {
    return {err.what(), captureBacktrace(1)};
  } catch (...) {
    return {"unknown error", captureBacktrace(1)};
  }
  return {"no error", ""};
}

}  // namespace platform
