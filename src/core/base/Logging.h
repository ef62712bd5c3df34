// The client's logging functions. Any number of values of any printable kind,
// joined by tabs as the console print does.
#pragma once

#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>

#include "core/base/Value.h"
#include "platform/base/Log.h"

namespace core {

namespace detail {
inline void appendLogText(std::string& out, const Value& v) { out += v.isString() ? v.asString() : v.describe(); }
inline void appendLogText(std::string& out, const std::string& s) { out += s; }
inline void appendLogText(std::string& out, std::string_view s) { out += s; }
inline void appendLogText(std::string& out, const char* s) { out += s ? s : "nil"; }
inline void appendLogText(std::string& out, bool b) { out += b ? "true" : "false"; }
inline void appendLogText(std::string& out, std::nullptr_t) { out += "nil"; }
template <class T, class = std::enable_if_t<std::is_arithmetic_v<T>>>
void appendLogText(std::string& out, T n) {
  out += Value(n).toText();
}

template <class... A>
std::string joinLogText(const A&... a) {
  std::string out;
  bool first = true;
  ((out += first ? "" : "\t", first = false, appendLogText(out, a)), ...);
  return out;
}
}  // namespace detail

// Whether ordinary printing is silenced (builds that carry the iOS unpacking list).
bool releasePrintSilenced();
void setReleasePrintSilenced(bool silenced);

// Prints through the console print that also prints in release builds.
template <class... A>
void release_print(const A&... a) {
  if (releasePrintSilenced()) return;
  platform::log::write(platform::log::Level::Info, detail::joinLogText(a...));
}

template <class... A>
void log_info(const A&... a) {
  platform::log::write(platform::log::Level::Info, detail::joinLogText(a...));
}

inline void log_debug(std::string_view text) { platform::log::write(platform::log::Level::Debug, text); }

template <class... A>
void clog(const A&... a) {
  platform::log::write(platform::log::Level::Debug, detail::joinLogText(a...));
}

inline void printR(std::string_view text) { platform::log::write(platform::log::Level::Debug, text); }

// The text of log_error's first argument: a table is rendered by the table
// printer, anything else as the console print shows it.
std::string errorMessageText(const Value& msg);
template <class M>
std::string errorMessageText(const M& msg) {
  return detail::joinLogText(msg);
}
// Writes msg to the native logger at error level; further arguments, when
// given, go to the console print after it.
void writeErrorLine(const std::string& msg, const std::string* further);

// Error logging.
template <class M, class... A>
void log_error(const M& msg, const A&... a) {
  std::string text = errorMessageText(msg);
  if constexpr (sizeof...(A) == 0) {
    writeErrorLine(text, nullptr);
  } else {
    std::string further = detail::joinLogText(a...);
    writeErrorLine(text, &further);
  }
}

}  // namespace core
